// SPDX-License-Identifier: MIT
import { loadEngine } from "./engine.js";

// The main dialog as a page: the spinners preset to today, Encode (also Enter in
// a field) and Decode hand the form's texts to the engine, whose warnings are shown one
// at a time as modal boxes and whose results go into their fields in the order
// the engine wrote them.

// The engine's bytes where the page carries them (the one-file page), else its file.
function wasmSource() {
  const inline = document.getElementById("zelto-wasm");
  if (!inline) return new URL(document.documentElement.dataset.wasm, import.meta.url);
  return Uint8Array.from(atob(inline.textContent.trim()), (c) => c.charCodeAt(0));
}

const engine = loadEngine(wasmSource());
const form = document.getElementById("dialog");
const byId = (id) => document.getElementById(id);
const fields = new Map(
  [...form.querySelectorAll("input[data-control]")].map((input) => [Number(input.dataset.control), input]),
);
const spinners = { month: byId("month"), day: byId("day"), year: byId("year") };
const statusLine = byId("status");
// The status line: what the last action left to say, and that a new version
// is ready, once it is, until the page is reloaded.
let newVersion = "";
let said = "";
const say = (text = said) => {
  said = text;
  statusLine.textContent = [said, newVersion].filter(Boolean).join(" ");
};
const fits = (spinner, n) => n >= Number(spinner.min) && n <= Number(spinner.max);

// A spinner's value is always one of its items, max down to min.
function showItem(spinner, text) {
  const n = /^\s*\d+\s*$/.test(text) ? Number(text) : NaN;
  if (!fits(spinner, n)) return false;
  spinner.value = String(n);
  spinner.dataset.item = spinner.value;
  return true;
}

// Typed text that is no item leaves the spinner where it was.
function settle(spinner) {
  if (!showItem(spinner, spinner.value)) spinner.value = spinner.dataset.item;
}

for (const spinner of Object.values(spinners)) {
  spinner.dataset.item = spinner.value;
  spinner.addEventListener("change", () => settle(spinner));
  spinner.addEventListener("blur", () => settle(spinner));
  for (const arrow of spinner.parentElement.querySelectorAll("[data-step]")) holdToRepeat(spinner, arrow);
}

// A held arrow steps once, then again and again after a pause, as the desktop
// window's arrows do, until it is let go or left.
function holdToRepeat(spinner, arrow) {
  let timer = 0;
  const step = () => {
    settle(spinner);
    showItem(spinner, String(Number(spinner.value) + Number(arrow.dataset.step)));
  };
  const stop = () => clearTimeout(timer);
  const repeat = () => {
    step();
    timer = setTimeout(repeat, 60);
  };
  arrow.addEventListener("pointerdown", (event) => {
    if (event.button !== 0) return;
    stop();
    step();
    timer = setTimeout(repeat, 400);
  });
  for (const end of ["pointerup", "pointerleave", "pointercancel"]) arrow.addEventListener(end, stop);
}

// Today, as the dialog shows it: a year outside the list leaves it at its first item.
const now = new Date();
const today = { month: now.getMonth() + 1, day: now.getDate(), year: now.getFullYear() };
for (const [name, spinner] of Object.entries(spinners)) {
  const modulus = Number(spinner.dataset.todayModulus);
  showItem(spinner, String(modulus ? today[name] % modulus : today[name]));
}

// Modal boxes keep the focus inside; closing one gives it back (the browser
// does, at once, before anything else can take it).
function trapFocus(dialog) {
  dialog.addEventListener("keydown", (event) => {
    if (event.key !== "Tab") return;
    const stops = [...dialog.querySelectorAll("button")];
    const at = stops.indexOf(document.activeElement);
    event.preventDefault();
    stops[(at + (event.shiftKey ? stops.length - 1 : 1)) % stops.length].focus();
  });
}

function showModal(dialog, focus) {
  dialog.showModal();
  focus.focus();
  return new Promise((resolve) => dialog.addEventListener("close", resolve, { once: true }));
}

const warning = byId("warning");
const warningOk = byId("warning-ok");
trapFocus(warning);
warningOk.addEventListener("click", () => warning.close());
warning.addEventListener("keydown", (event) => {
  if (event.key === "Enter") {
    event.preventDefault();
    warning.close();
  }
});

function warn(text) {
  byId("warning-text").textContent = text;
  return showModal(warning, warningOk);
}

// The About box closes on its button only; Esc does nothing there.
const about = byId("about-box");
const aboutClose = byId("about-close");
trapFocus(about);
aboutClose.addEventListener("click", () => about.close());
about.addEventListener("cancel", (event) => event.preventDefault());
about.addEventListener("keydown", (event) => {
  if (event.key === "Escape") event.preventDefault();
});

// The address of what the dialog now shows, so that a result can be linked.
function linkTo(direction) {
  const [m, d, y] = [spinners.month.value, spinners.day.value, spinners.year.value];
  const date = `${1900 + Number(y)}-${m.padStart(2, "0")}`;
  const query =
    direction === "decode"
      ? new URLSearchParams({ code: byId("code").value, date })
      : new URLSearchParams({
          date: `${date}-${d.padStart(2, "0")}`,
          channel: byId("channel").value,
          start: byId("start").value,
          length: byId("duration").value,
        });
  history.replaceState(null, "", `?${query}`);
}

