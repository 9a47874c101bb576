// SPDX-License-Identifier: GPL-3.0-or-later
#include "Prompts.h"

#include <cstdio>
#include <utility>

namespace orv {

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

// The answer of a prompt that an end signal interrupts, or that would be
// asked while the program ends: whatever it was asked for is not done.
int CancelledAnswer(unsigned type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL: return IDCANCEL;
    case MB_YESNO: return IDNO;
    default: return IDOK;
    }
}

bool g_bCancelled = false;

bool IsEnding() { return g_bCancelled; }

}  // namespace

int AfxMessageBox(const QString& text, unsigned type)
{
    if ((type & MB_ICONMASK) == 0) type |= MB_ICONEXCLAMATION;
    if (IsEnding()) return CancelledAnswer(type);
    const MessageBoxHandler& handler = TheHandlers().box;
    const int answer = handler ? handler(text, type) : DefaultAnswer(type);
    return IsEnding() ? CancelledAnswer(type) : answer;
}

void SetPromptsCancelled(bool cancelled) { g_bCancelled = cancelled; }

bool ArePromptsCancelled() { return g_bCancelled; }

void SetMessageBoxHandler(MessageBoxHandler handler) { TheHandlers().box = std::move(handler); }

MessageBoxHandler GetMessageBoxHandler() { return TheHandlers().box; }

QString AfxGetFileName(const FileDialogRequest& request)
{
    if (IsEnding()) return QString();
    const FileDialogHandler& handler = TheHandlers().dialog;
    QString path = handler ? handler(request) : QString();
    return IsEnding() ? QString() : path;
}

void SetFileDialogHandler(FileDialogHandler handler) { TheHandlers().dialog = std::move(handler); }

FileDialogHandler GetFileDialogHandler() { return TheHandlers().dialog; }

void SayOnStderr(const QString& text)
{
    std::fputs((QStringLiteral("orvaneprog: ") + text + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

}  // namespace orv
