// SPDX-License-Identifier: GPL-3.0-or-later
#include "FullResend.h"
#include "DeviceLink.h"
#include "GsModule.h"
#include "OrvaneProgDoc.h"
#include "SetupReadBack.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

using test::CGsModuleModel;

// A module that took the document's restore; the values as its memory holds them.
struct CModule {
    CGsModuleModel model{CGsModuleModel::Options{}};
    explicit CModule(const COrvaneProgDoc& doc)
    {
        for (const MidiMessage& m : doc.RestoreMessages()) model.Take(m);
    }
    CSetupReadBack ReadBack() const
    {
        return CSetupReadBack([this](std::array<uint8_t, 3> a) -> std::optional<uint8_t> {
            const int value = model.Parameter(a[0], a[1], a[2]);
            if (value < 0) return std::nullopt;
            return static_cast<uint8_t>(value);
        });
    }
};

TEST(SetupReadBack, AModuleThatTookTheRestoreHoldsTheSetup)
{
    CDeviceLink link;
    COrvaneProgDoc doc(link);
    test::SetEveryValue(doc);
    CModule module(doc);
    const CSetupReadBack::Comparison same = module.ReadBack().Compare(doc, false);
    // Eight effect parameters and 16 parts; the types went as controllers.
    EXPECT_EQ(same.compared, 24);
    EXPECT_TRUE(same.Equal());
    EXPECT_EQ(CSetupReadBack::Summary(same).toStdString(),
              "The device holds the setup: 24 of 24 parameters read back are equal.");

    // Changed behind the program's back, and a type the controllers did not reach.
    module.model.Take(CGsModuleModel::DataSet(0x10, 0x40, 0x01, 0x33, {64}));
    module.model.Take(CGsModuleModel::DataSet(0x10, 0x40, 0x12, 0x02, {0x10}));
    doc.m_nChorusType = 5;
    const CSetupReadBack::Comparison changed = module.ReadBack().Compare(doc, true);
    EXPECT_EQ(changed.compared, 26);
    EXPECT_EQ(CSetupReadBack::DifferenceLines(changed),
              (QStringList{"reverb level: sent 100, the device reports 64", "chorus type: sent 5, the device reports 2",
                           "part 2 receive channel: sent 1, the device reports 16"}));
    EXPECT_EQ(CSetupReadBack::Summary(changed).toStdString(), "The device differs in 3 of 26 parameters.");

    // A module that did not answer.
    const CSetupReadBack silent([](std::array<uint8_t, 3>) { return std::optional<uint8_t>(); });
    const CSetupReadBack::Comparison none = silent.Compare(doc, false);
    EXPECT_EQ(none.differences.size(), 24u);
    EXPECT_EQ(CSetupReadBack::DifferenceLines(none).front().toStdString(),
              "reverb level: sent 100, the device did not answer");
}

TEST(SetupReadBack, ADocumentFromWhatTheModuleHolds)
{
    CDeviceLink link;
    COrvaneProgDoc sent(link);
    test::SetEveryValue(sent);
    CModule module(sent);
    // The types as the module's macros hold them: its defaults, as the
    // restore sent them as controllers.
    module.model.Take(CGsModuleModel::DataSet(0x10, 0x40, 0x01, 0x30, {static_cast<uint8_t>(sent.m_nReverbType)}));
    module.model.Take(CGsModuleModel::DataSet(0x10, 0x40, 0x01, 0x38, {static_cast<uint8_t>(sent.m_nChorusType)}));
    for (const MidiMessage& m : sent.RestoreMessages()) module.model.Take(m);

    COrvaneProgDoc got(link);
    ASSERT_TRUE(module.ReadBack().ApplyTo(got));
    EXPECT_EQ(got.m_nReverbType, sent.m_nReverbType);
    EXPECT_EQ(got.m_nReverbLevel, sent.m_nReverbLevel);
    EXPECT_EQ(got.m_nReverbTime, sent.m_nReverbTime);
    EXPECT_EQ(got.m_nReverbFeedback, sent.m_nReverbFeedback);
    EXPECT_EQ(got.m_nChorusType, sent.m_nChorusType);
    EXPECT_EQ(got.m_nChorusLevel, sent.m_nChorusLevel);
    EXPECT_EQ(got.m_nChorusFeedback, sent.m_nChorusFeedback);
    EXPECT_EQ(got.m_nChorusDelay, sent.m_nChorusDelay);
    EXPECT_EQ(got.m_nChorusRate, sent.m_nChorusRate);
    EXPECT_EQ(got.m_nChorusDepth, sent.m_nChorusDepth);
    EXPECT_EQ(got.m_bChannelOn, sent.m_bChannelOn);
    // The wire carries no test note and no drum instruments back.
    EXPECT_EQ(got.m_nTestNote, 48);
    EXPECT_EQ(got.m_drum[0].nNote, COrvaneProgDoc(link).m_drum[0].nNote);

    const CSetupReadBack silent([](std::array<uint8_t, 3>) { return std::optional<uint8_t>(); });
    COrvaneProgDoc untouched(link);
    EXPECT_FALSE(silent.ApplyTo(untouched));
}

}  // namespace
}  // namespace orv
