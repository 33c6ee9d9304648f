// SPDX-License-Identifier: MIT
#include "cli/stream.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "cli/csv.h"
#include "cli/interrupt.h"
#include "cli/ordered_pool.h"
#include "cli/rows.h"

namespace {

// Small chunks first, so that a short batch answers at once; larger ones
// after, so that a long one spends its time on rows: on threads, as large as
// keeps every thread busy; on one, larger still. A chunk holds room for a
// record of kMaxRow beyond its size, so every record that is kept fits one.
constexpr std::size_t kFirstChunk = std::size_t{1} << 14;
constexpr std::size_t kLargestChunk = std::size_t{1} << 18;
constexpr std::size_t kLargestAlone = std::size_t{1} << 20;
constexpr std::size_t kChunksPerThread = 2;
constexpr std::size_t kUnknown = SIZE_MAX;

// Answers text's records, the last perhaps without its line end.
void answerText(Rows& rows, std::string_view text, char delimiter) {
  CsvRecords records(text, delimiter);
  std::string_view record;
  std::size_t inner = 0;
  while (records.next(record, inner)) {
    rows.row(record, inner);
    if (rows.stopped()) return;
  }
}

struct Chunk {
  // The strings and buffers keep their room from one use to the next: a
  // batch allocates its memory once, not once a chunk.
  std::unique_ptr<char[]> in;
  std::size_t capacity = 0;
  std::size_t size = 0;   // the bytes answered: whole records, or one line cut out
  bool lone = false;      // one line whose line end the reader took
  bool overlong = false;  // stands for a record too long to keep
  std::string out;
  std::optional<Rows> rows;
  BatchSummary part;  // what its answers were
  // With line numbers: the lines up to the end of this chunk, once known.
  const Chunk* previous = nullptr;
  std::atomic<std::size_t> linesAfter{kUnknown};

  std::string_view text() const { return {in.get(), size}; }
};

void addCounts(BatchSummary& to, const BatchSummary& from) {
  to.rows += from.rows;
  to.failed += from.failed;
  to.records += from.records;
}

class Stream {
 public:
  Stream(Direction direction, Format format, BatchInput& in, BatchOutput& out, const BatchOptions& options)
      : in_(in),
        out_(out),
        delimiter_(options.delimiter),
        numbered_(format == Format::Json),
        master_(direction, format, options) {
    const std::size_t cores = options.jobs != 0 ? options.jobs : poolCores();
    threads_ = cores > 1 ? cores : 0;
    limit_ = threads_ == 0 ? 1 : threads_ * kChunksPerThread + 2;
    largest_ = threads_ == 0 ? kLargestAlone : kLargestChunk;
    // The chunk before one in flight is read for its lines and its tail, so
    // two more than may be in flight go round; alone, the one in hand and
    // the one before it.
    ring_ = std::vector<Chunk>(threads_ == 0 ? 2 : limit_ + 2);
  }

  BatchSummary run() {
    while (!stopping()) {
      Chunk& c = ring_[given_ % ring_.size()];
      if (!fill(c)) break;
      if (!cut(c)) break;
      if (atEnd_ && carry_ == 0) break;
    }
    if (!stopping() && !master_.settled()) {
      // Only blank lines came: they come back once the width is known, and
      // no chunk has gone to the pool.
      Chunk& c = ring_[given_ % ring_.size()];
      c.out.clear();
      master_.writeInto(&c.out);
      const BatchSummary before = master_.summary();
      master_.finish();
      c.part = since(before);
      write(c);
    }
    if (pool_) pool_->drain();
    BatchSummary summary = written_;
    summary.headerError = master_.summary().headerError;
    summary.writeError = failure_.load();
    summary.signal = batchSignal();
    return summary;
  }

 private:
  bool stopping() const { return batchSignal() != 0 || failure_.load() != 0 || master_.stopped(); }

