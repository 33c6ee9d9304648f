// SPDX-License-Identifier: MIT
// The batch's fast path: a row of plain fields (no quotes or carriage
// returns), its values plain digits, converted without the general reader. Whatever it
// does not take, the general path answers; both give the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "cli/convert.h"

// Splits record at each delimiter into fields, when no byte of it asks for the
// general reader; false (fields left as they are) otherwise.
bool splitPlainRecord(std::string_view record, char delimiter, std::vector<std::string_view>& fields);

// The request's result, when every field is digits in the shape the strict
// readers take (YYYY-MM-DD, YYYY-MM for a decode) and the library accepts it;
// false for anything else, which the request functions then answer.
bool plainEncode(const EncodeTexts& texts, int32_t& code);
bool plainDecode(const DecodeTexts& texts, Decoded& result);

// The same for a record that holds exactly the command's columns, in their
// positional order, split and read in one pass; only where the delimiter is
// neither a digit nor a dash (plainColumnsOnly), so that it cannot be read as
// part of a value. False for any record the split form would not take.
bool plainColumnsOnly(char delimiter);
bool plainEncodeRow(std::string_view record, char delimiter, int32_t& code);
bool plainDecodeRow(std::string_view record, char delimiter, Decoded& result);
