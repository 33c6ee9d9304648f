// SPDX-License-Identifier: MIT
#include "platform/pixels/pixel_painter.h"

#include <algorithm>

#include "platform/common/look.h"
#include "platform/pixels/system_icons.h"
#include "platform/windowing/utf8.h"

namespace platform {

using M = PixelMetrics;

// Turns rectangles and look flags into fills, lines and text on one framebuffer, and gives layout
// code the pixel measures that match. begin() starts a frame with a fresh bitmap and no caret.
// Later drawing covers earlier drawing, so the methods paint faces first, then edges, then text.
// Methods that must keep content inside a box narrow the clip and put the former one back before
// they return.
DeviceUnits pixelUnits() {
  const BitmapFont& font = dialogFont();
  DeviceUnits u = DeviceUnits::pixels(font.baseX(), font.baseY(), M::frame());
  // Measuring uses dialogFont(), so layout and drawing agree only for a painter that uses this
  // font too.
  u.measure = [](std::string_view utf8) { return dialogFont().textWidth(utf8); };
  u.lineHeight = font.lineHeight;
  u.editMargin = M::kEditMargin;
  u.border = 1;
  // The same rectangle frame() paints for the box, relative to the dialog's corner: 4, 4 and 18 x
  // 18 pixels. Change both together.
  u.closeBox = {M::kFrame, M::kFrame, M::kCloseBox - 1, M::kCaption - 1};
  u.arrowWidth = M::kScrollWidth;
  u.stackedArrows = true;
  u.iconWidth = 32;
  u.iconHeight = 32;
  u.buttonHeight = 23;  // 14 dialog units, as Windows' own boxes have them
  return u;
}

// Only the font's address is kept, so the font must outlive the painter.
PixelPainter::PixelPainter(const BitmapFont& font, PixelPalette palette) : font_(&font), p_(palette) {}

// The new framebuffer also drops any clip left from the frame before, as its clip starts as the
// whole bitmap.
void PixelPainter::begin(int width, int height) {
  fb_ = Framebuffer(width, height, p_.desktop);
  caret_.reset();
}

// Intersecting means a control can never draw outside the clip its caller set. Whoever calls this
// must hand the returned rectangle to fb_.setClip(), or everything drawn afterwards stays cut.
Rect PixelPainter::narrowClip(const Rect& r) {
  const Rect before = fb_.clip();
  fb_.setClip(before.intersect(r));
  return before;
}

// The top and left lines stop one pixel short, so the top-right and bottom-left corners take the
// bottomRight colour.
void PixelPainter::bevel(const Rect& r, Rgb topLeft, Rgb bottomRight) {
  fb_.hline(r.x, r.y, r.w - 1, topLeft);
  fb_.vline(r.x, r.y, r.h - 1, topLeft);
  fb_.hline(r.x, r.bottom() - 1, r.w, bottomRight);
  fb_.vline(r.right() - 1, r.y, r.h, bottomRight);
}

void PixelPainter::desktop(const Rect& screen) { fb_.fill(screen, p_.desktop); }

void PixelPainter::frame(const Rect& outer, std::string_view caption, const FrameLook& look) {
  const Rgb band = look.active ? p_.activeCaption : p_.inactiveCaption;
  const Rgb ink = look.active ? p_.captionText : p_.inactiveCaptionText;
  // Black outline, a band in the caption's colour, black again round the inside.
  fb_.outline(outer, p_.windowFrame);
  const Rect inner{outer.x + 1, outer.y + 1, outer.w - 2, outer.h - 2};
  fb_.fill(inner, band);
  // With kFrame at 4 the inset is 3: black at offset 0, the band at 1 and 2, black again at 3. The
  // caption bar then starts at offset 4.
  const Rect body{outer.x + M::kFrame - 1, outer.y + M::kFrame - 1, outer.w - 2 * (M::kFrame - 1),
                  outer.h - 2 * (M::kFrame - 1)};
  fb_.outline(body, p_.windowFrame);
  // The caption bar sits inside the frame, with a black line under it.
  const Rect bar{body.x + 1, body.y + 1, body.w - 2, M::kCaption - 1};
  fb_.fill(bar, band);
  // The bar is 18 rows high from offset 4, so this line falls on offset 22 and the content starts
  // at 23, which is the top inset in PixelMetrics::frame().
  fb_.hline(bar.x, bar.bottom(), bar.w, p_.windowFrame);
  int textLeft = bar.x;
  if (look.closeBox) {
    // The system-menu box: grey, with the short bar of a dialog's menu.
    const Rect box{bar.x, bar.y, M::kCloseBox - 1, bar.h};
    fb_.fill(box, p_.buttonFace);
    fb_.vline(box.right(), box.y, box.h, p_.windowFrame);
    const Rect dash{box.x + 3, box.y + box.h / 2 - 1, box.w - 7, 3};
    // The shadow lies one pixel down and right of the dash. It goes first so that the dash and its
    // outline cover all but its lower and right edges.
    fb_.fill({dash.x + 1, dash.y + 1, dash.w, dash.h}, p_.buttonShadow);
    fb_.fill(dash, p_.buttonHighlight);
    fb_.outline(dash, p_.windowFrame);
    // One more pixel, to step over the black line right of the box.
    textLeft = box.right() + 1;
  }
  const Rect titleArea{textLeft, bar.y, bar.right() - textLeft, bar.h};
  const Rect before = narrowClip(titleArea);
  const int w = font().textWidth(caption);
  // A caption too wide for its area starts 2 pixels in and loses its end, not its beginning. In an
  // area of 100, a width of 60 gives 20, and a width of 120 gives -10, raised to 2.
  const int x = titleArea.x + std::max(2, (titleArea.w - w) / 2);
  fb_.text(x, bar.y + (bar.h - font().lineHeight) / 2, caption, ink, font());
  fb_.setClip(before);
}

// The system's dialogs are white, as Windows 3.1 drew them; the control
// library's are grey.
void PixelPainter::face(const Rect& r, const FrameLook& look) {
  fb_.fill(r, look.systemClass ? p_.window : p_.buttonFace);
}

void PixelPainter::edge(const Rect& r, Edge edge) {
  // Chiselled: a recessed panel is shadowed along its top and left, lit along its
  // bottom and right, so that its outline looks cut into the face.
  for (int i = 0; i < look::kPanelEdge; ++i) {
    // Each pass draws one ring, a pixel further in than the last.
    const Rect ring{r.x + i, r.y + i, r.w - 2 * i, r.h - 2 * i};
    if (edge == Edge::Recessed) {
      bevel(ring, p_.buttonShadow, p_.buttonHighlight);
    } else {
      bevel(ring, p_.buttonHighlight, p_.buttonShadow);
    }
  }
}

// The first half of the line's width in shadow, the rest lit.
void PixelPainter::line(const Rect& r, Orientation o) {
  for (int i = 0; i < look::kDividingLine; ++i) {
    const Rgb c = i < look::kDividingLine / 2 ? p_.buttonShadow : p_.buttonHighlight;
    if (o == Orientation::Horizontal) {
      fb_.hline(r.x, r.y + i, r.w, c);
    } else {
      fb_.vline(r.x + i, r.y, r.h, c);
    }
  }
}

void PixelPainter::text(const Rect& r, const std::vector<Label>& lines, Align align, bool enabled) {
  // Text wider than the rectangle is cut by this clip: at both ends when centred, at the left when
  // right-aligned. Lines below the bottom are dropped the same way.
  const Rect before = narrowClip(r);
  int y = r.y;
  for (const Label& l : lines) {
    const int w = font().textWidth(l.text);
    int x = r.x;
    if (align == Align::Center) x = r.x + (r.w - w) / 2;
    if (align == Align::Right) x = r.right() - w;
    fb_.text(x, y, l.text, enabled ? p_.windowText : p_.grayText, font(), l.mnemonic);
    y += font().lineHeight;
  }
  fb_.setClip(before);
}

// Only the rectangle's top-left corner counts; the icon is neither scaled nor centred.
void PixelPainter::icon(const Rect& r, const IconResource* icon) {
  if (icon == nullptr) return;
  fb_.icon(r.x, r.y, *icon);
}

void PixelPainter::systemIcon(const Rect& r, SystemIcon which) {
  // The four pictures are rendered on the first call and reused by every later one.
  static const IconResource hand{32, 32, detail::stopIconPixels(), {}, {}};
  static const IconResource exclamation{32, 32, detail::exclamationIconPixels(), {}, {}};
  static const IconResource question{32, 32, detail::questionIconPixels(), {}, {}};
  static const IconResource asterisk{32, 32, detail::asteriskIconPixels(), {}, {}};
  switch (which) {
    case SystemIcon::Hand: return icon(r, &hand);
    case SystemIcon::Question: return icon(r, &question);
    case SystemIcon::Exclamation: return icon(r, &exclamation);
    case SystemIcon::Asterisk: return icon(r, &asterisk);
  }
}

// In the blank column that ends the glyph before, so that it covers no ink.
void PixelPainter::caret(int x, int y) {
  // The clipped column is what gets recorded, so caretRect() covers just the pixels inverted here.
  // Text under the caret must be drawn before it, or it would paint over the inversion.
  const Rect r = Rect{x - 1, y, 1, font().lineHeight}.intersect(fb_.clip());
  fb_.invert(r);
  if (!r.empty()) caret_ = r;
}

void PixelPainter::menu(const Rect& r, const std::vector<MenuItem>& items, int itemHeight, int selected) {
  fb_.fill(r, p_.window);
  fb_.outline(r, p_.windowFrame);
  // The width of "0" serves as the margin at both ends of a row.
  const int em = font().textWidth("0");
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const MenuItem& item = items[static_cast<std::size_t>(i)];
    // Rows start inside the outline: with itemHeight 16, item 2 begins 33 pixels below the menu's
    // top.
    const Rect row{r.x + 1, r.y + 1 + i * itemHeight, r.w - 2, itemHeight};
    const bool on = i == selected;
    if (on) fb_.fill(row, p_.highlight);
    const Rgb ink = on ? p_.highlightText : p_.windowText;
    const int y = row.y + (itemHeight - font().lineHeight) / 2;
    fb_.text(row.x + em, y, item.label.text, ink, font(), item.label.mnemonic);
    // Right-aligned, so that shortcuts of different widths end in the same column.
    fb_.text(row.right() - em - font().textWidth(item.shortcut), y, item.shortcut, ink, font());
  }
}

