// SPDX-License-Identifier: MIT
// Why a conversion has no result, as a number: the warning the dialog would
// show. The numbers are part of the C library's interface and never change.
#pragma once

#include <cstdint>

#include "messages.h"

enum class Rejection : int32_t {
  None = 0,
  DecodeDate = 1,
  DecodeCode = 2,
  IllegalIndex = 3,
  EncodeDate = 4,
  EncodeChannel = 5,
  EncodeMinutes = 6,
  EncodeStart = 7,
  EncodeLength = 8,
};

// The warning's text, or nullptr for None and for a number that is no rejection.
inline const char* rejectionText(Rejection r) {
  switch (r) {
    case Rejection::DecodeDate: return msg::kDecodeDate;
    case Rejection::DecodeCode: return msg::kDecodeCode;
    case Rejection::IllegalIndex: return msg::kIllegalIndex;
    case Rejection::EncodeDate: return msg::kEncodeDate;
    case Rejection::EncodeChannel: return msg::kEncodeChannel;
    case Rejection::EncodeMinutes: return msg::kEncodeMinutes;
    case Rejection::EncodeStart: return msg::kEncodeStart;
    case Rejection::EncodeLength: return msg::kEncodeLength;
    case Rejection::None: break;
  }
  return nullptr;
}
