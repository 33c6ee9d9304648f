// SPDX-License-Identifier: MIT
// A static server for the built site, on loopback only.
// node serve.mjs SITE_DIR [PORT]: serves until stopped and prints the address.
// The site is read once at start (it does not change while served): each file,
// the compressed forms the build left beside it (.br, .gz), and their tags. Each
// answer is the form the client prefers by its q-values, the smallest between
// equals; files named by their content's hash may be kept for a year, the rest
// are checked again each time (ETag, Last-Modified, 304).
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
// Smallest first; identity is the file itself.
const codings = [
  ["br", ".br"],
  ["gzip", ".gz"],
  ["identity", ""],
];
const aliases = { "x-gzip": "gzip" };
const contentNamed = /\.[0-9a-f]{10}\.\w+$/;

// Accept-Encoding as a map from coding to q ("*" included); null when the header
// is absent, which accepts anything.
function acceptedCodings(header) {
  if (header === undefined) return null;
  const weights = new Map();
  for (const member of header.split(",")) {
    const [name, ...params] = member.split(";").map((part) => part.trim().toLowerCase());
    if (!name) continue;
    let q = 1;
    for (const param of params) {
      const [key, value = ""] = param.split("=").map((part) => part.trim());
      if (key === "q") q = /^(0(\.\d{0,3})?|1(\.0{0,3})?)$/.test(value) ? Number(value) : NaN;
    }
    const coding = aliases[name] ?? name;
    if (!Number.isNaN(q) && !weights.has(coding)) weights.set(coding, q);
  }
  return weights;
}

// The weight a client gives a coding: its own, else "*"'s; identity is
// acceptable unless refused by name or by "*;q=0", and the last choice unless
// named. A client that sends no header takes anything, and gets the file itself.
function weightOf(weights, coding) {
  if (weights === null) return coding === "identity" ? 1 : 0.001;
  if (weights.has(coding)) return weights.get(coding);
  if (weights.has("*")) return weights.get("*");
  return coding === "identity" ? 0.001 : 0;
}

// The form to send among those a file has, or undefined when the client
// accepts none of them.
function chooseForm(forms, header) {
  const weights = acceptedCodings(header);
  let best;
  let bestWeight = 0;
  for (const [coding] of codings) {
    const form = forms[coding];
    const weight = form ? weightOf(weights, coding) : 0;
    if (weight > bestWeight) [best, bestWeight] = [form, weight];
  }
  return best;
}

// Every servable file under root, by its URL path, read whole. Links count
// only where they end inside root; the compressed forms are not files of the
// site but forms of one.
async function readSite(root, typeOf) {
  const site = new Map();
  const seen = new Set();
  const walk = async (dir, prefix) => {
    if (seen.has(dir)) return;
    seen.add(dir);
    for (const entry of await fs.readdir(dir, { withFileTypes: true })) {
      let real;
      try {
        real = await fs.realpath(path.join(dir, entry.name));
      } catch {
        continue;
      }
      if (!real.startsWith(root + path.sep)) continue;
      const stat = await fs.stat(real);
      if (stat.isDirectory()) await walk(real, `${prefix}${entry.name}/`);
      else if (stat.isFile() && typeOf[path.extname(entry.name)]) {
        const file = await readForms(path.join(dir, entry.name), real, stat, typeOf[path.extname(entry.name)], root);
        site.set(`${prefix}${entry.name}`, file);
        if (entry.name === "index.html") site.set(prefix, file);
      }
    }
  };
  await walk(root, "/");
  return site;
}

// A file as it is sent: each form with its tag and headers, and its date.
async function readForms(full, real, stat, type, root) {
  const common = {
    "Content-Type": type,
    "Last-Modified": stat.mtime.toUTCString(),
    "Cache-Control": contentNamed.test(full) ? "public, max-age=31536000, immutable" : "no-cache",
    Vary: "Accept-Encoding",
  };
  const forms = {};
  for (const [coding, ext] of codings) {
    let body;
    try {
      const packed = ext ? await fs.realpath(full + ext) : real;
      if (!packed.startsWith(root + path.sep)) continue;
      body = await fs.readFile(packed);
    } catch {
      continue;
    }
    const etag = `"${createHash("sha256").update(body).digest("base64url").slice(0, 22)}"`;
    const headers = { ...common, ETag: etag };
    if (coding !== "identity") headers["Content-Encoding"] = coding;
    forms[coding] = { body, etag, headers, full: { ...headers, "Content-Length": body.length } };
  }
  return { forms, modified: Math.floor(stat.mtime / 1000) * 1000 };
}

// True when the client's copy is this form: by its tags when it sends any,
// else by date.
function unchanged(request, file, form) {
  const match = request.headers["if-none-match"];
  if (match !== undefined) {
    return match.trim() === "*" || match.split(",").some((tag) => tag.trim().replace(/^W\//, "") === form.etag);
  }
  const since = Date.parse(request.headers["if-modified-since"] ?? "");
  return since >= file.modified;
}

// Resolves with the running server and its address; port 0 picks a free one.
// `types` replaces content types by extension (to play another server); `log`
// is told of each answer: (method, path, status, bytes of the body sent).
export async function serve(root, port = 0, { types: overrides = {}, log = () => {} } = {}) {
  const typeOf = { ...types, ...overrides };
  const site = await readSite(await fs.realpath(path.resolve(root)), typeOf);
  const server = http.createServer((request, response) => {
    const answer = (status, headers, body) => {
      response.writeHead(status, headers);
      response.end(body);
      log(request.method, request.url, status, body?.length ?? 0);
    };
    if (request.method !== "GET" && request.method !== "HEAD") return answer(405, { Allow: "GET, HEAD" });
    let pathname;
    try {
      pathname = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    } catch {
      return answer(400);
    }
    const file = site.get(path.posix.normalize(pathname));
    if (!file) return answer(404);
    const form = chooseForm(file.forms, request.headers["accept-encoding"]);
    if (!form) return answer(406, { Vary: "Accept-Encoding" });
    if (unchanged(request, file, form)) return answer(304, form.headers);
    answer(200, form.full, request.method === "HEAD" ? undefined : form.body);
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
