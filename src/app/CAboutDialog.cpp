#include "CAboutDialog.h"

#include "AppResources.h"

#include <QLabel>

namespace orv {

CAboutDialog::CAboutDialog(QWidget* parent) : CDialog(AboutBox(), parent)
{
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