// Once the engine is in, a conversion runs at once up to its first warning box.
let zelto = null;
let busy = false;
async function convert(direction) {
  if (busy) return;
  busy = true;
  try {
    zelto ??= await engine;
    Object.values(spinners).forEach(settle);
    say("");
    // The address links to what is converted, rejected or not: the link does it again.
    linkTo(direction);
    const date = [spinners.month.value, spinners.day.value, spinners.year.value];
    const events =
      direction === "encode"
        ? zelto.encode(...date, byId("channel").value, byId("start").value, byId("duration").value)
        : zelto.decode(...date, byId("code").value);
    for (const event of events) {
      if ("warn" in event) await warn(event.warn);
      else fields.get(event.control).value = event.text;
    }
  } finally {
    busy = false;
  }
}

byId("encode").addEventListener("click", () => convert("encode"));
byId("decode").addEventListener("click", () => convert("decode"));
byId("about").addEventListener("click", () => showModal(about, aboutClose));
for (const button of [byId("about"), aboutClose]) button.disabled = false;

// Enter in a field presses the default button, Encode; on a button, that button.
form.addEventListener("keydown", (event) => {
  if (event.key !== "Enter" || event.isComposing || event.altKey || event.ctrlKey || event.metaKey) return;
  if (event.target.tagName !== "INPUT") return;
  event.preventDefault();
  convert("encode");
});

// Alt and the underlined letter press a button, and give it the focus, unless a
// box is open.
document.addEventListener("keydown", (event) => {
  if (!event.altKey || event.ctrlKey || event.metaKey || document.querySelector("dialog[open]")) return;
  // The letter typed, else the key's place (where Alt makes another character).
  const letters = [event.key.length === 1 ? event.key.toLowerCase() : "", event.code.replace(/^Key/, "").toLowerCase()];
  const button = [...form.querySelectorAll("[data-mnemonic]")].find((b) => letters.includes(b.dataset.mnemonic));
  if (!button) return;
  event.preventDefault();
  button.focus();
  button.click();
});

// A link's date as the spinners' items, or null where they cannot show it:
// "1995-06" (month and year) or "1995-06-15".
function linkedDate(text) {
  const parts = /^\s*(\d{4})-(\d{1,2})(?:-(\d{1,2}))?\s*$/.exec(text);
  if (!parts) return null;
  const items = { year: Number(parts[1]) - 1900, month: Number(parts[2]) };
  if (parts[3] !== undefined) items.day = Number(parts[3]);
  return Object.entries(items).every(([name, n]) => fits(spinners[name], n)) ? items : null;
}

// ?code=134&date=1995-06 decodes, ?date=1995-06-15&channel=4&start=1930&length=30
// encodes. A date the spinners cannot show sets nothing, and the status line says why.
function fromQuery() {
  const query = new URLSearchParams(location.search);
  const decoding = query.has("code");
  const encoding = !decoding && ["channel", "start", "length"].some((key) => query.has(key));
  const date = query.get("date");
  if (date === null && !decoding && !encoding) return;
  const items = date === null ? {} : linkedDate(date);
  if (!items) {
    const years = [spinners.year.min, spinners.year.max].map((item) => 1900 + Number(item));
    say(`This link's date, ${JSON.stringify(date.slice(0, 20))}, is not one this page can show (a day from ${years[0]} to ${years[1]}, written as 1995-06-15), so nothing was filled in.`);
    return;
  }
  for (const [name, n] of Object.entries(items)) showItem(spinners[name], String(n));
  if (decoding) {
    byId("code").value = query.get("code");
    convert("decode");
  } else if (encoding) {
    byId("channel").value = query.get("channel") ?? "";
    byId("start").value = query.get("start") ?? "";
    byId("duration").value = query.get("length") ?? "";
    convert("encode");
  }
}

engine.then(
  (loaded) => {
    zelto = loaded;
    for (const name of ["encode", "decode"]) byId(name).disabled = false;
    // The focus starts on Encode, as in the dialog; a box a link opens gives it back there.
    byId("encode").focus();
    fromQuery();
    document.documentElement.dataset.ready = "";
    performance.mark("zelto-interactive");
    // Served, the page keeps its files for offline use; from a file it has them all.
    const worker = document.documentElement.dataset.worker;
    if (worker && "serviceWorker" in navigator) {
      // A worker that takes over from another brings a new build, which the
      // next load shows; this page is still the old one.
      if (navigator.serviceWorker.controller) {
        navigator.serviceWorker.addEventListener("controllerchange", () => {
          newVersion = "A new version of this page is ready: reload the page to use it.";
          say();
        });
      }
      // Asked at each load whether a new build is out, rather than when the browser gets round to it.
      navigator.serviceWorker
        .register(worker, { updateViaCache: "none" })
        .then((registration) => registration.update())
        .catch((error) => console.warn("ZELTO: works online only, or as it was:", error));
    }
  },
  (error) => {
    // Without the engine the buttons stay disabled: they could do nothing.
    say(statusLine.dataset.cannotStart);
    document.documentElement.dataset.failed = "";
    console.error("ZELTO: the engine did not load:", error);
  },
);
