// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One programmer panel under test: a recording output with three devices,
// answered message boxes, a document and the view, driven as a user drives
// them (keys, clicks, list choices) on real widgets.

#include "OrvaneProgDoc.h"
#include "OrvaneProgView.h"
#include "PanelIds.h"
#include "ProcessState.h"
#include "ProgramIdentity.h"
#include "PromptRecorder.h"
#include "RecordingMidiOutput.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace orv::test {

// Message texts as the recording output writes them.
inline std::string Bytes(std::initializer_list<int> bytes)
{
    std::string out;
    for (int b : bytes) {
        char buf[4];
        std::snprintf(buf, sizeof buf, "%02X", b & 0xFF);
        if (!out.empty()) out += ' ';
        out += buf;
    }
    return out;
}
// A GS data set to address a1 a2 a3 with its checksum.
inline std::string Gs(int a1, int a2, int a3, int value)
{
    const int checksum = (128 - (a1 + a2 + a3 + value) % 128) % 128;
    return Bytes({0xF0, 0x41, 0x10, 0x42, 0x12, a1, a2, a3, value, checksum, 0xF7});
}
inline std::string Effect(int param, int value) { return Gs(0x40, 0x01, param, value); }
// The part receive switch of channel c; on is the channel itself, off is 10.
inline std::string ChannelSwitch(int channel, bool on)
{
    const int block = channel == 10 ? 0x10 : channel < 10 ? 0x10 + channel : 0x0F + channel;
    return Gs(0x40, block, 0x02, on ? channel - 1 : 0x10);
}
// A drum NRPN on channel 10: select param for note, then data entry.
inline std::vector<std::string> DrumParam(int param, int note, int value)
{
    return {Bytes({0xB9, 99, param}), Bytes({0xB9, 98, note}), Bytes({0xB9, 6, value})};
}

// The profile of the panel under test lives in a folder of its own, empty
// of a remembered port unless a test writes one.
inline QSettings& TestProfile()
{
    static QTemporaryDir dir;
    static bool once = [] {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
        return true;
    }();
    (void)once;
    static QSettings profile(QSettings::NativeFormat, QSettings::UserScope, ProgramIdentity().strOrganization,
                             ProgramIdentity().strAppName);
    profile.sync();
    return profile;
}
inline void RememberPort(const QString& name)
{
    QSettings& profile = TestProfile();
    if (name.isEmpty())
        profile.remove(QString::fromLatin1(CPortList::kPortKey));
    else
        profile.setValue(QString::fromLatin1(CPortList::kPortKey), name);
    profile.sync();
}
inline QString RememberedPort()
{
    QSettings& profile = TestProfile();
    return profile.value(QString::fromLatin1(CPortList::kPortKey)).toString();
}

// A panel of a program that has just started: its first initial update
// takes the first-time path. The process is put back as it was when the
// panel goes.
class CPanel {
    // First, so that it is the last to go.
    CProcessState m_processState;

public:
    explicit CPanel(std::vector<std::string> devices = {"Port A", "Port B", "Port C"})
        : out(std::move(devices))
    {
        RememberPort(QString());
        view = std::make_unique<COrvaneProgView>(link);
        view->SetDocument(&doc);
    }
    ~CPanel() { view.reset(); }
    CPanel(const CPanel&) = delete;
    CPanel& operator=(const CPanel&) = delete;

