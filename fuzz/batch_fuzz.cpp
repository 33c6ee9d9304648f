// SPDX-License-Identifier: MIT
// Malformed CSV never crashes the batch reader, and its output is always
// whole: one line per record as JSON, and as CSV records of one width that
// read back as many as were written; unless the header lacks a column, which
// stops the batch before any output.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch.h"
#include "cli/csv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Direction direction = (data[0] & 1) != 0 ? Direction::Decode : Direction::Encode;
  const Format format = (data[0] & 2) != 0 ? Format::Json : Format::Csv;
  BatchOptions options;
  options.header = (data[0] & 4) != 0 ? Header::None : (data[0] & 8) != 0 ? Header::Present : Header::Auto;
  options.delimiter = (data[0] & 16) != 0 ? ';' : (data[0] & 32) != 0 ? '\t' : ',';
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

  std::istringstream in(text);
  std::ostringstream out;
  const BatchSummary summary = runBatch(direction, format, in, out, options);

  const std::string answer = out.str();
  if (!summary.headerError.empty()) {
    if (!answer.empty()) std::abort();
    return 0;
  }
  if (!answer.empty() && answer.back() != '\n') std::abort();
  if (format == Format::Json) {
    if (std::count(answer.begin(), answer.end(), '\n') != static_cast<std::ptrdiff_t>(summary.records))
      std::abort();
    return 0;
  }
  std::string_view rest = answer;
  CsvRecordScanner scanner(options.delimiter);
  std::string scratch;
  std::vector<std::string_view> fields;
  std::size_t records = 0;
  std::size_t width = 0;
  while (!rest.empty()) {
    const std::size_t end = scanner.scan(rest);
    if (end == std::string_view::npos) std::abort();
    if (splitCsvRecord(rest.substr(0, end), options.delimiter, scratch, fields) != nullptr) std::abort();
    if (records++ == 0) width = fields.size();
    if (fields.size() != width) std::abort();
    rest.remove_prefix(end + 1);
    scanner.reset();
  }
  if (records != summary.records) std::abort();
  return 0;
}
