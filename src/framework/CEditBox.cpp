// SPDX-License-Identifier: GPL-3.0-or-later
#include "CEditBox.h"

#include <QRegularExpressionValidator>

namespace orv {

// Sets up an edit box by its style and reports its text changes to the form. Typing is reported
// through textChanged; SetText mutes that signal with m_bWriting and sends Change itself, because
// Qt emits nothing when the text stays the same.
CEditBox::CEditBox(int id, Style style, QWidget* parent) : QLineEdit(parent), CControl(id)
{
    switch (style) {
    case Display:
        setReadOnly(true);
        setAlignment(Qt::AlignCenter);
        setFocusPolicy(Qt::NoFocus);
        break;
    case Number:
        // The pattern also accepts the empty text, so the user can clear the field before typing a
        // new number.
        setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
        setFocusPolicy(Qt::StrongFocus);
        break;
    case Plain: break;
    }
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_bWriting) Send(Notify::Change);
    });
}

void CEditBox::SetText(const QString& text)
{
    m_bWriting = true;
    setText(text);
    // Lowered before Send, so a change the form makes to the text in its handler is reported as
    // well.
    m_bWriting = false;
    Send(Notify::Change);
}

}  // namespace orv
