#include "CAboutDialog.h"

#include "AppResources.h"

namespace orv {

CAboutDialog::CAboutDialog(QWidget* parent) : CDialog(AboutBox(), parent) {}

}  // namespace orv
