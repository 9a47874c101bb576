// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetPrompts.h"

#include "AppIdentity.h"
#include "Prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QRegularExpression>
#include <QMessageBox>

namespace orv {

namespace {

// Shows message boxes and file dialogs as modal Qt windows and turns their outcome into what the
// callers expect: an ID code for a box, a path for a file dialog. Both functions are private to
// this namespace and are reached only through the handlers that the installer registers, so it has
// to run before a prompt can appear through them. Neither keeps any state between calls.
int ShowBox(const QString& text, unsigned type)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(AppIdentity().strAppName);
    box.setText(text);
    // Icon and buttons are separate bit fields of type, so each is masked out by itself. An icon
    // value not listed here falls back to the warning icon.
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONASTERISK: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::Warning); break;
    }
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MB_YESNOCANCEL: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    case MB_YESNO: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::Cancel: return IDCANCEL;
    default: return IDOK;
    }
}

QString ShowFileDialog(const FileDialogRequest& request)
{
    QFileDialog dialog(QApplication::activeWindow(), request.strTitle);
    dialog.setNameFilters(request.filters);
    QString ext = request.strDefaultExt;
    if (ext.startsWith(QLatin1Char('.'))) ext.remove(0, 1);
    dialog.setDefaultSuffix(ext);
    if (request.bOpen) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (!request.strFileName.isEmpty()) dialog.selectFile(request.strFileName);
        // A name typed without an extension takes the one of the chosen
        // filter, where that filter names one.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, ext](const QString& filter) {
            // Matches only a filter that ends in one plain pattern: "Songs (*.mid)" gives "mid",
            // while "(*.*)" or "(*.mid *.syx)" does not match and brings back the request's own
            // extension.
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("\\(\\*\\.(\\w+)\\)$")).match(filter);
            dialog.setDefaultSuffix(m.hasMatch() ? m.captured(1) : ext);
        });
    }
    // A cancelled dialog yields a null string, so callers tell it from a choice by emptiness.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
}

}  // namespace

void InstallWidgetPrompts()
{
    SetMessageBoxHandler(ShowBox);
    SetFileDialogHandler(ShowFileDialog);
}

}  // namespace orv
