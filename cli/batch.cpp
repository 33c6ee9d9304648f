// SPDX-License-Identifier: MIT
#include "cli/batch.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <istream>
#include <memory>
#include <optional>
#include <sstream>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "cli/convert.h"
#include "cli/csv.h"
#include "cli/json.h"
#include "cli/number_text.h"
#include "cli/ordered_pool.h"
#include "cli/plain_row.h"

namespace {

constexpr std::size_t kReadSize = std::size_t{1} << 20;
constexpr std::size_t kFlushSize = std::size_t{1} << 20;  // large writes
// No row of this program comes near it; a longer one is answered without being
// held in memory, so that any input runs in bounded space.
constexpr std::size_t kMaxRow = std::size_t{1} << 16;
constexpr std::size_t kMaxColumns = 4;

struct Columns {
  const char* command;
  std::size_t inputs;
  const char* inputs_[kMaxColumns];  // as a header names them, in positional order
  const char* inputNames;            // for messages
  std::size_t results;
  const char* results_[kMaxColumns];  // the error column last
};

constexpr Columns kEncodeColumns{
    "encode", 4, {"date", "channel", "start", "length"}, "DATE,CHANNEL,START,LENGTH",
    2,        {"code", "error"}};
constexpr Columns kDecodeColumns{
    "decode", 2, {"code", "date"}, "CODE,DATE", 4, {"channel", "start", "length", "error"}};

bool sameName(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

class Batch {
 public:
  Batch(Direction direction, Format format, const BatchOptions& options, std::ostream& out)
      : direction_(direction),
        format_(format),
        header_(options.header),
        delimiter_(options.delimiter),
        columns_(direction == Direction::Encode ? kEncodeColumns : kDecodeColumns),
        out_(out) {
    buffer_.reserve(kFlushSize + kMaxRow);
    if (header_ == Header::None) positional();
  }

  // One record, without its closing line break; lineBreaks are those inside
  // its quoted fields.
  void row(std::string_view record, std::size_t lineBreaks) {
    ++line_;
    if (!(known_ && plainRow(record))) answer(record);
    line_ += lineBreaks;
  }

  // A row too long to keep: its fields are not shown, only that it failed.
  void overlong() {
    ++line_;
    failOverlong();
  }

  // Everything answered so far goes out now, not when the buffer fills.
  void flushOut() {
    flush();
    out_.flush();
  }

  bool outputLost() const { return out_.fail(); }
  bool stopped() const { return !summary_.headerError.empty(); }

  bool finish() {
    if (!known_ && !stopped()) positional();  // only blank lines
    flushOut();
    return !out_.fail();
  }

  const BatchSummary& summary() const { return summary_; }

  // Whether the columns are settled: from then on a record's answer depends on
  // the record and its line alone, so records can be answered apart.
  bool settled() const { return known_ && heldBlanks_ == 0; }
  std::size_t lines() const { return line_; }

  // A copy that answers later records, from the line after linesBefore, into
  // its own buffer, which swapOutput() trades for another.
  Batch chunkCopy(std::size_t linesBefore) const {
    Batch copy(*this);
    copy.line_ = linesBefore;
    copy.summary_ = {};
    copy.buffer_.clear();
    copy.collecting_ = true;
    return copy;
  }
  void swapOutput(std::string& other) { buffer_.swap(other); }

  // What chunk copies answered, from the line after the last of them on.
  void absorb(const BatchSummary& part, std::size_t lines) {
    summary_.rows += part.rows;
    summary_.failed += part.failed;
    summary_.records += part.records;
    line_ = lines;
  }

 private:
  void answer(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line_ == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);  // a spreadsheet's mark
    // A row of empty fields is blank too: that is how a blank line comes back.
    if (isBlankRow(line)) {
      // Until the first row says how wide a row is, a blank line waits.
      if (!known_) {
        ++heldBlanks_;
      } else {
        blank(line_);
      }
      return;
    }
    if (line.size() > kMaxRow) {
      failOverlong();
      return;
    }
    if (const char* problem = splitCsvRecord(line, delimiter_, scratch_, fields_); problem != nullptr) {
      if (!known_) positional();
      fail(problem);
      return;
    }
    if (!known_) {
      if (looksLikeHeader()) {
        header();
        return;
      }
      positional();
    }
    if (fields_.size() != width_) {
      message_.assign("expected ");
      appendNumber(message_, width_);
      message_ += " fields ";
      if (named_) {
        message_ += "as in the header";
      } else {
        message_ += '(';
        message_ += columns_.inputNames;
        message_ += ')';
      }
      message_ += ", found ";
      appendNumber(message_, fields_.size());
      fail(message_);
      return;
    }
    convert();
  }

  bool isBlankRow(std::string_view line) const {
    for (char c : line)
      if (c != delimiter_ && c != '\r' && !isCsvBlank(c, delimiter_)) return false;
    return true;
  }

  // A data row never names a column: no date, channel, time or code is a
  // column's name. So a first row that names every column the command needs
  // is a header, whatever else it holds.
  bool looksLikeHeader() const {
    switch (header_) {
      case Header::None:
        return false;
      case Header::Present:
        return true;
      case Header::Auto:
        break;
    }
    for (std::size_t i = 0; i < columns_.inputs; ++i)
      if (std::none_of(fields_.begin(), fields_.end(),
                       [&](std::string_view f) { return sameName(f, columns_.inputs_[i]); }))
        return false;
    return true;
  }

  void positional() {
    known_ = true;
    width_ = columns_.inputs;
    for (std::size_t i = 0; i < columns_.inputs; ++i) inputAt_[i] = i;
    cellResult_.assign(width_, -1);
    for (std::size_t r = 0; r < columns_.results; ++r) cellResult_.push_back(static_cast<int>(r));
    resultsAppended_ = true;
    releaseBlanks();
  }

  void header() {
    for (std::size_t i = 0; i < columns_.inputs; ++i) {
      const auto found = std::find_if(fields_.begin(), fields_.end(),
                                      [&](std::string_view f) { return sameName(f, columns_.inputs_[i]); });
      if (found == fields_.end()) {
        std::string& e = summary_.headerError;
        e = "the header has no column '";
        e += columns_.inputs_[i];
        e += "'; ";
        e += columns_.command;
        e += " needs";
        for (std::size_t j = 0; j < columns_.inputs; ++j) (e += ' ') += columns_.inputs_[j];
        return;
      }
      inputAt_[i] = static_cast<std::size_t>(found - fields_.begin());
    }
    known_ = true;
    named_ = true;
    width_ = fields_.size();
    cellResult_.assign(width_, -1);
    std::vector<std::string_view> names(fields_.begin(), fields_.end());
    for (std::size_t r = 0; r < columns_.results; ++r) {
      const auto found = std::find_if(fields_.begin(), fields_.end(),
                                      [&](std::string_view f) { return sameName(f, columns_.results_[r]); });
      if (found != fields_.end()) {
        const auto at = static_cast<std::size_t>(found - fields_.begin());
        cellResult_[at] = static_cast<int>(r);
        if (r + 1 == columns_.results) errorAt_ = at;
      } else {
        cellResult_.push_back(static_cast<int>(r));
        names.push_back(columns_.results_[r]);
      }
    }
    resultsAppended_ = cellResult_.size() == width_ + columns_.results;
    releaseBlanks();
    if (format_ == Format::Json) {
      appendJsonMark(buffer_, "header", line_);
    } else {
      for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) buffer_ += delimiter_;
        appendCsvField(buffer_, names[i], delimiter_);
      }
    }
    endLine();
  }

  void releaseBlanks() {
    for (std::size_t i = heldBlanks_; i > 0; --i) blank(line_ - i);
    heldBlanks_ = 0;
  }

  void blank(std::size_t line) {
    if (format_ == Format::Json) {
      appendJsonMark(buffer_, "blank", line);
    } else {
      buffer_.append(cellResult_.size() - 1, delimiter_);
    }
    endLine();
  }

  void failOverlong() {
    if (!known_) positional();
    fields_.clear();
    message_.assign("row longer than ");
    appendNumber(message_, kMaxRow);
    message_ += " bytes";
    fail(message_);
  }

  void convert() {
    // A row that failed in an earlier batch of a pipe keeps that reason.
    if (errorAt_ < fields_.size() && !fields_[errorAt_].empty()) {
      message_.assign(fields_[errorAt_]);
      fail(message_);
      return;
    }
    const bool done = direction_ == Direction::Encode ? encodeRow() : decodeRow();
    if (!done) fail(message_);
  }

  std::string_view input(std::size_t i) const { return fields_[inputAt_[i]]; }

  // The fast path: true when it answered the row, else nothing is written.
  bool plainRow(std::string_view record) {
    if (!splitPlainRecord(record, delimiter_, fields_) || fields_.size() != width_) return false;
    if (errorAt_ < fields_.size() && !fields_[errorAt_].empty()) return false;
    if (direction_ == Direction::Encode) {
      int32_t code = 0;
      if (!plainEncode({input(0), input(1), input(2), input(3)}, code)) return false;
      encoded(code, record);
    } else {
      Decoded result;
      if (!plainDecode({input(0), input(1)}, result)) return false;
      decoded(result, record);
    }
    return true;
  }

  bool encodeRow() {
    int32_t code = 0;
    if (encodeRequest({input(0), input(1), input(2), input(3)}, code, message_) != Status::Done)
      return false;
    encoded(code);
    return true;
  }

  bool decodeRow() {
    Decoded result;
    if (decodeRequest({input(0), input(1)}, result, message_) != Status::Done) return false;
    decoded(result);
    return true;
  }

  // plain: the row's record, when it is plain, which then comes back as it is.
  void encoded(int32_t code, std::string_view plain = {}) {
    ++summary_.rows;
    if (format_ == Format::Json) {
      appendJsonCode(buffer_, code, line_);
    } else {
      results_[0].clear();
      appendNumber(results_[0], code);
      results_[1].clear();
      csvRow(plain);
    }
    endLine();
  }

  void decoded(const Decoded& result, std::string_view plain = {}) {
    ++summary_.rows;
    if (format_ == Format::Json) {
      appendJsonDecoded(buffer_, result, line_);
    } else {
      const int32_t values[] = {result.channel, result.start, result.length};
      for (std::size_t r = 0; r < 3; ++r) {
        results_[r].clear();
        appendNumber(results_[r], values[r]);
      }
      results_[3].clear();
      csvRow(plain);
    }
    endLine();
  }

  void fail(std::string_view message) {
    ++summary_.rows;
    ++summary_.failed;
    if (format_ == Format::Json) {
      appendJsonError(buffer_, message, line_);
    } else {
      for (std::size_t r = 0; r + 1 < columns_.results; ++r) results_[r].clear();
      results_[columns_.results - 1].assign(message);
      csvRow();
    }
    endLine();
  }

  // Input cells as they came, results in their columns: always as many cells as
  // the header has, whatever the row held.
  void csvRow(std::string_view plain = {}) {
    // A plain record needs no quotes: it comes back whole, its results after it.
    if (!plain.empty() && resultsAppended_) {
      buffer_ += plain;
      for (std::size_t r = 0; r < columns_.results; ++r) {
        buffer_ += delimiter_;
        buffer_ += results_[r];
      }
      return;
    }
    for (std::size_t i = 0; i < cellResult_.size(); ++i) {
      if (i > 0) buffer_ += delimiter_;
      if (const int r = cellResult_[i]; r >= 0) {
        // Only the error can need quotes; the rest are numbers.
        if (static_cast<std::size_t>(r) + 1 == columns_.results) {
          appendCsvField(buffer_, results_[r], delimiter_);
        } else {
          buffer_ += results_[r];
        }
      } else if (i < fields_.size()) {
        appendCsvField(buffer_, fields_[i], delimiter_);
      }
    }
  }

  void endLine() {
    ++summary_.records;
    buffer_ += '\n';
    if (!collecting_ && buffer_.size() >= kFlushSize) flush();
  }

  void flush() {
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
  }

  Direction direction_;
  Format format_;
  Header header_;
  char delimiter_;
  Columns columns_;
  std::ostream& out_;
  std::string buffer_;
  std::string scratch_;
  std::string message_;
  std::string results_[kMaxColumns];
  std::vector<std::string_view> fields_;
  std::size_t line_ = 0;  // of the line in hand, from 1
  std::size_t heldBlanks_ = 0;
  bool known_ = false;  // whether the columns are settled, by a header or by the first row
  bool named_ = false;  // by a header
  std::size_t width_ = 0;
  std::size_t inputAt_[kMaxColumns] = {};
  std::size_t errorAt_ = SIZE_MAX;  // the input's own error column, if it has one
  std::vector<int> cellResult_;  // per output cell: the result it holds, or -1 for an input field
  bool resultsAppended_ = false;  // every result after the input's cells, none in place
  BatchSummary summary_;
  bool collecting_ = false;  // a chunk copy's: its buffer is the chunk's answer
};

