// SPDX-License-Identifier: MIT
#include "platform/desktop/wayland_desktop.h"

#include <wayland-client.h>

#include <cstring>

namespace platform {

namespace {

struct Offered {
  bool seat = false;
  bool shell = false;
};

void global(void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
  auto* o = static_cast<Offered*>(data);
  if (std::strcmp(interface, "wl_seat") == 0) o->seat = true;
  if (std::strcmp(interface, "xdg_wm_base") == 0) o->shell = true;
}

void globalGone(void*, wl_registry*, uint32_t) {}

}  // namespace

bool waylandUsable(std::string& why) {
  wl_display* d = wl_display_connect(nullptr);
  if (d == nullptr) {
    why = "it does not answer";
    return false;
  }
  Offered offered;
  static const wl_registry_listener listener{global, globalGone};
  wl_registry* registry = wl_display_get_registry(d);
  wl_registry_add_listener(registry, &listener, &offered);
  const bool answered = wl_display_roundtrip(d) >= 0;
  wl_registry_destroy(registry);
  wl_display_disconnect(d);
  if (!answered) {
    why = "it does not answer";
  } else if (!offered.seat) {
    why = "it has no seat";
  } else if (!offered.shell) {
    why = "it has no desktop shell";
  }
  return answered && offered.seat && offered.shell;
}

bool waylandBroken(wl_display* display) { return wl_display_get_error(display) != 0; }

}  // namespace platform