void PixelPainter::groupBox(const Rect& r, const Label& label) {
  // The frame's top edge runs through the middle of the label's line, so the label sits astride
  // it.
  const int mid = r.y + font().lineHeight / 2;
  fb_.outline({r.x, mid, r.w, r.bottom() - mid}, p_.windowFrame);
  const int w = font().textWidth(label.text);
  // Wipes the edge behind the label before the text is drawn, with 2 pixels to spare on either
  // side: the fill starts at 6, the text at 8.
  fb_.fill({r.x + 6, r.y, w + 4, font().lineHeight}, p_.buttonFace);
  fb_.text(r.x + 8, r.y, label.text, p_.windowText, font(), label.mnemonic);
}

void PixelPainter::pushButton(const Rect& r, const Label& label, const ButtonLook& look) {
  // Returns before the clip is narrowed, so there is nothing to put back.
  if (r.w < 4 || r.h < 4) return;
  const Rect before = narrowClip(r);
  // A black outline with its corners cut; the default button's is two pixels.
  const int ring = look.isDefault ? look::kDefaultButtonOutline : look::kButtonOutline;
  // The face must come before the rings: they leave their corner pixels unpainted, and this colour
  // shows there.
  fb_.fill(r, p_.buttonFace);
  for (int i = 0; i < ring; ++i) {
    const Rect o{r.x + i, r.y + i, r.w - 2 * i, r.h - 2 * i};
    fb_.hline(o.x + 1, o.y, o.w - 2, p_.windowFrame);
    fb_.hline(o.x + 1, o.bottom() - 1, o.w - 2, p_.windowFrame);
    fb_.vline(o.x, o.y + 1, o.h - 2, p_.windowFrame);
    fb_.vline(o.right() - 1, o.y + 1, o.h - 2, p_.windowFrame);
  }
  const Rect in{r.x + ring, r.y + ring, r.w - 2 * ring, r.h - 2 * ring};
  int shift = 0;
  // A pressed button has shadow along its top and left only, with no light, and its label and
  // focus dots move by the same shift.
  if (look.pressed) {
    for (int i = 0; i < look::kPressedShadow; ++i) {
      fb_.hline(in.x, in.y + i, in.w, p_.buttonShadow);
      fb_.vline(in.x + i, in.y, in.h, p_.buttonShadow);
    }
    shift = look::kPressedShift;
  } else {
    // Lit from the top left; the shadow goes over the corners the light leaves.
    for (int i = 0; i < look::kButtonLight; ++i) {
      fb_.hline(in.x + i, in.y + i, in.w - 1 - 2 * i, p_.buttonHighlight);
      fb_.vline(in.x + i, in.y + i, in.h - 1 - 2 * i, p_.buttonHighlight);
    }
    for (int i = 0; i < look::kButtonShadow; ++i) {
      fb_.hline(in.x + i, in.bottom() - 1 - i, in.w - 2 * i, p_.buttonShadow);
      fb_.vline(in.right() - 1 - i, in.y + i, in.h - 2 * i, p_.buttonShadow);
    }
  }
  const int w = font().textWidth(label.text);
  const int x = in.x + (in.w - w) / 2 + shift;
  const int y = in.y + (in.h - font().lineHeight) / 2 + shift;
  fb_.text(x, y, label.text, look.enabled ? p_.buttonText : p_.grayText, font(), label.mnemonic);
  // Built from the label's own x and y, so it follows the label when the button is pressed. It
  // reaches 2 pixels past the text on each side.
  if (look.focused) fb_.dotted({x - 2, y, w + 4, font().lineHeight}, p_.windowFrame);
  fb_.setClip(before);
}

