// SPDX-License-Identifier: MIT
// CSV records as RFC 4180 has them: fields split by one delimiter (a comma by
// default); a field may be quoted ("a,b", "say ""hi""", a quoted line break).
// CR, LF and CRLF all end a line: outside quotes they end the record, inside
// they are the field's own bytes. An unquoted field is every byte between its
// delimiters, blanks included; blanks around a quoted field are not part of it.
//
// CsvScanner is the one place that decides where a record ends: the batch
// cuts its input with it, answers records with it, and reads its output back
// with it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

inline constexpr char kCsvComma = ',';
inline constexpr char kCsvTab = '\t';

// Where a record ends.
struct CsvEnd {
  std::size_t length = 0;               // the record's bytes, without its line end
  std::size_t next = std::string_view::npos;  // where the next record starts; npos: not ended
  std::size_t innerLineBreaks = 0;      // inside its quoted fields
};

class CsvScanner {
 public:
  explicit CsvScanner(char delimiter = kCsvComma) : delimiter_(delimiter) {}

  // The record that text begins with. A CR at the very end of text ends it:
  // a LF that follows later belongs to that line end (see endsInCr()).
  CsvEnd recordEnd(std::string_view text) const;

  // For records as they arrive: text holds them from the first one's first
  // byte on, as much as has come, and grows between calls (what an earlier
  // call saw must not change). Returns the offset just past the last line end
  // that ends a record so far; 0 when none has.
  std::size_t lastRecordEnd(std::string_view text);
  // Whether the bytes after that end leave a quoted field open.
  bool inQuotes() const { return state_ == State::Quoted; }
  // Whether the last record end found is a CR at the very end of text.
  bool endsInCr() const { return endsInCr_; }

 private:
  enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted, AfterQuote };
  // One step of the automaton; true when c ends a record (outside quotes).
  bool step(char c, State& state) const;

  char delimiter_;
  State state_ = State::FieldStart;
  std::size_t scanned_ = 0;
  std::size_t lastEnd_ = 0;
  bool endsInCr_ = false;
};

// The records of text in turn, the last perhaps without its line end.
class CsvRecords {
 public:
  CsvRecords(std::string_view text, char delimiter);
  // The next record, without its line end; false when text is done.
  bool next(std::string_view& record, std::size_t& innerLineBreaks);

 private:
  std::string_view rest_;
  CsvScanner scanner_;
  bool quoted_;  // text holds a quote, so records are read by the automaton
  bool cr_;      // text holds a CR
};

// The first line end of text, quoted or not: where a record that cannot be
// read as one (a quote never closed) is cut instead.
CsvEnd csvLineEnd(std::string_view text);

// The line breaks in text, quoted or not, a CRLF counted once: the lines a
// run of records takes.
std::size_t csvLineBreaks(std::string_view text);

// Splits one record (without its line end) into fields. Unquoted fields point
// into record, quoted ones into scratch; both must outlive fields. Returns
// nullptr, or what is wrong with the record's quoting.
const char* splitCsvRecord(std::string_view record, char delimiter, std::string& scratch,
                           std::vector<std::string_view>& fields);

// Appends field, quoted when it holds the delimiter, a quote or a line break,
// so that it reads back as the same bytes.
void appendCsvField(std::string& out, std::string_view field, char delimiter = kCsvComma);

// A space or a tab, unless it delimits: dropped around a quoted field, and
// around the values a command reads.
inline bool isCsvBlank(char c, char delimiter) { return (c == ' ' || c == '\t') && c != delimiter; }

std::string_view trimCsvBlanks(std::string_view text, char delimiter);
