// SPDX-License-Identifier: MIT
// Batch conversion: CSV rows in, one answer per row out, in order; the words
// a batch is run with and what it ends with. cli/rows.h answers a row,
// cli/stream.h moves the records through.
//
// Each input record (a line, or more where a quoted field holds line breaks)
// gets exactly one output record, and every column it passes through comes
// back as its own bytes. A first row that names the columns the
// command needs is a header: it picks them by name, in any order and case, and
// every other column is passed through. Without a header the columns are
// positional (DATE,CHANNEL,START,LENGTH or CODE,DATE).
//
// CSV: a data row comes back as its fields with the result columns and an error
// column, empty unless the row failed; a result column the input already has is
// filled in place, so encode's output is decode's input (a row that failed
// there keeps its error). Every line has as many
// fields as the header, a blank line too (and a row of empty fields is blank).
// JSON: one object per line, with the input's line number: the result, the
// error, or that the line was the header or blank.
#pragma once

#include <cstddef>
#include <string>

enum class Direction { Encode, Decode };
enum class Format { Csv, Json };
enum class Header {
  Auto,     // the first row is a header when it names the needed columns
  Present,  // the first row is a header; one without a needed column stops the batch
  None,     // the first row is data, whatever it looks like
};

struct BatchOptions {
  Header header = Header::Auto;
  char delimiter = ',';  // of input and output alike
  // Threads that convert a large input, in chunks written in input order
  // (0: one per core); an input smaller than a chunk is converted on one.
  std::size_t jobs = 0;
};

struct BatchSummary {
  std::size_t rows = 0;    // data rows converted or failed; headers and blank lines not counted
  std::size_t failed = 0;  // rejected or malformed rows
  std::size_t records = 0; // written whole: every row, header and blank line
  int signal = 0;          // the signal that stopped the batch, or 0
  int writeError = 0;      // errno of the write that failed, or 0; only whole records went out
  // Set when the header lacks a column the command needs; nothing was written.
  std::string headerError;
};
