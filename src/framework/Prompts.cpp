#include "Prompts.h"

#include <utility>

namespace orv {

const char* const kAppName = "OrvaneProg";

namespace {

MessageBoxHandler& BoxHandler()
{
    static MessageBoxHandler handler;
    return handler;
}

FileDialogHandler& DialogHandler()
{
    static FileDialogHandler handler;
    return handler;
}

int DefaultAnswer(unsigned type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL: return IDCANCEL;
    case MB_YESNO: return IDYES;
    default: return IDOK;
    }
}

}  // namespace

int AfxMessageBox(const QString& text, unsigned type)
{
    if ((type & MB_ICONMASK) == 0) type |= MB_ICONEXCLAMATION;
    const MessageBoxHandler& handler = BoxHandler();
    return handler ? handler(text, type) : DefaultAnswer(type);
}

void SetMessageBoxHandler(MessageBoxHandler handler) { BoxHandler() = std::move(handler); }

MessageBoxHandler GetMessageBoxHandler() { return BoxHandler(); }

QString AfxGetFileName(const FileDialogRequest& request)
{
    const FileDialogHandler& handler = DialogHandler();
    return handler ? handler(request) : QString();
}

void SetFileDialogHandler(FileDialogHandler handler) { DialogHandler() = std::move(handler); }

FileDialogHandler GetFileDialogHandler() { return DialogHandler(); }

}  // namespace orv
