import { loadEngine } from "./engine.js";

// The main dialog as a page: the spinners preset to today, Encode (also Enter)
// and Decode hand the form's texts to the engine, whose warnings are shown one
// at a time as modal boxes and whose results go into their fields in the order
// the engine wrote them.

const engine = loadEngine(new URL("zelto.wasm", import.meta.url));
const form = document.getElementById("dialog");
const byId = (id) => document.getElementById(id);
const fields = new Map(
  [...form.querySelectorAll("input[data-control]")].map((input) => [Number(input.dataset.control), input]),
);
const spinners = { month: byId("month"), day: byId("day"), year: byId("year") };

// A spinner's value is always one of its items, max down to min.
function showItem(spinner, text) {
  const n = /^\s*\d+\s*$/.test(text) ? Number(text) : NaN;
  if (!(n >= Number(spinner.min) && n <= Number(spinner.max))) return false;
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
  for (const arrow of spinner.parentElement.querySelectorAll("[data-step]")) {
    arrow.addEventListener("click", () => {
      settle(spinner);
      showItem(spinner, String(Number(spinner.value) + Number(arrow.dataset.step)));
    });
  }
}

// Today, as the dialog shows it: a year outside the list leaves it at its first item.
const today = new Date();
showItem(spinners.month, String(today.getMonth() + 1));
showItem(spinners.day, String(today.getDate()));
showItem(spinners.year, String(today.getFullYear() % 100));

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
    const date = [spinners.month.value, spinners.day.value, spinners.year.value];
    const events =
      direction === "encode"
        ? zelto.encode(...date, byId("channel").value, byId("start").value, byId("duration").value)
        : zelto.decode(...date, byId("code").value);
    for (const event of events) {
      if ("warn" in event) await warn(event.warn);
      else fields.get(event.control).value = event.text;
    }
    if (!events.some((event) => "warn" in event)) linkTo(direction);
  } finally {
    busy = false;
  }
}

form.addEventListener("submit", (event) => {
  event.preventDefault();
  convert("encode");
});
byId("decode").addEventListener("click", () => convert("decode"));
byId("about").addEventListener("click", () => showModal(about, aboutClose));

// Alt and the underlined letter press a button, unless a box is open.
document.addEventListener("keydown", (event) => {
  if (!event.altKey || event.ctrlKey || event.metaKey || document.querySelector("dialog[open]")) return;
  // The letter typed, else the key's place (where Alt makes another character).
  const letters = [event.key.length === 1 ? event.key.toLowerCase() : "", event.code.replace(/^Key/, "").toLowerCase()];
  const button = [...form.querySelectorAll("[data-mnemonic]")].find((b) => letters.includes(b.dataset.mnemonic));
  if (!button) return;
  event.preventDefault();
  button.click();
});

// ?code=134&date=1995-06 decodes, ?date=1995-06-15&channel=4&start=1930&length=30
// encodes. A date the spinners cannot show fills the form but converts nothing.
function fromQuery() {
  const query = new URLSearchParams(location.search);
  const date = query.get("date");
  let dateShown = true;
  if (date !== null) {
    const parts = /^\s*(\d+)-(\d{1,2})(?:-(\d{1,2}))?\s*$/.exec(date);
    dateShown =
      parts !== null &&
      [
        showItem(spinners.year, String(Number(parts[1]) % 100)),
        showItem(spinners.month, parts[2]),
        parts[3] === undefined || showItem(spinners.day, parts[3]),
      ].every(Boolean);
  }
  if (query.has("code")) {
    byId("code").value = query.get("code");
    if (dateShown) convert("decode");
  } else if (["channel", "start", "length"].some((key) => query.has(key))) {
    byId("channel").value = query.get("channel") ?? "";
    byId("start").value = query.get("start") ?? "";
    byId("duration").value = query.get("length") ?? "";
    if (dateShown) convert("encode");
  }
}

engine.then(
  (loaded) => {
    zelto = loaded;
    fromQuery();
    document.documentElement.dataset.ready = "";
    performance.mark("zelto-interactive");
  },
  (error) => {
    // Without the engine the buttons can do nothing.
    for (const name of ["encode", "decode"]) byId(name).disabled = true;
    document.documentElement.dataset.failed = "";
    console.error("ZELTO: the engine did not load:", error);
  },
);
