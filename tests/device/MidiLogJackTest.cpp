// SPDX-License-Identifier: GPL-3.0-or-later
// The log of the MIDI output through a private JACK server. The same tests
// run twice: with QT_LOGGING_RULES="orvaneprog.*=true" (ORVTEST_MIDI_LOG=on)
// the category tells of the open and of each send, and libjack's own texts
// come into it; without the rule (ORVTEST_MIDI_LOG=off) nothing is logged.
#include "JackOutput.h"
#include "JackReceiver.h"
#include "JackServer.h"

#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <QRegularExpression>

#include <mutex>
#include <string>
#include <vector>

namespace orv {
namespace {

using namespace std::chrono_literals;

// Captures the lines that reach Qt's message handler while a JACK output opens, sends, closes or
// fails to find a server, and checks them against what the run asked for. Qt takes a plain
// function as handler, so the lines land in globals under a mutex, and a capture object installs
// and removes that function. The capture encloses the output's whole life, so lines from its
// destruction count too. Lines and counts are copied out of that scope and judged afterwards, when
// Qt's former handler is back. Where logging is off the tests still do the same JACK work, then
// expect no line at all.
std::mutex g_linesMutex;
std::vector<std::string> g_lines;  // "category: text"

// Takes the lock because Qt calls the handler on whichever thread logs. It passes nothing on to
// the previous handler, so captured lines are not printed; the checks print them on failure
// instead. A null category becomes an empty string, as building a std::string from null is
// undefined.
void RecordLine(QtMsgType, const QMessageLogContext& context, const QString& text)
{
    const std::lock_guard<std::mutex> lock(g_linesMutex);
    g_lines.push_back(std::string(context.category ? context.category : "") + ": " + text.toStdString());
}

// Every line that Qt's logging gives while it lives.
class CLogCapture {
public:
    // Old lines are cleared before the handler goes in, so a capture starts empty. All captures
    // share g_lines, so they must not overlap: a second one would wipe the lines of the first.
    CLogCapture()
    {
        const std::lock_guard<std::mutex> lock(g_linesMutex);
        g_lines.clear();
        m_previous = qInstallMessageHandler(RecordLine);
    }
    ~CLogCapture() { qInstallMessageHandler(m_previous); }
    CLogCapture(const CLogCapture&) = delete;
    CLogCapture& operator=(const CLogCapture&) = delete;

    // Returns a copy made under the lock, so the caller can walk it while other threads go on
    // logging.
    std::vector<std::string> Lines() const
    {
        const std::lock_guard<std::mutex> lock(g_linesMutex);
        return g_lines;
    }
    std::size_t CountStarting(const std::string& start) const
    {
        const std::vector<std::string> lines = Lines();
        return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            // With position 0, rfind can match only at the start of the line, so this is a prefix
            // test and the rest of the line may vary.
            return line.rfind(start, 0) == 0;
        }));
    }

private:
    QtMessageHandler m_previous = nullptr;
};

