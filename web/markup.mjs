// SPDX-License-Identifier: MIT
// The dialogs' templates (as zelto-web-layout prints them) as HTML: each control
// placed in dialog units, fields labelled as the window system labels them.

export const escape = (text) =>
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

const box = (c, index, count, extra = "") =>
  `style="--x:${c.x};--y:${c.y};--w:${c.cx};--h:${c.cy};z-index:${count - index}${extra}"`;

// The controls are written top to bottom, left to right, as a screen reader
// goes through them; Tab keeps the template's order, by tabindex, as the
// dialog's does. Buttons start disabled: the page's script enables them once it runs.
export function dialogMarkup(dialog, { idPrefix = "", iconSrc }) {
  const controls = dialog.controls;
  const labels = new Map();
  for (const c of controls) {
    if (c.kind !== "edit" && c.kind !== "spinner") continue;
    // The window system's choice (zelto-web-layout): the text to its left on its row.
    const label = controls[c.label];
    if (!label) throw new Error(`no label for field ${c.id}`);
    labels.set(label, c);
  }
  const stops = controls.filter((c) => ["defaultButton", "button", "edit", "spinner"].includes(c.kind) && c.name !== "exit");
  // A spinner's widest item, in digits, for the width its field needs.
  const extra = (c) => (c.kind === "spinner" ? `;--chars:${Math.max(String(c.first).length, String(c.last).length)}` : "");
  const placed = controls.map((c, i) => ({ c, pos: box(c, i, controls.length, extra(c)), tab: `tabindex="${stops.indexOf(c) + 1}"` }));
  placed.sort((a, b) => a.c.y - b.c.y || a.c.x - b.c.x);
  const parts = [];
  for (const { c, pos, tab } of placed) {
    const id = c.name ? `${idPrefix}${c.name}` : "";
    switch (c.kind) {
      case "defaultButton":
      case "button": {
        // A page cannot end its program: Exit has nothing to do here.
        if (c.name === "exit") break;
        const { html, key } = mnemonicText(c.text);
        const keys = key ? ` data-mnemonic="${key}" aria-keyshortcuts="Alt+${key.toUpperCase()}"` : "";
        const cls = c.kind === "defaultButton" ? "button default" : "button";
        parts.push(`<button type="button" class="${cls}" id="${id}" data-control="${c.id}"${keys} ${tab} disabled ${pos}>${html}</button>`);
        break;
      }
      case "edit":
        parts.push(`<input type="text" inputmode="numeric" class="edit" id="${id}" name="${c.name}" data-control="${c.id}" aria-labelledby="${id}-label" autocomplete="off" spellcheck="false" ${tab} ${pos}>`);
        break;
      case "spinner": {
        // Its items, first to last, and today's preset, as the main dialog has them.
        const { first, last, todayModulus } = c;
        parts.push(
          `<span class="spinner" ${pos}><input type="number" inputmode="numeric" id="${id}" name="${c.name}" data-control="${c.id}" aria-labelledby="${id}-label" ${tab} min="${Math.min(first, last)}" max="${Math.max(first, last)}" step="1" value="${first}" data-today-modulus="${todayModulus}">` +
            `<span class="arrows" aria-hidden="true"><button type="button" tabindex="-1" data-step="1">&#9650;</button><button type="button" tabindex="-1" data-step="-1">&#9660;</button></span></span>`,
        );
        break;
      }
      case "text": {
        const field = labels.get(c);
        // The field's name, and no text of its own: a screen reader would
        // otherwise read it again, in the template's order rather than the reading one.
        if (field) parts.push(`<label class="text" id="${idPrefix}${field.name}-label" for="${idPrefix}${field.name}" aria-hidden="true" ${pos}>${escape(c.text)}</label>`);
        else parts.push(`<p class="text" ${pos}>${escape(c.text)}</p>`);
        break;
      }
      case "icon":
        parts.push(`<img class="icon" src="${iconSrc}" alt="" ${pos}>`);
        break;
      case "panel":
      case "line":
        parts.push(`<div class="${c.kind}" aria-hidden="true" ${pos}></div>`);
        break;
      default:
        throw new Error(`no markup for control kind '${c.kind}'`);
    }
  }
  return parts.join("\n");
}
