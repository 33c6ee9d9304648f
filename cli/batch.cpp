#include "cli/batch.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <istream>
#include <memory>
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

namespace {

constexpr std::size_t kReadSize = std::size_t{1} << 20;
constexpr std::size_t kFlushSize = std::size_t{1} << 16;
// No row of this program comes near it; a longer one is answered without being
// held in memory, so that any input runs in bounded space.
constexpr std::size_t kMaxRow = std::size_t{1} << 16;

struct Columns {
  std::size_t inputs;
  const char* inputNames;   // for messages
  const char* resultNames;  // appended to a header row
  std::size_t results;
};

constexpr Columns kEncodeColumns{4, "DATE,CHANNEL,START,LENGTH", "code,error", 1};
constexpr Columns kDecodeColumns{2, "CODE,DATE", "channel,start,length,error", 3};

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

class Batch {
 public:
  Batch(Direction direction, Format format, std::ostream& out)
      : direction_(direction),
        format_(format),
        columns_(direction == Direction::Encode ? kEncodeColumns : kDecodeColumns),
        out_(out) {
    buffer_.reserve(kFlushSize + kMaxRow);
  }

  void row(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (firstLine_ && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);  // a spreadsheet's mark
    firstLine_ = false;
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) {
      endLine();
      return;
    }
    const bool first = !seenRow_;
    seenRow_ = true;
    if (line.size() > kMaxRow) {
      overlong();
      return;
    }
    if (const char* problem = splitCsvLine(line, scratch_, fields_); problem != nullptr) {
      fail(problem);
      return;
    }
    if (first && isHeader()) {
      header();
      return;
    }
    if (fields_.size() != columns_.inputs) {
      message_.assign("expected ");
      appendNumber(message_, static_cast<int32_t>(columns_.inputs));
      message_ += " fields (";
      message_ += columns_.inputNames;
      message_ += "), found ";
      appendNumber(message_, static_cast<int32_t>(std::min<std::size_t>(fields_.size(), INT32_MAX)));
      fail(message_);
      return;
    }
    convert();
  }

  // A row too long to keep: its fields are not shown, only that it failed.
  void overlong() {
    firstLine_ = false;
    seenRow_ = true;
    fields_.clear();
    message_.assign("row longer than ");
    appendNumber(message_, static_cast<int32_t>(kMaxRow));
    message_ += " bytes";
    fail(message_);
  }

  // Everything answered so far goes out now, not when the buffer fills.
  void flushOut() {
    flush();
    out_.flush();
  }

  bool outputLost() const { return out_.fail(); }

  bool finish() {
    flushOut();
    return !out_.fail();
  }

  const BatchSummary& summary() const { return summary_; }

 private:
  bool isHeader() const {
    if (fields_.size() != columns_.inputs) return false;
    for (std::string_view field : fields_)
      if (field.empty() || !isLetter(field.front())) return false;
    return true;
  }

  void header() {
    if (format_ == Format::Csv) {
      inputFields();
      buffer_ += columns_.resultNames;
    }
    endLine();
  }

  void convert() {
    const bool done = direction_ == Direction::Encode ? encodeRow() : decodeRow();
    if (!done) fail(message_);
  }

  bool encodeRow() {
    int32_t code = 0;
    if (encodeRequest({fields_[0], fields_[1], fields_[2], fields_[3]}, code, message_) != Status::Done)
      return false;
    ++summary_.rows;
    if (format_ == Format::Json) {
      appendJsonCode(buffer_, code);
    } else {
      inputFields();
      appendNumber(buffer_, code);
      buffer_ += ',';
    }
    endLine();
    return true;
  }

  bool decodeRow() {
    Decoded result;
    if (decodeRequest({fields_[0], fields_[1]}, result, message_) != Status::Done) return false;
    ++summary_.rows;
    if (format_ == Format::Json) {
      appendJsonDecoded(buffer_, result);
    } else {
      inputFields();
      appendNumber(buffer_, result.channel);
      buffer_ += ',';
      appendNumber(buffer_, result.start);
      buffer_ += ',';
      appendNumber(buffer_, result.length);
      buffer_ += ',';
    }
    endLine();
    return true;
  }

  void fail(std::string_view message) {
    ++summary_.rows;
    ++summary_.failed;
    if (format_ == Format::Json) {
      appendJsonError(buffer_, message);
    } else {
      inputFields();
      buffer_.append(columns_.results, ',');
      appendCsvField(buffer_, message);
    }
    endLine();
  }

  // The row's input fields, exactly as many as the command takes, each followed
  // by a comma; so every output row has the same columns.
  void inputFields() {
    for (std::size_t i = 0; i < columns_.inputs; ++i) {
      if (i < fields_.size()) appendCsvField(buffer_, fields_[i]);
      buffer_ += ',';
    }
  }

  void endLine() {
    buffer_ += '\n';
    if (buffer_.size() >= kFlushSize) flush();
  }

  void flush() {
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
  }

  Direction direction_;
  Format format_;
  Columns columns_;
  std::ostream& out_;
  std::string buffer_;
  std::string scratch_;
  std::string message_;
  std::vector<std::string_view> fields_;
  bool firstLine_ = true;
  bool seenRow_ = false;  // a non-blank line, which may be the header
  BatchSummary summary_;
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

}  // namespace

BatchSummary runBatch(Direction direction, Format format, std::istream& in, std::ostream& out) {
  Batch batch(direction, format, out);
  std::stringbuf nothing;  // a stream without a buffer reads as empty
  std::streambuf& source = in.rdbuf() != nullptr ? *in.rdbuf() : nothing;
  // Not zeroed: only what was read is ever looked at.
  const std::unique_ptr<char[]> buffer(new char[kReadSize]);
  std::size_t begin = 0;  // start of the line not yet answered
  std::size_t end = 0;    // end of the bytes read
  bool skipping = false;  // inside a row too long to keep
  bool atEnd = false;
  for (;;) {
    const char* data = buffer.get();
    const void* found = std::memchr(data + begin, '\n', end - begin);
    if (found != nullptr) {
      const std::size_t newline = static_cast<std::size_t>(static_cast<const char*>(found) - data);
      if (skipping) {
        batch.overlong();
        skipping = false;
      } else {
        batch.row(std::string_view(data + begin, newline - begin));
      }
      begin = newline + 1;
      continue;
    }
    if (atEnd) {
      // A last line without its line break is a row all the same.
      if (skipping) {
        batch.overlong();
      } else if (end > begin) {
        batch.row(std::string_view(data + begin, end - begin));
      }
      break;
    }
    if (skipping || end - begin > kMaxRow) {
      skipping = true;
      begin = end = 0;
    } else {
      std::memmove(buffer.get(), data + begin, end - begin);
      end -= begin;
      begin = 0;
    }
    if (batch.outputLost()) break;  // nobody will see the rest
    const std::size_t got = readAvailable(source, buffer.get() + end, kReadSize - end, batch);
    end += got;
    if (got == 0) atEnd = true;
  }
  BatchSummary summary = batch.summary();
  summary.writeError = !batch.finish();
  return summary;
}
