// SPDX-License-Identifier: MIT
// Dialog units to device units: the cell rule every template is laid out by, the
// pixel rule a font's base units give, and the way back the message box uses.
#include <gtest/gtest.h>

#include "platform/windowing/dialog_units.h"

namespace platform_test {
namespace {

using platform::DeviceUnits;
using platform::Rect;

TEST(DialogUnits, CellsRoundToTheNearestColumnAndRowEdge) {
  const DeviceUnits cells = DeviceUnits::cells();
  struct Case {
    int du, column, row;
  };
  // Thirds never tie; an exact half row (4, 12, 68) goes up.
  for (const Case& c : {Case{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {4, 1, 0}, {5, 2, 1}, {12, 4, 1}, {13, 4, 2},
                        {68, 23, 8}, {69, 23, 9}, {-2, -1, 0}, {-5, -2, -1}}) {
    EXPECT_EQ(platform::toDeviceX(cells, c.du), c.column) << c.du;
    EXPECT_EQ(platform::toDeviceY(cells, c.du), c.row) << c.du;
  }
}

TEST(DialogUnits, CellRects) {
  const DeviceUnits cells = DeviceUnits::cells();
  // A panel at y 3, 17 high touches rows 0 to 2: framed it takes all three, so its
  // lines enclose the field inside; unframed it would start on row 0 and end at 2.
  EXPECT_EQ(platform::controlRect(cells, 26, 3, 131, 17, true), (Rect{9, 0, 43, 3}));
  EXPECT_EQ(platform::controlRect(cells, 26, 3, 131, 17, false), (Rect{9, 0, 43, 2}));
  // Too small to round to anything still takes one cell.
  EXPECT_EQ(platform::controlRect(cells, 10, 10, 1, 1, false), (Rect{3, 1, 1, 1}));
  // 181 x 150 is 61 x 19 cells inside a one-cell frame.
  const Rect outer = platform::windowRect(cells, 13, 66, 181, 150);
  EXPECT_EQ(outer, (Rect{4, 8, 63, 21}));
  EXPECT_EQ(platform::clientRect(cells, outer), (Rect{5, 9, 61, 19}));
}

TEST(DialogUnits, PixelsFollowTheFontsBaseUnits) {
  // A font 6 pixels wide on average and 13 high; a frame of 4 with an 18-pixel caption.
  const DeviceUnits px = DeviceUnits::pixels(6, 13, {4, 22, 4, 4});
  EXPECT_EQ(platform::toDeviceX(px, 40), 60);  // 40 * 6 / 4
  EXPECT_EQ(platform::toDeviceY(px, 16), 26);  // 16 * 13 / 8
  EXPECT_EQ(platform::toDeviceY(px, 3), 5);    // 4.875
  const Rect outer = platform::windowRect(px, 10, 8, 100, 50);
  EXPECT_EQ(outer, (Rect{15, 13, 150 + 8, 82 + 26}));  // 81.25 rounds up to the whole client
  EXPECT_EQ(platform::clientRect(px, outer), (Rect{19, 35, 150, 82}));
}

TEST(DialogUnits, BackToDialogUnitsComesOutWhereItWasMade) {
  const DeviceUnits cells = DeviceUnits::cells();
  for (int n = -3; n <= 90; ++n) {
    EXPECT_EQ(platform::toDeviceX(cells, platform::toDialogX(cells, n)), n);
    EXPECT_EQ(platform::toDeviceY(cells, platform::toDialogY(cells, n)), n);
  }
  const DeviceUnits px = DeviceUnits::pixels(6, 13, {});
  for (int n = 0; n <= 200; ++n) {
    EXPECT_GE(platform::toDeviceX(px, platform::toDialogX(px, n)), n) << "covers " << n;
  }
}

}  // namespace
}  // namespace platform_test
