// SPDX-License-Identifier: MIT
// The page where a user may open it: the one-file page from disk with no
// network, the served page again once the server is gone, with its script or
// engine missing, and with scripts off.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { pathToFileURL } from "node:url";
import { serve } from "../serve.mjs";
import { launch, pageFile, siteDir, siteFile, stopServer, workerInControl } from "./support/browser.mjs";

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

const fields = (page) =>
  page.evaluate(() => ["code", "channel", "start", "duration"].map((id) => document.getElementById(id).value));

test("zelto.html from disk works with no network and fetches nothing", async () => {
  const context = await browser.newContext();
  await context.clock.setFixedTime(new Date("1995-06-15T12:00:00"));
  await context.setOffline(true);
  const page = await context.newPage();
  const fetched = [];
  page.on("request", (request) => {
    if (!/^(file|data):/.test(request.url())) fetched.push(request.url());
  });
  await page.goto(`${pathToFileURL(pageFile)}?code=134&date=1995-06`);
  await page.waitForSelector("html[data-ready]");
  assert.deepEqual(await fields(page), ["134", "4", "1930", "30"]);
  assert.equal(await page.evaluate(() => document.activeElement.id), "encode");
  await page.fill("#duration", "300");
  await page.keyboard.press("Enter");
  assert.equal(await page.inputValue("#code"), "985283");
  await page.click("#about");
  assert.ok(await page.locator("#about-box img.icon").evaluate((img) => img.complete && img.naturalWidth === 32));
  assert.deepEqual(fetched, []);
  await context.close();
});

test("once seen, the served page reloads and opens a link with the server gone", async () => {
  const { server, url } = await serve(siteDir, 0);
  const context = await browser.newContext();
  try {
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForSelector("html[data-ready]");
    await workerInControl(page);
    await stopServer(server);
    await page.reload();
    await page.waitForSelector("html[data-ready]");
    await page.goto(`${url}?code=134&date=1995-06`);
    await page.waitForSelector("html[data-ready]");
    assert.deepEqual(await fields(page), ["134", "4", "1930", "30"]);
    await page.click("#about");
    assert.ok(await page.locator("#about-box img.icon").evaluate((img) => img.complete && img.naturalWidth === 32));
  } finally {
    await context.close();
    server.closeAllConnections();
  }
});

test("a page whose script or engine does not arrive says it cannot start", async () => {
  for (const name of ["zelto.js", "zelto.wasm"]) {
    const copy = fs.mkdtempSync(path.join(os.tmpdir(), "zelto-site-"));
    fs.cpSync(siteDir, copy, { recursive: true });
    for (const ext of ["", ".gz", ".br"]) fs.rmSync(path.join(copy, siteFile(name) + ext), { force: true });
    const { server, url } = await serve(copy, 0);
    const context = await browser.newContext();
    try {
      const page = await context.newPage();
      await page.goto(url);
      await page.waitForFunction(() => /could not load/.test(document.getElementById("status").innerText), null, { timeout: 10_000 });
      assert.equal(
        await page.innerText("#status"),
        "This page could not load its converter, so it cannot convert anything. Check the connection and reload the page.",
        name,
      );
      assert.equal(await page.locator("#encode").isDisabled(), true, name);
    } finally {
      await context.close();
      await stopServer(server);
      fs.rmSync(copy, { recursive: true });
    }
  }
});

test("with scripts off the page says it needs them and nothing submits", async () => {
  const { server, url } = await serve(siteDir, 0);
  const context = await browser.newContext({ javaScriptEnabled: false });
  try {
    const page = await context.newPage();
    await page.goto(url);
    assert.match(await page.innerText("#status"), /needs JavaScript/);
    assert.equal(await page.locator("button:not([type=button])").count(), 0);
    assert.equal(await page.locator("#encode").isDisabled(), true);
    await page.fill("#channel", "4");
    await page.press("#channel", "Enter");
    await page.fill("#code", "134");
    await page.press("#code", "Enter");
    assert.equal(page.url(), url);
    assert.equal(await page.inputValue("#code"), "134");
  } finally {
    await context.close();
    await stopServer(server);
  }
});
