// SPDX-License-Identifier: MIT
#include "cli/csv.h"

#include <cstring>

namespace {

std::string_view trim(std::string_view text, char delimiter) {
  while (!text.empty() && isCsvBlank(text.front(), delimiter)) text.remove_prefix(1);
  while (!text.empty() && isCsvBlank(text.back(), delimiter)) text.remove_suffix(1);
  return text;
}

const char* find(std::string_view text, std::size_t from, char c) {
  return static_cast<const char*>(std::memchr(text.data() + from, c, text.size() - from));
}

}  // namespace

std::size_t CsvRecordScanner::scan(std::string_view record) {
  std::size_t at = scanned_;
  std::size_t byteByByte = 0;  // up to the next quote, once one is found
  while (at < record.size()) {
    // Most records hold no quote: then the next line break ends them.
    if (!inQuotes() && at >= byteByByte) {
      const char* newline = find(record, at, '\n');
      const std::size_t stop = newline != nullptr ? static_cast<std::size_t>(newline - record.data())
                                                  : record.size();
      const char* quote = find(record.substr(0, stop), at, '"');
      if (quote == nullptr && newline != nullptr) {
        scanned_ = stop;
        return stop;
      }
      // The record goes on past what has come: the state it ends in matters then.
      byteByByte = quote != nullptr ? static_cast<std::size_t>(quote - record.data()) + 1 : stop;
    }
    const char c = record[at];
    switch (state_) {
      case State::FieldStart:
        if (c == '"') {
          state_ = State::Quoted;
        } else if (c == '\n') {
          scanned_ = at;
          return at;
        } else if (c != delimiter_ && !isCsvBlank(c, delimiter_)) {
          state_ = State::Unquoted;
        }
        break;
      case State::Unquoted:
      case State::AfterQuote:
        if (c == delimiter_) {
          state_ = State::FieldStart;
        } else if (c == '\n') {
          scanned_ = at;
          return at;
        }
        break;
      case State::Quoted:
        if (c == '"') {
          state_ = State::QuoteInQuoted;
        } else if (c == '\n') {
          ++innerLineBreaks_;
        }
        break;
      case State::QuoteInQuoted:
        if (c == '"') {
          state_ = State::Quoted;  // a doubled quote stands for one
        } else {
          state_ = State::AfterQuote;
          continue;  // the byte after the closing quote is looked at again
        }
        break;
    }
    ++at;
  }
  scanned_ = record.size();
  return std::string_view::npos;
}

void CsvRecordScanner::reset() {
  state_ = State::FieldStart;
  scanned_ = 0;
  innerLineBreaks_ = 0;
}

const char* splitCsvRecord(std::string_view record, char delimiter, std::string& scratch,
                           std::vector<std::string_view>& fields) {
  fields.clear();
  scratch.clear();
  scratch.reserve(record.size());  // never grows below, so views into it stay valid
  std::size_t at = 0;
  for (;;) {
    while (at < record.size() && isCsvBlank(record[at], delimiter)) ++at;
    if (at < record.size() && record[at] == '"') {
      const std::size_t begin = scratch.size();
      for (++at;; ++at) {
        if (at == record.size()) return "a quoted field is not closed";
        if (record[at] == '"') {
          if (at + 1 < record.size() && record[at + 1] == '"') {
            scratch += '"';
            ++at;
          } else {
            break;
          }
        } else {
          scratch += record[at];
        }
      }
      ++at;  // past the closing quote
      while (at < record.size() && isCsvBlank(record[at], delimiter)) ++at;
      if (at < record.size() && record[at] != delimiter) return "text after a closing quote";
      fields.push_back(trim(std::string_view(scratch).substr(begin), delimiter));
    } else {
      const std::size_t next = record.find(delimiter, at);
      const std::size_t end = next == std::string_view::npos ? record.size() : next;
      fields.push_back(trim(record.substr(at, end - at), delimiter));
      at = end;
    }
    if (at >= record.size()) return nullptr;
    ++at;  // past the delimiter; a record ending in one has an empty last field
  }
}

void appendCsvField(std::string& out, std::string_view field, char delimiter) {
  // A plain loop: find_first_of would search the set once per character.
  bool quote = !field.empty() && (isCsvBlank(field.front(), delimiter) || isCsvBlank(field.back(), delimiter));
  for (std::size_t i = 0; i < field.size() && !quote; ++i) {
    const char c = field[i];
    quote = c == delimiter || c == '"' || c == '\r' || c == '\n';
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
