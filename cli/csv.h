// SPDX-License-Identifier: MIT
// CSV records as RFC 4180 has them, read leniently: fields split by one
// delimiter (a comma by default), a field may be quoted ("a,b", "say ""hi""",
// a quoted line break), and blanks around a field are dropped. A record ends
// at a line break outside quotes, so one record may span lines.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

inline constexpr char kCsvComma = ',';
inline constexpr char kCsvTab = '\t';

// Finds where a record ends as its bytes arrive: scan() may be called again on
// the same record with more of it, and goes on from where it stopped.
class CsvRecordScanner {
 public:
  explicit CsvRecordScanner(char delimiter = kCsvComma) : delimiter_(delimiter) {}

  // record holds the record from its first byte on (as much of it as has come;
  // what an earlier call saw must not have changed). Returns the offset of the
  // line break that ends it, or npos when record ends first.
  std::size_t scan(std::string_view record);

  bool inQuotes() const { return state_ == State::Quoted || state_ == State::QuoteInQuoted; }
  // Line breaks inside quotes, in the part scanned so far.
  std::size_t innerLineBreaks() const { return innerLineBreaks_; }
  // For the next record.
  void reset();

 private:
  enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted, AfterQuote };
  char delimiter_;
  State state_ = State::FieldStart;
  std::size_t scanned_ = 0;
  std::size_t innerLineBreaks_ = 0;
};

// Splits one record (without its closing line break) into fields. Unquoted
// fields point into record, quoted ones into scratch; both must outlive fields.
// Returns nullptr, or what is wrong with the record's quoting.
const char* splitCsvRecord(std::string_view record, char delimiter, std::string& scratch,
                           std::vector<std::string_view>& fields);

// Appends field, quoted when it holds the delimiter, a quote, a line break or
// outer blanks.
void appendCsvField(std::string& out, std::string_view field, char delimiter = kCsvComma);

// Whether c is dropped around fields: a space or a tab, unless it delimits.
inline bool isCsvBlank(char c, char delimiter) { return (c == ' ' || c == '\t') && c != delimiter; }
