// The engine's hot paths. The reference rows run the literal top-part search,
// side by side with the direct one, on the same inputs.
#include <benchmark/benchmark.h>

#include "engine/decimal.h"
#include "engine/host.h"
#include "support/reference.h"
#include "engine/top_search.h"
#include "engine/zelto.h"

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
