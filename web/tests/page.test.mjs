// SPDX-License-Identifier: MIT
// The page in headless Chromium, used as a person would: typing, clicking, the
// keyboard alone, links with a query, and what a screen reader is told.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { startSite } from "./support/browser.mjs";

let site;
before(async () => {
  site = await startSite();
});
after(async () => {
  await site?.close();
});

// A page whose clock says 15 June 1995 unless told otherwise; with `timers`,
// its timers fire only as the test runs the clock on.
async function open(query = "", { today = "1995-06-15T12:00:00", viewport, touch = false, timers = false } = {}) {
  const context = await site.browser.newContext({ ...(viewport && { viewport }), hasTouch: touch, isMobile: touch });
  if (timers) {
    await context.clock.install({ time: new Date(today) });
    await context.clock.pauseAt(new Date(Date.parse(today) + 1000));
  } else {
    await context.clock.setFixedTime(new Date(today));
  }
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  await page.goto(site.url + query);
  await page.waitForSelector("html[data-ready]");
  page.errors = errors;
  return page;
}

const values = (page, ids) => page.evaluate((ids) => ids.map((id) => document.getElementById(id).value), ids);
const fields = (page) => values(page, ["code", "channel", "start", "duration"]);
const date = (page) => values(page, ["month", "day", "year"]);

async function setDate(page, month, day, year) {
  for (const [id, value] of [["month", month], ["day", day], ["year", year]]) {
    await page.fill(`#${id}`, String(value));
  }
}

// The warning box, its text once shown; closed again with its OK button.
async function warningText(page) {
  const box = page.locator("#warning");
  await box.waitFor({ state: "visible" });
  const text = await page.textContent("#warning-text");
  assert.equal(await page.textContent("#warning-caption"), "Error");
  await page.click("#warning-ok");
  await box.waitFor({ state: "hidden" });
  return text;
}

