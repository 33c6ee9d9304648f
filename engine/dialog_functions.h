// SPDX-License-Identifier: MIT
// The dialog's own functions: the code scheme as the dialog computes it, plain
// functions over 32-bit integers. (The fast path is fast.h.)
//
// Results and warnings leave the engine only through host.h; the engine itself
// never touches a window. Single-threaded, like the program it serves.
#pragma once

#include <cstdint>

// Direction of the digit scrambler: 0 while encoding, non-zero while decoding.
// The caller sets it just before calling encodeMain or decodeMain.
extern int16_t decode;

// Digit scrambler.
int32_t mixup(int32_t x, int32_t y);
int32_t f1(int32_t inval);

// Date offset.
int32_t map_top(int32_t day, int32_t year, int32_t top, int32_t digits);
void offset(int32_t day, int32_t year, int32_t top, int32_t* ofout, int32_t* topout);

// Bit packing of table index and channel value.
void bit_shuffle(int32_t t8c5, int32_t t2c1, int32_t* tval, int32_t* cval);
void interleave(int32_t tblidx, int32_t cval, int32_t* t8c5, int32_t* t2c1);

// Start-time and length table.
void decodeLookup(int32_t i, int32_t* outtime, int32_t* outdur);
int32_t encodeLookup(int32_t stime, int32_t durat);

// Decoder: writes fields 109, 110, 111, or warns and writes nothing.
void decodeMain(int32_t month_today, int32_t date_today, int32_t year_today, int32_t newspaper);

// Encoder: writes field 104, or warns and writes nothing.
void encodeMain(int32_t month, int32_t day, int32_t year, int32_t channel, int32_t starttime,
                int32_t duration);
