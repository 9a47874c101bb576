// SPDX-License-Identifier: GPL-3.0-or-later
#include "CStatusBar.h"
#include "DeliveryReport.h"

#include <QTest>

#include <gtest/gtest.h>

namespace orv {
namespace {

// Checks how a delivery report turns snapshots of message counters into a state and a sentence,
// and how the status bar keeps its message, progress and lights. Counts builds a snapshot in the
// order sent, settled, lost, reason. A report takes one snapshot from before the batch and one
// from after it through Begin, then later ones through Update, and settles on Sent or Failed once
// the batch has none left.
MidiDelivery Counts(uint64_t sent, uint64_t settled, uint64_t lost = 0, std::string reason = {})
{
    return {sent, settled, lost, std::move(reason)};
}

TEST(DeliveryReport, FollowsABatchToItsEnd)
{
    struct Case {
        const char* name;
        MidiDelivery before, after, end;
        CDeliveryReport::State state;
        const char* text;
    };
    // In the first case sent goes from 10 to 345, a batch of 335, with 345 - 12 = 333 still
    // unsettled at Begin. In the second, 323 of 335 are lost, so 335 - 323 = 12 left. The third
    // has 5 losses both before and at the end, so none belong to the batch.
    const Case cases[] = {
        {"all arrived", Counts(10, 10), Counts(345, 12), Counts(345, 345), CDeliveryReport::State::Sent,
         "Sent 335 messages to synth:midi_in."},
        {"server stopped", Counts(0, 0), Counts(335, 0), Counts(335, 335, 323, "The JACK server has stopped."),
         CDeliveryReport::State::Failed,
         "Only 12 of 335 messages left for synth:midi_in: the JACK server has stopped."},
        {"losses before the batch are not its own", Counts(5, 5, 5, "An xrun"), Counts(340, 5, 5),
         Counts(340, 340, 5), CDeliveryReport::State::Sent, "Sent 335 messages to synth:midi_in."},
        {"one message", Counts(0, 0), Counts(1, 0), Counts(1, 1, 1, "JACK said no."), CDeliveryReport::State::Failed,
         "The message did not reach synth:midi_in: JACK said no."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDeliveryReport report;
        // The count passed here is 335 even for the single message, so that case's wording must
        // come from the counters: 1 - 0 = 1.
        report.Begin("synth:midi_in", 335, c.before, c.after);
        EXPECT_EQ(report.GetState(), CDeliveryReport::State::InFlight);
        EXPECT_EQ(report.Left(), static_cast<std::size_t>(c.after.sent - c.after.settled));
        EXPECT_EQ(report.Update(c.end), c.state);
        EXPECT_EQ(report.Left(), 0u);
        EXPECT_EQ(report.Text().toStdString(), c.text);
        // The end stays until the next batch.
        EXPECT_EQ(report.Update(Counts(999, 0)), c.state);
    }
}

TEST(DeliveryReport, OutputsThatCountNothingAndPortsThatDoNotOpen)
{
    CDeliveryReport report;
    EXPECT_TRUE(report.Text().isEmpty());
    // Empty snapshots count nothing, so the report is Sent at once without an Update, and its
    // number comes from the argument 3.
    report.Begin("a:in", 3, {}, {});
    EXPECT_EQ(report.GetState(), CDeliveryReport::State::Sent);
    EXPECT_EQ(report.Text().toStdString(), "Sent 3 messages to a:in.");
    report.Begin("a:in", 3, {}, {}, false);
    EXPECT_EQ(report.GetState(), CDeliveryReport::State::Failed);
    EXPECT_EQ(report.Text().toStdString(), "Nothing was sent: a:in did not open.");
}

TEST(StatusBar, ShowsFailuresProgressTheDeviceAndActivity)
{
    CStatusBar bar;
    bar.SetMessage("Sent 3 messages to a:in.");
    EXPECT_FALSE(bar.IsFailure());
    bar.SetMessage("Only 1 of 3 messages left for a:in.", CStatusBar::Severity::Failure);
    EXPECT_TRUE(bar.IsFailure());
    EXPECT_EQ(bar.Message().toStdString(), "Only 1 of 3 messages left for a:in.");
    EXPECT_FALSE(bar.IsProgressShown());
    bar.SetProgress(200, 335);
    EXPECT_TRUE(bar.IsProgressShown());
    EXPECT_EQ(bar.ProgressLeft(), 200);
    bar.HideProgress();
    EXPECT_FALSE(bar.IsProgressShown());
    bar.SetDeviceText("Out: a:in");
    EXPECT_EQ(bar.DeviceText().toStdString(), "Out: a:in");
    EXPECT_FALSE(bar.IsOutLit());
    bar.FlashOut();
    EXPECT_TRUE(bar.IsOutLit());
    EXPECT_FALSE(bar.IsInLit());
    // The light goes out by itself after a while; qWaitFor keeps the event loop running meanwhile.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !bar.IsOutLit(); }, 5000));
}

}  // namespace
}  // namespace orv
