// SPDX-License-Identifier: GPL-3.0-or-later
// The window and the device, end to end: the program's real JACK output and
// input, a private server, a GS module written for the tests and a receiver
// registered as a hardware port. What the status bar says of restores, and
// Device > Find Device... with what its answer offers.

#include "AppResources.h"
#include "CDeviceIdMenu.h"
#include "CDeviceReading.h"
#include "CDeviceStatus.h"
#include "CFindDeviceDialog.h"
#include "CInputPortMenu.h"
#include "CMainFrame.h"
#include "COrvaneProgApp.h"
#include "CStatusBar.h"
#include "FullResend.h"
#include "GsModule.h"
#include "JackOutput.h"
#include "JackReceiver.h"
#include "JackServer.h"
#include "OrvaneProgView.h"
#include "PanelIds.h"
#include "ShellFixture.h"

#include <QAction>
#include <QLineEdit>
#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace orv::test {
namespace {

using namespace std::chrono_literals;

class DeviceWindowJackTest : public CAppTest {
protected:
    void SetUp() override
    {
        if (!m_server.IsRunning()) GTEST_SKIP() << "no JACK server: " << m_server.Error();
        m_pOutput = CreateJackOutput();
        ASSERT_TRUE(m_pOutput);
    }
    void TearDown() override
    {
        CAppTest::TearDown();
        m_pOutput.reset();
    }
    COrvaneProgApp& StartApp()
    {
        COrvaneProgApp& app = NewApp();
        app.DeviceLink().SetOutput(m_pOutput.get());
        EXPECT_TRUE(app.InitInstance());
        return app;
    }
    // A whole setup in a file, opened as File Open opens it (the port just
    // picked marked the document modified: not to be saved).
    static void Open(COrvaneProgApp& app, const QString& path)
    {
        app.Document()->SetModifiedFlag(false);
        EXPECT_NE(app.OpenDocumentFile(path), nullptr);
    }
    QString FullFile(const char* name)
    {
        CDeviceLink link;
        COrvaneProgDoc doc(link);
        SetEveryValue(doc);
        const QString path = m_home.File(QString::fromLatin1(name));
        EXPECT_TRUE(doc.OnSaveDocument(path));
        return path;
    }
    static CStatusBar& Bar(COrvaneProgApp& app) { return *app.MainFrame()->StatusBar(); }
    static bool BarSays(COrvaneProgApp& app, const QString& text, int ms = 10000)
    {
        return QTest::qWaitFor([&] { return Bar(app).Message() == text; }, ms);
    }

    CJackServer m_server;
    std::unique_ptr<CJackMidiOutput> m_pOutput;
};

TEST_F(DeviceWindowJackTest, TheStatusBarSaysWhatReachedTheDevice)
{
    CJackReceiver synth("orvwin-synth");
    CJackReceiver hardware("orvwin-hw", "in", JackPortIsPhysical);
    ASSERT_TRUE(synth.IsRunning() && hardware.IsRunning());
    COrvaneProgApp& app = StartApp();
    EXPECT_TRUE(app.MainFrame()->IsStatusBarShown());
    const QString synthPort = QString::fromStdString(synth.PortName());
    const QString hwPort = QString::fromStdString(hardware.PortName());

    // A first start sends the types both as controllers and as GS macros:
    // 338 messages for a whole setup. To a program's port: said once every
    // message is known to have arrived.
    ASSERT_TRUE(app.View()->ChoosePort(synth.PortName()));
    Open(app, FullFile("a.orv"));
    EXPECT_TRUE(BarSays(app, QStringLiteral("Sent 338 messages to %1.").arg(synthPort))) << Bar(app).Message().toStdString();
    EXPECT_FALSE(Bar(app).IsFailure());
    EXPECT_TRUE(Bar(app).DeviceText().startsWith(QStringLiteral("Out: %1  In: none  ID 17").arg(synthPort)))
        << Bar(app).DeviceText().toStdString();

    // To a hardware port the setup takes about 0.4 s: the bar counts down.
    ASSERT_TRUE(app.View()->ChoosePort(hardware.PortName()));
    Open(app, FullFile("b.orv"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Bar(app).IsProgressShown(); }, 5000));
    EXPECT_EQ(Bar(app).Message(), QStringLiteral("Sending 338 messages to %1...").arg(hwPort));
    EXPECT_GT(Bar(app).ProgressLeft(), 0);
    EXPECT_LT(Bar(app).ProgressLeft(), 338);
    EXPECT_TRUE(BarSays(app, QStringLiteral("Sent 338 messages to %1.").arg(hwPort))) << Bar(app).Message().toStdString();
    EXPECT_FALSE(Bar(app).IsProgressShown());
    EXPECT_TRUE(hardware.WaitForEvents(338, 5s));

