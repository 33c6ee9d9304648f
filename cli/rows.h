// SPDX-License-Identifier: MIT
// A batch's rows: one record's answer, appended to an output buffer. The
// first records settle the columns (a header, or the positional ones); from
// then on an answer depends on its record and line number alone, so a copy of
// a settled Rows answers any run of later records apart from the others.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch.h"
#include "cli/convert.h"

// No row of this program comes near it; a longer one is answered without being
// held in memory, so that any input runs in bounded space.
inline constexpr std::size_t kMaxRow = std::size_t{1} << 16;

class Rows {
 public:
  Rows(Direction direction, Format format, const BatchOptions& options);

  // Where answers go; each ends with its line break.
  void writeInto(std::string* out) { out_ = out; }

  // One record, without its line end; innerLineBreaks are those inside its
  // quoted fields.
  void row(std::string_view record, std::size_t innerLineBreaks);
  // A record too long to keep: not shown, only that it failed.
  void overlong();
  // The input has ended: blank lines held back until a row set the width come out.
  void finish();

  // The header lacks a needed column: nothing more is answered.
  bool stopped() const { return !summary_.headerError.empty(); }
  bool settled() const { return known_ && heldBlanks_ == 0; }
  std::size_t lines() const { return line_; }

  // For a settled copy that answers later records: the lines before them,
  // and a summary of its own.
  void startAt(std::size_t linesBefore) {
    line_ = linesBefore;
    summary_ = {};
  }
  const BatchSummary& summary() const { return summary_; }

 private:
  void answer(std::string_view record);
  bool isBlankRow(std::string_view record) const;
  bool looksLikeHeader() const;
  void positional();
  void header(std::string_view record);
  void releaseBlanks();
  void blank(std::size_t line);
  void failOverlong();
  void convert(std::string_view record);
  std::string_view input(std::size_t i) const;
  bool plainRow(std::string_view record);
  void encoded(int32_t code, std::string_view record);
  void decoded(const Decoded& result, std::string_view record);
  void fail(std::string_view message, std::string_view record = {});
  void csvRow(std::string_view record);
  void endLine();

  static constexpr std::size_t kMaxColumns = 4;
  struct Columns {
    const char* command;
    std::size_t inputs;
    const char* inputs_[kMaxColumns];  // as a header names them, in positional order
    const char* inputNames;            // for messages
    std::size_t results;
    const char* results_[kMaxColumns];  // the error column last
  };
  static const Columns kEncodeColumns;
  static const Columns kDecodeColumns;

  Direction direction_;
  Format format_;
  Header header_;
  char delimiter_;
  const Columns* columns_;
  std::string* out_ = nullptr;
  std::string scratch_;
  std::string message_;
  std::string results_[kMaxColumns];
  std::vector<std::string_view> fields_;
  std::size_t line_ = 0;  // of the record in hand, its first line, from 1
  std::size_t heldBlanks_ = 0;
  bool first_ = true;   // no record answered yet: the next may begin with a byte-order mark
  bool known_ = false;  // whether the columns are settled, by a header or by the first row
  bool named_ = false;  // by a header
  std::size_t width_ = 0;
  std::size_t inputAt_[kMaxColumns] = {};
  std::size_t errorAt_ = SIZE_MAX;  // the input's own error column, if it has one
  std::vector<int> cellResult_;     // per output cell: the result it holds, or -1 for an input field
  bool resultsAppended_ = false;    // every result after the input's cells, none in place
  bool columnsOnly_ = false;        // rows are the command's columns alone, in order: read in one pass
  BatchSummary summary_;
};