  // Reads into c, after the tail the last chunk left, until it is worth
  // answering: full, or all that has come when more would mean waiting.
  // False when a signal came meanwhile.
  bool fill(Chunk& c) {
    if (c.capacity < target_ + kMaxRow) {
      c.capacity = target_ + kMaxRow;
      c.in.reset(new char[c.capacity]);  // not zeroed: only what was read is looked at
    }
    std::size_t size = carry_;
    if (carry_ != 0) std::memcpy(c.in.get(), carryFrom_, carry_);
    carry_ = 0;
    scanner_ = CsvScanner(delimiter_);
    std::size_t end = scanner_.lastRecordEnd({c.in.get(), size});
    while (!atEnd_) {
      if (end > 0 && (size >= target_ || !in_.ready())) break;
      if (end == 0 && size > kMaxRow) break;
      const std::size_t room = (size < target_ ? target_ : c.capacity) - size;
      std::size_t got = in_.read(c.in.get() + size, room);
      if (got == 0) {
        atEnd_ = true;
        break;
      }
      if (skipLf_) {
        skipLf_ = false;
        if (c.in[size] == '\n') {
          std::memmove(c.in.get() + size, c.in.get() + size + 1, --got);
          if (got == 0) continue;
        }
      }
      if (skipping_) {
        // The rest of a record too long to keep, up to its first line end.
        const CsvEnd lineEnd = csvLineEnd({c.in.get() + size, got});
        if (lineEnd.next == std::string_view::npos) continue;
        skipping_ = false;
        std::memmove(c.in.get() + size, c.in.get() + size + lineEnd.next, got - lineEnd.next);
        skipLf_ = lineEnd.next == got && c.in[size + lineEnd.length] == '\r';
        got -= lineEnd.next;
        scanner_ = CsvScanner(delimiter_);
      }
      size += got;
      end = scanner_.lastRecordEnd({c.in.get(), size});
    }
    c.size = size;
    return batchSignal() == 0;
  }

  // Hands out what c holds, cut where the scanner says; what follows the
  // cut waits for the next chunk. False when the batch stops.
  bool cut(Chunk& c) {
    const std::string_view text(c.in.get(), c.size);
    const std::size_t end = scanner_.lastRecordEnd(text);
    if (text.empty()) return true;
    if (atEnd_ && !scanner_.inQuotes()) return give(c, text.size(), Kind::Records);  // the last may lack its line end
    if (end > 0) {
      keep(c, end);
      return give(c, end, Kind::Records);
    }
    // No record ends within a row's length, or a quote is left open at the
    // end: only the line it begins on fails, and the next is read afresh.
    if (scanner_.inQuotes()) {
      const CsvEnd lineEnd = csvLineEnd(text);
      if (lineEnd.next != std::string_view::npos || atEnd_) {
        const std::size_t length = lineEnd.next != std::string_view::npos ? lineEnd.length : text.size();
        if (lineEnd.next != std::string_view::npos) keep(c, lineEnd.next);
        return give(c, length, Kind::Lone);
      }
    }
    skipping_ = true;
    return give(c, 0, Kind::Overlong);
  }

  // The bytes of c from `from` on begin the next chunk (called before c is given).
  void keep(const Chunk& c, std::size_t from) {
    carryFrom_ = c.in.get() + from;
    carry_ = c.size - from;
    skipLf_ = carry_ == 0 && !atEnd_ && c.in[from - 1] == '\r';
    if (target_ < largest_) target_ *= 2;
  }

  enum class Kind { Records, Lone, Overlong };

  // What master_ answered since it summed up to before.
  BatchSummary since(const BatchSummary& before) const {
    BatchSummary part = master_.summary();
    part.rows -= before.rows;
    part.failed -= before.failed;
    part.records -= before.records;
    return part;
  }

  bool give(Chunk& c, std::size_t size, Kind kind) {
    c.size = size;
    c.lone = kind == Kind::Lone;
    c.overlong = kind == Kind::Overlong;
    c.previous = previous_;
    c.linesAfter.store(kUnknown);
    c.out.clear();
    previous_ = &c;
    if (!master_.settled() || given_ == 0) {
      // Until the columns are settled the records are answered in turn, here;
      // the first chunk always, which alone may begin with a byte-order mark.
      master_.writeInto(&c.out);
      const BatchSummary before = master_.summary();
      if (c.overlong) {
        master_.overlong();
      } else {
        answerText(master_, c.text(), delimiter_);
      }
      c.part = since(before);
      c.linesAfter.store(master_.lines());
      if (master_.stopped()) return false;
      submit(c, false);
    } else {
      if (c.rows) {
        *c.rows = master_;
      } else {
        c.rows.emplace(master_);
      }
      c.rows->writeInto(&c.out);
      submit(c, true);
    }
    ++given_;
    return !stopping();
  }

