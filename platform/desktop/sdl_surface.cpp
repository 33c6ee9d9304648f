// SPDX-License-Identifier: MIT
#include "platform/desktop/sdl_surface.h"

#include <algorithm>

namespace platform {

bool SdlSurface::create(const std::string& title, int x, int y, Rect part, int s, int width, int height) {
  shown = part;
  scale = s;
  // Not resizable: SDL then asks the desktop for a fixed size (min = max).
  window = SDL_CreateWindow(title.c_str(), x, y, shown.w * scale, shown.h * scale, SDL_WINDOW_HIDDEN);
  if (window != nullptr) renderer = SDL_CreateRenderer(window, -1, 0);
  // Each step runs only if the one before it succeeded, so the texture alone tells whether all
  // three were made. It has the whole frame's size, not the shown part's.
  if (renderer != nullptr) {
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
  }
  if (texture != nullptr) return true;
  destroy();
  return false;
}

void SdlSurface::destroy() {
  // Reverse order of creation; the null pointers left behind make a second call harmless and id()
  // return 0.
  if (texture != nullptr) SDL_DestroyTexture(texture);
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  if (window != nullptr) SDL_DestroyWindow(window);
  texture = nullptr;
  renderer = nullptr;
  window = nullptr;
}

void SdlSurface::show(SDL_Window* parent) {
  SDL_ShowWindow(window);
  // A Wayland window takes its role only when shown, and what needs the role
  // (the fixed size, the parent) is said again then.
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window, &w, &h);
  SDL_SetWindowMinimumSize(window, w, h);
  SDL_SetWindowMaximumSize(window, w, h);
  if (parent != nullptr) SDL_SetWindowModalFor(window, parent);
  SDL_RaiseWindow(window);
}

bool SdlSurface::toFrame(int wx, int wy, int& x, int& y) const {
  // Rounds down, not towards zero: at scale 2, wx = -1 gives -1, where plain division would give
  // 0, a point inside.
  x = (wx < 0 ? (wx - scale + 1) / scale : wx / scale) + shown.x;
  y = (wy < 0 ? (wy - scale + 1) / scale : wy / scale) + shown.y;
  return shown.contains(x, y);
}

void SdlSurface::render() const {
  if (renderer == nullptr || last.width() == 0) return;
  // Reads a full texture of 4-byte pixels, so `last` must have the size given to create().
  SDL_UpdateTexture(texture, nullptr, last.pixels().data(), last.width() * 4);
  const SDL_Rect src{shown.x, shown.y, shown.w, shown.h};
  const SDL_Rect dst{0, 0, shown.w * scale, shown.h * scale};
  SDL_RenderCopy(renderer, texture, &src, &dst);
  SDL_RenderPresent(renderer);
}

void SdlSurface::toggleCaret() {
  if (!caret) return;
  // The inversion stays in `last`, so later renders keep the caret's current phase.
  last.invert(*caret);
  render();
}

}  // namespace platform
