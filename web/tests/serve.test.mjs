// SPDX-License-Identifier: MIT
// The static server: only the site's own files, each in the smallest form the
// client takes, answered with 304 when the client has it, and no request that
// stops it.
import assert from "node:assert/strict";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { brotliDecompressSync, gunzipSync } from "node:zlib";
import { serve } from "../serve.mjs";
import { launch, siteDir, siteFile, stopServer, workerInControl } from "./support/browser.mjs";

// Raw paths, as a client may send them (fetch would normalise them first).
function get(url, rawPath, { method = "GET", headers = {} } = {}) {
  return new Promise((resolve, reject) => {
    const { hostname, port } = new URL(url);
    http
      .request({ hostname, port, path: rawPath, method, headers }, (response) => {
        const chunks = [];
        response.on("data", (chunk) => chunks.push(chunk));
        response.on("end", () =>
          resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }),
        );
      })
      .on("error", reject)
      .end();
  });
}

let site;
before(async () => {
  site = await serve(siteDir, 0);
});
after(async () => {
  await stopServer(site.server);
});

// One row per request: what is asked, and what must come back. `headers` may
// be a function of the tags the first answers carried.
test("answers each request as the site and the client's headers say", async () => {
  const wasm = `/${siteFile("zelto.wasm")}`;
  const png = `/${siteFile("icon-192.png")}`;
  const tagOf = async (rawPath, coding) => (await get(site.url, rawPath, { headers: { "Accept-Encoding": coding } })).headers;
  const page = { br: await tagOf("/", "br"), identity: await tagOf("/", "identity") };
  const modified = page.br["last-modified"];
  const year = "public, max-age=31536000, immutable";
  const rows = [
    // What is served, and as what.
    { path: "/", status: 200, type: "text/html; charset=utf-8", cache: "no-cache" },
    { path: "/index.html", status: 200, type: "text/html; charset=utf-8" },
    { path: "/sw.js", status: 200, type: "text/javascript; charset=utf-8", cache: "no-cache" },
    { path: wasm, status: 200, type: "application/wasm", cache: year },
    { path: `/${siteFile("zelto.js")}`, status: 200, type: "text/javascript; charset=utf-8", cache: year },
    { path: `/${siteFile("icon.svg")}`, status: 200, type: "image/svg+xml" },
    { path: png, status: 200, type: "image/png" },
    { path: `/${siteFile("zelto.webmanifest")}`, status: 200, type: "application/manifest+json" },
    { path: "/index.html", method: "HEAD", status: 200, type: "text/html; charset=utf-8", empty: true },
    // Nothing else: not a compressed form by its own name, not a path under a
    // file, nothing outside the site.
    { path: "/index.html.gz", status: 404 },
    { path: "/index.html/", status: 404 },
    { path: `${wasm}/x`, status: 404 },
    { path: "/../../etc/passwd", status: 404 },
    { path: "/%2e%2e/%2e%2e/etc/passwd", status: 404 },
    { path: "/..%2f..%2fpackage.json", status: 404 },
    { path: "/missing.html", status: 404 },
    { path: "/%00", status: 404 },
    { path: "/%E0%A4%A", status: 400 },
    { path: "/", method: "POST", status: 405 },
    // The client's q-values first, the smaller form only between equals.
    { path: wasm, accept: "gzip, deflate, br", coding: "br" },
    { path: wasm, accept: "gzip", coding: "gzip" },
    { path: wasm, accept: "x-gzip", coding: "gzip" },
    { path: wasm, accept: "br;q=0, gzip;q=0.5", coding: "gzip" },
    { path: wasm, accept: "br;q=0.5, gzip;q=1", coding: "gzip" },
    { path: wasm, accept: "br;q=0.5, gzip ;q=1", coding: "gzip" },
    { path: wasm, accept: "BR ; Q=0.9 , gzip ; q = 0.8", coding: "br" },
    { path: wasm, accept: "gzip;q=0.5, *;q=0.6", coding: "br" },
    { path: wasm, accept: "*", coding: "br" },
    { path: wasm, accept: "gzip;q=2, identity", coding: undefined },
    { path: wasm, accept: "identity", coding: undefined },
    { path: wasm, accept: "", coding: undefined },
    { path: wasm, accept: undefined, coding: undefined },
    { path: wasm, accept: "deflate", coding: undefined },
    { path: wasm, accept: "br;q=0, gzip;q=0, identity;q=0", status: 406 },
    { path: wasm, accept: "br;q=0, gzip;q=0, *;q=0", status: 406 },
    // Compressed already, a PNG has no other form.
    { path: png, accept: "br, gzip", coding: undefined },
    { path: png, accept: "br, identity;q=0", status: 406 },
    // Checked again: 304 when the client has this very form.
    { path: "/", accept: "br", headers: () => ({ "If-None-Match": page.br.etag }), status: 304 },
    { path: "/", accept: "br", headers: () => ({ "If-None-Match": `"other", W/${page.br.etag}` }), status: 304 },
    { path: "/", accept: "br", headers: () => ({ "If-None-Match": "*" }), status: 304 },
    { path: "/", accept: "br", headers: () => ({ "If-Modified-Since": modified }), status: 304 },
    { path: "/", accept: "br", headers: () => ({ "If-None-Match": '"other"', "If-Modified-Since": modified }), status: 200 },
    { path: "/", accept: "br", headers: () => ({ "If-Modified-Since": new Date(Date.parse(modified) - 1000).toUTCString() }), status: 200 },
    // Another form is another body, with its own tag.
    { path: "/", accept: "gzip", headers: () => ({ "If-None-Match": page.br.etag }), status: 200, coding: "gzip" },
    { path: "/", accept: "identity", headers: () => ({ "If-None-Match": page.identity.etag }), status: 304 },
  ];
  const unpack = { br: brotliDecompressSync, gzip: gunzipSync, undefined: (bytes) => bytes };
  for (const row of rows) {
    const { path: rawPath, method = "GET", accept, status = 200 } = row;
    const headers = { ...(accept !== undefined && { "Accept-Encoding": accept }), ...row.headers?.() };
    const what = `${method} ${rawPath} ${JSON.stringify(headers)}`;
    const answer = await get(site.url, rawPath, { method, headers });
    assert.equal(answer.status, status, what);
    if (row.type) assert.equal(answer.headers["content-type"], row.type, what);
    if (row.cache) assert.equal(answer.headers["cache-control"], row.cache, what);
    if (status === 304 || row.empty) assert.equal(answer.body.length, 0, what);
    if (status === 406 || "coding" in row) assert.equal(answer.headers.vary, "Accept-Encoding", what);
    if ("coding" in row) {
      assert.equal(answer.headers["content-encoding"], row.coding, what);
      if (status === 200) {
        assert.equal(Number(answer.headers["content-length"]), answer.body.length, what);
        const name = rawPath === "/" ? "index.html" : rawPath.slice(1);
        assert.deepEqual(unpack[row.coding](answer.body), fs.readFileSync(path.join(siteDir, name)), what);
      }
    }
  }
  // Still up after all of them.
  assert.equal((await get(site.url, "/")).status, 200);
});

