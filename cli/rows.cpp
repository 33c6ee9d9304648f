// SPDX-License-Identifier: MIT
#include "cli/rows.h"

#include <algorithm>

#include "cli/csv.h"
#include "cli/json.h"
#include "cli/number_text.h"
#include "cli/plain_row.h"

const Rows::Columns Rows::kEncodeColumns{
    "encode", 4, {"date", "channel", "start", "length"}, "DATE,CHANNEL,START,LENGTH",
    2,        {"code", "error"}};
const Rows::Columns Rows::kDecodeColumns{
    "decode", 2, {"code", "date"}, "CODE,DATE", 4, {"channel", "start", "length", "error"}};

namespace {

bool sameName(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

Rows::Rows(Direction direction, Format format, const BatchOptions& options)
    : direction_(direction),
      format_(format),
      header_(options.header),
      delimiter_(options.delimiter),
      columns_(direction == Direction::Encode ? &kEncodeColumns : &kDecodeColumns) {
  if (header_ == Header::None) positional();
}

void Rows::row(std::string_view record, std::size_t innerLineBreaks) {
  ++line_;
  if (!(known_ && !first_ && plainRow(record))) answer(record);
  line_ += innerLineBreaks;
}

void Rows::overlong() {
  ++line_;
  first_ = false;
  failOverlong();
}

void Rows::finish() {
  if (!known_ && !stopped()) positional();  // only blank lines
}

void Rows::answer(std::string_view record) {
  if (first_ && record.starts_with("\xEF\xBB\xBF")) record.remove_prefix(3);  // a spreadsheet's mark
  first_ = false;
  // A row of empty fields is blank too: that is how a blank line comes back.
  if (isBlankRow(record)) {
    // Until the first row says how wide a row is, a blank line waits.
    if (!known_) {
      ++heldBlanks_;
    } else {
      blank(line_);
    }
    return;
  }
  if (record.size() > kMaxRow) {
    failOverlong();
    return;
  }
  if (const char* problem = splitCsvRecord(record, delimiter_, scratch_, fields_); problem != nullptr) {
    if (!known_) positional();
    fail(problem);
    return;
  }
  if (!known_) {
    if (looksLikeHeader()) {
      header(record);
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
      message_ += columns_->inputNames;
      message_ += ')';
    }
    message_ += ", found ";
    appendNumber(message_, fields_.size());
    fail(message_);
    return;
  }
  convert(record);
}

bool Rows::isBlankRow(std::string_view record) const {
  for (char c : record)
    if (c != delimiter_ && !isCsvBlank(c, delimiter_)) return false;
  return true;
}

// A data row never names a column: no date, channel, time or code is a
// column's name. So a first row that names every column the command needs
// is a header, whatever else it holds.
bool Rows::looksLikeHeader() const {
  switch (header_) {
    case Header::None:
      return false;
    case Header::Present:
      return true;
    case Header::Auto:
      break;
  }
  for (std::size_t i = 0; i < columns_->inputs; ++i)
    if (std::none_of(fields_.begin(), fields_.end(), [&](std::string_view f) {
          return sameName(trimCsvBlanks(f, delimiter_), columns_->inputs_[i]);
        }))
      return false;
  return true;
}

void Rows::positional() {
  known_ = true;
  width_ = columns_->inputs;
  for (std::size_t i = 0; i < columns_->inputs; ++i) inputAt_[i] = i;
  cellResult_.assign(width_, -1);
  for (std::size_t r = 0; r < columns_->results; ++r) cellResult_.push_back(static_cast<int>(r));
  resultsAppended_ = true;
  columnsOnly_ = plainColumnsOnly(delimiter_);
  releaseBlanks();
}

void Rows::header(std::string_view record) {
  const auto named = [&](const char* name) {
    return std::find_if(fields_.begin(), fields_.end(),
                        [&](std::string_view f) { return sameName(trimCsvBlanks(f, delimiter_), name); });
  };
  for (std::size_t i = 0; i < columns_->inputs; ++i) {
    const auto found = named(columns_->inputs_[i]);
    if (found == fields_.end()) {
      std::string& e = summary_.headerError;
      e = "the header has no column '";
      e += columns_->inputs_[i];
      e += "'; ";
      e += columns_->command;
      e += " needs";
      for (std::size_t j = 0; j < columns_->inputs; ++j) (e += ' ') += columns_->inputs_[j];
      return;
    }
    inputAt_[i] = static_cast<std::size_t>(found - fields_.begin());
  }
  known_ = true;
  named_ = true;
  width_ = fields_.size();
  cellResult_.assign(width_, -1);
  std::vector<std::string_view> names(fields_.begin(), fields_.end());
  for (std::size_t r = 0; r < columns_->results; ++r) {
    const auto found = named(columns_->results_[r]);
    if (found != fields_.end()) {
      const auto at = static_cast<std::size_t>(found - fields_.begin());
      cellResult_[at] = static_cast<int>(r);
      if (r + 1 == columns_->results) errorAt_ = at;
    } else {
      cellResult_.push_back(static_cast<int>(r));
      names.push_back(columns_->results_[r]);
    }
  }
  resultsAppended_ = cellResult_.size() == width_ + columns_->results;
  releaseBlanks();
  std::string& out = *out_;
  if (format_ == Format::Json) {
    appendJsonMark(out, "header", line_);
  } else if (resultsAppended_) {
    out += record;  // as it came, the result columns' names after it
    for (std::size_t r = 0; r < columns_->results; ++r) (out += delimiter_) += columns_->results_[r];
  } else {
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (i > 0) out += delimiter_;
      appendCsvField(out, names[i], delimiter_);
    }
  }
  endLine();
}

void Rows::releaseBlanks() {
  for (std::size_t i = heldBlanks_; i > 0; --i) blank(line_ - i);
  heldBlanks_ = 0;
}

void Rows::blank(std::size_t line) {
  if (format_ == Format::Json) {
    appendJsonMark(*out_, "blank", line);
  } else {
    out_->append(cellResult_.size() - 1, delimiter_);
  }
  endLine();
}

void Rows::failOverlong() {
  if (!known_) positional();
  fields_.clear();
  message_.assign("row longer than ");
  appendNumber(message_, kMaxRow);
  message_ += " bytes";
  fail(message_);
}

void Rows::convert(std::string_view record) {
  // A row that failed in an earlier batch of a pipe keeps that reason.
  if (errorAt_ < fields_.size() && !trimCsvBlanks(fields_[errorAt_], delimiter_).empty()) {
    message_.assign(fields_[errorAt_]);
    fail(message_);
    return;
  }
  if (direction_ == Direction::Encode) {
    int32_t code = 0;
    if (encodeRequest({input(0), input(1), input(2), input(3)}, code, message_) == Status::Done) {
      encoded(code, record);
      return;
    }
  } else {
    Decoded result;
    if (decodeRequest({input(0), input(1)}, result, message_) == Status::Done) {
      decoded(result, record);
      return;
    }
  }
  fail(message_, record);
}

// Only the command's own columns are read as values, and only they lose the
// blanks around them.
std::string_view Rows::input(std::size_t i) const { return trimCsvBlanks(fields_[inputAt_[i]], delimiter_); }

// The fast path: true when it answered the row, else nothing is written. Its
// values hold no blanks, or it would not take them.
bool Rows::plainRow(std::string_view record) {
  if (columnsOnly_) {
    if (direction_ == Direction::Encode) {
      int32_t code = 0;
      if (!plainEncodeRow(record, delimiter_, code)) return false;
      encoded(code, record);
    } else {
      Decoded result;
      if (!plainDecodeRow(record, delimiter_, result)) return false;
      decoded(result, record);
    }
    return true;
  }
  if (!splitPlainRecord(record, delimiter_, fields_) || fields_.size() != width_) return false;
  if (errorAt_ < fields_.size() && !fields_[errorAt_].empty()) return false;
  const auto field = [&](std::size_t i) { return fields_[inputAt_[i]]; };
  if (direction_ == Direction::Encode) {
    int32_t code = 0;
    if (!plainEncode({field(0), field(1), field(2), field(3)}, code)) return false;
    encoded(code, record);
  } else {
    Decoded result;
    if (!plainDecode({field(0), field(1)}, result)) return false;
    decoded(result, record);
  }
  return true;
}

void Rows::encoded(int32_t code, std::string_view record) {
  ++summary_.rows;
  std::string& out = *out_;
  if (format_ == Format::Json) {
    appendJsonCode(out, code, line_);
  } else if (!record.empty() && resultsAppended_) {
    // The common row: its bytes, the code and an empty error.
    out += record;
    out += delimiter_;
    appendNumber(out, code);
    out += delimiter_;
  } else {
    results_[0].clear();
    appendNumber(results_[0], code);
    results_[1].clear();
    csvRow(record);
  }
  endLine();
}

void Rows::decoded(const Decoded& result, std::string_view record) {
  ++summary_.rows;
  std::string& out = *out_;
  const int32_t values[] = {result.channel, result.start, result.length};
  if (format_ == Format::Json) {
    appendJsonDecoded(out, result, line_);
  } else if (!record.empty() && resultsAppended_) {
    out += record;
    for (const int32_t value : values) {
      out += delimiter_;
      appendNumber(out, value);
    }
    out += delimiter_;
  } else {
    for (std::size_t r = 0; r < 3; ++r) {
      results_[r].clear();
      appendNumber(results_[r], values[r]);
    }
    results_[3].clear();
    csvRow(record);
  }
  endLine();
}

// record: the row's own bytes, when its fields are the header's, else empty.
void Rows::fail(std::string_view message, std::string_view record) {
  ++summary_.rows;
  ++summary_.failed;
  if (format_ == Format::Json) {
    appendJsonError(*out_, message, line_);
  } else {
    for (std::size_t r = 0; r + 1 < columns_->results; ++r) results_[r].clear();
    results_[columns_->results - 1].assign(message);
    csvRow(record);
  }
  endLine();
}

// Input cells as they came, results in their columns: always as many cells as
// the header has, whatever the row held.
void Rows::csvRow(std::string_view record) {
  std::string& out = *out_;
  const std::size_t errorResult = columns_->results - 1;
  // A well-formed row comes back as its own bytes, its results after it.
  if (!record.empty() && resultsAppended_) {
    out += record;
    for (std::size_t r = 0; r < errorResult; ++r) (out += delimiter_) += results_[r];
    out += delimiter_;
    appendCsvField(out, results_[errorResult], delimiter_);
    return;
  }
  for (std::size_t i = 0; i < cellResult_.size(); ++i) {
    if (i > 0) out += delimiter_;
    if (const int r = cellResult_[i]; r >= 0) {
      // Only the error can need quotes; the rest are numbers.
      if (static_cast<std::size_t>(r) == errorResult) {
        appendCsvField(out, results_[r], delimiter_);
      } else {
        out += results_[r];
      }
    } else if (i < fields_.size()) {
      appendCsvField(out, fields_[i], delimiter_);
    }
  }
}

void Rows::endLine() {
  ++summary_.records;
  *out_ += '\n';
}
