// SPDX-License-Identifier: MIT
// The engine's host in the page, compiled to WebAssembly. Warnings and results go
// out to the page's script in the order the engine makes them; the script shows
// each warning as a modal box and goes on only once it is closed. Reading the
// form's texts into numbers stays here, by the program's own rule.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/decimal.h"
#include "engine/dialog_functions.h"
#include "engine/host.h"

// Supplied by the page (engine.js).
__attribute__((import_module("page"), import_name("warn"))) void pageWarn(const char* text);
__attribute__((import_module("page"), import_name("showField"))) void pageShowField(
    int32_t control, const char* text);

void hostWarn(const char* text) { pageWarn(text); }

void hostShowField(int32_t control, const char* text) { pageShowField(control, text); }

namespace {

// The texts a button reads: Month, Day, Year, then Channel, Start, Duration for
// Encode or the code for Decode. Each is read whole, however long.
std::array<std::vector<char>, 6> texts;

int32_t value(std::size_t slot) { return texts[slot].empty() ? 0 : textToLong(texts[slot].data()); }

}  // namespace

extern "C" {

// Room for `size` bytes of one text and its terminating zero; the page writes the
// text there. Null for a slot that does not exist.
__attribute__((export_name("zelto_text"))) char* zelto_text(int32_t slot, int32_t size) {
  if (slot < 0 || static_cast<std::size_t>(slot) >= texts.size() || size < 0) return nullptr;
  texts[slot].assign(static_cast<std::size_t>(size) + 1, '\0');
  return texts[slot].data();
}

__attribute__((export_name("zelto_encode"))) void zelto_encode() {
  decode = 0;
  encodeMain(value(0), value(1), value(2), value(3), value(4), value(5));
}

__attribute__((export_name("zelto_decode"))) void zelto_decode() {
  decode = 1;
  decodeMain(value(0), value(1), value(2), value(3));
}

}  // extern "C"
