// SPDX-License-Identifier: MIT
// Benchmark, not a test: our server beside nginx (one worker, the README's
// settings) on loopback, each loaded by wrk with 50 connections: the median
// and 99th percentile of the answer time and the answers a second, for the
// page and for the engine, each as gzip.
import { execFile } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { promisify } from "node:util";
import { serve } from "./serve.mjs";
import { siteDir, siteFile, stopServer } from "./tests/support/browser.mjs";
import { startNginx } from "./tests/support/nginx.mjs";

const seconds = process.env.BENCH_SECONDS ?? "5";
const readme = fs.readFileSync(new URL("../README.md", import.meta.url), "utf8");
const settings = /^```nginx\n([^]*?)^```$/m.exec(readme)[1].replace(/^location \/tools\/zelto\//, "location /");

// nginx's workers may run as another user: the site goes where they can read it.
const root = fs.mkdtempSync(path.join(os.tmpdir(), "zelto-bench-"));
fs.chmodSync(root, 0o755);
fs.cpSync(siteDir, root, { recursive: true });

// Run apart, so that our server, in this process, keeps answering.
async function load(url) {
  const args = ["-t2", "-c50", `-d${seconds}s`, "--latency", "-H", "Accept-Encoding: gzip", url];
  const { stdout: out } = await promisify(execFile)("wrk", args, { encoding: "utf8", timeout: 120_000 });
  const median = /^\s+50%\s+(\S+)/m.exec(out)[1];
  const p99 = /^\s+99%\s+(\S+)/m.exec(out)[1];
  const rate = Number(/^Requests\/sec:\s+(\S+)/m.exec(out)[1]);
  return `median ${median.padStart(8)}, p99 ${p99.padStart(8)}, ${Math.round(rate).toString().padStart(6)} answers/s`;
}

const ours = await serve(root, 0);
const nginx = await startNginx(root, settings);
try {
  for (const name of ["", siteFile("zelto.wasm")]) {
    for (const [who, base] of [["serve.mjs", ours.url], ["nginx", nginx.url]]) {
      console.log(`bench-web-serve: /${name.padEnd(22)} ${who.padEnd(9)} ${await load(base + name)}`);
    }
  }
} finally {
  await nginx.close();
  await stopServer(ours.server);
  fs.rmSync(root, { recursive: true, force: true });
}
