// SPDX-License-Identifier: MIT
// Prints the program's scenario table (tests/ui/scenarios.h) as JSON, so that the
// page's tests play the same table as the other screens:
// [{"name", "today": "1995-06-15", "missing", "steps": [{"do", "control",
// "text"}], "exitCode", "boxes": [...]}].
#include <cstdio>
#include <string>

#include "text/json_string.h"
#include "scenarios.h"

namespace {

// Streams the scenario table to standard output as it walks it, without building the document in
// memory. Two switches turn enumerators into fixed words, main prints the punctuation around them,
// and free text goes through quoted so that quotes and control characters stay valid JSON.
const char* action(scenario::Do what) {
  switch (what) {
    case scenario::Do::Fill: return "fill";
    case scenario::Do::Click: return "click";
    case scenario::Do::Key: return "key";
    case scenario::Do::Spin: return "spin";
    case scenario::Do::Slide: return "slide";
    case scenario::Do::Text: return "text";
    case scenario::Do::Value: return "value";
    case scenario::Do::Focus: return "focus";
    case scenario::Do::Active: return "active";
  }
  // The switch has no default, so an enumerator added without a case ends up here and prints as an
  // empty word.
  return "";
}

const char* missing(scenario::Missing what) {
  switch (what) {
    case scenario::Missing::Nothing: return "nothing";
    case scenario::Missing::ControlLibrary: return "controlLibrary";
    case scenario::Missing::AboutTemplate: return "aboutTemplate";
  }
  return "";
}

}  // namespace

int main() {
  std::printf("[");
  const char* separator = "";
  for (const scenario::Scenario& s : scenario::scenarios()) {
    std::printf("%s\n{\"name\":%s,\"today\":\"%04d-%02d-%02d\",\"missing\":\"%s\",\"steps\":[", separator,
                jsonString(s.name).c_str(), s.today.year, s.today.month, s.today.day, missing(s.missing));
    const char* comma = "";
    for (const scenario::Step& step : s.steps) {
      std::printf("%s{\"do\":\"%s\",\"control\":%d,\"text\":%s}", comma, action(step.what), step.control,
                  jsonString(step.text).c_str());
      comma = ",";
    }
    std::printf("],\"exitCode\":%d,\"boxes\":[", s.exitCode);
    comma = "";
    for (const std::string& box : s.boxes) {
      std::printf("%s%s", comma, jsonString(box).c_str());
      comma = ",";
    }
    std::printf("]}");
    separator = ",";
  }
  std::printf("\n]\n");
  return std::ferror(stdout) ? 1 : 0;
}