test("a link inside the site is followed only to a file inside it", async () => {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), "zelto-site-"));
  const outside = fs.mkdtempSync(path.join(os.tmpdir(), "zelto-outside-"));
  try {
    fs.writeFileSync(path.join(root, "index.html"), "page");
    fs.writeFileSync(path.join(outside, "secret.html"), "secret");
    fs.symlinkSync(path.join(outside, "secret.html"), path.join(root, "out.html"));
    fs.symlinkSync(outside, path.join(root, "folder"));
    fs.symlinkSync(path.join(root, "index.html"), path.join(root, "in.html"));
    const other = await serve(root, 0);
    try {
      for (const [rawPath, status] of [
        ["/out.html", 404],
        ["/folder/secret.html", 404],
        ["/in.html", 200],
      ]) {
        const answer = await get(other.url, rawPath);
        assert.equal(answer.status, status, rawPath);
        assert.notEqual(answer.body.toString(), "secret", rawPath);
      }
    } finally {
      await stopServer(other.server);
    }
  } finally {
    fs.rmSync(root, { recursive: true });
    fs.rmSync(outside, { recursive: true });
  }
});

test("a visit fetches each file once, compressed, and a reload nothing", async () => {
  const answers = [];
  const logged = await serve(siteDir, 0, { log: (method, rawPath, status, bytes) => answers.push({ rawPath, status, bytes }) });
  const browser = await launch();
  try {
    const page = await browser.newPage();
    await page.goto(logged.url);
    await page.waitForSelector("html[data-ready]");
    await workerInControl(page);
    await page.click("#about");
    await page.waitForFunction(() => document.querySelector("#about-box img").complete);
    const paths = answers.map((a) => a.rawPath);
    for (const name of [siteFile("icon.svg"), siteFile("zelto.wasm"), siteFile("zelto.js")]) {
      assert.equal(paths.filter((p) => p === `/${name}`).length, 1, `${name} in ${paths}`);
    }
    const wasm = answers.find((a) => a.rawPath === `/${siteFile("zelto.wasm")}`);
    assert.ok(wasm.bytes < fs.statSync(path.join(siteDir, siteFile("zelto.wasm"))).size / 2, String(wasm.bytes));
    answers.length = 0;
    await page.reload();
    await page.waitForSelector("html[data-ready]");
    assert.deepEqual(answers.filter((a) => a.bytes > 0), []);
  } finally {
    await browser.close();
    await stopServer(logged.server);
  }
});
