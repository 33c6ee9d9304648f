// SPDX-License-Identifier: MIT
// Text helpers of the layer: case-insensitive names, 8-bit program text, word
// wrapping, '&' mnemonics.
#include <cctype>
#include <cstring>

#include "platform/windowing/state.h"
#include "platform/windowing/utf8.h"

namespace platform {

Label Label::parse(std::string_view s, bool prefixes) {
  Label out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (prefixes && s[i] == '&' && i + 1 < s.size()) {
      ++i;
      if (s[i] != '&' && out.mnemonic < 0) out.mnemonic = static_cast<int>(out.text.size());
    }
    out.text += s[i];
  }
  return out;
}

}  // namespace platform

namespace platform::detail {

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string ansiToUtf8(std::string_view ansi) {
  std::string out;
  for (char c : ansi) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || (b >= 0x7F && b < 0xA0)) {
      out += '?';
    } else if (b < 0x80) {
      out += c;
    } else {
      appendUtf8(out, b);  // Latin-1: the code point is the byte
    }
  }
  return out;
}

// Breaks at blanks, keeps blanks inside a line ("To ENCODE:  Enter" keeps both),
// drops them at a break, and cuts a word longer than the width. '\n' breaks too.
// Widths are the screen's: text as it measures it.
std::vector<std::string> wrapText(std::string_view text, int width, bool wordWrap, const DeviceUnits& u) {
  std::vector<std::string> lines;
  if (width <= 0) return lines;
  auto wide = [&](std::string_view s) { return textWidth(u, ansiToUtf8(s)); };
  // The longest start of s that fits, at least one character.
  auto fitting = [&](std::string_view s) {
    std::size_t n = 1;
    while (n < s.size() && wide(s.substr(0, n + 1)) <= width) ++n;
    return n;
  };
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t nl = text.find('\n', start);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view para = text.substr(start, nl - start);
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    if (!wordWrap) {
      lines.emplace_back(para.empty() ? para : para.substr(0, fitting(para)));
    } else {
      std::string line;
      std::size_t i = 0;
      bool any = false;
      while (i < para.size()) {
        std::size_t blanks = i;
        while (blanks < para.size() && para[blanks] == ' ') ++blanks;
        std::size_t end = blanks;
        while (end < para.size() && para[end] != ' ') ++end;
        std::string_view gap = para.substr(i, blanks - i);
        std::string_view word = para.substr(blanks, end - blanks);
        if (word.empty()) break;  // trailing blanks
        if (!line.empty() && wide(line + std::string(gap) + std::string(word)) > width) {
          lines.push_back(line);
          line.clear();
        }
        if (!line.empty()) line += gap;
        while (wide(word) > width) {  // a word wider than a line
          if (!line.empty()) {
            lines.push_back(line);
            line.clear();
          }
          const std::size_t n = fitting(word);
          lines.emplace_back(word.substr(0, n));
          word.remove_prefix(n);
        }
        line += word;
        any = true;
        i = end;
      }
      if (!line.empty() || !any) lines.push_back(line);
    }
    if (nl == text.size()) break;
    start = nl + 1;
  }
  return lines;
}

char mnemonicOf(const std::string& text) {
  const Label l = Label::parse(text);
  if (l.mnemonic < 0) return 0;
  return static_cast<char>(std::toupper(static_cast<unsigned char>(l.text[static_cast<std::size_t>(l.mnemonic)])));
}

void copyText(const std::string& text, LPSTR out, int size) {
  if (out == nullptr || size <= 0) return;
  const std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

}  // namespace platform::detail