describe("the dialog", () => {
  test("opens on today's date, and on 99 for a year the Year list lacks", async () => {
    for (const [today, expected] of [
      ["1996-03-05T09:00:00", ["3", "5", "96"]],
      ["2026-12-22T09:00:00", ["12", "22", "99"]],
    ]) {
      const page = await open("", { today });
      assert.deepEqual(await date(page), expected, today);
      await page.context().close();
    }
  });

  test("encodes and decodes what is typed and clicked", async () => {
    const page = await open();
    const cases = [
      { date: [6, 15, 95], channel: "4", start: "1930", length: "30", code: "134" },
      { date: [12, 31, 99], channel: "48", start: "2330", length: "300", code: "471764" },
      { date: [6, 15, 95], channel: "33", start: "330", length: "300", code: "595047" },
      { date: [5, 17, 93], channel: "4", start: "1930", length: "60", code: "325524" },
    ];
    for (const c of cases) {
      await page.fill("#code", "");
      await setDate(page, ...c.date);
      await page.fill("#channel", c.channel);
      await page.fill("#start", c.start);
      await page.fill("#duration", c.length);
      await page.click("#encode");
      assert.equal(await page.inputValue("#code"), c.code, JSON.stringify(c));
      for (const id of ["channel", "start", "duration"]) await page.fill(`#${id}`, "");
      await page.click("#decode");
      assert.deepEqual(await fields(page), [c.code, c.channel, c.start, c.length], JSON.stringify(c));
    }
    assert.deepEqual(page.errors, []);
  });

  test("a held spinner arrow steps at once, again after 400 ms, then every 60 ms, until let go", async () => {
    const page = await open("", { timers: true });
    const box = await page.locator('#month + .arrows [data-step="1"]').boundingBox();
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.mouse.down();
    const held = [[0, "7"], [399, "7"], [1, "8"], [59, "8"], [1, "9"], [60, "10"]];
    for (const [ms, month] of held) {
      await page.clock.runFor(ms);
      assert.equal(await page.inputValue("#month"), month, `${ms} ms later`);
    }
    await page.mouse.up();
    await page.clock.runFor(1000);
    assert.equal(await page.inputValue("#month"), "10");
  });

  test("spinner arrows step through the items and stop at the ends", async () => {
    const page = await open();
    const up = (id) => page.click(`#${id} + .arrows [data-step="1"]`);
    const down = (id) => page.click(`#${id} + .arrows [data-step="-1"]`);
    await up("month");
    await down("day");
    await down("day");
    for (let i = 0; i < 9; i++) await up("year");
    assert.deepEqual(await date(page), ["7", "13", "99"]);
    // Typed text that is no item leaves the spinner where it was.
    await page.fill("#month", "13");
    await page.press("#month", "Tab");
    assert.equal(await page.inputValue("#month"), "7");
    // With month 7, code 134 decodes to another recording than in June.
    await page.fill("#code", "134");
    await page.click("#decode");
    assert.deepEqual(await fields(page), ["134", "3", "1430", "30"]);
  });

  test("each rejection shows its box and changes no field", async () => {
    const page = await open();
    await page.fill("#code", "777");
    const encodes = [
      [["", "1930", "30"], "Invalid channel number"],
      [["49", "1945", "15"], "Invalid channel number"],
      [["4", "19:30", "30"], "Invalid start time"],
      [["4", "1945", "30"], "Invalid start time"],
      [["4", "2400", "30"], "Sorry, I can't process that starting time"],
      [["4", "1930", "45"], "Sorry, I can't process that program length"],
      [["4", "1930", "330"], "Sorry, I can't process that program length"],
      // Read whole, not cut to what fits: this is not channel 4.
      [["4000000000000000000004", "1930", "30"], "Invalid channel number"],
    ];
    for (const [[channel, start, length], text] of encodes) {
      await page.fill("#channel", channel);
      await page.fill("#start", start);
      await page.fill("#duration", length);
      await page.click("#encode");
      assert.equal(await warningText(page), text, `${channel} ${start} ${length}`);
      assert.equal(await page.inputValue("#code"), "777");
    }
    await page.fill("#channel", "1");
    await page.fill("#start", "2");
    await page.fill("#duration", "3");
    const tooLong = "Sorry, I cant process that code value.  I can only do codes with 6 digits or fewer.";
    for (const code of ["", "abc", "0", "-5", "1000000"]) {
      await page.fill("#code", code);
      await page.click("#decode");
      assert.equal(await warningText(page), tooLong, code);
      assert.deepEqual(await fields(page), [code, "1", "2", "3"]);
    }
  });

  test("an illegal table index warns and writes no field", async () => {
    const page = await open();
    await setDate(page, 3, 1, 97);
    await page.fill("#code", "629909");
    await page.fill("#channel", "7");
    await page.fill("#start", "800");
    await page.fill("#duration", "60");
    await page.click("#decode");
    assert.equal(await warningText(page), "PANIC, Illegal table index");
    assert.deepEqual(await fields(page), ["629909", "7", "800", "60"]);
  });

  test("the About box shows the icon and both texts and closes on its button only", async () => {
    const page = await open();
    await page.click("#about");
    const box = page.locator("#about-box");
    await box.waitFor({ state: "visible" });
    const text = await box.innerText();
    // In reading order, as a screen reader goes through it.
    const lines = [
      "ZELTO",
      "Version 1.0",
      "The Algorithm this is based on is owned by a third party.  Therefore,",
      "I am, of course, not stupid enough to put my name in an About box...",
    ];
    const at = lines.map((line) => text.indexOf(line));
    assert.ok(at.every((i) => i >= 0), JSON.stringify(at));
    assert.deepEqual([...at].sort((a, b) => a - b), at);
    assert.ok(await box.locator("img.icon").evaluate((img) => img.complete && img.naturalWidth === 32));
    assert.equal(await page.evaluate(() => document.activeElement.id), "about-close");
    await page.keyboard.press("Escape");
    await page.keyboard.press("Escape");
    assert.ok(await box.isVisible());
    await page.click("#about-close");
    await box.waitFor({ state: "hidden" });
    await page.fill("#code", "134");
    await page.click("#decode");
    assert.deepEqual(await fields(page), ["134", "4", "1930", "30"]);
  });
});