    // The server stops taking messages halfway: the count and the reason.
    Open(app, FullFile("c.orv"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Bar(app).IsProgressShown(); }, 5000));
    m_server.Pause(true);
    const bool failed = QTest::qWaitFor([&] { return Bar(app).IsFailure(); }, 10000);
    m_server.Pause(false);
    ASSERT_TRUE(failed) << Bar(app).Message().toStdString();
    const QString said = Bar(app).Message();
    EXPECT_TRUE(said.startsWith(QStringLiteral("Only "))) << said.toStdString();
    EXPECT_TRUE(said.endsWith(
        QStringLiteral(" of 338 messages left for %1: the JACK server stopped taking MIDI messages.").arg(hwPort)))
        << said.toStdString();
    EXPECT_FALSE(Bar(app).IsProgressShown());

    // View > Status Bar hides it, and the choice is kept.
    app.OnViewStatusBar();
    EXPECT_FALSE(app.MainFrame()->IsStatusBarShown());
    EXPECT_FALSE(app.MainFrame()->MenuAction(ID_VIEW_STATUS_BAR)->isChecked());
    app.ExitInstance();
    Stop();
    COrvaneProgApp& again = StartApp();
    EXPECT_FALSE(again.MainFrame()->IsStatusBarShown());
}

TEST_F(DeviceWindowJackTest, FindDeviceOffersTheModulesIdAndPorts)
{
    CJackGsModule::Options options;
    options.model.deviceByte = 0x00;
    options.nSplitBytes = 5;  // a bridge's pieces, with F8 and FE between them
    CJackGsModule module(options, "orvwin-module");
    ASSERT_TRUE(module.IsRunning()) << module.Error();
    CJackReceiver other("orvwin-other");
    ASSERT_TRUE(other.IsRunning());
    COrvaneProgApp& app = StartApp();

    // With the module's input chosen, its client's one output is proposed.
    ASSERT_TRUE(app.View()->ChoosePort(module.InPortName()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.InputPortMenu()->Listened() == module.OutPortName(); }, 5000));
    EXPECT_TRUE(app.InputPortMenu()->Choice().bProposed);
    EXPECT_FALSE(CInputPortMenu::Remembered());

    app.OnDeviceFind();
    CFindDeviceDialog* dialog = app.FindDeviceDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->IsSearching(); }, 10000));
    ASSERT_EQ(dialog->Found().size(), 1u) << dialog->StatusText().toStdString();
    EXPECT_EQ(dialog->StatusText(), QStringLiteral("1 device answered."));
    EXPECT_EQ(dialog->Found()[0].outputPort, module.InPortName());
    EXPECT_EQ(dialog->Found()[0].inputPort, module.OutPortName());
    std::size_t requests = 0;
    for (const MidiBytes& m : module.Received()) requests += m == MidiBytes{0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};
    EXPECT_EQ(requests, 1u);
    // The light for messages in lit for the answer.
    dialog->SelectRow(0);
    ASSERT_TRUE(dialog->UseIdButton()->isEnabled());
    EXPECT_EQ(dialog->UseIdButton()->text(), QStringLiteral("Use device ID 1"));
    dialog->UseIdButton()->click();
    EXPECT_EQ(app.DeviceLink().DeviceByte(), 0x00);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Bar(app).DeviceText().endsWith(QStringLiteral("ID 1")); }, 2000));
    EXPECT_TRUE(Bar(app).DeviceText().endsWith(QStringLiteral("ID 1"))) << Bar(app).DeviceText().toStdString();

    // Use these ports: the pair is chosen, the input remembered.
    ASSERT_TRUE(app.View()->ChoosePort(other.PortName()));
    dialog->UsePortsButton()->click();
    EXPECT_EQ(app.View()->ChosenPortName().toStdString(), module.InPortName());
    EXPECT_EQ(CInputPortMenu::Remembered(), module.OutPortName());
    EXPECT_FALSE(app.InputPortMenu()->Choice().bProposed);
    if (const QByteArray dir = qgetenv("ORVTEST_GRAB"); !dir.isEmpty()) {
        app.MainFrame()->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/window.png"));
        dialog->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/find.png"));
    }
}