void PixelPainter::edit(const Rect& r, std::string_view text, const EditLook& look) {
  fb_.fill(r, p_.window);
  fb_.outline(r, p_.windowFrame);
  const Rect before = narrowClip({r.x + 1, r.y + 1, r.w - 2, r.h - 2});
  const int x = r.x + M::kEditMargin;
  const int y = r.y + (r.h - font().lineHeight) / 2;
  // Decoded first because the selection is compared with character positions, not bytes.
  const std::u32string chars = decodeText(text);
  int pen = x;
  for (int i = 0; i < static_cast<int>(chars.size()); ++i) {
    // The range is half-open: selStart 1 and selEnd 3 mark the second and third characters.
    // Without focus no selection is shown.
    const bool selected = look.focused && i >= look.selStart && i < look.selEnd;
    const Glyph& g = font().glyph(chars[static_cast<std::size_t>(i)]);
    Rgb ink = look.enabled ? p_.windowText : p_.grayText;
    if (selected) {
      // Each character fills its whole advance before its glyph is drawn, so neighbouring selected
      // cells join into one band.
      fb_.fill({pen, y, g.advance, font().lineHeight}, p_.highlight);
      ink = p_.highlightText;
    }
    pen += fb_.glyph(pen, y, chars[static_cast<std::size_t>(i)], ink, font());
  }
  fb_.setClip(before);
}