describe("links", () => {
  test("a query fills the form and converts on load", async () => {
    const cases = [
      ["?code=134&date=1995-06", ["6", "95"], ["134", "4", "1930", "30"]],
      ["?code=999999&date=1995-01-01", ["1", "95"], ["999999", "34", "1300", "60"]],
      ["?date=1995-06-15&channel=4&start=1930&length=30", ["6", "95"], ["134", "4", "1930", "30"]],
      ["?date=1996-07-04&channel=2&start=2000&length=120", ["7", "96"], ["5549", "2", "2000", "120"]],
    ];
    for (const [query, [month, year], expected] of cases) {
      const page = await open(query);
      const [m, , y] = await date(page);
      assert.deepEqual([m, y], [month, year], query);
      assert.deepEqual(await fields(page), expected, query);
      await page.context().close();
    }
  });

  test("a link whose date the spinners cannot show sets nothing and says so", async () => {
    for (const query of [
      "?code=134&date=2005-06",
      // Not 1995, though its last two digits are 95.
      "?code=134&date=2095-06",
      "?date=1995-13-01&channel=4&start=1930&length=30",
      "?date=1995-06-32&channel=4&start=1930&length=30",
      "?code=134&date=June%201995",
      "?date=1890-01",
    ]) {
      const page = await open(query, { today: "1996-03-05T09:00:00" });
      assert.deepEqual(await date(page), ["3", "5", "96"], query);
      assert.deepEqual(await fields(page), ["", "", "", ""], query);
      assert.match(await page.textContent("#status"), /^This link's date, ".*", is not one this page can show \(a day from 1993 to 1999/, query);
      assert.equal(await page.locator("#warning").isVisible(), false, query);
      assert.equal(new URL(page.url()).search, query, query);
      await page.context().close();
    }
  });

  test("a rejected query shows its box", async () => {
    const page = await open("?code=629909&date=1997-03");
    assert.equal(await warningText(page), "PANIC, Illegal table index");
    assert.deepEqual(await fields(page), ["629909", "", "", ""]);
  });

  test("after a conversion the address links to it", async () => {
    const page = await open();
    await page.fill("#channel", "5");
    await page.fill("#start", "1930");
    await page.fill("#duration", "30");
    await page.click("#encode");
    assert.equal(await page.inputValue("#code"), "2486");
    const again = await open(new URL(page.url()).search, { today: "2001-01-01T12:00:00" });
    assert.deepEqual(await fields(again), ["2486", "5", "1930", "30"]);
    assert.deepEqual(await date(again), ["6", "15", "95"]);
    assert.equal(await again.textContent("#status"), "");

    // A rejected conversion is linked as well, and the link shows the same box.
    await page.fill("#duration", "45");
    await page.click("#encode");
    assert.equal(await warningText(page), "Sorry, I can't process that program length");
    const rejected = new URL(page.url()).searchParams;
    assert.equal(rejected.get("length"), "45");
    const third = await open(new URL(page.url()).search);
    assert.equal(await warningText(third), "Sorry, I can't process that program length");
  });
});

describe("keyboard and screen readers", () => {
  test("the focus starts on Encode, Tab goes through the dialog in its order, and Enter encodes", async () => {
    const page = await open();
    const order = [await page.evaluate(() => document.activeElement.id)];
    for (let i = 0; i < 10; i++) {
      await page.keyboard.press("Tab");
      order.push(await page.evaluate(() => document.activeElement.id));
    }
    assert.deepEqual(order, [
      "encode", "decode", "code", "month", "day", "year", "channel", "start", "duration", "about", "",
    ]);
    await page.focus("#channel");
    await page.keyboard.type("4");
    await page.keyboard.press("Tab");
    await page.keyboard.type("1930");
    await page.keyboard.press("Tab");
    await page.keyboard.type("30");
    await page.keyboard.press("Enter");
    assert.equal(await page.inputValue("#code"), "134");
  });

  test("arrow keys step a spinner, Alt+D decodes, and a box opened by Enter keeps the focus until Enter", async () => {
    const page = await open();
    await page.focus("#month");
    await page.keyboard.press("ArrowUp");
    await page.keyboard.press("Tab");
    await page.keyboard.type("1");
    await page.keyboard.press("Tab");
    assert.deepEqual(await date(page), ["7", "1", "95"]);
    await page.focus("#code");
    await page.keyboard.type("134");
    await page.keyboard.press("Alt+D");
    assert.deepEqual(await fields(page), ["134", "3", "1430", "30"]);

    await page.fill("#channel", "");
    await page.focus("#code");
    await page.keyboard.press("Enter");
    await page.locator("#warning").waitFor({ state: "visible" });
    assert.equal(await page.textContent("#warning-text"), "Invalid channel number");
    for (const key of ["Tab", "Shift+Tab", "Tab"]) {
      await page.keyboard.press(key);
      assert.equal(await page.evaluate(() => document.activeElement.id), "warning-ok", key);
    }
    await page.keyboard.press("Enter");
    await page.locator("#warning").waitFor({ state: "hidden" });
    assert.equal(await page.evaluate(() => document.activeElement.id), "code");
    // Alt+E encodes; the box's Enter did not reach the form and open it again.
    await page.fill("#channel", "4");
    await page.focus("#code");
    await page.keyboard.press("Alt+E");
    assert.equal(await page.inputValue("#code"), "84");
    assert.equal(await page.locator("#warning").isVisible(), false);
  });

  test("a screen reader reads the dialog top to bottom, each label once, as its field's name", async () => {
    const page = await open("?code=134&date=1995-06");
    assert.equal(
      await page.locator("main").ariaSnapshot(),
      [
        '- main "ZELTO":',
        '  - heading "ZELTO" [level=1]',
        '  - textbox "Rec. Code:": "134"',
        '  - spinbutton "Month:": "6"',
        '  - spinbutton "Day:": "15"',
        '  - spinbutton "Year:": "95"',
        '  - textbox "Ch:": "4"',
        '  - textbox "Start:": "1930"',
        '  - textbox "Duration:": "30"',
        '  - button "Encode"',
        '  - button "Decode"',
        '  - button "About..."',
        '  - paragraph: "To ENCODE: Enter the Date, Channel, Start Time and Duration, then press Encode."',
        "  - paragraph: To DECODE, Enter the recording code and the date it applies to, then press Decode.",
      ].join("\n"),
    );
  });

  test("works from a server that does not send the wasm as application/wasm", async () => {
    const other = await startSite({ types: { ".wasm": "application/octet-stream" } });
    try {
      const context = await other.browser.newContext();
      const page = await context.newPage();
      await page.goto(`${other.url}?code=134&date=1995-06`);
      await page.waitForSelector("html[data-ready]");
      assert.deepEqual(await fields(page), ["134", "4", "1930", "30"]);
    } finally {
      await other.close();
    }
  });

  test("fits a phone's screen, with arrows a finger can hit, fields that show their widest item, and works there", async () => {
    for (const viewport of [{ width: 320, height: 480 }, { width: 360, height: 640 }]) {
      const page = await open("", { viewport, touch: true });
      const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
      assert.ok(overflow <= 0, `wider than the screen by ${overflow}px`);
      for (const arrow of await page.locator(".arrows button").all()) {
        const { width, height } = await arrow.boundingBox();
        assert.ok(width >= 24 && height >= 24, `${width} x ${height}`);
      }
      const spinners = await page.evaluate(() => {
        const rect = (r) => ({ left: r.left, right: r.right, top: r.top, bottom: r.bottom });
        const texts = [...document.querySelectorAll("#dialog label, #dialog .edit")].map((element) => {
          if (element.tagName !== "LABEL") return { name: element.id, ...rect(element.getBoundingClientRect()) };
          const range = document.createRange();
          range.selectNodeContents(element);
          return { name: element.textContent, ...rect(range.getBoundingClientRect()) };
        });
        return ["month", "day", "year"].map((id) => {
          const input = document.getElementById(id);
          const style = getComputedStyle(input);
          const measure = document.createElement("canvas").getContext("2d");
          measure.font = `${style.fontSize} ${style.fontFamily}`;
          const items = Array.from({ length: input.max - input.min + 1 }, (_, i) => String(Number(input.min) + i));
          const widest = Math.max(...items.map((item) => measure.measureText(item).width));
          const room = input.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
          const box = input.parentElement.getBoundingClientRect();
          const hit = texts.filter((t) => t.left < box.right && box.left < t.right && t.top < box.bottom && box.top < t.bottom);
          return { id, widest, room, hit: hit.map((t) => t.name) };
        });
      });
      for (const { id, widest, room, hit } of spinners) {
        assert.ok(room >= widest, `${viewport.width}px: ${id} has ${room}px for ${widest}px`);
        assert.deepEqual(hit, [], `${viewport.width}px: ${id} covers ${hit}`);
      }
      await page.fill("#channel", "4");
      await page.fill("#start", "1930");
      await page.fill("#duration", "30");
      await page.click("#encode");
      assert.equal(await page.inputValue("#code"), "134");
      await page.tap('#day + .arrows [data-step="-1"]');
      assert.equal(await page.inputValue("#day"), "14");
      await page.context().close();
    }
  });
});
