// SPDX-License-Identifier: MIT
// Reads typed values off a fuzzer's byte string; past its end every read is 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  int32_t int32() {
    uint32_t v = 0;
    const std::size_t n = size_ - pos_ < sizeof v ? size_ - pos_ : sizeof v;
    std::memcpy(&v, data_ + pos_, n);
    pos_ += n;
    return static_cast<int32_t>(v);
  }

  uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }

 private:
  const uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};
