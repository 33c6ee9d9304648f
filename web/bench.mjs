// Benchmark, not a test: what the page costs to fetch and to start.
// - transfer: every file the browser fetches to show the page, gzipped (level 9);
// - time to interactive: from the start of navigation until the engine is in and
//   the buttons convert (the page's "zelto-interactive" mark), in headless
//   Chromium on loopback, each run in a fresh context with an empty cache.
import { gzipSync } from "node:zlib";
import { startSite } from "./tests/support/browser.mjs";

const runs = Number(process.env.BENCH_RUNS ?? 30);
const site = await startSite();
try {
  const context = await site.browser.newContext();
  const page = await context.newPage();
  const fetched = [];
  page.on("response", (response) => fetched.push(response));
  await page.goto(site.url);
  await page.waitForSelector("html[data-ready]");
  await page.click("#about");
  await page.waitForFunction(() => document.querySelector("#about-box img").complete);
  const files = new Map();
  for (const response of fetched) {
    const body = await response.body();
    files.set(new URL(response.url()).pathname, { raw: body.length, gzip: gzipSync(body, { level: 9 }).length });
  }
  await context.close();

  console.log("bench-web: transfer (bytes)      raw   gzipped");
  let raw = 0;
  let gzip = 0;
  for (const [name, size] of [...files].sort()) {
    console.log(`  ${name.padEnd(24)} ${String(size.raw).padStart(8)} ${String(size.gzip).padStart(9)}`);
    raw += size.raw;
    gzip += size.gzip;
  }
  console.log(`  ${"total".padEnd(24)} ${String(raw).padStart(8)} ${String(gzip).padStart(9)}`);

  const times = [];
  for (let i = 0; i < runs; i++) {
    const fresh = await site.browser.newContext();
    const tab = await fresh.newPage();
    await tab.goto(site.url);
    await tab.waitForSelector("html[data-ready]");
    times.push(await tab.evaluate(() => performance.getEntriesByName("zelto-interactive")[0].startTime));
    await fresh.close();
  }
  times.sort((a, b) => a - b);
  const at = (q) => times[Math.min(times.length - 1, Math.floor(q * times.length))].toFixed(1);
  console.log(`bench-web: time to interactive over ${runs} loads (ms): median ${at(0.5)}, p90 ${at(0.9)}, min ${at(0)}, max ${times.at(-1).toFixed(1)}`);
} finally {
  await site.close();
}