// Takes what source holds without waiting for more. Only when it holds nothing
// does it wait, and then the answers so far go out first: a partner that writes
// one row and waits for its answer is never left waiting. Returns 0 at the end.
std::size_t readAvailable(std::streambuf& source, char* to, std::size_t room, Batch& batch) {
  std::streamsize ready = source.in_avail();
  if (ready <= 0) {
    batch.flushOut();
    if (std::char_traits<char>::eq_int_type(source.sgetc(), std::char_traits<char>::eof()))
      return 0;
    ready = std::max<std::streamsize>(source.in_avail(), 1);
  }
  const auto wanted = static_cast<std::streamsize>(std::min<std::size_t>(room, static_cast<std::size_t>(ready)));
  return static_cast<std::size_t>(source.sgetn(to, wanted));
}

// Where a record that starts text ends: the offset of its line break, or npos
// when text ends first; innerBreaks are the line breaks inside its quotes.
std::size_t recordEnd(std::string_view text, char delimiter, std::size_t& innerBreaks) {
  CsvRecordScanner scanner(delimiter);
  const std::size_t stop = scanner.scan(text);
  innerBreaks = scanner.innerLineBreaks();
  return stop;
}

bool hasQuote(std::string_view text) { return std::memchr(text.data(), '"', text.size()) != nullptr; }

