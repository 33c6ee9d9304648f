// SPDX-License-Identifier: MIT
#include "ui/about_dialog.h"

#include "ui/resources/resources.h"
#include "ui/shell.h"

int16_t fnDIALOG_2(HWND hParentWnd) {
  FARPROC lpfnfnDIALOG_2DlgProc;
  int16_t RetCode;

  // Paired with one FreeProcInstance on either path below; it must outlive DialogBox, which calls
  // the procedure until the box closes.
  lpfnfnDIALOG_2DlgProc = MakeProcInstance(reinterpret_cast<FARPROC>(FNDIALOG_2DLGPROC), hInst);
  // Modal: returns once the procedure calls EndDialog, with the value given there, or -1 on
  // failure.
  RetCode = static_cast<int16_t>(
      DialogBox(hInst, "DIALOG_2", hParentWnd, reinterpret_cast<DLGPROC>(lpfnfnDIALOG_2DlgProc)));
  if (RetCode == -1) {
    MessageBox(0, "Unable to display dialog", "System Error",
               MB_SYSTEMMODAL | MB_ICONHAND | MB_OK);
    FreeProcInstance(lpfnfnDIALOG_2DlgProc);
    return 0;
  }
  FreeProcInstance(lpfnfnDIALOG_2DlgProc);
  return RetCode;
}

BOOL CALLBACK FNDIALOG_2DLGPROC(HWND hDlg, UINT wMessage, WPARAM wParam, LPARAM lParam) {
  (void)lParam;
  switch (wMessage) {
    case WM_INITDIALOG:
      return TRUE;  // the focus goes to the button
    case WM_COMMAND:
      if (wParam == IDC_ABOUT_CLOSE) {
        EndDialog(hDlg, 1);
        return TRUE;
      }
      return FALSE;
    case WM_SYSCOMMAND:
      // The system uses the low four bits of wParam itself, so they are masked off: 0xF063 still
      // matches SC_CLOSE, 0xF060.
      if ((wParam & 0xFFF0) == SC_CLOSE) {
        EndDialog(hDlg, 0);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}