    // The first initial update, the panel shown and active, the record cleared.
    void Start()
    {
        view->OnInitialUpdate();
        Show();
        Forget();
    }
    void Show()
    {
        view->show();
        QApplication::setActiveWindow(view.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    }
    // Any later initial update takes the restore path.
    void Restore() { view->OnInitialUpdate(); }
    void Forget()
    {
        out.Clear();
        prompts.boxes.clear();
    }

    std::vector<std::string> Sent() const
    {
        std::vector<std::string> texts;
        for (const auto& m : out.Messages()) texts.push_back(HexBytes(m));
        return texts;
    }
    QStringList Boxes() const { return prompts.Texts(); }

    QWidget* W(int id) const
    {
        QWidget* w = view->GetDlgItem(id);
        EXPECT_NE(w, nullptr) << "no control " << id;
        return w;
    }
    template <class T> T* W(int id) const
    {
        T* w = view->Item<T>(id);
        EXPECT_NE(w, nullptr) << "control " << id << " is not of the expected kind";
        return w;
    }
    QString Text(int id) const
    {
        if (auto* edit = qobject_cast<QLineEdit*>(W(id))) return edit->text();
        if (auto* button = qobject_cast<QAbstractButton*>(W(id))) return button->text();
        return QString();
    }
    int Position(int id) const { return W<CTrackBar>(id)->Position(); }
    int SpinPos(int id) const { return W<CUpDown>(id)->Pos(); }
    bool Checked(int id) const { return W<QAbstractButton>(id)->isChecked(); }
    bool Shown(int id) const { return !W(id)->isHidden(); }
    int FocusId() const
    {
        auto* control = dynamic_cast<CControl*>(QApplication::focusWidget());
        return control ? control->GetDlgCtrlID() : 0;
    }

    void Focus(int id)
    {
        W(id)->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(FocusId(), id);
    }
    void Type(int id, const QString& text)
    {
        Focus(id);
        QTest::keyClick(W(id), Qt::Key_End);
        QTest::keyClicks(W(id), text);
    }
    // Selects the entry's text and deletes it: one change to empty.
    void Erase(int id)
    {
        Focus(id);
        QTest::keyClick(W(id), Qt::Key_End);
        QTest::keyClick(W(id), Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClick(W(id), Qt::Key_Backspace);
    }
    void Key(int id, Qt::Key key, int times = 1)
    {
        Focus(id);
        for (int i = 0; i < times; ++i) QTest::keyClick(W(id), key);
    }
    void Click(int id)
    {
        auto* button = W<QAbstractButton>(id);
        // A check box takes clicks on its box; a button anywhere.
        const QPoint at = qobject_cast<QCheckBox*>(button) ? QPoint(button->height() / 2, button->height() / 2)
                                                           : button->rect().center();
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
    }
    void ClickArrow(int id, bool up)
    {
        auto* updown = W<CUpDown>(id);
        QWidget* arrow = up ? updown->UpButton() : updown->DownButton();
        QTest::mouseClick(arrow, Qt::LeftButton);
    }
    // Opens the list and picks the entry with the mouse. The list takes the
    // click at once: only a release without a press of its own, one that
    // ends the press that opened the list, is ignored for a moment.
    void Choose(int id, int index)
    {
        auto* list = W<QComboBox>(id);
        list->showPopup();
        QAbstractItemView* popup = list->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popup->window()));
        const QRect r = popup->visualRect(popup->model()->index(index, 0));
        QTest::mouseMove(popup->viewport(), r.center());
        QTest::mouseClick(popup->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        ASSERT_TRUE(QTest::qWaitFor([popup] { return !popup->isVisible(); }, 2000));
    }

    CRecordingMidiOutput out;
    // The device of the panel and its document; a test may install another
    // output.
    CDeviceLink link{&out};
    CPromptRecorder prompts;
    COrvaneProgDoc doc{link};
    std::unique_ptr<COrvaneProgView> view;
};

// Every test gets a fresh panel; tests that need a particular device list
// make their own CPanel.
class CPanelTest : public ::testing::Test {
protected:
    void SetUp() override { m_pPanel = std::make_unique<CPanel>(); }
    void TearDown() override { m_pPanel.reset(); }
    CPanel& P() { return *m_pPanel; }
    COrvaneProgDoc& Doc() { return m_pPanel->doc; }
    COrvaneProgView& View() { return *m_pPanel->view; }

    std::unique_ptr<CPanel> m_pPanel;
};

}  // namespace orv::test
