// SPDX-License-Identifier: MIT
// Resources as plain data: dialog templates (in dialog units) and icons, kept in a
// table by name. A program builds a ResourceTable and hands it to
// platform::createInstance (platform.h); LoadLibrary-free, file-free.
//
// Names (of resources, classes and libraries) compare case-insensitively, as on
// Windows.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/common/control_library.h"
#include "platform/windowing/windows.h"

// One control of a dialog template, in dialog units relative to the client area.
// The class is a name: "BUTTON", "EDIT", "LISTBOX", "STATIC" (text, or an icon
// with SS_ICON whose text names the icon resource), or a registered class such as
// the control library's "BorShade" and "BorBtn". WS_CHILD is implied.
struct ControlTemplate {
  int16_t id = -1;  // -1 (0xFFFF): no number
  std::string className;
  std::string text;
  int16_t x = 0;
  int16_t y = 0;
  int16_t cx = 0;
  int16_t cy = 0;
  DWORD style = WS_VISIBLE;
};

// A dialog template. An empty class name is the standard dialog class; "BORDLG"
// needs the control library. Position: relative to the owner's client area, or to
// the screen when there is no owner (kept inside the screen when drawn).
struct DialogTemplate {
  std::string className;
  std::string caption;
  std::string fontName;  // recorded; a terminal has one font
  int16_t pointSize = 8;
  int16_t x = 0;
  int16_t y = 0;
  int16_t cx = 0;
  int16_t cy = 0;
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  std::vector<ControlTemplate> controls;  // template order = tab order = z-order (earlier on top)
};

// One row of an icon's cell rendition: UTF-8 text, one cell per code point, and
// one colour per cell as a hexadecimal palette index ('0'-'9', 'A'-'F'); '.' (or a
// missing entry) is the face colour of the dialog behind it.
struct IconCellRow {
  std::string text;
  std::string colors;
};

// An icon: a pixel image for pixel screens, and optionally a rendition in
// character cells for cell screens (used when present; otherwise the
// pixels are downsampled to half-block cells), with a 7-bit one for terminals
// that cannot show Unicode.
//
// Pixels: one string per row, one character per pixel: a hexadecimal palette
// index, or '.' / ' ' for transparent. The palette is Windows' standard 16
// colours, in the order 0 black, 1 dark red, 2 dark green, 3 dark yellow, 4 dark
// blue, 5 dark magenta, 6 dark cyan, 7 light grey, 8 dark grey, 9 red, A green,
// B yellow, C blue, D magenta, E cyan, F white (the ANSI terminal order).
struct IconResource {
  int16_t width = 32;
  int16_t height = 32;
  std::vector<std::string> pixels;
  std::vector<IconCellRow> cells;
  std::vector<IconCellRow> asciiCells;  // 7-bit only; cells when empty
};

// The resources of one program (module), found by name.
class ResourceTable {
 public:
  void addDialog(const std::string& name, DialogTemplate dialog);
  void addIcon(const std::string& name, IconResource icon);

  const DialogTemplate* findDialog(const std::string& name) const;
  const IconResource* findIcon(const std::string& name) const;

 private:
  static std::string key(const std::string& name);
  std::map<std::string, DialogTemplate> dialogs_;
  std::map<std::string, IconResource> icons_;
};
