// SPDX-License-Identifier: MIT
// The engine's hot paths, in three forms on the same inputs: the fast path
// (tables, integer results), the dialog's own functions as it calls them, and
// the reference rows with the literal forms (top-part search, f1 as mixup
// passes, offset as map_top calls).
#include <benchmark/benchmark.h>

#include <charconv>
#include <vector>

#include "engine/decimal.h"
#include "engine/dialog_functions.h"
#include "engine/fast.h"
#include "engine/host.h"
#include "support/reference.h"
#include "engine/top_search.h"

namespace {

struct Recording { int32_t month, day, year, channel, start, length; };

// The longest search (all 999 candidates), and one that stops about halfway.
constexpr Recording kWorst{6, 15, 95, 33, 330, 300};
constexpr Recording kTypical{12, 31, 99, 48, 2330, 300};
// Their codes, for decoding.
constexpr int32_t kWorstCode = 595047;
constexpr int32_t kTypicalCode = 471764;

// The value, hidden from the optimiser so that every iteration computes afresh.
int32_t opaque(int32_t v) {
  benchmark::DoNotOptimize(v);
  return v;
}

// encodeMain's accepted path with the literal search in place of find_top:
// the same calls in the same order, the checks included.
void encodeWithSearch(int32_t month, int32_t day, int32_t year, int32_t channel,
                      int32_t starttime, int32_t duration) {
  char code[10] = {};
  year = year % 100;
  if (month < 1 || month > 12 || day < 1 || day > 31 || channel < 1 || channel > 48 ||
      (starttime % 100 != 0 && starttime % 100 != 30) || starttime < 0 || starttime > 2330 ||
      duration % 30 != 0 || duration < 30 || duration > 300) {
    return;
  }
  int32_t s4_out = 0;
  int32_t s5_out = 0;
  interleave(encodeLookup(starttime, duration), channel - 1, &s4_out, &s5_out);
  int32_t ofout = 0;
  const int32_t top5 = search_top(day, year, s4_out, &ofout);
  int32_t rem = 0;
  for (; rem < 32; ++rem) {
    if ((day * (month + 1) + rem + ofout) % 32 == s5_out) break;
  }
  longToText(f1(top5 * 1000 + (day - 1) * 32 + rem + 1), code, sizeof code);
  hostShowField(kCodeField, code);
}

// decodeMain's accepted path with the literal f1 and offset.
void decodeWithLiterals(int32_t month, int32_t year, int32_t newspaper) {
  char cChannel[5] = {};
  char cStart[10] = {};
  char cDuration[10] = {};
  year %= 100;
  if (month < 1 || month > 12 || newspaper < 1 || newspaper > 999999) return;
  const int32_t s1 = literal_f1(newspaper);
  const int32_t bot3 = s1 % 1000;
  const int32_t day = (bot3 - 1) / 32 + 1;
  int32_t ofout = 0;
  int32_t mtout = 0;
  if (newspaper >= 1000) literal_offset(day, year, s1 / 1000, &ofout, &mtout);
  int32_t tval = 0;
  int32_t cval = 0;
  bit_shuffle(mtout, (day * (month + 1) + (bot3 - 1) % 32 + ofout) % 32, &tval, &cval);
  int32_t start = 0;
  int32_t length = 0;
  decodeLookup(tval, &start, &length);
  if (tval >= 480) return;
  longToText(cval + 1, cChannel, sizeof cChannel);
  longToText(start, cStart, sizeof cStart);
  longToText(length, cDuration, sizeof cDuration);
  hostShowField(kChannelField, cChannel);
  hostShowField(kStartField, cStart);
  hostShowField(kDurationField, cDuration);
}

// The fast decode written into the fields as decodeMain writes them.
void fastDecodeToFields(int32_t year, int32_t month, int32_t code) {
  DecodedRecording d;
  if (fastDecode(year, month, 1, code, &d) != Rejection::None) return;
  // Plain decimal, as longToText writes these values, by the standard library.
  char cChannel[5] = {};
  char cStart[10] = {};
  char cDuration[10] = {};
  std::to_chars(cChannel, cChannel + sizeof cChannel - 1, d.channel);
  std::to_chars(cStart, cStart + sizeof cStart - 1, d.start);
  std::to_chars(cDuration, cDuration + sizeof cDuration - 1, d.length);
  hostShowField(kChannelField, cChannel);
  hostShowField(kStartField, cStart);
  hostShowField(kDurationField, cDuration);
}

template <Recording r>
void BM_FastEncode(benchmark::State& state) {
  for (auto _ : state) {
    int32_t code = 0;
    benchmark::DoNotOptimize(
        fastEncode(r.year, opaque(r.month), r.day, r.channel, r.start, r.length, &code));
    benchmark::DoNotOptimize(code);
  }
}

template <int32_t month, int32_t year, int32_t code>
void BM_FastDecode(benchmark::State& state) {
  for (auto _ : state) {
    DecodedRecording d;
    benchmark::DoNotOptimize(fastDecode(year, opaque(month), 1, opaque(code), &d));
    benchmark::DoNotOptimize(d);
  }
}

template <int32_t month, int32_t year, int32_t code>
void BM_FastDecodeText(benchmark::State& state) {
  for (auto _ : state) fastDecodeToFields(year, opaque(month), opaque(code));
}

template <int32_t month, int32_t year, int32_t code>
void BM_DecodeReference(benchmark::State& state) {
  decode = 1;
  for (auto _ : state) decodeWithLiterals(opaque(month), year, opaque(code));
}

// A spread of codes, months and years, so that no two calls in a row share
// their cache entries: the cost of a batch rather than of one repeated call.
struct Spread {
  int32_t month, year, code;
};

const std::vector<Spread>& spread() {
  static const std::vector<Spread> made = [] {
    std::vector<Spread> out;
    uint32_t seed = 2024;
    for (int i = 0; i < 65536; ++i) {
      seed = seed * 1664525u + 1013904223u;
      out.push_back({static_cast<int32_t>(1 + seed % 12), static_cast<int32_t>(84 + seed / 12 % 16),
                     static_cast<int32_t>(1 + (seed >> 8) % 999999)});
    }
    return out;
  }();
  return made;
}

void BM_FastDecodeSpread(benchmark::State& state) {
  const std::vector<Spread>& all = spread();
  std::size_t i = 0;
  for (auto _ : state) {
    const Spread& s = all[i++ & (all.size() - 1)];
    DecodedRecording d;
    benchmark::DoNotOptimize(fastDecode(s.year, s.month, 1, s.code, &d));
    benchmark::DoNotOptimize(d);
  }
}

void BM_DecodeSpread(benchmark::State& state) {
  const std::vector<Spread>& all = spread();
  std::size_t i = 0;
  decode = 1;
  for (auto _ : state) {
    const Spread& s = all[i++ & (all.size() - 1)];
    decodeMain(s.month, 1, s.year, s.code);
  }
}

template <Recording r>
void BM_Encode(benchmark::State& state) {
  decode = 0;
  for (auto _ : state) {
    encodeMain(opaque(r.month), r.day, r.year, r.channel, r.start, r.length);
  }
}

template <Recording r>
void BM_EncodeReference(benchmark::State& state) {
  decode = 0;
  for (auto _ : state) {
    encodeWithSearch(opaque(r.month), r.day, r.year, r.channel, r.start,
                     r.length);
  }
}

// The searches alone, on the high field of the recording.
template <Recording r, int32_t (*search)(int32_t, int32_t, int32_t, int32_t*)>
void BM_TopSearch(benchmark::State& state) {
  int32_t high = 0;
  int32_t low = 0;
  interleave(encodeLookup(r.start, r.length), r.channel - 1, &high, &low);
  for (auto _ : state) {
    int32_t off = 0;
    benchmark::DoNotOptimize(search(r.day, r.year % 100, opaque(high), &off));
    benchmark::DoNotOptimize(off);
  }
}

template <int32_t month, int32_t year, int32_t code>
void BM_Decode(benchmark::State& state) {
  decode = 1;
  for (auto _ : state) {
    decodeMain(month, 1, year, opaque(code));
  }
}

template <int16_t direction, int32_t value>
void BM_F1(benchmark::State& state) {
  decode = direction;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f1(opaque(value)));
  }
}

}  // namespace

