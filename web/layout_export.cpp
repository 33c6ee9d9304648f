// SPDX-License-Identifier: MIT
// Prints "DIALOG_1", "DIALOG_2" and "ICON_1" as one JSON object, so that the page
// is laid out from the same templates as the dialog program, with the pixel
// screen's base units and colours. Controls the page needs to find get a name;
// the numbers stay those of the templates.
#include <cstdio>
#include <string>
#include <vector>

#include "text/json_string.h"
#include "platform/common/look.h"
#include "platform/pixels/font.h"
#include "platform/pixels/framebuffer.h"
#include "platform/pixels/pixel_painter.h"
#include "platform/windowing/accessible.h"
#include "ui/resources/date_lists.h"
#include "ui/resources/resources.h"

namespace {

const char* controlName(int id) {
  switch (id) {
    case IDC_ENCODE: return "encode";
    case IDC_DECODE: return "decode";
    case IDC_EXIT: return "exit";
    case IDC_CODE: return "code";
    case IDC_MONTH: return "month";
    case IDC_DAY: return "day";
    case IDC_YEAR: return "year";
    case IDC_CHANNEL: return "channel";
    case IDC_START: return "start";
    case IDC_DURATION: return "duration";
    case IDC_ABOUT: return "about";
    default: return "";
  }
}

const char* aboutName(int id) { return id == IDC_ABOUT_CLOSE ? "close" : ""; }

// What the page makes of a control; the style bits stay on this side.
const char* kind(const ControlTemplate& c) {
  const DWORD type = c.style & 0xF;
  if (c.className == "BUTTON" || c.className == BORBTN_CLASS)
    return type == BS_DEFPUSHBUTTON ? "defaultButton" : "button";
  if (c.className == "EDIT") return "edit";
  if (c.className == "LISTBOX") return "spinner";
  if (c.className == "STATIC") return type == SS_ICON ? "icon" : "text";
  if (c.className == BORSHADE_CLASS) return type == BSS_HDIP ? "line" : "panel";
  return "";
}

// A spinner's items, first to last, and how today presets it.
std::string dateList(int id) {
  for (const DateList& l : kDateLists) {
    if (l.id != id) continue;
    char text[96];
    std::snprintf(text, sizeof text, ",\"first\":%d,\"last\":%d,\"todayModulus\":%d", l.first, l.last,
                  l.todayModulus);
    return text;
  }
  return "";
}

// A field's label, by the window system's rule: its place among the controls.
std::string labelOf(const DialogTemplate& t, const ControlTemplate& field) {
  std::vector<platform::Rect> texts;
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < t.controls.size(); ++i) {
    const ControlTemplate& c = t.controls[i];
    if (std::string(kind(c)) != "text") continue;
    texts.push_back({c.x, c.y, c.cx, c.cy});
    at.push_back(i);
  }
  const int i = platform::labelOf(texts, {field.x, field.y, field.cx, field.cy});
  return i < 0 ? "" : ",\"label\":" + std::to_string(at[static_cast<std::size_t>(i)]);
}

// Panels share numbers with controls (103, 108) and get no name.
void printDialog(const DialogTemplate& t, const char* (*nameOf)(int)) {
  std::printf("{\"caption\":%s,\"font\":%s,\"pointSize\":%d,\"cx\":%d,\"cy\":%d,\"controls\":[",
              jsonString(t.caption).c_str(), jsonString(t.fontName).c_str(), t.pointSize, t.cx, t.cy);
  const char* separator = "";
  for (const ControlTemplate& c : t.controls) {
    const std::string k = kind(c);
    const char* name = k == "panel" || k == "line" ? "" : nameOf(c.id);
    const std::string field = k == "spinner" ? dateList(c.id) + labelOf(t, c) : k == "edit" ? labelOf(t, c) : "";
    std::printf("%s\n{\"id\":%d,\"name\":%s,\"kind\":%s,\"text\":%s,\"x\":%d,\"y\":%d,"
                "\"cx\":%d,\"cy\":%d%s}",
                separator, c.id, jsonString(name).c_str(), jsonString(k).c_str(), jsonString(c.text).c_str(), c.x,
                c.y, c.cx, c.cy, field.c_str());
    separator = ",";
  }
  std::printf("]}");
}

std::string color(platform::Rgb rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb & 0xFFFFFF));
  return jsonString(text);
}

// The icon's pixels as colours, '' where it is transparent.
std::string iconRow(const std::string& row) {
  std::string out = "[";
  for (std::size_t i = 0; i < row.size(); ++i) {
    const char c = row[i];
    const bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
    if (i > 0) out += ',';
    out += hex ? color(platform::standardColor(std::stoi(std::string(1, c), nullptr, 16))) : "\"\"";
  }
  return out + "]";
}

}  // namespace

int main() {
  const IconResource icon = programIcon();
  const platform::BitmapFont& font = platform::dialogFont();
  const platform::PixelPalette colors;
  std::printf("{\"version\":\"%s\",\n", ZELTO_VERSION);
  std::printf("\"baseUnits\":{\"x\":%d,\"y\":%d},\n", font.baseX(), font.baseY());
  std::printf("\"colors\":{\"face\":%s,\"shadow\":%s,\"light\":%s,\"text\":%s,\"frame\":%s,"
              "\"caption\":%s,\"captionText\":%s,\"window\":%s},\n",
              color(colors.buttonFace).c_str(), color(colors.buttonShadow).c_str(),
              color(colors.buttonHighlight).c_str(), color(colors.buttonText).c_str(),
              color(colors.windowFrame).c_str(), color(colors.activeCaption).c_str(),
              color(colors.captionText).c_str(), color(colors.window).c_str());
  std::printf("\"bevels\":{\"buttonOutline\":%d,\"defaultButtonOutline\":%d,\"buttonLight\":%d,"
              "\"buttonShadow\":%d,\"pressedShadow\":%d,\"dividingLine\":%d},\n",
              look::kButtonOutline, look::kDefaultButtonOutline, look::kButtonLight, look::kButtonShadow,
              look::kPressedShadow, look::kDividingLine);
  std::printf("\"main\":");
  printDialog(mainDialogTemplate(), controlName);
  std::printf(",\n\"about\":");
  printDialog(aboutDialogTemplate(), aboutName);
  std::printf(",\n\"icon\":{\"width\":%d,\"height\":%d,\"pixels\":[", icon.width, icon.height);
  const char* separator = "";
  for (const std::string& row : icon.pixels) {
    std::printf("%s\n%s", separator, iconRow(row).c_str());
    separator = ",";
  }
  std::printf("]}}\n");
  return std::ferror(stdout) ? 1 : 0;
}
