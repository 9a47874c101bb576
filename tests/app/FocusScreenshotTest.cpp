// SPDX-License-Identifier: GPL-3.0-or-later
// The program's window on a real X display (a private Xvfb), moved through
// with the Tab key: a screenshot of the screen shows where the keyboard
// focus is, the default Test Note button included.
//
//     app_focus_screenshot_tests OUTPUT_DIR
// saves test-note-unfocused.png and test-note-focused.png there.

#include "CMainFrame.h"
#include "COrvaneProgApp.h"
#include "OrvaneProgView.h"
#include "PanelIds.h"
#include "ProgramIdentity.h"
#include "ShellFixture.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

namespace orv::test {
namespace {

QString g_strOutputDir;
QString g_strNoDisplay;  // why there is no X display, when there is none

class FocusScreenshotTest : public CAppTest {
protected:
    void SetUp() override
    {
        if (!g_strNoDisplay.isEmpty()) GTEST_SKIP() << g_strNoDisplay.toStdString();
        CAppTest::SetUp();
    }
    // The whole screen as the X server has it.
    static QImage Screen() { return QGuiApplication::primaryScreen()->grabWindow(0).toImage(); }
};

TEST_F(FocusScreenshotTest, TheTestNoteButtonShowsItsFocus)
{
    ASSERT_TRUE(Start());
    CMainFrame* frame = m_app->MainFrame();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame, 10000));
    auto* button = m_app->View()->Item<QPushButton>(IDC_TEST_NOTE);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isDefault());

    // Tab from the port list up to the control before the button.
    m_app->View()->GetDlgItem(IDC_PORT)->setFocus(Qt::OtherFocusReason);
    for (int i = 0; i < 100; ++i) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QWidget* next = focus->nextInFocusChain();
        while (next->focusPolicy() != Qt::StrongFocus || !next->isVisible()) next = next->nextInFocusChain();
        if (next == button) break;
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    QTest::qWait(300);
    const QImage before = Screen();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), button);
    QTest::qWait(300);
    const QImage after = Screen();
    ASSERT_FALSE(before.isNull());
    before.save(g_strOutputDir + QStringLiteral("/test-note-unfocused.png"));
    after.save(g_strOutputDir + QStringLiteral("/test-note-focused.png"));

    // The button on the screen, in the screen's pixels.
    const qreal ratio = after.devicePixelRatio();
    const QRect onScreen(button->mapToGlobal(QPoint(0, 0)) * ratio, button->size() * ratio);
    ASSERT_TRUE(after.rect().contains(onScreen));
    int changed = 0;
    for (int y = onScreen.top(); y <= onScreen.bottom(); ++y)
        for (int x = onScreen.left(); x <= onScreen.right(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y)) ++changed;
    // A dotted frame around the caption, not a stray pixel or two.
    EXPECT_GE(changed, onScreen.width() / 2) << "the button looks the same with and without the focus";
    // Its caption is still on it.
    EXPECT_EQ(button->text(), QStringLiteral("Test Note (C4)"));
}

// A private X server on a free display; its number comes back on a pipe.
class CXvfb {
public:
    bool Start()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) {
            g_strNoDisplay = QStringLiteral("Xvfb is not installed");
            return false;
        }
        m_process.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                               QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                               QStringLiteral("tcp")});
        QByteArray number;
        while (!number.contains('\n') && m_process.waitForReadyRead(10000)) number += m_process.readAllStandardOutput();
        if (!number.contains('\n')) {
            g_strNoDisplay = QStringLiteral("Xvfb did not start");
            return false;
        }
        qputenv("DISPLAY", ":" + number.trimmed());
        return true;
    }
    ~CXvfb()
    {
        if (m_process.state() == QProcess::NotRunning) return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) m_process.kill();
        m_process.waitForFinished(5000);
    }

private:
    QProcess m_process;
};

}  // namespace
}  // namespace orv::test

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    orv::test::g_strOutputDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    orv::test::CXvfb xvfb;
    const bool bDisplay = xvfb.Start();
    if (bDisplay) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    orv::InstallProgramIdentity();
    return RUN_ALL_TESTS();
}
