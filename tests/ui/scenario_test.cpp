// SPDX-License-Identifier: MIT
// The shared scenarios on our own layer, played on the scripted screen: in
// cells, and on the pixel screen's units and look with clicks in pixels.
#include <gtest/gtest.h>

#include "program.h"
#include "scenarios.h"

namespace {

using scenario::Do;

using Look = platform::ScriptedScreen::Look;

// Where a spinner's up or down arrow is, inside it: side by side in its first
// row of cells, or stacked in its arrow column of pixels.
std::pair<int, int> arrowAt(int list, const std::string& way) {
  const platform::DeviceUnits u = platform::screen().units();
  for (const ControlTemplate& c : mainDialogTemplate().controls) {
    if (c.id != list || c.className != "LISTBOX") continue;
    const platform::Rect r = platform::controlRect(u, c.x, c.y, c.cx, c.cy, false);
    const bool up = way == "up";
    if (!u.stackedArrows) return {r.w - (up ? 2 : 1) * u.arrowWidth, 0};
    return {r.w - u.arrowWidth / 2 - 1, up ? 2 : u.lineHeight};
  }
  throw std::invalid_argument("no spinner " + std::to_string(list));
}

class Scenarios : public Program, public ::testing::WithParamInterface<std::tuple<Look, std::size_t>> {};

TEST_P(Scenarios, Play) {
  const scenario::Scenario& s = scenario::scenarios()[std::get<1>(GetParam())];
  SCOPED_TRACE(s.name);
  look = std::get<0>(GetParam());
  restart(s.today.year, s.today.month, s.today.day);
  if (s.missing == scenario::Missing::ControlLibrary) platform::setLibraryLoadFails("bwcc.dll");
  if (s.missing == scenario::Missing::AboutTemplate) resources = programResourcesWithout("DIALOG_2");

  for (std::size_t i = 0; i < s.steps.size(); ++i) {
    const scenario::Step& step = s.steps[i];
    switch (step.what) {
      case Do::Fill: fill(step.control, step.text); break;
      case Do::Click: screen->click(step.control); break;
      case Do::Key: screen->press(step.text); break;
      case Do::Slide: {
        const int onto = std::stoi(step.text);
        screen->mouseDown(step.control).mouseMove(onto).mouseUp(onto);
        break;
      }
      case Do::Spin: {
        const auto [x, y] = arrowAt(step.control, step.text);
        screen->click(step.control, x, y);
        break;
      }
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
                         ::testing::Combine(::testing::Values(Look::Cells, Look::Pixels),
                                            ::testing::Range(std::size_t{0}, scenario::scenarios().size())),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) == Look::Cells ? "Cells" : "Pixels") +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
