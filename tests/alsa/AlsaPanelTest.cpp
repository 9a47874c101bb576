// SPDX-License-Identifier: GPL-3.0-or-later
// The panel on a real ALSA sequencer: the live list follows a receiver that
// quits and comes back, and the chosen port is reached again by its name.
// Without a sequencer in the kernel the case is skipped with the reason;
// scripts/test-alsa.sh runs it in a guest.

#include "AlsaReceiver.h"
#include "MidiOutputFactory.h"
#include "PanelHarness.h"

#include <QComboBox>

#include <cstdlib>
#include <memory>

namespace orv::test {
namespace {

using namespace std::chrono_literals;

class AlsaPanelTest : public CProcessStateTest {
protected:
    void SetUp() override
    {
        std::string why;
        if (!HaveSequencer(why)) {
            if (std::getenv("ORVTEST_ALSA_REQUIRED")) FAIL() << why;
            GTEST_SKIP() << why;
        }
    }
};

int EntryShowing(CPanel& p, const std::string& text)
{
    return p.W<QComboBox>(IDC_PORT)->findText(QString::fromStdString(text));
}

// Until the list shows this text (the panel hears of changes on its own).
bool ListShows(CPanel& p, const std::string& text, int timeoutMs = 10000)
{
    return QTest::qWaitFor([&] { return EntryShowing(p, text) >= 0; }, timeoutMs);
}

// The receiver quits: its entry is marked "(not available)"; it comes back
// under another client number: the entry is its name again, and the next
// change reaches it there and nowhere else.
TEST_F(AlsaPanelTest, AReceiverThatQuitsIsMarkedNotAvailableAndReachedWhenBack)
{
    auto synth = std::make_unique<CAlsaReceiver>("orvtest-synth");
    ASSERT_TRUE(synth->IsRunning()) << synth->Error();
    const std::string name = synth->PortName();
    const int client = synth->Client();
    const auto output = CreateMidiOutput();
    ASSERT_EQ(MidiApiOf(*output), MidiApi::Alsa);
    {
        CPanel p;
        p.link.SetOutput(output.get());
        p.Start();
        ASSERT_TRUE(ListShows(p, name));
        p.Choose(IDC_PORT, EntryShowing(p, name));
        ASSERT_EQ(p.view->m_portList.ChosenName().toStdString(), name);

        synth.reset();
        EXPECT_TRUE(ListShows(p, name + CPortList::kNotAvailable));
        CAlsaReceiver taker("orvtest-taker");
        synth = std::make_unique<CAlsaReceiver>("orvtest-synth");
        ASSERT_NE(synth->Client(), client);
        ASSERT_TRUE(ListShows(p, name));
        EXPECT_EQ(p.view->m_portList.ChosenName().toStdString(), name);

        p.Key(IDC_SLD_REVERB_LEVEL, Qt::Key_PageUp);
        ASSERT_TRUE(synth->Log().WaitForEvents(1, 20s));
        EXPECT_EQ(synth->Log().Events().front().bytes.front(), 0xF0);
        EXPECT_EQ(taker.Log().Count(), 0u);
    }
}

}  // namespace
}  // namespace orv::test
