// Malformed CSV never crashes the batch reader, and every input line gets
// exactly one output line, in either direction and format.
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
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

  std::istringstream in(text);
  std::ostringstream out;
  runBatch(direction, format, in, out);

  const std::string answer = out.str();
  const auto linesIn = std::count(text.begin(), text.end(), '\n') +
                       (!text.empty() && text.back() != '\n' ? 1 : 0);
  const auto linesOut = std::count(answer.begin(), answer.end(), '\n');
  if (linesIn != linesOut || (!answer.empty() && answer.back() != '\n')) std::abort();
  return 0;
}