  // On a worker: the chunk's answers.
  void answer(Chunk& c) {
    Rows& rows = *c.rows;
    if (numbered_) {
      const std::size_t lines = csvLineBreaks(c.text()) + (c.lone || c.overlong ? 1 : 0);
      std::size_t before = 0;
      if (c.previous != nullptr) {
        // A condition variable, not std::atomic::wait: MinGW's GCC 12 has no
        // futex under it, and its fallback can miss a notify (seen under Wine
        // as a batch on threads that never ended).
        std::unique_lock<std::mutex> lock(linesMutex_);
        linesKnown_.wait(lock, [&] { return (before = c.previous->linesAfter.load()) != kUnknown; });
      }
      {
        const std::lock_guard<std::mutex> lock(linesMutex_);
        c.linesAfter.store(before + lines);
      }
      linesKnown_.notify_all();
      rows.startAt(before);
    } else {
      rows.startAt(0);
    }
    if (c.overlong) {
      rows.overlong();
    } else {
      answerText(rows, c.text(), delimiter_);
    }
    c.part = rows.summary();
  }

  // On the writer: nothing but the write, and the count of what went out.
  void write(Chunk& c) {
    if (failure_.load() != 0) return;
    std::size_t wrote = 0;
    if (const int error = out_.write(c.out, wrote); error != 0) {
      // Cut back to the last record that went out whole.
      const std::string_view sent(c.out.data(), wrote);
      std::size_t whole = 0;
      std::size_t records = 0;
      if (numbered_) {
        for (std::size_t i = 0; i < sent.size(); ++i)
          if (sent[i] == '\n') whole = i + 1, ++records;
      } else {
        CsvScanner scanner(delimiter_);
        whole = scanner.lastRecordEnd(sent);
        CsvRecords all(sent.substr(0, whole), delimiter_);
        std::string_view record;
        for (std::size_t inner = 0; all.next(record, inner);) ++records;
      }
      out_.keepOnly(committed_ + whole);
      written_.records += records;
      failure_.store(error);
      return;
    }
    committed_ += c.out.size();
    addCounts(written_, c.part);
  }

  void submit(Chunk& c, bool work) {
    Chunk* chunk = &c;
    if (work && threads_ > 0 && !pool_) pool_ = makeOrderedPool(threads_, limit_);
    if (!pool_) {
      if (work) answer(c);
      write(c);
      return;
    }
    pool_->submit([this, chunk, work] { if (work) answer(*chunk); }, [this, chunk] { write(*chunk); });
  }

  BatchInput& in_;
  BatchOutput& out_;
  char delimiter_;
  bool numbered_;
  Rows master_;  // answers until the columns are settled; then copied into each chunk
  std::size_t threads_ = 0;
  std::size_t limit_ = 1;
  std::vector<Chunk> ring_;
  std::unique_ptr<OrderedPool> pool_;  // started with the first chunk that needs it
  std::size_t given_ = 0;
  const Chunk* previous_ = nullptr;
  std::size_t target_ = kFirstChunk;
  std::size_t largest_ = kLargestChunk;
  CsvScanner scanner_;
  const char* carryFrom_ = nullptr;  // the tail of the last chunk, a record still coming
  std::size_t carry_ = 0;
  bool atEnd_ = false;
  bool skipLf_ = false;    // a CR ended the last chunk: a LF that comes next is its line end's
  bool skipping_ = false;  // inside a record too long to keep
  // The writer's, read by the others only once it has stopped.
  BatchSummary written_;
  std::uint64_t committed_ = 0;  // bytes of whole records written
  std::atomic<int> failure_{0};
  std::mutex linesMutex_;  // with linesKnown_: a chunk's linesAfter set
  std::condition_variable linesKnown_;
};

}  // namespace

BatchSummary runBatch(Direction direction, Format format, BatchInput& in, BatchOutput& out,
                      const BatchOptions& options) {
  Stream stream(direction, format, in, out, options);
  return stream.run();
}
