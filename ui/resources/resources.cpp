// SPDX-License-Identifier: MIT
#include "ui/resources/resources.h"

// Gathers both dialogs and the icon under the exact names that lookups use, such as the shell's
// "DIALOG_1".
ResourceTable programResources() {
  ResourceTable table;
  table.addDialog("DIALOG_1", mainDialogTemplate());
  table.addDialog("DIALOG_2", aboutDialogTemplate());
  table.addIcon("ICON_1", programIcon());
  return table;
}