// Answers text, whole records but for a last one that the input ends without
// its line break.
void answerRecords(Batch& batch, std::string_view text, char delimiter) {
  const bool quoted = hasQuote(text);
  while (!text.empty()) {
    std::size_t inner = 0;
    std::size_t stop = std::string_view::npos;
    if (quoted) {
      stop = recordEnd(text, delimiter, inner);
    } else if (const void* found = std::memchr(text.data(), '\n', text.size()); found != nullptr) {
      stop = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
    }
    if (stop == std::string_view::npos) {
      batch.row(text, inner);
      return;
    }
    batch.row(text.substr(0, stop), inner);
    text.remove_prefix(stop + 1);
  }
}

// The length of the whole records text begins with. Unsure: a quoted record
// too long to keep, which only the one-thread loop answers as it should.
std::size_t wholeRecords(std::string_view text, char delimiter, bool& unsure) {
  unsure = false;
  if (!hasQuote(text)) {
    const std::size_t last = text.rfind('\n');
    return last == std::string_view::npos ? 0 : last + 1;
  }
  std::size_t at = 0;
  for (;;) {
    std::size_t inner = 0;
    const std::size_t stop = recordEnd(text.substr(at), delimiter, inner);
    if (stop == std::string_view::npos) return at;
    if (stop > kMaxRow) {
      unsure = true;
      return at;
    }
    at += stop + 1;
  }
}

