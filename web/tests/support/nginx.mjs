// SPDX-License-Identifier: MIT
// Debian's nginx on a free loopback port, serving a folder as a site owner's
// generic host would: its own MIME types, and no other header than its
// defaults unless `server` adds some.
import { spawn } from "node:child_process";
import fs from "node:fs";
import net from "node:net";
import os from "node:os";
import path from "node:path";

const freePort = () =>
  new Promise((resolve, reject) => {
    const probe = net.createServer().once("error", reject);
    probe.listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });

const accepting = (port) =>
  new Promise((resolve) => {
    const socket = net.connect(port, "127.0.0.1", () => {
      socket.destroy();
      resolve(true);
    });
    socket.once("error", () => resolve(false));
  });

// Serves `root` (which nginx's workers must be able to read) with `server`
// added to the server block; resolves with its base address and close().
export async function startNginx(root, server = "") {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "zelto-nginx-"));
  fs.copyFileSync("/etc/nginx/mime.types", path.join(dir, "mime.types"));
  const port = await freePort();
  const temp = ["client_body", "proxy", "fastcgi", "uwsgi", "scgi"].map((name) => `${name}_temp_path ${dir}/${name};`);
  fs.writeFileSync(
    path.join(dir, "nginx.conf"),
    `daemon off;
worker_processes 1;
pid ${dir}/nginx.pid;
error_log ${dir}/error.log;
events { worker_connections 64; }
http {
  include mime.types;
  default_type application/octet-stream;
  access_log off;
  ${temp.join("\n  ")}
  server {
    listen 127.0.0.1:${port};
    root ${root};
    ${server}
  }
}
`,
  );
  const child = spawn("nginx", ["-e", `${dir}/error.log`, "-p", dir, "-c", `${dir}/nginx.conf`], { stdio: "ignore" });
  const exited = new Promise((resolve) => child.once("exit", resolve));
  const log = () => (fs.existsSync(`${dir}/error.log`) ? fs.readFileSync(`${dir}/error.log`, "utf8").trim() : "");
  const failed = (why) => new Error(`nginx ${why}: ${log()}`);
  for (let tries = 0; !(await accepting(port)); tries++) {
    if (child.exitCode !== null || tries === 100) {
      child.kill();
      throw failed(child.exitCode !== null ? "did not start" : "took over 5 s to listen");
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  return {
    url: `http://127.0.0.1:${port}/`,
    close: async () => {
      child.kill("SIGTERM");
      const timer = setTimeout(() => child.kill("SIGKILL"), 5000);
      await exited;
      clearTimeout(timer);
      fs.rmSync(dir, { recursive: true, force: true });
    },
  };
}
