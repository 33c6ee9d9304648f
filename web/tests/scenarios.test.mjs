// SPDX-License-Identifier: MIT
// The program's scenario table (tests/ui/scenarios.cpp, exported as JSON by
// zelto-web-scenarios) played on the page, as it is on the scripted screen, the
// pixel screen and Wine. What ends the program there (Exit, Alt+F4, Alt+X) ends
// the run here: a page has no program to end.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { siteDir, startSite } from "./support/browser.mjs";

const exporter = process.env.ZELTO_SCENARIOS ?? path.resolve(siteDir, "../../build/web/zelto-web-scenarios");
const table = JSON.parse(execFileSync(exporter, { encoding: "utf8", timeout: 30_000 }));

// Scenarios whose keys or controls mean something else in a browser.
const elsewhere = new Map([
  ["Tab visits the buttons and fields but never a spinner",
   "the page's spinners are number fields, which Tab visits, and the page has no Exit button"],
  ["a focused button takes Enter, and a letter alone is a mnemonic where the focus takes no characters",
   "a letter alone is no mnemonic in a browser, and Tab visits the spinners"],
  ["arrows walk a group, around the dialog's end, past the dividing line; Tab into a field selects its text; a digit on a spinner finds the next item starting with it",
   "arrow keys scroll a page rather than move the focus, and a digit on a number field types it"],
  ["About is modal, closes by its button and by Close, and the main dialog goes on",
   "Alt+F4 closes the browser's window, not a box in the page"],
  ["Exit pressed and released elsewhere leaves the program running", "the page has no Exit button"],
  ["F6 and Shift+F6 go round every control that takes the focus, the spinners too; keys on the focused spinner step its value, which Encode reads",
   "F6 takes a browser's focus to its address bar"],
]);
const missingReason = "the page carries its templates and needs no control library, so nothing can be missing";

const IDC_EXIT = 103;
const keys = { Esc: "Escape", Up: "ArrowUp", Down: "ArrowDown" };
const ends = (step) => (step.do === "click" && step.control === IDC_EXIT) || (step.do === "key" && ["Alt+F4", "Alt+X"].includes(step.text));

let site;
before(async () => {
  site = await startSite();
});
after(async () => {
  await site?.close();
});

// Control numbers are unique across the page's two dialogs.
const control = (page, id) => page.locator(`[data-control="${id}"]`);

async function observe(page, step) {
  switch (step.do) {
    case "text":
    case "value":
      return control(page, step.control).inputValue();
    case "focus":
      return page.evaluate(() => document.activeElement?.dataset.control ?? "0");
    case "active":
      return page.evaluate(() => (document.querySelector("#about-box[open]") ? "about" : "main"));
  }
  throw new Error(`no check '${step.do}'`);
}

async function act(page, step) {
  switch (step.do) {
    case "fill":
      await control(page, step.control).click();
      await control(page, step.control).fill(step.text);
      return;
    case "click":
      await control(page, step.control).click();
      return;
    case "key":
      await page.keyboard.press(keys[step.text] ?? step.text);
      return;
    case "slide": {
      // Pressed on one control, released over another.
      const from = await control(page, step.control).boundingBox();
      const onto = await control(page, Number(step.text)).boundingBox();
      await page.mouse.move(from.x + from.width / 2, from.y + from.height / 2);
      await page.mouse.down();
      await page.mouse.move(onto.x + onto.width / 2, onto.y + onto.height / 2, { steps: 4 });
      await page.mouse.up();
      return;
    }
    case "spin":
      // "up" is the previous item, the greater number.
      await page.click(`[data-control="${step.control}"] + .arrows [data-step="${step.text === "up" ? 1 : -1}"]`);
      return;
  }
  throw new Error(`no action '${step.do}'`);
}

// Each box the step opened, as describeBox() writes it, closed by Enter.
async function answerBoxes(page, boxes) {
  for (;;) {
    const text = await page.evaluate(() => document.querySelector("#warning[open]") && document.getElementById("warning-text").textContent);
    if (text === null) return;
    boxes.push(`main | ${text} | ${await page.textContent("#warning-caption")} | 0x30`);
    await page.keyboard.press("Enter");
  }
}

describe("the scenario table on the page", () => {
  test("names only scenarios the table has", () => {
    const names = new Set(table.map((s) => s.name));
    for (const name of elsewhere.keys()) assert.ok(names.has(name), name);
  });

  for (const s of table) {
    const skip = s.missing !== "nothing" ? missingReason : elsewhere.get(s.name);
    test(s.name, { skip }, async () => {
      const context = await site.browser.newContext();
      await context.clock.setFixedTime(new Date(`${s.today}T12:00:00`));
      const page = await context.newPage();
      await page.goto(site.url);
      await page.waitForSelector("html[data-ready]");
      const boxes = [];
      try {
        for (const [i, step] of s.steps.entries()) {
          if (ends(step)) break;
          if (["text", "value", "focus", "active"].includes(step.do)) {
            assert.equal(await observe(page, step), step.text, `step ${i + 1}: ${JSON.stringify(step)}`);
          } else {
            await act(page, step);
            await answerBoxes(page, boxes);
          }
        }
        assert.deepEqual(boxes, s.boxes);
      } finally {
        await context.close();
      }
    });
  }
});
