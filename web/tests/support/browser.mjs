// SPDX-License-Identifier: MIT
// Debian's Chromium, headless, driven by playwright-core, and the site served on
// loopback: shared by the tests, the benchmark and the screenshot.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { serve } from "../../serve.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));

// The built site: ZELTO_SITE, else build-web/site in the repository; the
// one-file page: ZELTO_PAGE, else build-web/zelto.html.
export const siteDir = process.env.ZELTO_SITE ?? path.resolve(here, "../../../build-web/site");
export const pageFile = process.env.ZELTO_PAGE ?? path.resolve(here, "../../../build-web/zelto.html");

// A file of the site by the name it has before its hash: "zelto.wasm" finds
// "zelto.0123456789.wasm".
export function siteFile(name) {
  const ext = path.extname(name);
  const pattern = new RegExp(`^${name.slice(0, -ext.length).replace(/\W/g, "\\$&")}\\.[0-9a-f]{10}\\${ext}$`);
  const found = fs.readdirSync(siteDir).filter((file) => pattern.test(file));
  if (found.length !== 1) throw new Error(`${siteDir}: ${found.length} files for ${name}`);
  return found[0];
}

// CHROMIUM names the browser; otherwise the chromium found on PATH.
function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {
      // try the next name
    }
  }
  throw new Error("no chromium on PATH (set CHROMIUM to its path)");
}

// Without these Chromium reaches for the network at start, which is closed here.
const quiet = [
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
];

export async function launch() {
  return chromium.launch({ executablePath: chromiumPath(), headless: true, args: quiet });
}

// Stops a server at once: the connections a browser keeps open are closed too.
export const stopServer = (server) =>
  new Promise((resolve) => {
    server.close(resolve);
    server.closeAllConnections();
  });

// The site on a free loopback port, and a browser; close() stops both.
export async function startSite(options = {}) {
  const { server, url } = await serve(siteDir, 0, options);
  const browser = await launch();
  return {
    url,
    browser,
    close: async () => {
      await browser.close();
      await stopServer(server);
    },
  };
}

// Resolves once the page's service worker controls it (it claims the page as
// soon as it has kept the files).
export const workerInControl = (page) =>
  page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10_000 });
