// SPDX-License-Identifier: MIT
// Benchmark, not a test: what the page costs to fetch and to start.
// - transfer: the bytes of every body our server sends (compressed as the
//   browser asks) for a first visit, the About box opened, and for a reload;
// - time to interactive: from the start of navigation until the engine is in and
//   the buttons convert (the page's "zelto-interactive" mark), in headless
//   Chromium, each run in a fresh context with an empty cache, served on
//   loopback and from zelto.html on disk.
import fs from "node:fs";
import { pathToFileURL } from "node:url";
import { serve } from "./serve.mjs";
import { launch, pageFile, siteDir, stopServer, workerInControl } from "./tests/support/browser.mjs";

const runs = Number(process.env.BENCH_RUNS ?? 30);
const answers = [];
const { server, url } = await serve(siteDir, 0, { log: (method, path, status, bytes) => answers.push({ path, status, bytes }) });
const browser = await launch();

function report(title) {
  const total = answers.reduce((sum, a) => sum + a.bytes, 0);
  console.log(`bench-web: ${title}: ${answers.length} requests, ${total} bytes of bodies`);
  for (const a of answers) console.log(`  ${String(a.status).padEnd(4)} ${a.path.padEnd(36)} ${String(a.bytes).padStart(7)}`);
  answers.length = 0;
}

async function timeToInteractive(address) {
  const times = [];
  for (let i = 0; i < runs; i++) {
    const fresh = await browser.newContext();
    const tab = await fresh.newPage();
    await tab.goto(address);
    await tab.waitForSelector("html[data-ready]");
    times.push(await tab.evaluate(() => performance.getEntriesByName("zelto-interactive")[0].startTime));
    await fresh.close();
  }
  times.sort((a, b) => a - b);
  const at = (q) => times[Math.min(times.length - 1, Math.floor(q * times.length))].toFixed(1);
  return `median ${at(0.5)}, p90 ${at(0.9)}, min ${at(0)}, max ${times.at(-1).toFixed(1)}`;
}

try {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForSelector("html[data-ready]");
  await workerInControl(page);
  await page.click("#about");
  await page.waitForFunction(() => document.querySelector("#about-box img").complete);
  report("first load");
  await page.reload();
  await page.waitForSelector("html[data-ready]");
  // The page then asks whether its worker is still the newest.
  for (let i = 0; i < 40 && !answers.some((a) => a.path === "/sw.js"); i++) await page.waitForTimeout(50);
  report("repeat load");
  await context.close();

  console.log(`bench-web: zelto.html: ${fs.statSync(pageFile).size} bytes`);
  answers.length = 0;
  console.log(`bench-web: time to interactive over ${runs} loads (ms), served:    ${await timeToInteractive(url)}`);
  console.log(`bench-web: time to interactive over ${runs} loads (ms), from file: ${await timeToInteractive(pathToFileURL(pageFile).href)}`);
} finally {
  await browser.close();
  await stopServer(server);
}
