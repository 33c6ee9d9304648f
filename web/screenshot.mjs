// SPDX-License-Identifier: MIT
// Writes the README's picture of the page: node screenshot.mjs OUT.png
// (the dialog after decoding 134 for June 1995, as a link opens it).
import { startSite } from "./tests/support/browser.mjs";

const [out] = process.argv.slice(2);
if (!out) {
  console.error("usage: node screenshot.mjs OUT.png");
  process.exit(2);
}
const site = await startSite();
try {
  const context = await site.browser.newContext({ viewport: { width: 420, height: 420 } });
  await context.clock.setFixedTime(new Date("1995-06-15T12:00:00"));
  const page = await context.newPage();
  await page.goto(`${site.url}?code=134&date=1995-06`);
  await page.waitForSelector("html[data-ready]");
  await page.locator("main.window").screenshot({ path: out });
} finally {
  await site.close();
}
