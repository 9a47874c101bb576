// SPDX-License-Identifier: GPL-3.0-or-later
#include "CAboutDialog.h"

#include "AppResources.h"
#include "Version.h"

#include <QLabel>

namespace orv {

CAboutDialog::CAboutDialog(QWidget* parent) : CDialog(AboutBox(), parent)
{
    // The version goes into the translated line as --version prints it.
    if (auto* version = qobject_cast<QLabel*>(GetDlgItem(IDC_ABOUT_VERSION)))
        version->setText(version->text().arg(QStringLiteral(ORVANEPROG_VERSION)));
    // The homepage line is a link that opens in the browser.
    if (auto* homepage = qobject_cast<QLabel*>(GetDlgItem(IDC_ABOUT_HOMEPAGE))) {
        const QString url = homepage->text();
        homepage->setTextFormat(Qt::RichText);
        homepage->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(url.toHtmlEscaped()));
        homepage->setTextInteractionFlags(Qt::TextBrowserInteraction);
        homepage->setOpenExternalLinks(true);
    }
}

}  // namespace orv
