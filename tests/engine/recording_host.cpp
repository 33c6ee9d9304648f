// SPDX-License-Identifier: MIT
#include "recording_host.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/dialog_functions.h"
#include "engine/host.h"

// Keeps what the engine tells its host in one ordered list, where control 0 marks a warning and
// other numbers a field. decodeFields and encodeCode empty that list, set the global direction
// flag, run the engine and turn the recorded texts back into numbers. A second call therefore
// discards the events of the first, and the flag stays as the last call set it.
void hostWarn(const char* text) { recorded::events().push_back({0, text}); }

void hostShowField(int32_t control, const char* text) {
  recorded::events().push_back({control, text});
}

namespace recorded {

std::vector<HostEvent>& events() {
  static std::vector<HostEvent> all;
  return all;
}

namespace {

// Every test starts with nothing recorded, whatever ran before it.
class ClearBeforeEachTest : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { clear(); }
};

// Only the initialiser's side effect matters: it registers the listener during static
// initialisation, and gtest takes ownership of it.
const bool listening = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new ClearBeforeEachTest);
  return true;
}();

}  // namespace

std::vector<std::string> warnings() {
  std::vector<std::string> out;
  for (const HostEvent& e : events())
    if (e.control == 0) out.push_back(e.text);
  return out;
}

std::string field(int32_t control) {
  std::string last;
  for (const HostEvent& e : events())
    if (e.control == control) last = e.text;
  return last;
}

}  // namespace recorded

std::vector<int32_t> decodeFields(int32_t month, int32_t day, int32_t year, int32_t code) {
  recorded::clear();
  decode = 1;
  decodeMain(month, day, year, code);
  std::vector<int32_t> out;
  for (const HostEvent& e : recorded::events())
    if (e.control != 0) out.push_back(std::atoi(e.text.c_str()));
  return out;
}

int32_t encodeCode(int32_t month, int32_t day, int32_t year, int32_t channel, int32_t start,
                   int32_t length) {
  recorded::clear();
  decode = 0;
  encodeMain(month, day, year, channel, start, length);
  const std::string code = recorded::field(kCodeField);
  // An empty text means the code field was not written; -1 keeps that apart from a number.
  return code.empty() ? -1 : std::atoi(code.c_str());
}