// The module's setup read back, verified and followed; nothing the program
// hears goes back out.
TEST_F(DeviceWindowJackTest, GetVerifyAndFollowTheModule)
{
    CJackGsModule::Options options;
    options.bEcho = true;  // its output merged into its input
    CJackGsModule module(options, "orvwin-gs");
    ASSERT_TRUE(module.IsRunning()) << module.Error();
    COrvaneProgApp& app = StartApp();
    ASSERT_TRUE(app.View()->ChoosePort(module.InPortName()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.InputPortMenu()->Listened() == module.OutPortName(); }, 5000));
    Open(app, FullFile("full.orv"));
    ASSERT_TRUE(BarSays(app, QStringLiteral("Sent 338 messages to %1.").arg(QString::fromStdString(module.InPortName()))));
    auto readingEnds = [&] { return QTest::qWaitFor([&] { return !app.DeviceReading()->IsRunning(); }, 20000); };

    app.OnDeviceVerify();
    ASSERT_TRUE(readingEnds());
    EXPECT_EQ(Bar(app).Message(), QStringLiteral("The device holds the setup: 26 of 26 parameters read back are equal."));
    EXPECT_FALSE(Bar(app).IsFailure());

    // Changed on the module itself.
    module.Emit(CGsModuleModel::DataSet(0x10, 0x40, 0x01, 0x33, {64}));
    app.OnDeviceVerify();
    ASSERT_TRUE(readingEnds());
    EXPECT_EQ(Bar(app).Message(), QStringLiteral("The device differs in 1 of 26 parameters."));
    EXPECT_TRUE(Bar(app).IsFailure());
    ASSERT_FALSE(m_prompts.boxes.empty());
    EXPECT_TRUE(m_prompts.boxes.back().text.contains(QStringLiteral("reverb level: sent 100, the device reports 64")))
        << m_prompts.boxes.back().text.toStdString();

    // Get: a new untitled document of what the module holds, sent nowhere.
    const std::size_t heardBefore = module.Received().size();
    app.Document()->SetModifiedFlag(false);
    app.OnDeviceGetSetup();
    ASSERT_TRUE(readingEnds());
    EXPECT_EQ(app.Document()->m_nReverbLevel, 64);
    EXPECT_EQ(app.Document()->m_nChorusLevel, 90);
    EXPECT_TRUE(app.Document()->GetPathName().isEmpty());
    EXPECT_TRUE(app.Document()->IsModified());
    const std::vector<MidiBytes> heard = module.Received();
    for (std::size_t i = heardBefore; i < heard.size(); ++i)
        EXPECT_TRUE(heard[i].size() > 4 && heard[i][4] == 0x11) << "not a data request: message " << i;
    EXPECT_TRUE(m_prompts.boxes.back().text.startsWith(QStringLiteral("Read 10 reverb and chorus values")))
        << m_prompts.boxes.back().text.toStdString();

    // Follow: the module's own change shows, and nothing goes back.
    app.OnDeviceFollow();
    ASSERT_TRUE(app.IsFollowingInput());
    const std::size_t heardFollowing = module.Received().size();
    module.Emit(CGsModuleModel::DataSet(0x10, 0x40, 0x01, 0x34, {20}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.Document()->m_nReverbTime == 20; }, 5000));
    EXPECT_EQ(app.View()->Item<QLineEdit>(IDC_ED_REVERB_TIME)->text(), QStringLiteral("20"));
    // A change of the user's goes out once; its echo changes nothing and is not sent again.
    app.Document()->m_nChorusRate = 3;
    app.Document()->SendChorusRate();
    ASSERT_TRUE(module.WaitForReceived(heardFollowing + 1, std::chrono::seconds(5)));
    QTest::qWait(200);
    EXPECT_EQ(module.Received().size(), heardFollowing + 1);
    EXPECT_EQ(app.Document()->m_nChorusRate, 3);
}

}  // namespace
}  // namespace orv::test

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
