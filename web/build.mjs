// SPDX-License-Identifier: MIT
// Builds the page from the program's templates:
//   node build.mjs LAYOUT.json ENGINE.wasm SITE_DIR PAGE.html
// LAYOUT.json is what zelto-web-layout prints, ENGINE.wasm the compiled engine.
// SITE_DIR gets the served site: index.html, the service worker sw.js, and the
// script, engine, icons and manifest under names that carry their content's hash
// (so a server may keep them forever), each with .gz and .br beside it. PAGE.html
// is the same page in one file, script and engine inlined, to open from disk.
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";
import { iconPng, iconSvg } from "./icon.mjs";
import { dialogMarkup, escape } from "./markup.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const [layoutFile, wasmFile, site, single] = process.argv.slice(2);
if (!layoutFile || !wasmFile || !site || !single) {
  console.error("usage: node build.mjs LAYOUT.json ENGINE.wasm SITE_DIR PAGE.html");
  process.exit(2);
}
const layout = JSON.parse(fs.readFileSync(layoutFile, "utf8"));
const read = (name) => fs.readFileSync(path.join(here, name), "utf8");
const fill = (template, values) =>
  template.replace(/\{\{(\w+)\}\}/g, (_, key) => {
    if (!(key in values)) throw new Error(`template has no value for ${key}`);
    return values[key];
  });
const hash = (bytes) => createHash("sha256").update(bytes).digest("hex").slice(0, 10);

// "zelto.js" -> "zelto.0123456789.js"
function named(name, bytes) {
  const ext = path.extname(name);
  return { name: `${name.slice(0, -ext.length)}.${hash(bytes)}${ext}`, bytes };
}

// The page's one module: the engine's loader followed by the page script, whose
// import of it is then local.
const importLine = 'import { loadEngine } from "./engine.js";\n';
const pageScript = read("page.js");
if (!pageScript.includes(importLine)) throw new Error("page.js must import loadEngine from ./engine.js");
const script = read("engine.js") + "\n" + pageScript.replace(importLine, "");

const { main, about, colors, bevels, baseUnits } = layout;
const wasm = named("zelto.wasm", fs.readFileSync(wasmFile));
const js = named("zelto.js", Buffer.from(script));
const svg = named("icon.svg", Buffer.from(iconSvg(layout.icon)));
const pngs = [192, 512].map((size) => ({ size, ...named(`icon-${size}.png`, iconPng(layout.icon, size)) }));
const manifest = named(
  "zelto.webmanifest",
  Buffer.from(
    JSON.stringify(
      {
        name: main.caption,
        version: layout.version,
        short_name: main.caption,
        start_url: "./",
        scope: "./",
        display: "standalone",
        theme_color: colors.caption,
        background_color: colors.face,
        icons: pngs.map((png) => ({ src: png.name, sizes: `${png.size}x${png.size}`, type: "image/png" })),
      },
      null,
      2,
    ) + "\n",
  ),
);

// The pixel screen's colours, bevel widths and base units, for the style.
const cssName = (name) => `--${name.replace(/[A-Z]/g, (c) => `-${c.toLowerCase()}`)}`;
const root = [
  ...Object.entries(colors).map(([name, value]) => `${cssName(name)}: ${value};`),
  ...Object.entries(bevels).map(([name, width]) => `${cssName(name)}: ${width}px;`),
  `--base-x: ${baseUnits.x};`,
  `--base-y: ${baseUnits.y};`,
  `--fit-width: ${main.cx};`,
].join(" ");

function pageHtml({ htmlAttributes, head, iconSrc, data }) {
  return fill(read("index.html"), {
    htmlAttributes,
    head,
    data,
    root,
    themeColor: colors.caption,
    caption: escape(main.caption),
    font: escape(main.font),
    cx: main.cx,
    cy: main.cy,
    controls: dialogMarkup(main, { iconSrc }),
    aboutCaption: escape(about.caption),
    aboutCx: about.cx,
    aboutCy: about.cy,
    aboutControls: dialogMarkup(about, { idPrefix: "about-", iconSrc }),
    style: read("page.css"),
  });
}

const served = pageHtml({
  htmlAttributes: ` data-wasm="${wasm.name}" data-worker="sw.js"`,
  head: [
    `<link rel="icon" href="${svg.name}" type="image/svg+xml">`,
    `<link rel="manifest" href="${manifest.name}">`,
    // A script that does not arrive (gone, blocked, served as another type) runs
    // nothing of its own, so the page says it here.
    `<script type="module" src="${js.name}" onerror="const s = document.getElementById('status'); s.textContent = s.dataset.cannotStart"></script>`,
  ].join("\n"),
  iconSrc: svg.name,
  data: "",
});

// Inlined, a script may not close its element early.
if (/<\/script/i.test(script)) throw new Error("the page's script holds </script, which cannot be inlined");
const svgData = `data:image/svg+xml;base64,${svg.bytes.toString("base64")}`;
const standalone = pageHtml({
  htmlAttributes: "",
  head: `<link rel="icon" href="${svgData}" type="image/svg+xml">\n<script type="module">\n${script}</script>`,
  iconSrc: svgData,
  data: `<script type="application/octet-stream" id="zelto-wasm">${wasm.bytes.toString("base64")}</script>`,
});

// The worker keeps what the page needs to run; the big icons are for installing.
const files = [js, wasm, svg, manifest, ...pngs];
const kept = [js, wasm, svg, manifest];
const worker = fill(read("worker.js"), {
  version: hash(Buffer.from(served + files.map((f) => f.name).join())),
  files: JSON.stringify(["./", ...kept.map((f) => f.name)]),
});

// Compressed ahead of time for the server; a form that saves nothing is left out.
// PNGs are compressed already.
function precompress(file) {
  const bytes = fs.readFileSync(file);
  const forms = [
    [".gz", gzipSync(bytes, { level: 9 })],
    [".br", execFileSync("brotli", ["-c", "-q", "11", file])],
  ];
  for (const [ext, packed] of forms) if (packed.length < bytes.length) fs.writeFileSync(file + ext, packed);
}

fs.rmSync(site, { recursive: true, force: true });
fs.mkdirSync(site, { recursive: true });
const out = [{ name: "index.html", bytes: served }, { name: "sw.js", bytes: worker }, ...files];
for (const file of out) fs.writeFileSync(path.join(site, file.name), file.bytes);
for (const file of out) if (!file.name.endsWith(".png")) precompress(path.join(site, file.name));
fs.mkdirSync(path.dirname(single), { recursive: true });
fs.writeFileSync(single, standalone);
