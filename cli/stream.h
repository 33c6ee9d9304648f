// SPDX-License-Identifier: MIT
// A batch's stream: the input read straight into chunks cut at record ends
// (by the one CSV scanner), the chunks answered on the pool's threads and
// written in input order. Whatever stops it (the end, a signal, a failed
// write), only whole records go out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cli/batch.h"

class BatchInput {
 public:
  virtual ~BatchInput() = default;
  // Up to room bytes, waiting for one at least; 0 at the end of the input,
  // when reading failed, or when a signal stops the batch.
  virtual std::size_t read(char* to, std::size_t room) = 0;
  // Whether a read would give bytes at once.
  virtual bool ready() = 0;
};

class BatchOutput {
 public:
  virtual ~BatchOutput() = default;
  // Writes all of bytes: 0, or the errno of the failure, with written the
  // bytes that went out before it.
  virtual int write(std::string_view bytes, std::size_t& written) = 0;
  // After a failure: only the first size bytes written stay, where the
  // output can be cut back (a regular file); elsewhere nothing happens.
  virtual void keepOnly(std::uint64_t size) = 0;
};

// Answers in's records onto out. A record is answered as soon as its end has
// come and nothing more is waiting to be read, so a partner that writes one
// row and waits for its answer gets it. Stops reading at a signal caught by
// an InterruptScope (cli/interrupt.h), and writes what was answered by then.
BatchSummary runBatch(Direction direction, Format format, BatchInput& in, BatchOutput& out,
                      const BatchOptions& options = {});