BENCHMARK(BM_Encode<kWorst>)->Name("Encode/worst");
BENCHMARK(BM_EncodeReference<kWorst>)->Name("EncodeReference/worst");
BENCHMARK(BM_Encode<kTypical>)->Name("Encode/typical");
BENCHMARK(BM_EncodeReference<kTypical>)->Name("EncodeReference/typical");
BENCHMARK(BM_TopSearch<kWorst, find_top>)->Name("TopSearch/worst");
BENCHMARK(BM_TopSearch<kWorst, search_top>)->Name("TopSearchReference/worst");
BENCHMARK(BM_TopSearch<kTypical, find_top>)->Name("TopSearch/typical");
BENCHMARK(BM_TopSearch<kTypical, search_top>)->Name("TopSearchReference/typical");
BENCHMARK(BM_Decode<6, 95, kWorstCode>)->Name("Decode/worst");
BENCHMARK(BM_Decode<12, 99, kTypicalCode>)->Name("Decode/typical");
// 654321 takes three passes to encode; 955131 is its code.
BENCHMARK(BM_F1<0, 654321>)->Name("F1/encode");
BENCHMARK(BM_F1<1, 955131>)->Name("F1/decode");
BENCHMARK(BM_FastEncode<kWorst>)->Name("FastEncode/worst");
BENCHMARK(BM_FastEncode<kTypical>)->Name("FastEncode/typical");
BENCHMARK(BM_FastDecode<6, 95, kWorstCode>)->Name("FastDecode/worst");
BENCHMARK(BM_FastDecode<12, 99, kTypicalCode>)->Name("FastDecode/typical");
BENCHMARK(BM_FastDecodeText<6, 95, kWorstCode>)->Name("FastDecodeText/worst");
BENCHMARK(BM_FastDecodeText<12, 99, kTypicalCode>)->Name("FastDecodeText/typical");
BENCHMARK(BM_DecodeReference<6, 95, kWorstCode>)->Name("DecodeReference/worst");
BENCHMARK(BM_DecodeReference<12, 99, kTypicalCode>)->Name("DecodeReference/typical");
BENCHMARK(BM_FastDecodeSpread)->Name("FastDecode/spread");
BENCHMARK(BM_DecodeSpread)->Name("Decode/spread");
