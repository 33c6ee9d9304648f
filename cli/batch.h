// Batch conversion: CSV rows in, one answer per row out, in order.
//
// Each input line is one row and gets exactly one output line. A data row comes
// back as its fields followed by the result columns and an error column, which
// is empty unless the row was rejected or malformed. Blank lines stay blank; a
// first row made only of names (date,channel,start,length) is taken as a header
// and gets the result columns' names. With JSON every data row becomes one
// object and header and blank lines become blank lines.
#pragma once

#include <cstddef>
#include <iosfwd>

enum class Direction { Encode, Decode };
enum class Format { Csv, Json };

struct BatchSummary {
  std::size_t rows = 0;    // data rows converted or failed; headers and blank lines not counted
  std::size_t failed = 0;  // rejected or malformed rows
  bool writeError = false;
};

// Reads in's buffer directly, taking what it holds and waiting only when it is
// empty, after writing out the answers so far; so rows can be fed one at a time.
BatchSummary runBatch(Direction direction, Format format, std::istream& in, std::ostream& out);
