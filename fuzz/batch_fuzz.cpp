// Malformed CSV never crashes the batch reader, and every input line gets
// exactly one output line, in either direction and format; unless the header
// lacks a column, which stops the batch before any output.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "cli/batch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Direction direction = (data[0] & 1) != 0 ? Direction::Decode : Direction::Encode;
  const Format format = (data[0] & 2) != 0 ? Format::Json : Format::Csv;
  const Header header = (data[0] & 4) != 0 ? Header::None : Header::Auto;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

  std::istringstream in(text);
  std::ostringstream out;
  const BatchSummary summary = runBatch(direction, format, in, out, header);

  const std::string answer = out.str();
  if (!summary.headerError.empty()) {
    if (!answer.empty()) std::abort();
    return 0;
  }
  const auto linesIn = std::count(text.begin(), text.end(), '\n') +
                       (!text.empty() && text.back() != '\n' ? 1 : 0);
  const auto linesOut = std::count(answer.begin(), answer.end(), '\n');
  if (linesIn != linesOut || (!answer.empty() && answer.back() != '\n')) std::abort();
  return 0;
}
