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
import { launch, siteDir, siteFile } from "./support/browser.mjs";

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
  await new Promise((resolve) => site.server.close(resolve));
});

test("serves the site's files and nothing else, whatever the path", async () => {
  const cases = [
    ["/", 200, "text/html; charset=utf-8"],
    [`/${siteFile("zelto.wasm")}`, 200, "application/wasm"],
    [`/${siteFile("zelto.js")}`, 200, "text/javascript; charset=utf-8"],
    [`/${siteFile("icon.svg")}`, 200, "image/svg+xml"],
    [`/${siteFile("icon-192.png")}`, 200, "image/png"],
    [`/${siteFile("zelto.webmanifest")}`, 200, "application/manifest+json"],
    ["/sw.js", 200, "text/javascript; charset=utf-8"],
    // The compressed forms only go out as an encoding.
    ["/index.html.gz", 404],
    ["/../../etc/passwd", 404],
    ["/%2e%2e/%2e%2e/etc/passwd", 404],
    ["/..%2f..%2fpackage.json", 404],
    ["/%E0%A4%A", 400],
    ["/missing.html", 404],
    ["/%00", 404],
  ];
  for (const [rawPath, status, type] of cases) {
    const answer = await get(site.url, rawPath);
    assert.equal(answer.status, status, rawPath);
    if (type) assert.equal(answer.headers["content-type"], type, rawPath);
  }
  assert.equal((await get(site.url, "/", { method: "POST" })).status, 405);
  // Still up after all of them.
  assert.equal((await get(site.url, "/")).status, 200);
});

test("sends the form the client accepts, smallest first", async () => {
  const file = siteFile("zelto.wasm");
  const original = fs.readFileSync(path.join(siteDir, file));
  const unpack = { br: brotliDecompressSync, gzip: gunzipSync, undefined: (bytes) => bytes };
  const cases = [
    ["gzip, deflate, br", "br"],
    ["gzip", "gzip"],
    ["br;q=0, gzip;q=0.5", "gzip"],
    ["identity", undefined],
    [undefined, undefined],
  ];
  for (const [accept, coding] of cases) {
    const answer = await get(site.url, `/${file}`, { headers: accept ? { "Accept-Encoding": accept } : {} });
    assert.equal(answer.headers["content-encoding"], coding, accept);
    assert.equal(answer.headers.vary, "Accept-Encoding", accept);
    assert.equal(Number(answer.headers["content-length"]), answer.body.length, accept);
    assert.deepEqual(unpack[coding](answer.body), original, accept);
  }
});

test("names by content are kept for good, the page is checked again, and a client that has it gets 304", async () => {
  for (const [rawPath, cache] of [
    ["/", "no-cache"],
    ["/sw.js", "no-cache"],
    [`/${siteFile("zelto.js")}`, "public, max-age=31536000, immutable"],
  ]) {
    const first = await get(site.url, rawPath, { headers: { "Accept-Encoding": "br" } });
    assert.equal(first.headers["cache-control"], cache, rawPath);
    const { etag, "last-modified": modified } = first.headers;
    const again = [
      [{ "If-None-Match": etag }, 304],
      [{ "If-None-Match": `"other", ${etag}` }, 304],
      [{ "If-Modified-Since": modified }, 304],
      [{ "If-None-Match": '"other"', "If-Modified-Since": modified }, 200],
      [{ "If-Modified-Since": new Date(Date.parse(modified) - 1000).toUTCString() }, 200],
    ];
    for (const [headers, status] of again) {
      const answer = await get(site.url, rawPath, { headers: { "Accept-Encoding": "br", ...headers } });
      assert.equal(answer.status, status, `${rawPath} ${JSON.stringify(headers)}`);
      if (status === 304) assert.equal(answer.body.length, 0);
    }
    // Another encoding is another body, with its own tag.
    const gzipped = await get(site.url, rawPath, { headers: { "Accept-Encoding": "gzip", "If-None-Match": etag } });
    assert.equal(gzipped.status, 200, rawPath);
  }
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
      await new Promise((resolve) => other.server.close(resolve));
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
    await page.evaluate(() => navigator.serviceWorker.ready);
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
    await new Promise((resolve) => logged.server.close(resolve));
  }
});