// Line breaks in text, eight bytes at a time: a byte is one when the word with
// every line break cleared to zero has a zero there.
std::size_t countLineBreaks(std::string_view text) {
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
  constexpr uint64_t kBreaks = 0x0A0A0A0A0A0A0A0Au;
  std::size_t n = 0;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t word = 0;
    std::memcpy(&word, text.data() + i, 8);
    const uint64_t x = word ^ kBreaks;
    n += static_cast<std::size_t>(std::popcount(~(((x & kLow7) + kLow7) | x | kLow7)));
  }
  for (; i < text.size(); ++i) n += text[i] == '\n' ? 1 : 0;
  return n;
}

// A worker's share of the input at a time, and how many shares may be in
// flight: the memory a batch takes, whatever its size.
constexpr std::size_t kChunk = std::size_t{1} << 18;
constexpr std::size_t kChunksPerThread = 2;

// The strings keep their room from one use to the next: a batch allocates its
// memory once, not once a chunk.
struct Chunk {
  std::string input, output;
  std::optional<Batch> batch;
};

// Answers the records from buffer[begin] on in chunks on the pool's threads,
// written in input order; the input is read as in the one-thread loop, and
// before it waits for more, everything answered so far is written. Returns
// false to hand back what it cannot cut into records (a quote left open, a
// row too long to keep), which stays in buffer[begin, end).
bool answerOnPool(Batch& batch, OrderedPool& pool, std::size_t limit, char delimiter,
                  std::streambuf& source, std::ostream& out, char* buffer, std::size_t& begin,
                  std::size_t& end, bool& atEnd) {
  std::size_t lines = batch.lines();
  BatchSummary answered;  // the writer's until the pool drains
  std::atomic<bool> lost{false};
  // With at most limit tasks in flight, the one before them has been written
  // by the time the next is made: limit + 1 chunks go round.
  std::vector<Chunk> ring(limit + 1);
  std::size_t given = 0;
  const auto dispatch = [&](std::size_t size) {
    Chunk* chunk = &ring[given++ % ring.size()];
    chunk->input.assign(buffer + begin, size);
    chunk->batch.emplace(batch.chunkCopy(lines));
    lines += countLineBreaks(chunk->input);
    begin += size;
    pool.submit(
        [chunk, delimiter] {
          chunk->batch->swapOutput(chunk->output);
          answerRecords(*chunk->batch, chunk->input, delimiter);
          chunk->batch->swapOutput(chunk->output);
        },
        [chunk, &out, &answered, &lost] {
          if (!lost.load()) {
            out.write(chunk->output.data(), static_cast<std::streamsize>(chunk->output.size()));
            out.flush();
            lost.store(out.fail());
          }
          chunk->output.clear();
          const BatchSummary& part = chunk->batch->summary();
          answered.rows += part.rows;
          answered.failed += part.failed;
          answered.records += part.records;
          chunk->batch.reset();
        });
  };
  const auto settle = [&](bool done) {
    pool.drain();
    batch.absorb(answered, lines);
    return done;
  };
  // Hands out whole records while a chunk's worth is there (or the input has
  // ended); false when the rest must go back to the one-thread loop.
  const auto cut = [&](bool all) {
    while (end - begin >= kChunk || (all && end > begin)) {
      const std::string_view view(buffer + begin, std::min(end - begin, kChunk));
      bool unsure = false;
      const std::size_t size = wholeRecords(view, delimiter, unsure);
      if (unsure) return false;
      if (size > 0) {
        dispatch(size);
      } else if (atEnd && view.size() == end - begin && !hasQuote(view)) {
        dispatch(view.size());  // the last record, without its line break
      } else if (view.size() == kChunk || atEnd) {
        return false;  // no record ends within a chunk, or a quote is left open at the end
      } else {
        return true;  // the rest of a record that is still coming
      }
    }
    return true;
  };
  for (;;) {
    if (!cut(atEnd)) return settle(false);
    if (atEnd || lost.load()) return settle(true);
    std::memmove(buffer, buffer + begin, end - begin);
    end -= begin;
    begin = 0;
    std::streamsize ready = source.in_avail();
    if (ready <= 0) {
      // Nothing more yet: the whole records in hand go out to be answered, and
      // are written as they are, while this waits.
      bool unsure = false;
      if (const std::size_t size = wholeRecords({buffer, end}, delimiter, unsure); size > 0 && !unsure) {
        dispatch(size);
        std::memmove(buffer, buffer + begin, end - begin);
        end -= begin;
        begin = 0;
      }
      if (std::char_traits<char>::eq_int_type(source.sgetc(), std::char_traits<char>::eof())) {
        atEnd = true;
        continue;
      }
      ready = std::max<std::streamsize>(source.in_avail(), 1);
    }
    const auto room = static_cast<std::streamsize>(kReadSize - end);
    const auto got = source.sgetn(buffer + end, std::min(room, ready));
    end += static_cast<std::size_t>(got);
    if (got == 0) atEnd = true;
  }
}

}  // namespace

