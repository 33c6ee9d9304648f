#include "cli/csv.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

const char* splitCsvLine(std::string_view line, std::string& scratch,
                         std::vector<std::string_view>& fields) {
  fields.clear();
  scratch.clear();
  scratch.reserve(line.size());  // never grows below, so views into it stay valid
  std::size_t at = 0;
  for (;;) {
    while (at < line.size() && isBlank(line[at])) ++at;
    if (at < line.size() && line[at] == '"') {
      const std::size_t begin = scratch.size();
      for (++at;; ++at) {
        if (at == line.size()) return "a quoted field is not closed";
        if (line[at] == '"') {
          if (at + 1 < line.size() && line[at + 1] == '"') {
            scratch += '"';
            ++at;
          } else {
            break;
          }
        } else {
          scratch += line[at];
        }
      }
      ++at;  // past the closing quote
      while (at < line.size() && isBlank(line[at])) ++at;
      if (at < line.size() && line[at] != ',') return "text after a closing quote";
      fields.push_back(trim(std::string_view(scratch).substr(begin)));
    } else {
      const std::size_t comma = line.find(',', at);
      const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
      fields.push_back(trim(line.substr(at, end - at)));
      at = end;
    }
    if (at >= line.size()) return nullptr;
    ++at;  // past the comma; a line ending in one has an empty last field
  }
}

void appendCsvField(std::string& out, std::string_view field) {
  // A plain loop: find_first_of would search the set once per character.
  bool quote = !field.empty() && (isBlank(field.front()) || isBlank(field.back()));
  for (std::size_t i = 0; i < field.size() && !quote; ++i) {
    const char c = field[i];
    quote = c == ',' || c == '"' || c == '\r' || c == '\n';
  }
  if (!quote) {
    out += field;
    return;
  }
  out += '"';
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}
