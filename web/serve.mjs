// A static server for the built site, on loopback only.
// node serve.mjs SITE_DIR [PORT]: serves until stopped and prints the address.
import fs from "node:fs/promises";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".svg": "image/svg+xml",
};

// Resolves with the running server and its address; port 0 picks a free one.
// `overrides` replaces content types by extension (to play another server).
export function serve(root, port = 0, overrides = {}) {
  const typeOf = { ...types, ...overrides };
  const base = path.resolve(root);
  const server = http.createServer(async (request, response) => {
    if (request.method !== "GET" && request.method !== "HEAD") {
      response.writeHead(405, { Allow: "GET, HEAD" }).end();
      return;
    }
    let file;
    try {
      const { pathname } = new URL(request.url, "http://localhost");
      file = path.resolve(base, `.${path.posix.normalize(decodeURIComponent(pathname === "/" ? "/index.html" : pathname))}`);
    } catch {
      response.writeHead(400).end();
      return;
    }
    const type = typeOf[path.extname(file)];
    if (!file.startsWith(base + path.sep) || !type) {
      response.writeHead(404).end();
      return;
    }
    try {
      const body = await fs.readFile(file);
      response.writeHead(200, { "Content-Type": type, "Content-Length": body.length, "Cache-Control": "no-cache" });
      response.end(request.method === "HEAD" ? undefined : body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => {
      const { port: bound } = server.address();
      resolve({ server, url: `http://127.0.0.1:${bound}/` });
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [root, port = "8080"] = process.argv.slice(2);
  if (!root) {
    console.error("usage: node serve.mjs SITE_DIR [PORT]");
    process.exit(2);
  }
  const { url } = await serve(root, Number(port));
  console.log(`ZELTO is served at ${url} (Ctrl+C stops)`);
}
