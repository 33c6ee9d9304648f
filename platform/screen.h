// The screen: the only thing that touches a device. The window system composes
// each frame into a Canvas of character cells, through the screen's Theme, and
// hands it to present(); input comes back as InputEvents from nextEvent().
//
// Kinds: ScriptedScreen (tests, no terminal), TerminalScreen (ncurses).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/windows.h"

namespace platform {

class Theme;

// Colours: Windows' standard 16-colour palette, which is also the ANSI order.
enum Color : uint8_t {
  kBlack, kDarkRed, kDarkGreen, kDarkYellow, kDarkBlue, kDarkMagenta, kDarkCyan, kLightGray,
  kDarkGray, kRed, kGreen, kYellow, kBlue, kMagenta, kCyan, kWhite,
};

enum Attr : uint8_t {
  kNone = 0,
  kBold = 1,
  kReverse = 2,
  kUnderline = 4,
  kDim = 8,
};

struct Style {
  uint8_t fg = kBlack;
  uint8_t bg = kLightGray;
  uint8_t attr = kNone;
  friend bool operator==(const Style&, const Style&) = default;
};

struct Cell {
  char32_t ch = U' ';
  Style style;
  uint8_t arms = 0;  // for line cells: kArmUp | kArmDown | kArmLeft | kArmRight
  friend bool operator==(const Cell&, const Cell&) = default;
};

// Lines: a cell of a box or a rule has arms; drawing a line over another merges
// them, so that touching frames meet in proper junctions.
enum Arm : uint8_t { kArmUp = 1, kArmDown = 2, kArmLeft = 4, kArmRight = 8 };
struct LineGlyphs {
  char32_t glyph[16];  // indexed by the arms
};

// UTF-8 to code points (a malformed byte decodes as U+FFFD).
std::u32string decodeText(std::string_view utf8);

// A rectangle of cells: left/top inclusive, width/height in cells.
struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  int right() const { return x + w; }   // exclusive
  int bottom() const { return y + h; }  // exclusive
  bool empty() const { return w <= 0 || h <= 0; }
  bool contains(int px, int py) const { return px >= x && py >= y && px < right() && py < bottom(); }
  Rect intersect(const Rect& o) const;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A grid of cells with a clip rectangle. Text is UTF-8; every code point takes
// one cell, and control characters are drawn as '?' so that nothing raw ever
// reaches a device.
class Canvas {
 public:
  Canvas(int width = 0, int height = 0);
  int width() const { return width_; }
  int height() const { return height_; }

  void put(int x, int y, char32_t ch, Style style);
  // Writes text from (x, y), at most maxCells cells (-1: to the clip edge). Returns the cells written.
  int text(int x, int y, std::string_view utf8, Style style, int maxCells = -1);
  void fill(const Rect& r, char32_t ch, Style style);
  // Draws a line cell with the given arms, merged with the arms already there.
  void line(int x, int y, uint8_t arms, Style style, const LineGlyphs& glyphs);

  // Clipping: drawing outside clip() is dropped.
  void setClip(const Rect& r);
  const Rect& clip() const { return clip_; }

  const Cell& at(int x, int y) const;
  std::string row(int y) const;  // as UTF-8, trailing blanks kept

 private:
  int width_;
  int height_;
  Rect clip_;
  std::vector<Cell> cells_;
};

// One input event. Keys use the virtual-key codes of windows.h; `ch` is the
// printable character a key produced (0 when none).
struct InputEvent {
  enum class Kind {
    Key,           // vk, ch, shift/ctrl/alt
    Click,         // a left click at cell (x, y)
    ClickControl,  // tests: a click on control `id` of the active window (at cell dx, dy inside it; -1: centre)
    Resize,        // the screen is now width x height
    Interrupt,     // Ctrl+C: the active window is asked to close (WM_SYSCOMMAND SC_CLOSE)
    Callback,      // tests: run `callback` (from ScriptedScreen::then) and go on
    End,           // no more input will come
  };
  Kind kind = Kind::End;
  int vk = 0;
  char ch = 0;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  int x = 0;
  int y = 0;
  int id = 0;
  int width = 0;
  int height = 0;
  int callback = -1;
};

// What a program asked MessageBox for.
struct MessageBoxRecord {
  HWND owner = 0;
  std::string text;
  std::string caption;
  UINT style = 0;
  int result = 0;  // what the box returned (filled in when it is closed)
};

class Screen {
 public:
  virtual ~Screen() = default;

  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual const Theme& theme() const = 0;

  // Shows a composed frame (width() x height()). `caret` is the cell of the text
  // caret, or {-1, -1} for none.
  virtual void present(const Canvas& frame, int caretX, int caretY) = 0;

  // Waits for the next input event. A screen whose input has ended returns
  // Kind::End from then on.
  virtual InputEvent nextEvent() = 0;

  // A message box is about to open. Return true and set `answer` to answer it at
  // once without drawing it (scripted screens do this by default); return false
  // to have the box drawn and run like any modal dialog. Either way the record
  // is final when messageBoxClosed() is called.
  virtual bool answerMessageBox(const MessageBoxRecord& box, int& answer) {
    (void)box;
    (void)answer;
    return false;
  }
  virtual void messageBoxClosed(const MessageBoxRecord& box) { (void)box; }

  // Runs a test callback step (ScriptedScreen::then); other screens have none.
  virtual void runCallback(int index) { (void)index; }

  // A refused key or click (an edit that is full, a click on a disabled window).
  virtual void bell() {}
};

}  // namespace platform
