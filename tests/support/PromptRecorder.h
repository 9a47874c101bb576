// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Prompts.h"

#include <QString>

#include <deque>
#include <vector>

namespace orv::test {

// Answers every message box and file dialog while it lives, and keeps what
// was asked; then whoever answered before answers again. Answers are taken
// from the queues in order; when a queue is empty a box gets its default
// button and a file dialog is cancelled.
class CPromptRecorder {
public:
    struct Box {
        QString text;
        unsigned type;
    };

    CPromptRecorder();
    ~CPromptRecorder();
    CPromptRecorder(const CPromptRecorder&) = delete;
    CPromptRecorder& operator=(const CPromptRecorder&) = delete;

    std::deque<int> boxAnswers;
    std::deque<QString> fileAnswers;

    std::vector<Box> boxes;
    std::vector<FileDialogRequest> fileDialogs;

    QStringList Texts() const;

private:
    MessageBoxHandler m_previousBoxHandler;
    FileDialogHandler m_previousDialogHandler;
};

}  // namespace orv::test