void PixelPainter::arrow(const Rect& r, bool up, bool enabled, bool pressed) {
  fb_.fill(r, p_.buttonFace);
  fb_.outline(r, p_.windowFrame);
  // Pressed, the box is flat with a shadow along its top and left, and the
  // triangle moves a pixel down and right, as a pressed button's label does.
  bevel({r.x + 1, r.y + 1, r.w - 2, r.h - 2}, pressed ? p_.buttonShadow : p_.buttonHighlight,
        pressed ? p_.buttonFace : p_.buttonShadow);
  // A solid triangle, as wide as the box allows and at most four rows high.
  const int rows = std::max(1, std::min(4, (r.h - 3) / 2 + 1));
  const int cx = r.x + r.w / 2 + (pressed ? 1 : 0);
  const int top = r.y + (r.h - rows) / 2 + (pressed ? 1 : 0);
  for (int i = 0; i < rows; ++i) {
    // Four rows are 1, 3, 5 and 7 pixels wide pointing up, and 7, 5, 3 and 1 pointing down. The
    // odd widths keep the tip centred on cx.
    const int half = up ? i : rows - 1 - i;
    fb_.hline(cx - half, top + i, 2 * half + 1, enabled ? p_.windowText : p_.grayText);
  }
}

void PixelPainter::list(const Rect& r, const std::vector<std::string>& items, const ListLook& look) {
  fb_.fill(r, p_.window);
  fb_.outline(r, p_.windowFrame);
  const bool bar = look.spinner || look.scrollBar;
  // A narrow list gives at most half its width to the arrows.
  const int barW = bar ? std::min(M::kScrollWidth, r.w / 2) : 0;
  // Ends just before the arrow column's left line. For a width of 100 with a 15-pixel column, the
  // inside covers offsets 1 to 84 and the column starts at 85.
  const Rect inside{r.x + 1, r.y + 1, r.w - 2 - (bar ? barW - 1 : 0), r.h - 2};
  const Rect before = narrowClip(inside);
  // Only whole rows are counted, but at least one is drawn, cut by the clip if need be. A spinner
  // shows just the item at look.top.
  const int shown = look.spinner ? 1 : std::max(1, inside.h / font().lineHeight);
  for (int i = 0; i < shown; ++i) {
    const int index = look.top + i;
    // Also ends the loop for a negative top, so a spinner whose top is -1 stays blank.
    if (index < 0 || index >= static_cast<int>(items.size())) break;
    const int y = inside.y + i * font().lineHeight;
    Rgb ink = look.enabled ? p_.windowText : p_.grayText;
    if (index == look.selected) {
      fb_.fill({inside.x, y, inside.w, font().lineHeight}, p_.highlight);
      ink = p_.highlightText;
    }
    fb_.text(inside.x + 1, y, items[static_cast<std::size_t>(index)], ink, font());
    // With no selection the focus dots go round the first row shown, so that the focus can still
    // be seen.
    if (look.focused && (index == look.selected || (look.selected < 0 && i == 0))) {
      fb_.dotted({inside.x, y, inside.w, font().lineHeight}, ink == p_.highlightText ? p_.highlightText : p_.windowText);
    }
  }
  // Must come before the arrows, which lie outside the narrowed clip.
  fb_.setClip(before);
  if (!bar) return;
  // The arrows share the list's outline; a spinner's stack, up over down.
  const Rect column{r.right() - barW, r.y, barW, r.h};
  // The two boxes overlap by one row and so share a black line. With a height of 23, the upper
  // takes rows 0 to 11 and the lower rows 11 to 22.
  const int upH = column.h / 2 + 1;
  arrow({column.x, column.y, column.w, upH}, true, look.enabled, look.upPressed);
  arrow({column.x, column.y + upH - 1, column.w, column.h - upH + 1}, false, look.enabled, look.downPressed);
}

void PixelPainter::tooSmall(int width, int height) {
  const std::string text = "Window too small (needs " + std::to_string(width) + "x" + std::to_string(height) + ")";
  const Rect all = fb_.clip();
  const Rect row{0, fb_.height() - font().lineHeight, fb_.width(), font().lineHeight};
  // The notice goes across the bottom line of the whole bitmap, whatever clip is set; the caller's
  // clip comes back at the end.
  fb_.resetClip();
  fb_.fill(row, p_.highlight);
  fb_.text(2, row.y, text, p_.highlightText, font());
  fb_.setClip(all);
}

}  // namespace platform