BatchSummary runBatch(Direction direction, Format format, std::istream& in, std::ostream& out,
                      const BatchOptions& options) {
  Batch batch(direction, format, options, out);
  std::stringbuf nothing;  // a stream without a buffer reads as empty
  std::streambuf& source = in.rdbuf() != nullptr ? *in.rdbuf() : nothing;
  // Not zeroed: only what was read is ever looked at.
  const std::unique_ptr<char[]> buffer(new char[kReadSize]);
  CsvRecordScanner scanner(options.delimiter);
  std::size_t begin = 0;  // start of the record not yet answered
  std::size_t end = 0;    // end of the bytes read
  bool skipping = false;  // inside a row too long to keep
  bool atEnd = false;
  bool fresh = true;  // the scanner has not yet seen the record in hand
  std::size_t quoteAt = std::string_view::npos;  // the next quote at or after begin; npos: not looked for
  // Threads only for an input that comes in chunks; they are started once.
  bool pooled = options.jobs == 1;
  std::size_t bytesRead = 0;
  for (;;) {
    if (!pooled && !skipping && fresh && batch.settled() && bytesRead >= kChunk) {
      pooled = true;
      const std::size_t threads = options.jobs != 0 ? options.jobs : poolCores();
      const std::size_t limit = threads * kChunksPerThread + 2;
      if (std::unique_ptr<OrderedPool> pool = makeOrderedPool(threads, limit)) {
        batch.flushOut();
        if (answerOnPool(batch, *pool, limit, options.delimiter, source, out, buffer.get(), begin, end, atEnd))
          break;
        quoteAt = std::string_view::npos;
      }
    }
    const std::string_view pending(buffer.get() + begin, end - begin);
    // Most input holds no quote: up to the next one, a record ends at the next
    // line break, found a block at a time.
    if (!skipping && fresh) {
      if (quoteAt == std::string_view::npos || quoteAt < begin) {
        const void* quote = std::memchr(pending.data(), '"', pending.size());
        quoteAt = quote != nullptr ? static_cast<std::size_t>(static_cast<const char*>(quote) - buffer.get()) : end;
      }
      if (const void* found = std::memchr(pending.data(), '\n', quoteAt - begin); found != nullptr) {
        const auto stop = static_cast<std::size_t>(static_cast<const char*>(found) - pending.data());
        batch.row(pending.substr(0, stop), 0);
        begin += stop + 1;
        if (batch.stopped()) return batch.summary();
        continue;
      }
    }
    if (skipping) {
      if (const void* found = std::memchr(pending.data(), '\n', pending.size()); found != nullptr) {
        batch.overlong();
        skipping = false;
        begin += static_cast<std::size_t>(static_cast<const char*>(found) - pending.data()) + 1;
        continue;
      }
    } else if (const std::size_t stop = scanner.scan(pending); stop != std::string_view::npos) {
      batch.row(pending.substr(0, stop), scanner.innerLineBreaks());
      scanner.reset();
      fresh = true;
      begin += stop + 1;
      if (batch.stopped()) return batch.summary();
      continue;
    } else {
      fresh = false;
    }
    // A quote that is never closed, or not within a row's length, would take
    // the rest of the input with it: only its own line fails, and the next
    // line is read afresh.
    if (!skipping && scanner.inQuotes() && (atEnd || pending.size() > kMaxRow)) {
      if (const void* found = std::memchr(pending.data(), '\n', pending.size()); found != nullptr) {
        const auto lineEnd = static_cast<std::size_t>(static_cast<const char*>(found) - pending.data());
        batch.row(pending.substr(0, lineEnd), 0);
        scanner.reset();
        fresh = true;
        begin += lineEnd + 1;
        if (batch.stopped()) return batch.summary();
        continue;
      }
    }
    if (atEnd) {
      // A last record without its line break is a row all the same.
      if (skipping) {
        batch.overlong();
      } else if (!pending.empty()) {
        batch.row(pending, scanner.innerLineBreaks());
      }
      break;
    }
    if (skipping || pending.size() > kMaxRow) {
      skipping = true;
      scanner.reset();
      fresh = true;
      begin = end = 0;
    } else {
      std::memmove(buffer.get(), pending.data(), pending.size());
      end = pending.size();
      begin = 0;
    }
    quoteAt = std::string_view::npos;
    if (batch.stopped()) return batch.summary();
    if (batch.outputLost()) break;  // nobody will see the rest
    const std::size_t got = readAvailable(source, buffer.get() + end, kReadSize - end, batch);
    end += got;
    bytesRead += got;
    if (got == 0) atEnd = true;
  }
  const bool written = batch.finish();
  BatchSummary summary = batch.summary();
  summary.writeError = !written;
  return summary;
}
