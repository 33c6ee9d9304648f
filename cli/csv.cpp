// SPDX-License-Identifier: MIT
#include "cli/csv.h"

#include <cstdint>
#include <cstring>

namespace {

const char* find(std::string_view text, std::size_t from, char c) {
  return from >= text.size() ? nullptr
                             : static_cast<const char*>(std::memchr(text.data() + from, c, text.size() - from));
}

std::size_t offset(std::string_view text, const char* at, std::size_t otherwise) {
  return at != nullptr ? static_cast<std::size_t>(at - text.data()) : otherwise;
}

bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

// Past the line end at p: a CR takes the LF after it along.
std::size_t pastLineEnd(std::string_view text, std::size_t p) {
  return text[p] == '\r' && p + 1 < text.size() && text[p + 1] == '\n' ? p + 2 : p + 1;
}

}  // namespace

bool CsvScanner::step(char c, State& state) const {
  switch (state) {
    case State::FieldStart:
      if (c == '"') {
        state = State::Quoted;
      } else if (isLineEnd(c)) {
        return true;
      } else if (c != delimiter_ && !isCsvBlank(c, delimiter_)) {
        state = State::Unquoted;
      }
      return false;
    case State::Quoted:
      if (c == '"') state = State::QuoteInQuoted;
      return false;
    case State::QuoteInQuoted:
      if (c == '"') {
        state = State::Quoted;  // a doubled quote stands for one
        return false;
      }
      state = State::AfterQuote;
      [[fallthrough]];
    case State::Unquoted:
    case State::AfterQuote:
      if (c == delimiter_) {
        state = State::FieldStart;
        return false;
      }
      return isLineEnd(c);
  }
  return false;
}

CsvEnd CsvScanner::recordEnd(std::string_view text) const {
  CsvEnd end;
  State state = State::FieldStart;
  for (std::size_t at = 0; at < text.size();) {
    if (state == State::Quoted) {
      // A quoted field's bytes, line breaks among them, up to its next quote.
      const std::size_t quote = offset(text, find(text, at, '"'), text.size());
      end.innerLineBreaks += csvLineBreaks(text.substr(at, quote - at));
      at = quote;
      if (at == text.size()) break;
    }
    if (step(text[at], state)) {
      end.length = at;
      end.next = pastLineEnd(text, at);
      return end;
    }
    ++at;
  }
  return end;
}

std::size_t CsvScanner::lastRecordEnd(std::string_view text) {
  std::size_t at = scanned_;
  if (endsInCr_ && at < text.size()) {
    endsInCr_ = false;
    if (text[at] == '\n') lastEnd_ = ++at;  // the rest of a CRLF
  }
  const auto ended = [&](std::size_t p) {
    lastEnd_ = pastLineEnd(text, p);
    endsInCr_ = text[p] == '\r' && p + 1 == text.size();
    state_ = State::FieldStart;
    return lastEnd_;
  };
  while (at < text.size()) {
    if (state_ == State::Quoted) {
      at = offset(text, find(text, at, '"'), text.size());
      if (at == text.size()) break;
      state_ = State::QuoteInQuoted;
      ++at;
      continue;
    }
    if (state_ == State::QuoteInQuoted) {
      at = step(text[at], state_) ? ended(at) : at + 1;
      continue;
    }
    // Outside quotes up to the next quote, only the last line end matters,
    // and what follows it is a record's beginning, stepped through.
    const std::size_t quote = offset(text, find(text, at, '"'), text.size());
    std::size_t from = at;
    for (std::size_t p = quote; p > at; --p) {
      if (isLineEnd(text[p - 1])) {
        from = ended(p - 1);
        break;
      }
    }
    for (; from < quote; ++from) step(text[from], state_);
    if (quote == text.size()) {
      at = quote;
      break;
    }
    step(text[quote], state_);
    at = quote + 1;
  }
  scanned_ = at;
  return lastEnd_;
}

