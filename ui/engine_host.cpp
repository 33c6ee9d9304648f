// SPDX-License-Identifier: MIT
// The engine's two effects, carried out on the main dialog.
#include "engine/host.h"

#include "ui/resources/resources.h"
#include "ui/main_dialog.h"

static_assert(kCodeField == IDC_CODE && kChannelField == IDC_CHANNEL &&
              kStartField == IDC_START && kDurationField == IDC_DURATION);

void hostWarn(const char* text) { MessageBox(hWndGlobal, text, "Error", MB_ICONEXCLAMATION | MB_OK); }

void hostShowField(int32_t control, const char* text) {
  SetDlgItemText(hWndGlobal, static_cast<int>(control), text);
}
