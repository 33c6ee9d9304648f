// SPDX-License-Identifier: MIT
#include "scenarios.h"

#include <cstdio>

#include "engine/messages.h"
#include "ui/main_dialog.h"
#include "ui/resources/resources.h"

namespace scenario {

namespace {

// These builders turn one entry of the table into a Step: what to do, on which control, and a text
// whose meaning depends on the kind. Here it is what gets typed after the player has emptied the
// field, so fill(IDC_DURATION, "") only clears it.
Step fill(int field, const char* text) { return {Do::Fill, field, text}; }
Step click(int control) { return {Do::Click, control, ""}; }
// A key goes to whatever has the focus, so the control stays 0 and the player does not read it.
// The name is handed to the screen's press() as written, modifiers included, as in "Shift+Tab".
Step key(const char* name) { return {Do::Key, 0, name}; }
// The player compares `way` with "up" alone, so any other word clicks the down arrow. Down lowers
// the value: the table steps Month from 7 to 6 with it.
Step spin(int list, const char* way) { return {Do::Spin, list, way}; }
// Presses the mouse on `from` and releases it over `onto`. A Step has room for one control, so the
// second number travels as text and the player turns it back with std::stoi.
Step slide(int from, int onto) { return {Do::Slide, from, std::to_string(onto)}; }
// The first of the check steps, which press nothing and compare what observe() returns with
// `expected`, character for character. An empty `expected` therefore asserts that the field is
// empty.
Step text(int control, const char* expected) { return {Do::Text, control, expected}; }
// `expected` is the item's text as the list holds it: June is "6", without a leading zero.
Step value(int list, const char* expected) { return {Do::Value, list, expected}; }
// The number is stored twice: the text is what gets compared, while the control only lets
// mismatch() name the control that should have had the focus.
Step focus(int control) { return {Do::Focus, control, std::to_string(control)}; }
// `which` has to be one of the words observe() returns for a window: "main", "about", "other" or
// "none". Any other word can never match.
Step active(const char* which) { return {Do::Active, 0, which}; }

// Spells a box owned by the main dialog the way describeBox() does. Separators, order and the form
// of the style must stay the same in both, or every expected warning stops matching.
std::string warning(const char* message) { return std::string("main | ") + message + " | Error | 0x30"; }

// Each entry holds a name, today's date, what is missing, the steps, the exit code and the boxes.
// The steps of an entry play on one run of the program, so each starts from the fields, spinners
// and focus the earlier ones left. Inserting a step can therefore change what later checks should
// expect.
std::vector<Scenario> table() {
  // The spinners start at this date, and the expected codes depend on it. On it 134 decodes to
  // channel 4, 1930, 30 minutes; with Month stepped down to 5 the same code gives 1430, and
  // encoding the same programme with Day at 17 gives 456 instead of 134.
  const Date june95{1995, 6, 15};
  // The boxes are compared as a whole list after the run, so an extra, lost or reordered box fails
  // the scenario. In the entry on rejections, five presses of Encode and two of Decode give its
  // seven warnings, in that order.
  return {
      {"decode and encode through the fields, by mouse, mnemonic and Enter",
       june95,
       Missing::Nothing,
       {value(IDC_MONTH, "6"), value(IDC_DAY, "15"), value(IDC_YEAR, "95"), focus(IDC_ENCODE),
        text(IDC_CODE, ""), text(IDC_CHANNEL, ""),
        fill(IDC_CODE, "134"), click(IDC_DECODE),
        text(IDC_CHANNEL, "4"), text(IDC_START, "1930"), text(IDC_DURATION, "30"),
        fill(IDC_DURATION, "300"), key("Alt+E"), text(IDC_CODE, "985283"), focus(IDC_ENCODE),
        fill(IDC_CODE, "985283"), fill(IDC_DURATION, ""), key("Alt+D"), text(IDC_DURATION, "300"),
        // Enter presses the default button from a field, and the focus stays there.
        fill(IDC_DURATION, "30"), key("Enter"), text(IDC_CODE, "134"), focus(IDC_DURATION),
        click(IDC_EXIT)},
       0,
       {}},

      {"a year the Year list does not hold leaves it at its first item",
       {2001, 7, 4},
       Missing::Nothing,
       {value(IDC_MONTH, "7"), value(IDC_DAY, "4"), value(IDC_YEAR, "99"), key("Alt+F4")},
       0,
       {}},

      {"each rejection shows its box and changes no field",
       june95,
       Missing::Nothing,
       {fill(IDC_START, "1930"), fill(IDC_DURATION, "30"), click(IDC_ENCODE), text(IDC_CODE, ""),
        fill(IDC_CHANNEL, "49"), click(IDC_ENCODE), text(IDC_CODE, ""),
        fill(IDC_CHANNEL, "4"), fill(IDC_START, "19:30"), click(IDC_ENCODE),
        text(IDC_START, "19:30"), text(IDC_CODE, ""),
        fill(IDC_START, "2400"), click(IDC_ENCODE), text(IDC_CODE, ""),
        fill(IDC_START, "1930"), fill(IDC_DURATION, "45"), click(IDC_ENCODE), text(IDC_CODE, ""),
        fill(IDC_CODE, "0"), click(IDC_DECODE), text(IDC_DURATION, "45"),
        fill(IDC_CODE, "1000000"), click(IDC_DECODE), text(IDC_CHANNEL, "4"),
        // The focus is back where it was once a box is closed.
        focus(IDC_DECODE),
        key("Alt+F4")},
       0,
       {warning(msg::kEncodeChannel), warning(msg::kEncodeChannel), warning(msg::kEncodeMinutes),
        warning(msg::kEncodeStart), warning(msg::kEncodeLength), warning(msg::kDecodeCode),
        warning(msg::kDecodeCode)}},

      {"a code beyond the table shows the panic box and writes no field",
       {1997, 3, 1},
       Missing::Nothing,
       {value(IDC_MONTH, "3"), value(IDC_YEAR, "97"),
        fill(IDC_CODE, "629909"), click(IDC_DECODE),
        text(IDC_CHANNEL, ""), text(IDC_START, ""), text(IDC_DURATION, ""),
        key("Alt+X")},
       0,
       {warning(msg::kIllegalIndex)}},

      {"a button pressed and released over a field does nothing: Encode with empty fields shows no box",
       june95,
       Missing::Nothing,
       {slide(IDC_ENCODE, IDC_CODE), focus(IDC_ENCODE), text(IDC_CODE, ""),
        fill(IDC_CODE, "134"), click(IDC_DECODE), text(IDC_CHANNEL, "4"), key("Alt+F4")},
       0,
       {}},

      {"Exit pressed and released elsewhere leaves the program running",
       june95,
       Missing::Nothing,
       {slide(IDC_EXIT, IDC_CODE), active("main"), focus(IDC_EXIT), fill(IDC_CODE, "134"), click(IDC_DECODE),
        text(IDC_CHANNEL, "4"), key("Alt+F4")},
       0,
       {}},

      {"Tab visits the buttons and fields but never a spinner",
       june95,
       Missing::Nothing,
       {focus(IDC_ENCODE), key("Tab"), focus(IDC_DECODE), key("Tab"), focus(IDC_EXIT),
        key("Tab"), focus(IDC_CODE), key("Tab"), focus(IDC_CHANNEL), key("Tab"), focus(IDC_START),
        key("Tab"), focus(IDC_DURATION), key("Tab"), focus(IDC_ABOUT), key("Tab"),
        focus(IDC_ENCODE), key("Shift+Tab"), focus(IDC_ABOUT), key("Shift+Tab"),
        focus(IDC_DURATION), key("Shift+Tab"), focus(IDC_START), key("Shift+Tab"),
        focus(IDC_CHANNEL), key("Shift+Tab"), focus(IDC_CODE), key("Shift+Tab"), focus(IDC_EXIT),
        // Space presses the focused button.
        key("Space")},
       0,
       {}},

      {"a focused button takes Enter, and a letter alone is a mnemonic where the focus takes no "
       "characters",
       june95,
       Missing::Nothing,
       {key("Tab"), focus(IDC_DECODE), key("Enter"), focus(IDC_DECODE),
        key("E"), focus(IDC_ENCODE), text(IDC_CODE, ""),
        fill(IDC_CODE, "134"), key("D"), text(IDC_CODE, "134d"),
        key("Tab"), key("Tab"), key("Tab"), key("Tab"), focus(IDC_ABOUT), key("Enter"),
        active("about"), key("Space"), active("main"), focus(IDC_ABOUT),
        key("X")},
       0,
       {warning(msg::kDecodeCode), warning(msg::kEncodeChannel)}},

      {"arrows walk a group, around the dialog's end, past the dividing line; Tab into a field "
       "selects its text; a digit on a spinner finds the next item starting with it",
       june95,
       Missing::Nothing,
       {key("Down"), focus(IDC_DECODE), key("Down"), focus(IDC_EXIT),
        key("Down"), focus(IDC_CODE),  // past the line 103, which shares Exit's number
        key("Up"), focus(IDC_CODE),    // the field keeps its arrows
        key("Shift+Tab"), key("Up"), focus(IDC_DECODE), key("Up"), focus(IDC_ENCODE),
        key("Up"), focus(IDC_ABOUT),  // the group began at the last label and wraps
        fill(IDC_CODE, "134"), key("Tab"), key("Shift+Tab"), key("5"), text(IDC_CODE, "5"),
        click(IDC_MONTH), key("1"), value(IDC_MONTH, "1"), key("1"), value(IDC_MONTH, "12"),
        key("Tab"), focus(IDC_CHANNEL),
        key("Alt+F4")},
       0,
       {}},

      {"a spinner's value is its first visible item: its arrows and keys step it",
       june95,
       Missing::Nothing,
       {fill(IDC_CODE, "134"),
        click(IDC_MONTH), value(IDC_MONTH, "6"), click(IDC_DECODE), text(IDC_START, "1930"),
        click(IDC_MONTH), key("Down"), value(IDC_MONTH, "5"), click(IDC_DECODE),
        text(IDC_CHANNEL, "4"), text(IDC_START, "1430"),
        click(IDC_MONTH), key("Up"), key("Up"), value(IDC_MONTH, "7"), click(IDC_DECODE),
        text(IDC_CHANNEL, "3"), text(IDC_START, "1430"),
        spin(IDC_MONTH, "down"), spin(IDC_DAY, "up"), spin(IDC_DAY, "up"),
        value(IDC_MONTH, "6"), value(IDC_DAY, "17"), value(IDC_YEAR, "95"),
        fill(IDC_CHANNEL, "4"), fill(IDC_START, "1930"), fill(IDC_DURATION, "30"),
        click(IDC_ENCODE), text(IDC_CODE, "456"),
        click(IDC_EXIT)},
       0,
       {}},

      {"About is modal, closes by its button and by Close, and the main dialog goes on",
       june95,
       Missing::Nothing,
       {click(IDC_ABOUT), active("about"), focus(IDC_ABOUT_CLOSE),
        // Esc, and the main dialog's mnemonics, do nothing while it is open.
        key("Esc"), active("about"), key("Alt+E"), active("about"), text(IDC_CODE, ""),
        click(IDC_ABOUT_CLOSE), active("main"), focus(IDC_ABOUT),
        fill(IDC_CODE, "134"), click(IDC_DECODE), text(IDC_START, "1930"),
        click(IDC_ABOUT), active("about"), key("Alt+F4"), active("main"),
        fill(IDC_CODE, "985283"), click(IDC_DECODE), text(IDC_DURATION, "300"),
        click(IDC_ABOUT), key("Enter"), active("main"),
        key("Alt+X")},
       0,
       {}},

      {"F6 and Shift+F6 go round every control that takes the focus, the spinners too; keys on "
       "the focused spinner step its value, which Encode reads",
       june95,
       Missing::Nothing,
       {focus(IDC_ENCODE), key("F6"), focus(IDC_DECODE), key("F6"), focus(IDC_EXIT), key("F6"),
        focus(IDC_CODE), key("F6"), focus(IDC_MONTH),
        key("Up"), value(IDC_MONTH, "7"), key("Left"), key("Right"), value(IDC_MONTH, "7"),
        focus(IDC_MONTH),
        key("F6"), focus(IDC_DAY), key("Down"), key("Down"), value(IDC_DAY, "13"),
        key("F6"), focus(IDC_YEAR), key("End"), value(IDC_YEAR, "93"), key("Home"),
        value(IDC_YEAR, "99"), key("Down"), key("Down"), key("Down"), value(IDC_YEAR, "96"),
        key("F6"), focus(IDC_CHANNEL), key("F6"), focus(IDC_START), key("F6"), focus(IDC_DURATION),
        key("F6"), focus(IDC_ABOUT), key("F6"), focus(IDC_ENCODE),
        key("Shift+F6"), focus(IDC_ABOUT), key("Shift+F6"), focus(IDC_DURATION),
        key("Shift+F6"), focus(IDC_START), key("Shift+F6"), focus(IDC_CHANNEL),
        key("Shift+F6"), focus(IDC_YEAR), key("Shift+F6"), focus(IDC_DAY),
        key("Shift+F6"), focus(IDC_MONTH), value(IDC_MONTH, "7"),
        fill(IDC_CHANNEL, "12"), fill(IDC_START, "2100"), fill(IDC_DURATION, "120"),
        key("Enter"), text(IDC_CODE, "70139"), key("Alt+X")},
       0,
       {}},

      {"Esc does nothing and Close ends with 0",
       june95,
       Missing::Nothing,
       {fill(IDC_CODE, "134"), key("Esc"), active("main"), text(IDC_CODE, "134"), key("Esc"),
        click(IDC_DECODE), text(IDC_START, "1930"), key("Alt+F4")},
       0,
       {}},

      {"without the control library: two boxes and exit code 1",
       june95,
       Missing::ControlLibrary,
       {},
       1,
       {"no owner | Unable to load Borland Controls | System Error | 0x10",
        "no owner | Unable to display main dialog | System Error | 0"}},

      {"without the About template: one box and the main dialog goes on",
       june95,
       Missing::AboutTemplate,
       {click(IDC_ABOUT), active("main"), fill(IDC_CODE, "134"), click(IDC_DECODE),
        text(IDC_CHANNEL, "4"), click(IDC_EXIT)},
       0,
       {"no owner | Unable to display dialog | System Error | 0x1010"}},
  };
}

}  // namespace

// True for the kinds that read the program rather than drive it. The list has to agree with the
// cases of observe(): a kind handled there but left out here would count as input.
bool isCheck(const Step& step) {
  return step.what == Do::Text || step.what == Do::Value || step.what == Do::Focus ||
         step.what == Do::Active;
}

// Every call returns the same vector, so references to a scenario or its steps stay valid; the
// player's queued `then` steps hold such references while the program runs.
const std::vector<Scenario>& scenarios() {
  // Built on the first call, so it is ready even for a caller that runs during static
  // initialization. The order matters to test names: the player numbers its tests by index, Cells0
  // and Pixels0 being the first entry, and an entry put in the middle renumbers those after it.
  static const std::vector<Scenario> all = table();
  return all;
}

// Reads the live windows through hWndGlobal, so it has to be called while the program is running,
// as the player does from a `then` step. The result has the form the builders above give to the
// expected text, which makes the check a plain string comparison.
std::string observe(const Step& check) {
  switch (check.what) {
    case Do::Text: {
      // The length does not count the terminator, but GetDlgItemText's size does. For "1930" the
      // length is 4, the buffer and the size passed are 5, and the resize drops the final NUL,
      // which would otherwise make the comparison fail. An empty field gives length 0 and an empty
      // string.
      const int length = GetWindowTextLength(GetDlgItem(hWndGlobal, check.control));
      std::string out(static_cast<std::size_t>(length) + 1, '\0');
      GetDlgItemText(hWndGlobal, check.control, out.data(), length + 1);
      out.resize(static_cast<std::size_t>(length));
      return out;
    }
    case Do::Value: {
      // LB_GETTEXT takes no buffer size, so items must fit in 7 characters and a terminator. The
      // zero fill leaves an empty string if nothing is written.
      char item[8] = {};
      // A spinner's value is the item scrolled to the top, not a selected one, so the top index is
      // what picks the text.
      const LRESULT top = SendDlgItemMessage(hWndGlobal, check.control, LB_GETTOPINDEX, 0, 0);
      SendDlgItemMessage(hWndGlobal, check.control, LB_GETTEXT, static_cast<WPARAM>(top), item);
      return item;
    }
    case Do::Focus: {
      const HWND focused = GetFocus();
      // Without a focused window the answer is "0", and GetDlgCtrlID is not asked about a null
      // handle.
      return std::to_string(focused == 0 ? 0 : GetDlgCtrlID(focused));
    }
    case Do::Active: {
      const HWND window = GetActiveWindow();
      // Tested before the comparison with hWndGlobal, which would otherwise report "main" if both
      // were 0.
      if (window == 0) return "none";
      if (window == hWndGlobal) return "main";
      // The About box is known by its parent alone: any other active window whose parent is the
      // main dialog also reads as "about".
      return GetParent(window) == hWndGlobal ? "about" : "other";
    }
    // Input steps have nothing to read.
    default:
      return "";
  }
}

// Gives the single line that Scenario::boxes holds for a box: owner, text, caption and style. The
// `#` flag puts 0x before a style other than zero, while zero prints as a bare 0, as the entry
// without the control library expects.
std::string describeBox(HWND owner, const std::string& text, const std::string& caption,
                        unsigned style) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "%#x", style);
  // The owner is compared with hWndGlobal at the time of the call. The player describes its boxes
  // after run() has returned, so "main" depends on hWndGlobal still holding the main dialog's
  // handle then. A null owner is tested first, so it reads as "no owner" even when hWndGlobal is
  // 0.
  return std::string(owner == 0 ? "no owner" : owner == hWndGlobal ? "main" : "other") + " | " +
         text + " | " + caption + " | " + hex;
}

// `step` is a zero-based index that must lie within s.steps, since it is not checked. The message
// counts from one, so index 0 reads "step 1". The expected part is the step's own text, which
// makes sense for check steps only; for an `active` check the control shown is 0.
std::string mismatch(const Scenario& s, std::size_t step, const std::string& seen) {
  const Step& check = s.steps[step];
  return "\"" + s.name + "\", step " + std::to_string(step + 1) + " (control " +
         std::to_string(check.control) + "): expected \"" + check.text + "\", saw \"" + seen +
         "\"";
}

}  // namespace scenario
