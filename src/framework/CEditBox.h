// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CControl.h"
#include "CWnd.h"

#include <QLineEdit>

namespace orv {

// An edit box and its handle (CEdit). The one control whose program-written
// text notifies: SetText (and SetWindowText on its CEdit) sends Change once,
// at once, before the write returns, even when the text is unchanged; the
// panel relies on it to refresh what depends on the text. The user's typing
// notifies Change for each change.
class CEditBox : public QLineEdit, public CControl {
    Q_OBJECT
public:
    // Display: read-only, centred, never takes the focus. Number: digits only.
    enum Style { Display, Number, Plain };
    CEditBox(int id, Style style, QWidget* parent);
    void SetText(const QString& text);

private:
    bool m_bWriting = false;
};

class CEdit : public CWnd {};

}  // namespace orv
