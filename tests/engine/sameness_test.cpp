// SPDX-License-Identifier: MIT
// A sample of every kind of input, cheap enough for every build and the
// sanitizers; engine_sameness runs the whole domain.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/fast.h"
#include "engine/sizes.h"
#include "sameness.h"

namespace {

void expectNone(const Tally& t) { EXPECT_EQ(t.mismatches, 0u) << t.first; }

TEST(Sameness, ShortCodesAndASpreadOfLongOnes) {
  Tally t;
  compareDecodes(1, 1100, t);  // below 1000 the year takes no part; 1000 and on it does
  for (int32_t code = 1101; code <= scheme::kLargestCode; code += 997) compareDecodes(code, code, t);
  expectNone(t);
}

TEST(Sameness, AnyYearNotOnlyTheSweptOnes) {
  Tally t;
  for (int32_t year : {-2147483647 - 1, -99, -17, -1, 0, 2095, 12345, 2147483647})
    for (int32_t code = 7; code <= scheme::kLargestCode; code += 7919)
      for (int32_t month = 1; month <= 12; ++month) compareDecode(month, 5, year, code, t);
  for (int32_t year : {-2147483647 - 1, -99, -1, 2095, 12345, 2147483647}) compareEncodes(3, 17, year, t);
  expectNone(t);
}

// Every channel, start and length on dates that between them meet every month,
// day digit and year class.
TEST(Sameness, EncodesOnASpreadOfDates) {
  Tally t;
  for (int32_t i = 0; i < 32; ++i)
    compareEncodes(1 + i % 12, 1 + (i * 7) % 31, kFirstYear + i % scheme::kYearClasses, t);
  expectNone(t);
  EXPECT_EQ(t.checked, 32u * scheme::kChannels * scheme::kTableEntries);
}

TEST(Sameness, RejectionsInTheirOrder) {
  Tally t;
  compareRejections(t);
  expectNone(t);
}

// Threads that fill the same entries at once all get the answer of one thread
// alone, which is the dialog's own functions' answer.
TEST(Sameness, ManyThreadsAtOnce) {
  struct Input {
    int32_t month, year, code;
  };
  std::vector<Input> inputs;
  for (int32_t code = 1000; code <= scheme::kLargestCode; code += 331)
    inputs.push_back({1 + code % 12, 1000 + code % 37, code});
  constexpr int kThreads = 8;
  std::vector<std::vector<DecodedRecording>> decoded(kThreads, std::vector<DecodedRecording>(inputs.size()));
  std::vector<std::vector<int32_t>> encoded(kThreads, std::vector<int32_t>(inputs.size()));
  std::vector<std::thread> threads;
  for (int k = 0; k < kThreads; ++k) {
    threads.emplace_back([&, k] {
      for (std::size_t n = 0; n < inputs.size(); ++n) {
        const std::size_t i = k % 2 == 0 ? n : inputs.size() - 1 - n;  // meet in the middle
        const Input& in = inputs[i];
        decoded[k][i] = {0, 0, 0};
        fastDecode(in.year, in.month, 1, in.code, &decoded[k][i]);
        encoded[k][i] = 0;
        fastEncode(in.year, in.month, 1 + in.code % 31, 1 + in.code % 48, in.code % 48 * 50 - in.code % 2 * 20,
                   30 + in.code % 10 * 30, &encoded[k][i]);
      }
    });
  }
  for (std::thread& t : threads) t.join();
  Tally tally;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const Input& in = inputs[i];
    compareDecode(in.month, 1, in.year, in.code, tally);
    const int32_t start = in.code % 48 * 50 - in.code % 2 * 20;
    compareEncode(in.month, 1 + in.code % 31, in.year, 1 + in.code % 48, start, 30 + in.code % 10 * 30, tally);
    DecodedRecording one{0, 0, 0};
    fastDecode(in.year, in.month, 1, in.code, &one);
    int32_t code = 0;
    fastEncode(in.year, in.month, 1 + in.code % 31, 1 + in.code % 48, start, 30 + in.code % 10 * 30, &code);
    for (int k = 0; k < kThreads; ++k) {
      ASSERT_EQ(decoded[k][i].channel, one.channel) << in.code;
      ASSERT_EQ(decoded[k][i].start, one.start) << in.code;
      ASSERT_EQ(decoded[k][i].length, one.length) << in.code;
      ASSERT_EQ(encoded[k][i], code) << in.code;
    }
  }
  expectNone(tally);
}

// A row of channels at once gives what each channel alone gives, rejections
// included, and writes a code only where there is one.
TEST(Sameness, ChannelsInARowAsOneByOne) {
  struct Row {
    int32_t year, month, day, start, length;
  };
  constexpr int32_t kCount = scheme::kChannels + 2;  // and two channels too many
  for (const Row& r : {Row{95, 6, 15, 1930, 30}, Row{84, 12, 31, 2330, 300}, Row{-7, 1, 1, 0, 150},
                       Row{95, 13, 15, 1930, 30}, Row{95, 6, 15, 1945, 30}, Row{95, 6, 15, 1930, 45}}) {
    const FastDate date = fastDate(r.year, r.month, r.day);
    int32_t codes[kCount];
    Rejection results[kCount];
    for (int32_t& c : codes) c = -1;
    fastEncodeChannels(date, r.start, r.length, kCount, codes, results);
    for (int32_t c = 0; c < kCount; ++c) {
      int32_t one = -1;
      EXPECT_EQ(results[c], fastEncode(r.year, r.month, r.day, c + 1, r.start, r.length, &one))
          << r.start << " channel " << c + 1;
      EXPECT_EQ(codes[c], one) << r.start << " channel " << c + 1;
    }
  }
}

}  // namespace
