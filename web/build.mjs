// Builds the site from the program's templates: node build.mjs LAYOUT.json OUT_DIR
// (LAYOUT.json is what zelto-web-layout prints; zelto.wasm is built beside it by
// mk/web.mk). Writes index.html (the dialogs' markup and the style), zelto.js (the
// page's one module) and icon.svg.
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const [layoutFile, out] = process.argv.slice(2);
if (!layoutFile || !out) {
  console.error("usage: node build.mjs LAYOUT.json OUT_DIR");
  process.exit(2);
}
const layout = JSON.parse(fs.readFileSync(layoutFile, "utf8"));

// The spinners' items, first to last, as the main dialog fills them.
const spinnerItems = { month: [12, 1], day: [31, 1], year: [99, 93] };

const escape = (text) =>
  text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");

// "&Encode" -> the letter after & underlined, and the letter itself.
function mnemonicText(text) {
  const at = text.indexOf("&");
  if (at < 0 || at + 1 >= text.length) return { html: escape(text), key: "" };
  const key = text[at + 1];
  return {
    html: escape(text.slice(0, at)) + `<u>${escape(key)}</u>` + escape(text.slice(at + 2)),
    key: key.toLowerCase(),
  };
}

const box = (c, index, count) =>
  `style="--x:${c.x};--y:${c.y};--w:${c.cx};--h:${c.cy};z-index:${count - index}"`;

// A field's label is the text to its left on the same row, the nearest one.
function labelFor(field, controls) {
  let best = null;
  for (const c of controls) {
    if (c.kind !== "text") continue;
    const sameRow = c.y < field.y + field.cy && field.y < c.y + c.cy;
    if (sameRow && c.x + c.cx <= field.x && (!best || c.x > best.x)) best = c;
  }
  return best;
}

function dialogMarkup(dialog, idPrefix) {
  const controls = dialog.controls;
  const labels = new Map();
  for (const c of controls) {
    if (c.kind !== "edit" && c.kind !== "spinner") continue;
    const label = labelFor(c, controls);
    if (!label) throw new Error(`no label for field ${c.id}`);
    labels.set(label, c);
  }
  const parts = [];
  controls.forEach((c, i) => {
    const pos = box(c, i, controls.length);
    const id = c.name ? `${idPrefix}${c.name}` : "";
    switch (c.kind) {
      case "defaultButton":
      case "button": {
        // A page cannot end its program: Exit has nothing to do here.
        if (c.name === "exit") return;
        const { html, key } = mnemonicText(c.text);
        const type = c.kind === "defaultButton" ? "submit" : "button";
        const keys = key ? ` data-mnemonic="${key}" aria-keyshortcuts="Alt+${key.toUpperCase()}"` : "";
        const cls = c.kind === "defaultButton" ? "button default" : "button";
        parts.push(`<button type="${type}" class="${cls}" id="${id}" data-control="${c.id}"${keys} ${pos}>${html}</button>`);
        return;
      }
      case "edit":
        parts.push(`<input type="text" inputmode="numeric" class="edit" id="${id}" name="${c.name}" data-control="${c.id}" autocomplete="off" spellcheck="false" ${pos}>`);
        return;
      case "spinner": {
        const [first, last] = spinnerItems[c.name];
        parts.push(
          `<span class="spinner" ${pos}><input type="number" inputmode="numeric" id="${id}" name="${c.name}" data-control="${c.id}" min="${Math.min(first, last)}" max="${Math.max(first, last)}" step="1" value="${first}">` +
            `<span class="arrows" aria-hidden="true"><button type="button" tabindex="-1" data-step="1">&#9650;</button><button type="button" tabindex="-1" data-step="-1">&#9660;</button></span></span>`,
        );
        return;
      }
      case "text": {
        const field = labels.get(c);
        if (field) parts.push(`<label class="text" for="${idPrefix}${field.name}" ${pos}>${escape(c.text)}</label>`);
        else parts.push(`<p class="text" ${pos}>${escape(c.text)}</p>`);
        return;
      }
      case "icon":
        parts.push(`<img class="icon" src="icon.svg" alt="" ${pos}>`);
        return;
      case "panel":
      case "line":
        parts.push(`<div class="${c.kind}" aria-hidden="true" ${pos}></div>`);
        return;
      default:
        throw new Error(`no markup for control kind '${c.kind}'`);
    }
  });
  return parts.join("\n");
}

// One rect per run of a colour in a row; '' is transparent.
function iconSvg(icon) {
  const rects = [];
  icon.pixels.forEach((row, y) => {
    for (let x = 0; x < row.length; ) {
      let end = x + 1;
      while (end < row.length && row[end] === row[x]) end++;
      if (row[x]) rects.push(`<rect x="${x}" y="${y}" width="${end - x}" height="1" fill="${row[x]}"/>`);
      x = end;
    }
  });
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${icon.width}" height="${icon.height}" viewBox="0 0 ${icon.width} ${icon.height}" shape-rendering="crispEdges">${rects.join("")}</svg>\n`;
}

const read = (name) => fs.readFileSync(path.join(here, name), "utf8");
const fill = (template, values) =>
  template.replace(/\{\{(\w+)\}\}/g, (_, key) => {
    if (!(key in values)) throw new Error(`template has no value for ${key}`);
    return values[key];
  });

// The pixel screen's colours and base units, for the style.
const { main, about, colors, baseUnits } = layout;
const root = [
  ...Object.entries(colors).map(([name, value]) => `--${name.replace(/[A-Z]/g, (c) => `-${c.toLowerCase()}`)}: ${value};`),
  `--base-x: ${baseUnits.x};`,
  `--base-y: ${baseUnits.y};`,
  `--fit-width: ${main.cx};`,
].join(" ");
const html = fill(read("index.html"), {
  root,
  caption: escape(main.caption),
  font: escape(main.font),
  cx: main.cx,
  cy: main.cy,
  controls: dialogMarkup(main, ""),
  aboutCaption: escape(about.caption),
  aboutCx: about.cx,
  aboutCy: about.cy,
  aboutControls: dialogMarkup(about, "about-"),
  style: read("page.css"),
});

// The page's one module: the engine's loader followed by the page script, whose
// import of it is then local.
const importLine = 'import { loadEngine } from "./engine.js";\n';
const page = read("page.js");
if (!page.includes(importLine)) throw new Error("page.js must import loadEngine from ./engine.js");
const script = read("engine.js") + "\n" + page.replace(importLine, "");

fs.mkdirSync(out, { recursive: true });
fs.writeFileSync(path.join(out, "index.html"), html);
fs.writeFileSync(path.join(out, "zelto.js"), script);
fs.writeFileSync(path.join(out, "icon.svg"), iconSvg(layout.icon));
