#include "cli/verify_sweep.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cli/capture.h"
#include "engine/decimal.h"
#include "engine/host.h"
#include "engine/zelto.h"

namespace {

// 84..99 run through every remainder mod 16 and include the dialog's years.
constexpr int32_t kFirstYear = 84;
constexpr int32_t kYearClasses = scheme::kYearClasses;

const char* orNothing(const char* text) { return text != nullptr ? text : "nothing"; }

bool same(const char* written, const char* expected) {
  return written != nullptr && std::strcmp(written, expected) == 0;
}

}  // namespace

// The texts the decoder must write, computed once.
struct RoundTrips::Expected {
  int32_t start[kSweepTableSize], length[kSweepTableSize];
  char startText[kSweepTableSize][kDecimalSize], lengthText[kSweepTableSize][kDecimalSize];
  char channelText[kSweepChannels + 1][kDecimalSize];
};

std::vector<SweepDate> sweepDates(std::vector<int32_t> months, std::vector<int32_t> days) {
  if (months.empty())
    for (int32_t m = 1; m <= scheme::kMonths; ++m) months.push_back(m);
  if (days.empty())
    for (int32_t d = 1; d <= scheme::kDays; ++d) days.push_back(d);
  for (std::vector<int32_t>* list : {&months, &days}) {  // a repeated value is swept once
    std::sort(list->begin(), list->end());
    list->erase(std::unique(list->begin(), list->end()), list->end());
  }
  // Year classes innermost: neighbouring dates cost about the same.
  std::vector<SweepDate> dates;
  for (int32_t m : months)
    for (int32_t d : days)
      for (int32_t y = 0; y < kYearClasses; ++y) dates.push_back({m, d, kFirstYear + y});
  return dates;
}

RoundTrips::RoundTrips() : expected_(std::make_unique<Expected>()) {
  Expected& e = *expected_;
  for (int32_t k = 0; k < kSweepTableSize; ++k) {
    decodeLookup(k, &e.start[k], &e.length[k]);
    longToText(e.start[k], e.startText[k], kDecimalSize);
    longToText(e.length[k], e.lengthText[k], kDecimalSize);
  }
  for (int32_t channel = 1; channel <= kSweepChannels; ++channel)
    longToText(channel, e.channelText[channel], kDecimalSize);
}

RoundTrips::~RoundTrips() = default;

uint64_t RoundTrips::check(const SweepDate& d, std::string& lines) {
  const Expected& e = *expected_;
  uint64_t mismatches = 0;
  for (int32_t k = 0; k < kSweepTableSize; ++k) {
    for (int32_t channel = 1; channel <= kSweepChannels; ++channel) {
      // Decoded on another day of the month: the code carries its own day.
      const int32_t decodeDay = 1 + (d.day + k + channel) % scheme::kDays;
      const auto recording = [&] {
        char text[96];
        std::snprintf(text, sizeof text, "19%02d-%02d-%02d channel %d start %d length %d: ", d.year,
                      d.month, d.day, channel, e.start[k], e.length[k]);
        return std::string(text);
      };

      capture::clear();
      decode = 0;
      encodeMain(d.month, d.day, d.year, channel, e.start[k], e.length[k]);
      const char* codeText = capture::field(kCodeField);
      if (capture::warning() != nullptr || codeText == nullptr) {
        ++mismatches;
        lines += recording() + "not encoded (" + orNothing(capture::warning()) + ")\n";
        continue;
      }
      const int32_t code = textToLong(codeText);

      capture::clear();
      decode = 1;
      decodeMain(d.month, decodeDay, d.year, code);
      const char* channelOut = capture::field(kChannelField);
      const char* startOut = capture::field(kStartField);
      const char* lengthOut = capture::field(kDurationField);
      if (capture::warning() == nullptr && same(channelOut, e.channelText[channel]) &&
          same(startOut, e.startText[k]) && same(lengthOut, e.lengthText[k]))
        continue;
      ++mismatches;
      char decoded[64];
      std::snprintf(decoded, sizeof decoded, "code %d decoded on day %d gives ", code, decodeDay);
      lines += recording() + decoded;
      if (capture::warning() != nullptr) {
        lines += std::string(capture::warning()) + "\n";
      } else {
        lines += std::string("channel ") + orNothing(channelOut) + " start " + orNothing(startOut) +
                 " length " + orNothing(lengthOut) + "\n";
      }
    }
  }
  return mismatches;
}
