// SPDX-License-Identifier: MIT
// One desktop window (SDL2) that shows a part of a frame, `scale` times larger,
// with a caret it can blink. Internal to the desktop window library: SdlWindow
// keeps the dialog's and those of windows shown apart (boxes under a window
// manager).
#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "platform/pixels/framebuffer.h"
#include "platform/windowing/rect.h"

namespace platform {

struct SdlSurface {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  Rect shown;  // the part of the frame shown
  int scale = 1;
  Framebuffer last;
  std::optional<Rect> caret;  // in `last`, drawn by inverting

  // A hidden window at (x, y) of the desktop for `shown` of frames of
  // width x height; false (with SDL's error) when it cannot be made.
  bool create(const std::string& title, int x, int y, Rect shown, int scale, int width, int height);
  void destroy();
  // Shows the window on top, transient for `parent` if any.
  void show(SDL_Window* parent);
  Uint32 id() const { return window != nullptr ? SDL_GetWindowID(window) : 0; }

  // Window pixels to frame pixels; false outside the part shown (x and y are
  // set all the same).
  bool toFrame(int wx, int wy, int& x, int& y) const;
  void render() const;
  // The caret is drawn by inverting, so inverting again takes it away.
  void toggleCaret();
};

}  // namespace platform
