// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace orv {

// Message box styles and answers, with the desktop's numbering.
enum : unsigned {
    MB_OK = 0x00,
    MB_OKCANCEL = 0x01,
    MB_YESNOCANCEL = 0x03,
    MB_YESNO = 0x04,
    MB_TYPEMASK = 0x0F,
    MB_ICONHAND = 0x10,         // error (stop)
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,  // warning
    MB_ICONASTERISK = 0x40,     // information
    MB_ICONMASK = 0xF0,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// Every modal message box of the program goes through here. The box has the
// program's name (AppIdentity) as its caption; a box that names no icon gets
// the exclamation icon.
// Returns the button pressed.
int AfxMessageBox(const QString& text, unsigned type = MB_OK);

// Set while the program ends by a signal: a box or file dialog that is up
// when it is set, and every one asked after, is answered as cancelled
// (Cancel, No for Yes/No, OK for a plain box; no file), so that nothing it
// was asked for is done.
void SetPromptsCancelled(bool cancelled);
bool ArePromptsCancelled();

// Who answers the boxes: the window layer installs real boxes, tests install
// their own answers. Without a handler a box is answered with its default
// button (OK, or Cancel where there is one, Yes for Yes/No), unseen.
using MessageBoxHandler = std::function<int(const QString& text, unsigned type)>;
void SetMessageBoxHandler(MessageBoxHandler handler);
MessageBoxHandler GetMessageBoxHandler();

// A line on stderr, "orvaneprog: " first: what the program says where no
// box is asked (settings it cannot read, copies kept at an end signal).
void SayOnStderr(const QString& text);

// A file dialog request: open (an existing file) or save (with the
// system's own prompt before a file is replaced).
struct FileDialogRequest {
    bool bOpen = true;
    QString strTitle;          // "Open" or "Save As"
    QString strFileName;       // suggested name, for a save
    QStringList filters;       // "Orvane settings (*.orv)", "All files (*)"
    QString strDefaultExt;     // "orv", appended to a name typed without one
};
// Returns the chosen path, or an empty text when the user cancelled.
using FileDialogHandler = std::function<QString(const FileDialogRequest& request)>;
QString AfxGetFileName(const FileDialogRequest& request);
// Without a handler every file dialog is cancelled.
void SetFileDialogHandler(FileDialogHandler handler);
FileDialogHandler GetFileDialogHandler();

}  // namespace orv
