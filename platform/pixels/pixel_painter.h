// SPDX-License-Identifier: MIT
// The painter of pixel screens: the Windows 3.1 look in its default colours,
// over a framebuffer, with text in the dialog bitmap font.
#pragma once

#include <optional>

#include "platform/common/look.h"
#include "platform/common/palette.h"
#include "platform/windowing/dialog_units.h"
#include "platform/pixels/font.h"
#include "platform/pixels/framebuffer.h"
#include "platform/windowing/painter.h"

namespace platform {

// The default colour scheme, by the names of the system colours.
struct PixelPalette {
  Rgb desktop = color::kLightGrey;
  Rgb windowFrame = look::kFrame;
  Rgb activeCaption = color::kDarkBlue;
  Rgb inactiveCaption = color::kWhite;
  Rgb captionText = color::kWhite;
  Rgb inactiveCaptionText = color::kBlack;
  Rgb window = color::kWhite;
  Rgb windowText = color::kBlack;
  Rgb buttonFace = look::kFace;
  Rgb buttonShadow = look::kShadow;
  Rgb buttonHighlight = look::kLight;
  Rgb buttonText = look::kFrame;
  Rgb grayText = color::kDarkGrey;
  Rgb highlight = color::kDarkBlue;
  Rgb highlightText = color::kWhite;
};

// Sizes of the parts of frames and controls, in pixels.
struct PixelMetrics {
  static constexpr int kFrame = 4;        // the dialog frame: black, caption colour, black
  static constexpr int kCaption = 19;     // the caption bar and the line under it
  static constexpr int kCloseBox = 19;    // the system-menu box at the caption's left
  static constexpr int kEditMargin = 3;   // from an edit's outer edge to its text
  static constexpr int kScrollWidth = 15; // a spinner's arrow column
  static Insets frame() { return {kFrame, kFrame + kCaption, kFrame, kFrame}; }
};

// What dialog units and the parts of controls make in pixels, in the dialog font:
// x * baseX / 4 and y * baseY / 8 from its base units.
DeviceUnits pixelUnits();

class PixelPainter : public Painter {
 public:
  explicit PixelPainter(const BitmapFont& font = dialogFont(), PixelPalette palette = {});

  // Starts a frame of width x height pixels.
  void begin(int width, int height);
  const Framebuffer& framebuffer() const { return fb_; }
  const PixelPalette& palette() const { return p_; }
  const BitmapFont& font() const { return *font_; }
  // Where this frame's caret is, if it has one (the frame holds it inverted).
  const std::optional<Rect>& caretRect() const { return caret_; }

  void setClip(const Rect& r) override { fb_.setClip(r); }
  void clearClip() override { fb_.resetClip(); }
  void desktop(const Rect& screen) override;
  void frame(const Rect& outer, std::string_view caption, const FrameLook& look) override;
  void face(const Rect& r, const FrameLook& look) override;
  void edge(const Rect& r, Edge edge) override;
  void line(const Rect& r, Orientation o) override;
  void text(const Rect& r, const std::vector<Label>& lines, Align align, bool enabled) override;
  void icon(const Rect& r, const IconResource* icon) override;
  void systemIcon(const Rect& r, SystemIcon icon) override;
  void caret(int x, int y) override;
  void groupBox(const Rect& r, const Label& label) override;
  void pushButton(const Rect& r, const Label& label, const ButtonLook& look) override;
  void edit(const Rect& r, std::string_view text, const EditLook& look) override;
  void list(const Rect& r, const std::vector<std::string>& items, const ListLook& look) override;
  void menu(const Rect& r, const std::vector<MenuItem>& items, int itemHeight, int selected) override;
  void tooSmall(int width, int height) override;

 private:
  void bevel(const Rect& r, Rgb topLeft, Rgb bottomRight);
  void arrow(const Rect& r, bool up, bool enabled, bool pressed);
  // A clip of r inside the current one, given back by the returned rect.
  Rect narrowClip(const Rect& r);

  const BitmapFont* font_;
  PixelPalette p_;
  Framebuffer fb_;
  std::optional<Rect> caret_;
};

}  // namespace platform
