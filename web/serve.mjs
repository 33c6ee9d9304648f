// SPDX-License-Identifier: MIT
// A static server for the built site, on loopback only.
// node serve.mjs SITE_DIR [PORT]: serves until stopped and prints the address.
// Each file goes out in the smallest form the build left beside it (.br, .gz)
// that the client accepts; files named by their content's hash may be kept
// forever, the rest are checked again each time (ETag, Last-Modified, 304).
import { createHash } from "node:crypto";
import fs from "node:fs/promises";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
};
const encodings = [
  ["br", ".br"],
  ["gzip", ".gz"],
];
const contentNamed = /\.[0-9a-f]{10}\.\w+$/;

// The codings a client takes, by its Accept-Encoding ("gzip, br;q=0" takes gzip).
function accepted(header = "") {
  const taken = new Set();
  for (const part of header.split(",")) {
    const [name, ...params] = part.trim().toLowerCase().split(";");
    const q = params.map((p) => p.trim()).find((p) => p.startsWith("q="));
    if (name && !(q && Number(q.slice(2)) === 0)) taken.add(name);
  }
  return taken;
}

// A file's path under root, or null when it is not one: outside it, also by a
// link, or missing.
async function fileIn(root, pathname) {
  const wanted = path.resolve(root, `.${path.posix.normalize(pathname === "/" ? "/index.html" : pathname)}`);
  if (!wanted.startsWith(root + path.sep)) return null;
  try {
    const real = await fs.realpath(wanted);
    return real.startsWith(root + path.sep) && (await fs.stat(real)).isFile() ? real : null;
  } catch {
    return null;
  }
}

// Resolves with the running server and its address; port 0 picks a free one.
// `types` replaces content types by extension (to play another server); `log`
// is told of each answer: (method, path, status, bytes of the body sent).
export async function serve(root, port = 0, { types: overrides = {}, log = () => {} } = {}) {
  const typeOf = { ...types, ...overrides };
  const base = await fs.realpath(path.resolve(root));
  const sent = new WeakMap();
  const server = http.createServer(async (request, response) => {
    response.on("finish", () => log(request.method, request.url, response.statusCode, sent.get(response) ?? 0));
    if (request.method !== "GET" && request.method !== "HEAD") {
      response.writeHead(405, { Allow: "GET, HEAD" }).end();
      return;
    }
    let pathname;
    try {
      pathname = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    const file = pathname.includes("\0") ? null : await fileIn(base, pathname);
    const type = file && typeOf[path.extname(file)];
    if (!type) {
      response.writeHead(404).end();
      return;
    }
    try {
      const taken = accepted(request.headers["accept-encoding"]);
      let body = await fs.readFile(file);
      let coding = null;
      for (const [name, ext] of encodings) {
        if (!taken.has(name)) continue;
        const packed = await fileIn(base, pathname === "/" ? `/index.html${ext}` : pathname + ext);
        if (!packed) continue;
        body = await fs.readFile(packed);
        coding = name;
        break;
      }
      const { mtime } = await fs.stat(file);
      const etag = `"${createHash("sha256").update(body).digest("base64url").slice(0, 22)}"`;
      const headers = {
        "Content-Type": type,
        ETag: etag,
        "Last-Modified": mtime.toUTCString(),
        "Cache-Control": contentNamed.test(file) ? "public, max-age=31536000, immutable" : "no-cache",
        Vary: "Accept-Encoding",
      };
      if (coding) headers["Content-Encoding"] = coding;
      const since = Date.parse(request.headers["if-modified-since"] ?? "");
      const match = request.headers["if-none-match"];
      const fresh = match !== undefined ? match.split(",").some((tag) => tag.trim().replace(/^W\//, "") === etag) : since >= Math.floor(mtime / 1000) * 1000;
      if (fresh) {
        response.writeHead(304, headers).end();
        return;
      }
      response.writeHead(200, { ...headers, "Content-Length": body.length });
      if (request.method === "HEAD") {
        response.end();
      } else {
        sent.set(response, body.length);
        response.end(body);
      }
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
