#pragma once

namespace orv {

// Installs the real message boxes and file dialogs behind AfxMessageBox and
// AfxGetFileName.
void InstallWidgetPrompts();

}  // namespace orv
