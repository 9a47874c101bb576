// SPDX-License-Identifier: GPL-3.0-or-later
#include "PromptRecorder.h"

#include <utility>

namespace orv::test {

// Puts its own handlers in place of the current ones, and each records the request before choosing
// an answer. The lambdas hold this object's address, so it has to outlive their use, and nested
// recorders must go in reverse order of creation.
CPromptRecorder::CPromptRecorder()
    : m_previousBoxHandler(GetMessageBoxHandler()), m_previousDialogHandler(GetFileDialogHandler())
{
    SetMessageBoxHandler([this](const QString& text, unsigned type) {
        boxes.push_back({text, type});
        if (!boxAnswers.empty()) {
            const int answer = boxAnswers.front();
            boxAnswers.pop_front();
            return answer;
        }
        // The mask drops icon and other flag bits, so a yes/no box with an icon still matches
        // MB_YESNO.
        switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
        case MB_YESNOCANCEL: return static_cast<int>(IDCANCEL);
        case MB_YESNO: return static_cast<int>(IDYES);
        default: return static_cast<int>(IDOK);
        }
    });
    SetFileDialogHandler([this](const FileDialogRequest& request) {
        fileDialogs.push_back(request);
        if (fileAnswers.empty()) return QString();
        QString answer = fileAnswers.front();
        fileAnswers.pop_front();
        return answer;
    });
}

CPromptRecorder::~CPromptRecorder()
{
    SetMessageBoxHandler(std::move(m_previousBoxHandler));
    SetFileDialogHandler(std::move(m_previousDialogHandler));
}

QStringList CPromptRecorder::Texts() const
{
    QStringList out;
    for (const Box& b : boxes) out << b.text;
    return out;
}

}  // namespace orv::test
