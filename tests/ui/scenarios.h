// SPDX-License-Identifier: MIT
// The dialog program's behaviour as data: each scenario is what a user does and
// what they must see, written once and played by every window system we run the
// program on (our own layer on the scripted screen, Wine's dialog manager, the
// pixel screen). A runner plays the actions its own way and reads the checks back
// with observe(), which only uses the program's API, so every runner reads alike.
//
// No test framework here: the Windows driver compiles this file too.
#pragma once

#include <string>
#include <vector>

#include "platform/windowing/windows.h"

namespace scenario {

enum class Do {
  // Actions, each on the active window.
  Fill,   // click the field, clear it, type `text`
  Click,  // click control `control` at its centre
  Key,    // press key `text`: Tab, Shift+Tab, Enter, Esc, Space, Up, Down, Alt+<letter>, Alt+F4
  Spin,   // one click on a spinner's arrow: `text` is "up" (previous item) or "down" (next)
  Slide,  // press control `control`, move onto control number `text` and release there
  // Checks: observe() must give `text`.
  Text,    // the whole text of control `control` of the main dialog
  Value,   // a spinner's value: its first visible item
  Focus,   // the number of the focused control, "0" for none
  Active,  // which window is active: "main", "about" (owned by main) or "none"
};

struct Step {
  Do what;
  int control = 0;
  std::string text;
};

bool isCheck(const Step& step);

// What the program's start lacks, to show its failure paths.
enum class Missing { Nothing, ControlLibrary, AboutTemplate };

struct Date {
  int year, month, day;
};

struct Scenario {
  std::string name;
  Date today;
  Missing missing;
  std::vector<Step> steps;
  int exitCode;
  // Every message box, in order, as describeBox() writes it.
  std::vector<std::string> boxes;
};

const std::vector<Scenario>& scenarios();

// The value a check step reads now, to compare with its `text`.
std::string observe(const Step& check);

// "main | Invalid channel number | Error | 0x30": owner (main, no owner, other),
// text, caption and style.
std::string describeBox(HWND owner, const std::string& text, const std::string& caption,
                        unsigned style);

// One line for a failed check, naming the scenario and the step.
std::string mismatch(const Scenario& s, std::size_t step, const std::string& seen);

}  // namespace scenario
