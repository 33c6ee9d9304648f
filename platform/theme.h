// The painter of one screen kind. Windows and controls decide *what* to draw and
// where (cells); the theme decides how it looks: glyphs, colours, attributes. A
// pixel screen would bring its own theme without touching the controls.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/resources.h"
#include "platform/screen.h"

namespace platform {

// Text with an '&' mnemonic: "&Encode" draws "Encode" with the E marked; "&&" is a
// literal '&'.
struct Label {
  std::string text;      // without the '&' marks
  int mnemonic = -1;     // index into text of the marked character, or -1
  static Label parse(std::string_view withPrefix, bool prefixes = true);
};

struct ButtonLook {
  bool focused = false;
  bool isDefault = false;  // the dialog's default button (or the focused button)
  bool pressed = false;
  bool enabled = true;
};

struct EditLook {
  bool focused = false;
  bool enabled = true;
  int selStart = 0;  // the selected cells [selStart, selEnd) of the text shown
  int selEnd = 0;
};

struct ListLook {
  bool focused = false;
  bool enabled = true;
  bool spinner = false;     // one item high: arrows step the top index
  bool scrollBar = false;   // WS_VSCROLL
  int selected = -1;        // highlighted item, or -1
  int top = 0;              // first visible item
};

struct FrameLook {
  bool active = false;
  bool closeBox = false;    // WS_SYSMENU
  bool libraryLook = false; // a dialog of the control library's class
};

class Theme {
 public:
  virtual ~Theme() = default;

  virtual void desktop(Canvas& c, const Rect& screen) const = 0;
  // The whole window: frame around `outer` with the caption, and the face inside.
  virtual void dialogFrame(Canvas& c, const Rect& outer, std::string_view caption,
                           const FrameLook& look) const = 0;

  virtual void pushButton(Canvas& c, const Rect& r, const Label& label,
                          const ButtonLook& look, bool libraryLook) const = 0;
  // `text` is what is visible (the edit scrolls nothing: it fits).
  virtual void edit(Canvas& c, const Rect& r, std::string_view text, const EditLook& look) const = 0;
  virtual void listBox(Canvas& c, const Rect& r, const std::vector<std::string>& items,
                       const ListLook& look) const = 0;
  // Lines already wrapped to r.w; align 0 left, 1 centre, 2 right.
  virtual void staticText(Canvas& c, const Rect& r, const std::vector<Label>& lines, int align,
                          bool enabled, bool libraryLook) const = 0;
  virtual void icon(Canvas& c, const Rect& r, const IconResource* icon, bool libraryLook) const = 0;
  // The control library's shade: BSS_GROUP panel, BSS_HDIP / BSS_VDIP line.
  virtual void shade(Canvas& c, const Rect& r, int style) const = 0;
  virtual void groupBox(Canvas& c, const Rect& r, const Label& label, bool libraryLook) const = 0;
  // A one-line notice on the last row (e.g. "terminal too small").
  virtual void notice(Canvas& c, std::string_view text) const = 0;
};

// Where the parts of controls are, the same for every theme (hit tests use it):
// an edit's text starts one cell in; a spinner's up and down arrows are its last
// two cells of the first row; a list's scroll bar is its last column.
inline constexpr int kEditMargin = 1;
inline int spinnerUpColumn(const Rect& r) { return r.w - 2; }
inline int spinnerDownColumn(const Rect& r) { return r.w - 1; }

// The plain ASCII theme of the scripted screen: every glyph is 7-bit, so frames
// compare as plain text.
const Theme& asciiTheme();

}  // namespace platform