// LFs eight bytes at a time: a byte
// is one when the word with every LF cleared has a zero there; the marks are
// summed by a multiply, which every target does in one instruction.
std::size_t csvLineBreaks(std::string_view text) {
  if (std::memchr(text.data(), '\r', text.size()) != nullptr) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
      if (text[i] == '\n' ? i == 0 || text[i - 1] != '\r' : text[i] == '\r') ++n;
    return n;
  }
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
  constexpr uint64_t kBreaks = 0x0A0A0A0A0A0A0A0Au;
  constexpr uint64_t kOnes = 0x0101010101010101u;
  std::size_t n = 0;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t word = 0;
    std::memcpy(&word, text.data() + i, 8);
    const uint64_t x = word ^ kBreaks;
    const uint64_t marks = ~(((x & kLow7) + kLow7) | x | kLow7) >> 7;  // 1 in each LF byte
    n += static_cast<std::size_t>((marks * kOnes) >> 56);
  }
  for (; i < text.size(); ++i) n += text[i] == '\n' ? 1 : 0;
  return n;
}

CsvRecords::CsvRecords(std::string_view text, char delimiter)
    : rest_(text),
      scanner_(delimiter),
      quoted_(find(text, 0, '"') != nullptr),
      cr_(find(text, 0, '\r') != nullptr) {}

bool CsvRecords::next(std::string_view& record, std::size_t& innerLineBreaks) {
  if (rest_.empty()) return false;
  CsvEnd end;
  if (quoted_) {
    end = scanner_.recordEnd(rest_);
  } else {
    // Without quotes the first line end ends the record: a LF, found a block
    // at a time, unless a CR comes before it.
    end.length = offset(rest_, find(rest_, 0, '\n'), rest_.size());
    if (cr_) {
      if (const char* cr = find(rest_.substr(0, end.length), 0, '\r'); cr != nullptr)
        end.length = offset(rest_, cr, 0);
    }
    if (end.length < rest_.size()) end.next = pastLineEnd(rest_, end.length);
  }
  innerLineBreaks = end.innerLineBreaks;
  if (end.next == std::string_view::npos) {
    record = rest_;
    rest_ = {};
  } else {
    record = rest_.substr(0, end.length);
    rest_.remove_prefix(end.next);
  }
  return true;
}

CsvEnd csvLineEnd(std::string_view text) {
  CsvEnd end;
  const std::size_t lf = offset(text, find(text, 0, '\n'), text.size());
  const std::size_t cr = offset(text.substr(0, lf), find(text.substr(0, lf), 0, '\r'), lf);
  if (cr == text.size()) return end;
  end.length = cr;
  end.next = pastLineEnd(text, cr);
  return end;
}

const char* splitCsvRecord(std::string_view record, char delimiter, std::string& scratch,
                           std::vector<std::string_view>& fields) {
  fields.clear();
  scratch.clear();
  scratch.reserve(record.size());  // never grows below, so views into it stay valid
  std::size_t at = 0;
  for (;;) {
    std::size_t first = at;
    while (first < record.size() && isCsvBlank(record[first], delimiter)) ++first;
    if (first < record.size() && record[first] == '"') {
      const std::size_t begin = scratch.size();
      for (at = first + 1;; ++at) {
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
      fields.push_back(std::string_view(scratch).substr(begin));
    } else {
      const std::size_t end = offset(record, find(record, at, delimiter), record.size());
      fields.push_back(record.substr(at, end - at));
      at = end;
    }
    if (at >= record.size()) return nullptr;
    ++at;  // past the delimiter; a record ending in one has an empty last field
  }
}

void appendCsvField(std::string& out, std::string_view field, char delimiter) {
  // A plain loop: find_first_of would search the set once per character.
  bool quote = false;
  for (std::size_t i = 0; i < field.size() && !quote; ++i) {
    const char c = field[i];
    quote = c == delimiter || c == '"' || isLineEnd(c);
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

std::string_view trimCsvBlanks(std::string_view text, char delimiter) {
  while (!text.empty() && isCsvBlank(text.front(), delimiter)) text.remove_prefix(1);
  while (!text.empty() && isCsvBlank(text.back(), delimiter)) text.remove_suffix(1);
  return text;
}
