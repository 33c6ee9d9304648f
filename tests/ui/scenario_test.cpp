// The shared scenarios on our own layer, played on the scripted screen.
#include <gtest/gtest.h>

#include "program.h"
#include "scenarios.h"

namespace {

using scenario::Do;

// A spinner's arrows are its last two cells: up, then down.
int arrowCell(int list, const std::string& way) {
  for (const ControlTemplate& control : mainDialogTemplate().controls) {
    if (control.id == list && control.className == "LISTBOX") {
      const int cells = control.cx / 3;
      return way == "up" ? cells - 2 : cells - 1;
    }
  }
  throw std::invalid_argument("no spinner " + std::to_string(list));
}

class Scenarios : public Program, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(Scenarios, PlayOnTheScriptedScreen) {
  const scenario::Scenario& s = scenario::scenarios()[GetParam()];
  SCOPED_TRACE(s.name);
  restart(s.today.year, s.today.month, s.today.day);
  if (s.missing == scenario::Missing::ControlLibrary) platform::setLibraryLoadFails("bwcc.dll");
  if (s.missing == scenario::Missing::AboutTemplate) resources.remove("DIALOG_2");

  for (std::size_t i = 0; i < s.steps.size(); ++i) {
    const scenario::Step& step = s.steps[i];
    switch (step.what) {
      case Do::Fill: fill(step.control, step.text); break;
      case Do::Click: screen->click(step.control); break;
      case Do::Key: screen->press(step.text); break;
      case Do::Spin: screen->click(step.control, arrowCell(step.control, step.text), 0); break;
      default:
        then([&s, &step, i] {
          const std::string seen = scenario::observe(step);
          if (seen != step.text) ADD_FAILURE() << scenario::mismatch(s, i, seen);
        });
    }
  }
  EXPECT_EQ(run(), s.exitCode);
  std::vector<std::string> shown;
  for (const MessageBoxRecord& box : boxes()) {
    shown.push_back(scenario::describeBox(box.owner, box.text, box.caption, box.style));
  }
  EXPECT_EQ(shown, s.boxes);
}

INSTANTIATE_TEST_SUITE_P(Table, Scenarios,
                         ::testing::Range(std::size_t{0}, scenario::scenarios().size()));

}  // namespace
