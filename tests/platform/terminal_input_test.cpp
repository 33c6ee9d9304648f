// SPDX-License-Identifier: MIT
// The terminal input decoder: what terminals send, under the terminal types
// people use, and the events it must give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/terminal_input.h"
#include "platform/terminal/terminfo_keys.h"
#include "platform/windowing/windows.h"

namespace {

using platform::InputEvent;
using Kind = platform::InputEvent::Kind;

// A mouse event's button, when it is not the left one.
std::string button(const InputEvent& e) {
  return e.button == InputEvent::Button::Right ? "right " : e.button == InputEvent::Button::Middle ? "middle " : "";
}

// An event as one short text: "Ctrl+Left", "Alt+F4", "'x'", "text 'a'",
// "press 4,2", "release right 4,2", "move 4,2", "wheel -1 4,2", "resize 80x24",
// "interrupt".
std::string describe(const InputEvent& e) {
  const std::string at = std::to_string(e.x) + "," + std::to_string(e.y);
  switch (e.kind) {
    case Kind::Text:
      return std::string("text '") + e.ch + "'";
    case Kind::MouseDown:
      return "press " + button(e) + at;
    case Kind::MouseUp:
      return "release " + button(e) + at;
    case Kind::MouseMove:
      return "move " + at;
    case Kind::Wheel:
      return "wheel " + std::string(e.wheel > 0 ? "+" : "") + std::to_string(e.wheel) + " " + at;
    case Kind::Resize:
      return "resize " + std::to_string(e.width) + "x" + std::to_string(e.height);
    case Kind::Interrupt:
      return "interrupt";
    case Kind::Key:
      break;
    default:
      return "?";
  }
  std::string mods = std::string(e.ctrl ? "Ctrl+" : "") + (e.alt ? "Alt+" : "") + (e.shift ? "Shift+" : "");
  struct Name {
    int vk;
    const char* name;
  };
  static const Name names[] = {
      {VK_UP, "Up"},       {VK_DOWN, "Down"},     {VK_LEFT, "Left"},    {VK_RIGHT, "Right"},  {VK_HOME, "Home"},
      {VK_END, "End"},     {VK_PRIOR, "PgUp"},    {VK_NEXT, "PgDn"},    {VK_INSERT, "Insert"}, {VK_DELETE, "Delete"},
      {VK_TAB, "Tab"},     {VK_RETURN, "Enter"},  {VK_ESCAPE, "Esc"},   {VK_BACK, "Backspace"}, {VK_CLEAR, "Clear"},
  };
  for (const Name& n : names) {
    if (n.vk == e.vk) return mods + n.name;
  }
  if (e.vk >= VK_F1 && e.vk <= VK_F12 + 12) return mods + "F" + std::to_string(e.vk - VK_F1 + 1);
  if (e.ch != 0) return mods + "'" + e.ch + "'";
  if (e.vk >= 'A' && e.vk <= 'Z') return mods + static_cast<char>(e.vk);
  return mods + "vk" + std::to_string(e.vk);
}

// Feeds the bytes in one piece, lets any unfinished sequence time out, and
// lists the events.
std::string decode(const std::string& bytes, const std::vector<platform::KnownKey>& known = {}) {
  platform::TerminalInput in(known);
  in.feed(bytes);
  if (in.waitMs() >= 0) in.expire();
  std::string out;
  InputEvent e;
  while (in.next(e)) out += (out.empty() ? "" : " ") + describe(e);
  return out;
}

struct Case {
  const char* bytes;
  const char* events;
};

// What every terminal type must give, its terminfo entry notwithstanding.
const Case kEveryTerminal[] = {
    // Sequences that are not keys are consumed whole and give nothing.
    {"\x1b[200~12\x1b[201~", "text '1' text '2'"},
    {"\x1b]0;title\x07", ""},
    {"\x1b]0;title\x1b\\", ""},
    {"\x1bP1$r0m\x1b\\", ""},
    {"\x1b_apc\x1b\\\x1b^pm\x1b\\\x1bXsos\x1b\\", ""},
    {"\x1b[12;40R", ""},
    {"\x1b[I\x1b[O", ""},
    {"\x1b[?62;1;6c\x1b[>41;354;0c", ""},
    {"\x1b[?2004;1$y", ""},
    {"\x1b[27;5;9~", "Ctrl+Tab"},
    {"\x1b[9;5u", "Ctrl+Tab"},
    {"\x1b[97;3u", "Alt+'a'"},
    // xterm modifiers on cursor, function and editing keys.
    {"\x1b[1;5D", "Ctrl+Left"},
    {"\x1b[1;2C", "Shift+Right"},
    {"\x1b[1;6A", "Ctrl+Shift+Up"},
    {"\x1b[17;2~", "Shift+F6"},
    {"\x1b[1;3S", "Alt+F4"},
    {"\x1b[1;2R", "Shift+F3"},
    {"\x1b[3;5~", "Ctrl+Delete"},
    {"\x1b[5;3~", "Alt+PgUp"},
    {"\x1b[1;10H", "Alt+Shift+Home"},
    {"\x1bO5F", "Ctrl+End"},
    {"\x1b[Z", "Shift+Tab"},
    {"\x1b[24~", "F12"},
    {"\x1b[[B", "F2"},  // the Linux console
    // ESC with a key is Alt with it.
    {"\x1bx", "Alt+'x'"},
    {"\x1b[", "Alt+'['"},
    {"\x1bO", "Alt+Shift+'o'"},
    // ESC before a key's sequence is Alt with that key (rxvt); before anything
    // else it is the Esc key.
    {"\x1b\x1b[1;3S", "Alt+F4"},
    {"\x1b\x1b[14~", "Alt+F4"},
    {"\x1b\x1bOA\x1b\x1b[Z", "Alt+Up Alt+Shift+Tab"},
    {"\x1b\x1bx", "Esc Alt+'x'"},
    {"\x1b\x1b\x1b", "Esc Esc Esc"},
    // Meta as the eighth bit (xterm's default), UTF-8-encoded or raw; other
    // characters are not typed, as typed text is plain ASCII.
    {"\xc3\xa4\xc3\xa5\xc3\xb8", "Alt+'d' Alt+'e' Alt+'x'"},
    {"\xe4\xf8", "Alt+'d' Alt+'x'"},
    {"\xc3x", "Alt+Shift+'c' 'x'"},
    {"\xe2\x82\xac\xf0\x9f\x98\x80", ""},
    // C1 controls, 8-bit or UTF-8-encoded, start their sequences or are dropped.
    {"\x9b" "1;5D\xc2\x9b" "A\x8fP", "Ctrl+Left Up F1"},
    {"\x9d" "0;x\x9c" "y\x90q\x1b\\\x85\x84z", "'y' 'z'"},
    // kitty: a key let go is no key.
    {"\x1b[97;1:1u\x1b[97;1:3u\x1b[1;1:3A\x1b[1;1:2B", "'a' Down"},
    // rxvt: $, ^ and @ in place of ~ add Shift, Ctrl, both.
    {"\x1b[23$\x1b[2^\x1b[5@\x1b[3$", "Shift+F11 Ctrl+Insert Ctrl+Shift+PgUp Shift+Delete"},
    // The keypad in application mode types its digits and operators.
    {"\x1bOq\x1bOs\x1bOt\x1bOp\x1bOk\x1bOm", "'1' '3' '4' '0' '+' '-'"},
    {"\x1bOj\x1bOo\x1bOn\x1bOM", "'*' '/' '.' Enter"},
    // Nothing after Esc is lost: a press, a resize report.
    {"\x1b\x1b[<0;11;4M", "Esc press 10,3"},
    {"\x1b\x1b[48;30;100;0;0t", "Esc resize 100x30"},
    {"\x1b\x1b[M !!", "Esc press 0,0"},
    // Mouse, SGR: presses and releases name their button; 32 is a move, 64 the
    // wheel (sideways wheels and the extra buttons are no one's).
    {"\x1b[<0;5;6M\x1b[<32;7;6M\x1b[<0;8;6m", "press 4,5 move 6,5 release 7,5"},
    {"\x1b[<2;5;6M\x1b[<2;5;6m\x1b[<1;5;6M", "press right 4,5 release right 4,5 press middle 4,5"},
    {"\x1b[<64;5;6M\x1b[<65;5;6M\x1b[<66;5;6M\x1b[<128;5;6M", "wheel +1 4,5 wheel -1 4,5"},
    // urxvt and X10 say "released" (3) without the button: the one last pressed.
    {"\x1b[34;5;6M\x1b[35;5;6M\x1b[32;5;6M\x1b[35;6;6M", "press right 4,5 release right 4,5 press 4,5 release 5,5"},
    {"\x1b[M !!\x1b[M@\"!\x1b[M#\"!\x1b[M`!!\x1b[Ma!!", "press 0,0 move 1,0 release 1,0 wheel +1 0,0 wheel -1 0,0"},
    // Plain bytes.
    {"aZ \x7f\x08\r\t", "'a' Shift+'Z' ' ' Backspace Backspace Enter Tab"},
    {"\x03", "interrupt"},
    {"\x01", "Ctrl+A"},
    {"\x1b", "Esc"},
    // A paste is text only: no key, no control character, no sequence.
    {"\x1b[200~x\r\t\x1b[A\x1bOq\x1b\x03y\x1b[201~", "text 'x' text 'y'"},
    {"\x1b[200~\x1b[200~a\x1b[201~b", "text 'a' 'b'"},
    // A sequence cut off by another, or cancelled, leaves nothing behind.
    {"\x1b[1;5\x1b[A", "Up"},
    {"\x1b[12\x18x", "'x'"},
    {"\x1b]0;tit\x1b[A", "Up"},
};

const char* const kTerminalTypes[] = {
    "xterm-256color", "tmux-256color", "screen", "screen-256color", "linux", "vt100", "xterm-mono", "ansi",
};

TEST(TerminalInput, SequencesUnderEveryTerminalType) {
  for (const char* term : kTerminalTypes) {
    const std::vector<platform::KnownKey> known = platform::terminfoKeys(term);
    EXPECT_FALSE(known.empty()) << term << ": no terminfo entry";
    for (const Case& c : kEveryTerminal) {
      EXPECT_EQ(decode(c.bytes, known), c.events) << term << ", bytes: " << ::testing::PrintToString(std::string(c.bytes));
    }
  }
}

// Keys a terminfo entry names in its own way win over the built-in rules.
TEST(TerminalInput, TerminfoEntriesOwnSequences) {
  const Case linux[] = {{"\x1b[[A", "F1"}, {"\x1b\t", "Shift+Tab"}, {"\x1b[1~", "Home"}};
  for (const Case& c : linux) EXPECT_EQ(decode(c.bytes, platform::terminfoKeys("linux")), c.events) << c.events;
  const Case vt100[] = {{"\x1bOP", "F1"}, {"\x1bOD", "Left"}, {"\x08", "Backspace"}};
  for (const Case& c : vt100) EXPECT_EQ(decode(c.bytes, platform::terminfoKeys("vt100")), c.events) << c.events;
  EXPECT_EQ(decode("\x1b[M", {{"\x1b[M", VK_F1, false}}), "F1");  // not the start of a mouse report there
}

// kf13-kf24 are Shift with F1-F12, where each terminal's keyboard sends them.
TEST(TerminalInput, ShiftedFunctionKeysOfTheEntry) {
  struct Entry {
    const char* term;
    Case shiftF6;
  };
  const Entry entries[] = {
      {"xterm-256color", {"\x1b[17;2~", "Shift+F6"}},
      {"linux", {"\x1b[32~", "Shift+F6"}},
      {"rxvt-unicode-256color", {"\x1b[29~", "Shift+F6"}},
      {"rxvt-unicode-256color", {"\x1b[25~", "Shift+F3"}},
  };
  for (const Entry& e : entries) {
    EXPECT_EQ(decode(e.shiftF6.bytes, platform::terminfoKeys(e.term)), e.shiftF6.events) << e.term;
  }
}

// Pieces with a timeout between them (the caller's expire()): a paste marker
// is read whatever the pauses inside it, and a paste whose end never comes ends
// once it has been quiet.
TEST(TerminalInput, PasteMarkersWhateverThePause) {
  struct Paused {
    std::vector<std::string> pieces;
    const char* events;
  };
  const Paused cases[] = {
      {{"\x1b", "[200~ab\x1b[201~x"}, "Esc text 'a' text 'b' 'x'"},
      {{"\x1b[", "200~a\x1b[201~"}, "Alt+'[' text 'a'"},
      {{"\x1b[2", "00~a\x1b[201~x"}, "text 'a' 'x'"},
      {{"\x1b[200~a\x1b", "[201~x"}, "text 'a' 'x'"},
      {{"\x1b[200~a\x1b[20", "1~x"}, "text 'a' 'x'"},
      {{"\x1b[200~ab", "x"}, "text 'a' text 'b' 'x'"},       // never ended: quiet, so over
      {{"\x1b", "[2x"}, "Esc '[' '2' 'x'"},                  // not a marker after all
      {{"\x1b", "[20", "y"}, "Esc '[' '2' '0' 'y'"},         // held, then typed once quiet
  };
  for (const Paused& c : cases) {
    platform::TerminalInput in;
    for (const std::string& piece : c.pieces) {
      in.feed(piece);
      if (in.waitMs() >= 0) in.expire();
    }
    std::string out;
    InputEvent e;
    while (in.next(e)) out += (out.empty() ? "" : " ") + describe(e);
    EXPECT_EQ(out, c.events) << ::testing::PrintToString(c.pieces);
  }
  // In a paste even an ESC waits as long as the paste may.
  platform::TerminalInput in;
  in.feed("\x1b[200~a\x1b");
  EXPECT_EQ(in.waitMs(), platform::TerminalInput::kPasteQuietMs);
}

// Bytes arrive in any pieces: a sequence split across reads decodes as one.
TEST(TerminalInput, SequencesSplitAcrossReads) {
  const std::string bytes = "\x1b[1;5D\x1b]0;t\x07\x1b[200~ab\x1b[201~\x1bOq\x1b[<0;3;2M";
  for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
    platform::TerminalInput in;
    in.feed(bytes.substr(0, cut));
    in.feed(bytes.substr(cut));
    std::string out;
    InputEvent e;
    while (in.next(e)) out += (out.empty() ? "" : " ") + describe(e);
    EXPECT_EQ(out, "Ctrl+Left text 'a' text 'b' '1' press 2,1") << "cut at " << cut;
  }
}

// A lone ESC waits briefly (Esc or Alt?); a sequence under way waits longer
// before it is given up, and what is given up is dropped.
TEST(TerminalInput, UnfinishedSequencesTimeOut) {
  platform::TerminalInput in;
  EXPECT_EQ(in.waitMs(), -1);
  in.feed("\x1b");
  const int escWait = in.waitMs();
  EXPECT_GT(escWait, 0);
  in.feed("[1;");
  EXPECT_GT(in.waitMs(), escWait);
  in.expire();
  InputEvent e;
  EXPECT_FALSE(in.next(e));
  in.feed("5D");
  ASSERT_TRUE(in.next(e));
  EXPECT_EQ(describe(e), "'5'");  // what came after the timeout is new input
}

// A sequence far longer than any key is consumed whole without growing memory.
TEST(TerminalInput, HugeSequencesAreConsumedWhole) {
  EXPECT_EQ(decode("\x1b[" + std::string(100000, '1') + "~x"), "'x'");
  EXPECT_EQ(decode("\x1b]" + std::string(100000, 'a') + "\x07y"), "'y'");
}

}  // namespace
