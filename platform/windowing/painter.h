// SPDX-License-Identifier: MIT
// The painter of one screen kind. Windows and controls say *what* they draw and
// where, in the screen's device units; the painter decides how it looks. The cell
// painter (cell_painter.h) is one; a pixel screen brings its own. A painter draws
// one frame: the screen hands it out in beginFrame() and shows it in endFrame().
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/windowing/rect.h"
#include "platform/windowing/resources.h"

namespace platform {

// Text with an '&' mnemonic: "&Encode" draws "Encode" with the E marked; "&&" is a
// literal '&'.
struct Label {
  std::string text;      // without the '&' marks
  int mnemonic = -1;     // index into text of the marked character, or -1
  static Label parse(std::string_view withPrefix, bool prefixes = true);
};

enum class Align { Left, Center, Right };
enum class Edge { Raised, Recessed };
enum class Orientation { Horizontal, Vertical };

// Windows' own message-box icons: each painter has its own picture of them.
enum class SystemIcon { Hand, Question, Exclamation, Asterisk };
// "ICON_HAND", "ICON_QUESTION", "ICON_EXCLAMATION", "ICON_ASTERISK".
std::optional<SystemIcon> systemIconNamed(std::string_view name);

struct FrameLook {
  bool active = false;
  bool closeBox = false;     // WS_SYSMENU
  bool systemClass = false;  // the system's own dialog class (message boxes), not the control library's
};

struct ButtonLook {
  bool focused = false;
  bool isDefault = false;  // drawn as the dialog's default button
  bool pressed = false;
  bool enabled = true;
};

struct EditLook {
  bool focused = false;
  bool enabled = true;
  int selStart = 0;  // the selected characters [selStart, selEnd) of the text shown
  int selEnd = 0;
};

// A menu's item: its label and, right-aligned, the key that does the same.
struct MenuItem {
  Label label;
  std::string shortcut;  // "Alt+F4", or empty
};

struct ListLook {
  bool focused = false;
  bool enabled = true;
  bool spinner = false;    // one item high: arrows step the top index
  bool scrollBar = false;  // WS_VSCROLL
  int selected = -1;       // highlighted item, or -1
  int top = 0;             // first visible item
  bool upPressed = false;    // a spinner's arrow held down with the pointer over it
  bool downPressed = false;
};

class Painter {
 public:
  virtual ~Painter() = default;

  // Drawing outside the clip is dropped; the frame starts unclipped.
  virtual void setClip(const Rect& r) = 0;
  virtual void clearClip() = 0;

  // Surfaces and edges.
  virtual void desktop(const Rect& screen) = 0;
  // A top-level window's frame around `outer`, with its caption (the face inside
  // is face()'s).
  virtual void frame(const Rect& outer, std::string_view caption, const FrameLook& look) = 0;
  virtual void face(const Rect& r, const FrameLook& look) = 0;  // a window's client area
  virtual void edge(const Rect& r, Edge edge) = 0;  // a raised or recessed panel's outline
  virtual void line(const Rect& r, Orientation o) = 0;  // a recessed dividing line along r

  // Lines already wrapped to r.w, each with its mnemonic; disabled text is greyed.
  virtual void text(const Rect& r, const std::vector<Label>& lines, Align align, bool enabled) = 0;
  virtual void icon(const Rect& r, const IconResource* icon) = 0;  // nullptr: nothing
  virtual void systemIcon(const Rect& r, SystemIcon icon) = 0;
  // The text caret of the focused control, at a device position.
  virtual void caret(int x, int y) = 0;

  // Controls with parts of their own.
  virtual void groupBox(const Rect& r, const Label& label) = 0;
  virtual void pushButton(const Rect& r, const Label& label, const ButtonLook& look) = 0;
  // `text` is what is visible (the edit scrolls it so that the caret shows).
  virtual void edit(const Rect& r, std::string_view text, const EditLook& look) = 0;
  virtual void list(const Rect& r, const std::vector<std::string>& items, const ListLook& look) = 0;

  // A popup menu filling r: a one-unit outline round items `itemHeight` high
  // from the top, `selected` highlighted (-1: none).
  virtual void menu(const Rect& r, const std::vector<MenuItem>& items, int itemHeight, int selected) = 0;

  // The screen is smaller than a window of `width` x `height` device units, which
  // is drawn cut: a notice along the bottom of the screen says so.
  virtual void tooSmall(int width, int height) = 0;
};

}  // namespace platform
