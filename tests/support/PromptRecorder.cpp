#include "PromptRecorder.h"

namespace orv::test {

CPromptRecorder::CPromptRecorder()
{
    SetMessageBoxHandler([this](const QString& text, unsigned type) {
        boxes.push_back({text, type});
        if (!boxAnswers.empty()) {
            const int answer = boxAnswers.front();
            boxAnswers.pop_front();
            return answer;
        }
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
    SetMessageBoxHandler(nullptr);
    SetFileDialogHandler(nullptr);
}

QStringList CPromptRecorder::Texts() const
{
    QStringList out;
    for (const Box& b : boxes) out << b.text;
    return out;
}

}  // namespace orv::test
