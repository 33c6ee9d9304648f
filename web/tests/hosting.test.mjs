// SPDX-License-Identifier: MIT
// The site on the hosts a site owner may put it on, under a folder: nginx as
// it comes, nginx with the settings the README gives, and our server. A new
// build reaches a visitor who has the page open or installed, also where the
// host sends no Cache-Control and the files are days old (as a copy that keeps
// times leaves them): the next build shows within two reloads, the open page
// says it is ready, and it stays after the HTTP cache is cleared and offline.
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { after, before, test } from "node:test";
import { serve } from "../serve.mjs";
import { launch, siteDir, siteFile, stopServer, workerInControl } from "./support/browser.mjs";
import { startNginx } from "./support/nginx.mjs";

const sub = "tools/zelto/";
const daysAgo = (n) => new Date(Date.now() - n * 86_400_000);

// The site copied into root's sub-path in place of what was there, its files
// all dated `when`.
function deploy(root, site, when) {
  const to = path.join(root, sub);
  fs.rmSync(to, { recursive: true, force: true });
  fs.cpSync(site, to, { recursive: true });
  for (const name of fs.readdirSync(to)) fs.utimesSync(path.join(to, name), when, when);
}

// Another build of the site: its script, under a new name, marks the page as
// build 2; the page and the worker name it, and the old script is gone.
function secondBuild(into) {
  fs.cpSync(siteDir, into, { recursive: true });
  const old = siteFile("zelto.js");
  const script = fs.readFileSync(path.join(into, old), "utf8") + 'document.documentElement.dataset.build = "2";\n';
  const renamed = `zelto.${createHash("sha256").update(script).digest("hex").slice(0, 10)}.js`;
  for (const name of [old, "index.html", "sw.js"]) {
    for (const ext of ["", ".gz", ".br"]) fs.rmSync(path.join(into, name + ext), { force: true });
  }
  fs.writeFileSync(path.join(into, renamed), script);
  const rewrite = (name, edit) => fs.writeFileSync(path.join(into, name), edit(fs.readFileSync(path.join(siteDir, name), "utf8")));
  rewrite("index.html", (text) => text.replaceAll(old, renamed));
  rewrite("sw.js", (text) => text.replaceAll(old, renamed).replace(/"zelto-[0-9a-f]+"/, '"zelto-build2"'));
}

// The README's nginx settings, as a site owner would paste them.
const readme = fs.readFileSync(fileURLToPath(new URL("../../README.md", import.meta.url)), "utf8");
const nginxSettings = /^```nginx\n([^]*?)^```$/m.exec(readme)[1];
assert.match(nginxSettings, new RegExp(`^location /${sub} `), "the README's nginx settings are for the folder the tests use");

// Each host serves root; redeploy(host) gives it the files root now holds.
const hosts = [
  {
    name: "nginx with its default headers",
    start: (root) => startNginx(root),
    redeploy: (host) => host,
  },
  {
    name: "nginx with the README's settings",
    start: (root) => startNginx(root, nginxSettings),
    redeploy: (host) => host,
  },
  {
    // Ours reads the site once, so a deploy restarts it, on the same port.
    name: "our server",
    start: async (root, port = 0) => {
      const { server, url } = await serve(root, port);
      return { url, root, close: () => stopServer(server) };
    },
    async redeploy(host) {
      await host.close();
      return this.start(host.root, Number(new URL(host.url).port));
    },
  },
];

let browser;
let work;
before(async () => {
  browser = await launch();
  work = fs.mkdtempSync(path.join(os.tmpdir(), "zelto-redeploy-"));
  secondBuild(path.join(work, "build2"));
});
after(async () => {
  await browser?.close();
  if (work) fs.rmSync(work, { recursive: true, force: true });
});

const build = (page) => page.evaluate(() => document.documentElement.dataset.build ?? "1");
const ready = (page) => page.waitForSelector("html[data-ready]", { timeout: 10_000 });

for (const host of hosts) {
  test(`a redeploy reaches the visitor, on ${host.name}`, { timeout: 120_000 }, async () => {
    const root = fs.mkdtempSync(path.join(work, "root-"));
    // nginx's workers may run as another user.
    fs.chmodSync(work, 0o755);
    fs.chmodSync(root, 0o755);
    deploy(root, siteDir, daysAgo(5));
    let server = await host.start(root);
    const context = await browser.newContext();
    try {
      const page = await context.newPage();
      const url = server.url + sub;
      await page.goto(url);
      await ready(page);
      await workerInControl(page);
      assert.equal(await build(page), "1");

      deploy(root, path.join(work, "build2"), daysAgo(2));
      server = await host.redeploy(server);
      // The first load after the deploy is still the old page, which learns of the new one.
      await page.reload();
      await ready(page);
      assert.equal(await build(page), "1");
      await page.waitForFunction(() => /new version of this page is ready/.test(document.getElementById("status").textContent), null, {
        timeout: 10_000,
      });
      await page.reload();
      await ready(page);
      assert.equal(await build(page), "2");
      assert.equal(await page.innerText("#status"), "");
      assert.deepEqual(await page.evaluate(() => caches.keys()), ["zelto-build2"]);

      const cdp = await context.newCDPSession(page);
      await cdp.send("Network.clearBrowserCache");
      await page.reload();
      await ready(page);
      assert.equal(await build(page), "2");

      await context.setOffline(true);
      await page.goto(`${url}?code=134&date=1995-06`);
      await ready(page);
      assert.equal(await build(page), "2");
      assert.equal(await page.inputValue("#channel"), "4");
    } finally {
      await context.close();
      await server.close();
    }
  });
}

test("nginx with the README's settings sends each file as a host must", async () => {
  const root = fs.mkdtempSync(path.join(work, "root-"));
  fs.chmodSync(work, 0o755);
  fs.chmodSync(root, 0o755);
  deploy(root, siteDir, daysAgo(5));
  const server = await startNginx(root, nginxSettings);
  const year = "public, max-age=31536000, immutable";
  try {
    for (const [name, type, cache] of [
      ["", "text/html", "no-cache"],
      ["index.html", "text/html", "no-cache"],
      ["sw.js", /^(text|application)\/javascript$/, "no-cache"],
      [siteFile("zelto.js"), /^(text|application)\/javascript$/, year],
      [siteFile("zelto.wasm"), "application/wasm", year],
      [siteFile("zelto.webmanifest"), "application/manifest+json", year],
      [siteFile("icon.svg"), "image/svg+xml", year],
      [siteFile("icon-192.png"), "image/png", year],
    ]) {
      const answer = await fetch(server.url + sub + name, { headers: { "Accept-Encoding": "gzip" } });
      assert.equal(answer.status, 200, name);
      if (type instanceof RegExp) assert.match(answer.headers.get("content-type"), type, name);
      else assert.equal(answer.headers.get("content-type"), type, name);
      assert.equal(answer.headers.get("cache-control"), cache, name);
      if (!name.endsWith(".png")) {
        assert.equal(answer.headers.get("content-encoding"), "gzip", name);
        assert.equal(answer.headers.get("vary"), "Accept-Encoding", name);
      }
    }
  } finally {
    await server.close();
  }
});
