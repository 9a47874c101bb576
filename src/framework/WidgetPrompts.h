// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orv {

// Installs the real message boxes and file dialogs behind AfxMessageBox and
// AfxGetFileName.
void InstallWidgetPrompts();

}  // namespace orv
