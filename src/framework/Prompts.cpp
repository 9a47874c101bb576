#include "Prompts.h"

#include <utility>

namespace orv {

const char* const kAppName = "OrvaneProg";

namespace {

// Who answers the prompts: nobody until the window layer or a test says so.
struct Handlers {
    MessageBoxHandler box;
    FileDialogHandler dialog;
};

Handlers& TheHandlers()
{
    static Handlers handlers;
    return handlers;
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
    const MessageBoxHandler& handler = TheHandlers().box;
    return handler ? handler(text, type) : DefaultAnswer(type);
}

void SetMessageBoxHandler(MessageBoxHandler handler) { TheHandlers().box = std::move(handler); }

MessageBoxHandler GetMessageBoxHandler() { return TheHandlers().box; }

QString AfxGetFileName(const FileDialogRequest& request)
{
    const FileDialogHandler& handler = TheHandlers().dialog;
    return handler ? handler(request) : QString();
}

void SetFileDialogHandler(FileDialogHandler handler) { TheHandlers().dialog = std::move(handler); }

FileDialogHandler GetFileDialogHandler() { return TheHandlers().dialog; }

}  // namespace orv