// Only picks which results to expect; the logging rule itself comes from the environment and must
// agree. Unset or any value but exactly "on" counts as off.
bool LogAsked()
{
    const char* asked = std::getenv("ORVTEST_MIDI_LOG");
    return asked && std::string(asked) == "on";
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST(MidiLogJackTest, OpenAndEachSendAreLoggedOnlyWhenAsked)
{
    test::CJackServer server;
    if (!server.IsRunning()) GTEST_SKIP() << server.Error();
    std::vector<std::string> lines;
    std::string port;
    std::size_t opens = 0;
    std::size_t shortSends = 0;
    std::size_t longSends = 0;
    {
        test::CJackReceiver receiver;
        ASSERT_TRUE(receiver.IsRunning()) << receiver.Error();
        port = receiver.PortName();
        CLogCapture capture;
        {
            const auto out = test::CreateJackOutput();
            ASSERT_TRUE(out);
            ASSERT_EQ(out->OpenByName(port), kMidiOk) << out->GetErrorText(kMidiError);
            // The status is in the lowest byte: 0x007F3090 goes out as 90 30 7F, the text looked
            // for below.
            ASSERT_EQ(out->ShortMsg(0x007F3090), kMidiOk);
            const uint8_t sysex[] = {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7};
            ASSERT_EQ(out->PrepareHeader(sysex, sizeof sysex), kMidiOk);
            ASSERT_EQ(out->LongMsg(), kMidiOk);
            ASSERT_EQ(out->UnprepareHeader(), kMidiOk);
            ASSERT_TRUE(out->Flush()) << out->GetErrorText(kMidiError);
            out->Close();
            // 3 bytes of the note and 11 of the system exclusive, 14 in all. Seeing them arrive
            // proves that an empty log in the off run does not come from nothing having been sent.
            ASSERT_TRUE(receiver.WaitForBytes(3 + sizeof sysex, 2s));
        }
        lines = capture.Lines();
        opens = capture.CountStarting("orvaneprog.midi: JACK: open " + port);
        shortSends = capture.CountStarting("orvaneprog.midi: send 90 30 7F");
        longSends = capture.CountStarting("orvaneprog.midi: send F0 41 10 42 12 40 00 7F 00 41 F7");
    }
    if (!LogAsked()) {
        EXPECT_TRUE(lines.empty()) << Joined(lines);
        return;
    }
    EXPECT_EQ(opens, 1u) << Joined(lines);
    // One line a message, whatever its length.
    EXPECT_EQ(shortSends, 1u) << Joined(lines);
    EXPECT_EQ(longSends, 1u) << Joined(lines);
    std::size_t sends = 0;
    // Each comparison adds 0 or 1. The total also catches a send line with other bytes, which the
    // two prefix counts would miss.
    for (const std::string& line : lines) sends += line.find(": send ") != std::string::npos;
    EXPECT_EQ(sends, 2u) << Joined(lines);
}

// The server tried is named; a connection that another client makes or
// removes is told, the program's own is not told as another's.
TEST(MidiLogJackTest, TheServerAndConnectionsOthersMakeAreLoggedOnlyWhenAsked)
{
    test::CJackServer server;
    if (!server.IsRunning()) GTEST_SKIP() << server.Error();
    std::vector<std::string> lines;
    std::size_t servers = 0;
    std::size_t made = 0;
    std::size_t removed = 0;
    std::size_t others = 0;
    {
        test::CJackReceiver chosen;
        test::CJackReceiver patched("orvtest-patched");
        ASSERT_TRUE(chosen.IsRunning() && patched.IsRunning()) << chosen.Error() << patched.Error();
        CLogCapture capture;
        {
            const auto out = test::CreateJackOutput();
            ASSERT_TRUE(out);
            ASSERT_EQ(out->OpenByName(chosen.PortName()), kMidiOk) << out->GetErrorText(kMidiError);
            out->Close();
            const std::string own = out->OwnPortName();
            ASSERT_TRUE(patched.Connect(own, patched.PortName()));
            // Polls until one more line has come than was already counted, or 2 s have passed.
            // made and removed are captured by reference: the first call waits for 0 + 0 + 1 = 1
            // line, the second, with made at 1, for 2. A timeout is not reported here; the counts
            // checked at the end show it.
            const auto told = [&] {
                const auto until = std::chrono::steady_clock::now() + 2s;
                while (std::chrono::steady_clock::now() < until) {
                    out->Poll();
                    if (capture.CountStarting("orvaneprog.midi: JACK: " + own + " connected to " + patched.PortName()) +
                            capture.CountStarting("orvaneprog.midi: JACK: " + own + " disconnected from " +
                                                  patched.PortName()) >=
                        made + removed + 1)
                        return;
                    patched.WaitForCycles(1, 2s);
                }
            };
            // Without logging no line can come, and the wait would use up its full 2 s.
            if (LogAsked()) told();
            made = capture.CountStarting("orvaneprog.midi: JACK: " + own + " connected to " + patched.PortName() +
                                         " by another client");
            ASSERT_TRUE(patched.Disconnect(own));
            if (LogAsked()) told();
            removed = capture.CountStarting("orvaneprog.midi: JACK: " + own + " disconnected from " +
                                            patched.PortName() + " by another client");
        }
        lines = capture.Lines();
        servers = capture.CountStarting("orvaneprog.midi: JACK: opening client");
        // Counts the phrase whatever the ports. The expected 2 are the one made and the one
        // removed; the output's own connection to the chosen port, if told as another's, would
        // make it 3.
        for (const std::string& line : lines) others += line.find("by another client") != std::string::npos;
    }
    if (!LogAsked()) {
        EXPECT_TRUE(lines.empty()) << Joined(lines);
        return;
    }
    EXPECT_EQ(servers, 1u) << Joined(lines);
    // Each line as printed carries the time since the start, to the millisecond.
    const QMessageLogContext context(nullptr, 0, nullptr, "orvaneprog.midi");
    // Captured lines hold the bare text, without the message pattern, so the pattern is tested by
    // formatting a sample. A match looks like "orvaneprog.midi:   12.345 x", with one or more
    // spaces before the seconds.
    const QString printed = qFormatLogMessage(QtInfoMsg, context, QStringLiteral("x"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^orvaneprog\\.midi: +\\d+\\.\\d{3} x$")).match(printed).hasMatch())
        << printed.toStdString();
    for (const std::string& line : lines) {
        if (line.rfind("orvaneprog.midi: JACK: opening client", 0) == 0) {
            EXPECT_NE(line.find("on server " + server.Name()), std::string::npos) << line;
        }
    }
    EXPECT_EQ(made, 1u) << Joined(lines);
    EXPECT_EQ(removed, 1u) << Joined(lines);
    EXPECT_EQ(others, 2u) << Joined(lines);
}

TEST(MidiLogJackTest, LibjackTextsGoIntoTheLogOnlyWhenAsked)
{
    // No server under this name: libjack explains why it cannot connect.
    const char* saved = std::getenv("JACK_DEFAULT_SERVER");
    // The value is copied because setenv may invalidate the pointer getenv gave. After that, saved
    // only tells whether the variable was set.
    const std::string savedValue = saved ? saved : "";
    ::setenv("JACK_DEFAULT_SERVER", ("orvtest-absent-" + std::to_string(::getpid())).c_str(), 1);
    std::vector<std::string> lines;
    std::size_t fromLibjack = 0;
    {
        CLogCapture capture;
        {
            const auto out = test::CreateJackOutput();
            ASSERT_TRUE(out);
            EXPECT_EQ(out->GetNumDevs(), 0u);
        }
        lines = capture.Lines();
        fromLibjack = capture.CountStarting("orvaneprog.midi: libjack: ");
    }
    // A variable that was unset is removed again, not left empty, so later tests in this process
    // find the environment as it was.
    if (saved)
        ::setenv("JACK_DEFAULT_SERVER", savedValue.c_str(), 1);
    else
        ::unsetenv("JACK_DEFAULT_SERVER");
    if (!LogAsked()) {
        EXPECT_TRUE(lines.empty()) << Joined(lines);
        return;
    }
    // How many texts libjack gives is its own affair, so one is enough. The program's own line is
    // compared whole and must come exactly once.
    EXPECT_GT(fromLibjack, 0u) << Joined(lines);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "orvaneprog.midi: JACK: no server answers"), 1) << Joined(lines);
}

}  // namespace
}  // namespace orv
