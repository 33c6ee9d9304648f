// SPDX-License-Identifier: MIT
#include "ui/main_dialog.h"

#include <cstring>
#include <vector>

#include "engine/decimal.h"
#include "engine/dialog_functions.h"
#include "ui/resources/date_lists.h"
#include "ui/resources/resources.h"
#include "ui/about_dialog.h"

HWND hWndGlobal;
CalendarDate d;

namespace {

// Fills a spinner with its first item down to its last, in that order.
void fillList(HWND hWnd, const DateList& list) {
  char tempVal[3];
  for (int32_t i = list.first; i >= list.last; --i) {
    std::memset(tempVal, 0, sizeof tempVal);
    longToText(i, tempVal, sizeof tempVal);
    SendDlgItemMessage(hWnd, list.id, LB_ADDSTRING, 0, tempVal);
  }
}

// Makes the item reading `text` the spinner's value; without one the list stays
// at its first item.
void showItem(HWND hWnd, int list, const char* text) {
  const LRESULT index = SendDlgItemMessage(hWnd, list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           text);
  SendDlgItemMessage(hWnd, list, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
}

// A spinner's value is its first visible item, whatever is highlighted.
int32_t listValue(HWND hWnd, int list, char* text, std::size_t size) {
  std::memset(text, 0, size);
  const LRESULT top = SendDlgItemMessage(hWnd, list, LB_GETTOPINDEX, 0, 0);
  SendDlgItemMessage(hWnd, list, LB_GETTEXT, static_cast<WPARAM>(top), text);
  return textToLong(text);
}

// The Month, Day and Year spinners' values, in this order, as both buttons read them.
void readDate(HWND hWnd, int32_t* month, int32_t* day, int32_t* year) {
  char cMonth[3];
  char cDay[3];
  char cYear[3];
  *month = listValue(hWnd, IDC_MONTH, cMonth, sizeof cMonth);
  *day = listValue(hWnd, IDC_DAY, cDay, sizeof cDay);
  *year = listValue(hWnd, IDC_YEAR, cYear, sizeof cYear);
}

// Reads a field whole, however long its text: a cut-off text would be read as
// another number and accepted.
int32_t fieldValue(HWND hWnd, int field) {
  const int length = GetWindowTextLength(GetDlgItem(hWnd, field));
  std::vector<char> text(static_cast<std::size_t>(length) + 1, '\0');
  GetDlgItemText(hWnd, field, text.data(), length + 1);
  return textToLong(text.data());
}

}  // namespace

BOOL CALLBACK MAINWNDPROC(HWND hWnd, UINT wMessage, WPARAM wParam, LPARAM lParam) {
  switch (wMessage) {
    case WM_INITDIALOG: {
      char cMonth[3] = {};
      char cDay[3] = {};
      char cYear[3] = {};
      readToday(&d);
      const int32_t month = d.da_mon;
      const int32_t day = d.da_day;
      const int32_t year = d.da_year % kYearList.todayModulus;
      longToText(month, cMonth, sizeof cMonth);
      longToText(day, cDay, sizeof cDay);
      longToText(year, cYear, sizeof cYear);

      fillList(hWnd, kMonthList);
      fillList(hWnd, kDayList);
      fillList(hWnd, kYearList);

      hWndGlobal = hWnd;

      showItem(hWnd, IDC_MONTH, cMonth);
      showItem(hWnd, IDC_DAY, cDay);
      showItem(hWnd, IDC_YEAR, cYear);
      return TRUE;  // the focus goes to the first tab stop, Encode
    }

    case WM_COMMAND:
      // Only commands from a control; Esc's command 2 comes from none.
      if (LOWORD(static_cast<DWORD>(lParam)) == 0) return FALSE;
      switch (wParam) {
        case IDC_ENCODE:
          decode = 0;
          goEncode(hWnd);
          break;
        case IDC_DECODE:
          decode = 1;
          goDecode(hWnd);
          break;
        case IDC_EXIT:
          DestroyWindow(hWnd);
          break;
        case IDC_ABOUT:
          if (HIWORD(static_cast<DWORD>(lParam)) == BN_CLICKED) fnDIALOG_2(hWnd);
          break;
        default:
          break;
      }
      return FALSE;

    case WM_SYSCOMMAND:
      // Close ends the loop; the shell destroys the dialog afterwards.
      if ((wParam & 0xFFF0) == SC_CLOSE) {
        PostQuitMessage(0);
        return TRUE;
      }
      return FALSE;

    case WM_DESTROY:
      PostQuitMessage(0);
      return FALSE;

    default:
      return FALSE;
  }
}

void goEncode(HWND hWnd) {
  int32_t month, day, year;
  readDate(hWnd, &month, &day, &year);
  const int32_t channel = fieldValue(hWnd, IDC_CHANNEL);
  const int32_t startTime = fieldValue(hWnd, IDC_START);
  const int32_t duration = fieldValue(hWnd, IDC_DURATION);
  encodeMain(month, day, year, channel, startTime, duration);
}

void goDecode(HWND hWnd) {
  int32_t month, day, year;
  readDate(hWnd, &month, &day, &year);
  const int32_t code = fieldValue(hWnd, IDC_CODE);
  decodeMain(month, day, year, code);
}
