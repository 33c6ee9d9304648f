// SPDX-License-Identifier: MIT
// Malformed CSV never crashes the batch, and its output is always whole: one
// line per record as JSON, and as CSV records of one width that read back as
// many as were written; unless the header lacks a column, which stops the
// batch before any output. The input also arrives in pieces, as from a pipe,
// and is answered on threads: the output must be the same bytes. A write
// that fails part way leaves a prefix of them that ends with a whole record.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch.h"
#include "cli/csv.h"
#include "cli/stream.h"

namespace {

// The text in pieces of `piece` bytes, none waiting behind another.
class Pieces final : public BatchInput {
 public:
  Pieces(std::string_view text, std::size_t piece) : rest_(text), piece_(piece) {}
  std::size_t read(char* to, std::size_t room) override {
    const std::size_t n = std::min({room, piece_, rest_.size()});
    std::copy_n(rest_.data(), n, to);
    rest_.remove_prefix(n);
    return n;
  }
  bool ready() override { return false; }

 private:
  std::string_view rest_;
  std::size_t piece_;
};

// Takes bytes until `room` have come, then fails.
class Kept final : public BatchOutput {
 public:
  explicit Kept(std::size_t room = SIZE_MAX) : room_(room) {}
  int write(std::string_view bytes, std::size_t& written) override {
    written = std::min(bytes.size(), room_ - text.size());
    text.append(bytes.substr(0, written));
    return written == bytes.size() ? 0 : 28;  // ENOSPC
  }
  void keepOnly(std::uint64_t size) override { text.resize(static_cast<std::size_t>(size)); }
  std::string text;

 private:
  std::size_t room_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const Direction direction = (data[0] & 1) != 0 ? Direction::Decode : Direction::Encode;
  const Format format = (data[0] & 2) != 0 ? Format::Json : Format::Csv;
  BatchOptions options;
  options.header = (data[0] & 4) != 0 ? Header::None : (data[0] & 8) != 0 ? Header::Present : Header::Auto;
  options.delimiter = (data[0] & 16) != 0 ? ';' : (data[0] & 32) != 0 ? '\t' : ',';
  const std::size_t piece = 1 + data[1];
  const std::size_t room = (data[0] & 64) != 0 ? std::size_t{data[2]} * 7 : SIZE_MAX;
  const std::string_view text(reinterpret_cast<const char*>(data + 3), size - 3);

  options.jobs = 1;
  Pieces whole(text, SIZE_MAX);
  Kept out;
  const BatchSummary summary = runBatch(direction, format, whole, out, options);

  options.jobs = 3;
  Pieces pieces(text, piece);
  Kept threaded;
  const BatchSummary again = runBatch(direction, format, pieces, threaded, options);
  if (threaded.text != out.text || again.records != summary.records || again.failed != summary.failed) {
    std::fprintf(stderr, "at once:\n");
    std::fwrite(out.text.data(), 1, out.text.size(), stderr);
    std::fprintf(stderr, "\nin pieces of %zu, on threads:\n", piece);
    std::fwrite(threaded.text.data(), 1, threaded.text.size(), stderr);
    std::abort();
  }

  const std::string& answer = out.text;
  if (!summary.headerError.empty()) {
    if (!answer.empty()) std::abort();
    return 0;
  }
  if (!answer.empty() && answer.back() != '\n') std::abort();

  std::size_t records = 0;
  std::vector<std::size_t> ends;  // just past each record
  if (format == Format::Json) {
    for (std::size_t i = 0; i < answer.size(); ++i)
      if (answer[i] == '\n') ends.push_back(i + 1);
    records = ends.size();
  } else {
    std::string_view rest = answer;
    const CsvScanner scanner(options.delimiter);
    std::string scratch;
    std::vector<std::string_view> fields;
    std::size_t width = 0;
    while (!rest.empty()) {
      const CsvEnd end = scanner.recordEnd(rest);
      if (end.next == std::string_view::npos || rest[end.length] != '\n') std::abort();
      if (splitCsvRecord(rest.substr(0, end.length), options.delimiter, scratch, fields) != nullptr)
        std::abort();
      if (records++ == 0) width = fields.size();
      if (fields.size() != width) std::abort();
      rest.remove_prefix(end.next);
      ends.push_back(answer.size() - rest.size());
    }
  }
  if (records != summary.records) std::abort();

  if (room != SIZE_MAX) {
    Pieces again(text, piece);
    Kept cut(room);
    const BatchSummary failed = runBatch(direction, format, again, cut, options);
    const std::size_t kept = failed.records;
    if (room < answer.size()) {
      if (failed.writeError == 0 || kept > records) std::abort();
      if (cut.text != answer.substr(0, kept == 0 ? 0 : ends[kept - 1])) std::abort();
    } else if (failed.writeError != 0 || cut.text != answer) {
      std::abort();
    }
  }
  return 0;
}
