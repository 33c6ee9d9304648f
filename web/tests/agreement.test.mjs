// SPDX-License-Identifier: MIT
// The engine in WebAssembly, loaded as the page loads it, against the native
// engine behind zelto-cli: the same answers (results or warning texts) for a few
// thousand generated conversions in each direction, valid and rejected alike.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { test } from "node:test";
import { loadEngine } from "../engine.js";
import { siteDir, siteFile } from "./support/browser.mjs";

const cli = process.env.ZELTO_CLI ?? path.resolve(siteDir, "../../build/cli/zelto-cli");
const rows = 3000;

// A fixed sequence, so that a difference can be reproduced.
function random(seed) {
  let state = seed >>> 0;
  return (n) => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return state % n;
  };
}
const pick = (next, items) => items[next(items.length)];

// Columns by name: the header row names them.
function parseCsv(text) {
  const records = [];
  for (const line of text.split("\n")) {
    if (line === "") continue;
    const fields = [];
    let at = 0;
    while (at <= line.length) {
      if (line[at] === '"') {
        let value = "";
        at++;
        for (;;) {
          const quote = line.indexOf('"', at);
          value += line.slice(at, quote);
          at = quote + 1;
          if (line[at] !== '"') break;
          value += '"';
          at++;
        }
        fields.push(value);
        at++;
      } else {
        const comma = line.indexOf(",", at);
        const end = comma < 0 ? line.length : comma;
        fields.push(line.slice(at, end));
        at = end + 1;
      }
    }
    records.push(fields);
  }
  const [header, ...data] = records;
  return data.map((fields) => Object.fromEntries(header.map((name, i) => [name, fields[i] ?? ""])));
}

// Exit status 1 only says that some rows were rejected.
function runCli(direction, header, lines) {
  const options = { input: [header, ...lines].join("\n") + "\n", encoding: "utf8", maxBuffer: 64 << 20, timeout: 60_000 };
  try {
    return parseCsv(execFileSync(cli, [direction, "--batch"], options));
  } catch (error) {
    if (error.status !== 1) throw error;
    return parseCsv(error.stdout);
  }
}

// What the engine's events come to, in zelto-cli's columns: a warning, or the
// texts written into the fields (by control number) that the columns name.
function answer(events, columns) {
  const warning = events.find((event) => "warn" in event);
  const written = new Map(events.filter((event) => "control" in event).map((e) => [e.control, e.text]));
  const result = { error: warning ? warning.warn : "" };
  for (const [name, control] of Object.entries(columns)) result[name] = warning ? "" : written.get(control) ?? "";
  return result;
}

const engine = await loadEngine(fs.readFileSync(path.join(siteDir, siteFile("zelto.wasm"))));

test("encodes as zelto-cli does", () => {
  const next = random(1995);
  const lines = [];
  const inputs = [];
  for (let i = 0; i < rows; i++) {
    const year = 1990 + next(110);
    // Mostly accepted values, with each kind of rejection mixed in.
    const month = next(20) === 0 ? pick(next, [0, 13]) : 1 + next(12);
    const day = next(20) === 0 ? pick(next, [0, 32]) : 1 + next(31);
    const channel = next(15) === 0 ? pick(next, [0, 49, 65537, -1]) : 1 + next(48);
    const start =
      next(12) === 0 ? pick(next, [1945, 2345, 2400, -30, -100, 65566]) : 100 * next(24) + 30 * next(2);
    const length = next(12) === 0 ? pick(next, [0, 15, 45, 330, -30]) : 30 * (1 + next(10));
    const date = `${year}-${String(month).padStart(2, "0")}-${String(day).padStart(2, "0")}`;
    lines.push([date, channel, start, length].join(","));
    inputs.push([month, day, year, channel, start, length].map(String));
  }
  const native = runCli("encode", "date,channel,start,length", lines);
  assert.equal(native.length, rows);
  let accepted = 0;
  native.forEach((row, i) => {
    const wasm = answer(engine.encode(...inputs[i]), { code: 104 });
    assert.deepEqual(wasm, { error: row.error, code: row.code }, `row ${lines[i]}`);
    if (row.error === "") accepted++;
  });
  assert.ok(accepted > rows / 2, `only ${accepted} rows encoded`);
});

test("decodes as zelto-cli does", () => {
  const next = random(1993);
  const lines = [];
  const inputs = [];
  for (let i = 0; i < rows; i++) {
    const year = 1990 + next(110);
    const month = next(25) === 0 ? pick(next, [0, 13]) : 1 + next(12);
    const code = next(25) === 0 ? pick(next, [0, -5, 1000000]) : 1 + next(999999);
    lines.push(`${code},${year}-${String(month).padStart(2, "0")}`);
    inputs.push([month, 1, year, code].map(String));
  }
  const native = runCli("decode", "code,date", lines);
  assert.equal(native.length, rows);
  const errors = new Set();
  native.forEach((row, i) => {
    const wasm = answer(engine.decode(...inputs[i]), { channel: 109, start: 110, length: 111 });
    assert.deepEqual(
      wasm,
      { error: row.error, channel: row.channel, start: row.start, length: row.length },
      `row ${lines[i]}`,
    );
    errors.add(row.error);
  });
  // The illegal table index among them, not only the range checks.
  assert.ok(errors.has("PANIC, Illegal table index"));
});

test("reads a field whole, however long its text", () => {
  // Longer than the engine's first memory: it has to grow, not stop.
  const padded = " ".repeat(20 << 20);
  assert.deepEqual(engine.decode("6", "1", "95", `${padded}134`), [
    { control: 109, text: "4" },
    { control: 110, text: "1930" },
    { control: 111, text: "30" },
  ]);
  assert.deepEqual(engine.encode("6", "15", "95", `${padded}4`, "1930", "30"), [{ control: 104, text: "134" }]);
});
