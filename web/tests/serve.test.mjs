// The static server: only the site's own files, and no request that stops it.
import assert from "node:assert/strict";
import http from "node:http";
import { test } from "node:test";
import { serve } from "../serve.mjs";
import { siteDir } from "./support/browser.mjs";

// Raw paths, as a client may send them (fetch would normalise them first).
function get(url, rawPath, method = "GET") {
  return new Promise((resolve, reject) => {
    const { hostname, port } = new URL(url);
    http
      .request({ hostname, port, path: rawPath, method }, (response) => {
        response.resume();
        response.on("end", () => resolve({ status: response.statusCode, type: response.headers["content-type"] }));
      })
      .on("error", reject)
      .end();
  });
}

test("serves the site's files and nothing else, whatever the path", { timeout: 60_000 }, async () => {
  const { server, url } = await serve(siteDir, 0);
  try {
    const cases = [
      ["/", 200, "text/html; charset=utf-8"],
      ["/zelto.wasm", 200, "application/wasm"],
      ["/zelto.js", 200, "text/javascript; charset=utf-8"],
      ["/icon.svg", 200, "image/svg+xml"],
      ["/../../etc/passwd", 404],
      ["/%2e%2e/%2e%2e/etc/passwd", 404],
      ["/..%2f..%2fpackage.json", 404],
      ["/%E0%A4%A", 400],
      ["/missing.html", 404],
      ["/%00", 404],
    ];
    for (const [rawPath, status, type] of cases) {
      const answer = await get(url, rawPath);
      assert.equal(answer.status, status, rawPath);
      if (type) assert.equal(answer.type, type, rawPath);
    }
    assert.equal((await get(url, "/", "POST")).status, 405);
    // Still up after all of them.
    assert.equal((await get(url, "/")).status, 200);
  } finally {
    await new Promise((resolve) => server.close(resolve));
  }
});
