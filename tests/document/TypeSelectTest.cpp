// SPDX-License-Identifier: GPL-3.0-or-later
// How the reverb and chorus types reach the module: the bytes each way of
// the device link puts on the wire, and what a module that follows only the
// GS address map makes of them.
#include "DeviceLink.h"
#include "GsModule.h"
#include "OrvaneProgDoc.h"
#include "ProcessState.h"
#include "PromptRecorder.h"
#include "RecordingMidiOutput.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ios>
#include <string>
#include <vector>

namespace orv::test {
namespace {

using Lines = std::vector<std::string>;

std::vector<std::string> Hex(const std::vector<MidiMessage>& messages)
{
    std::vector<std::string> lines;
    for (const MidiMessage& m : messages) lines.push_back(HexBytes(m));
    return lines;
}

std::string Name(GsTypeSelect select) { return GsTypeSelectText(select); }

class TypeSelect : public CProcessStateTest {
protected:
    // Its own link, for one way of sending the types, to ID 18.
    struct Panel {
        explicit Panel(GsTypeSelect select)
        {
            link.SetDeviceByte(0x11);
            link.SetTypeSelect(select);
        }
        CRecordingMidiOutput out{{"Port A"}};
        CDeviceLink link{&out};
        COrvaneProgDoc doc{link};
    };
    CPromptRecorder prompts;
};

void SetEffects(COrvaneProgDoc& doc)
{
    doc.m_nReverbType = 4;
    doc.m_nReverbLevel = 100;
    doc.m_nReverbTime = 70;
    doc.m_nReverbFeedback = 20;
    doc.m_nChorusType = 2;
    doc.m_nChorusLevel = 90;
    doc.m_nChorusDepth = 30;
    doc.m_nChorusRate = 10;
    doc.m_nChorusDelay = 60;
    doc.m_nChorusFeedback = 12;
}

const std::string kReverbCc = "B0 50 04";
const std::string kReverbMacro = "F0 41 11 42 12 40 01 30 04 0B F7";
const Lines kReverbParams = {"F0 41 11 42 12 40 01 33 64 28 F7", "F0 41 11 42 12 40 01 34 46 45 F7",
                             "F0 41 11 42 12 40 01 35 14 76 F7"};
const std::string kChorusCc = "B0 51 02";
const std::string kChorusMacro = "F0 41 11 42 12 40 01 38 02 05 F7";
const Lines kChorusParams = {"F0 41 11 42 12 40 01 3A 5A 2B F7", "F0 41 11 42 12 40 01 3E 1E 63 F7",
                             "F0 41 11 42 12 40 01 3D 0A 78 F7", "F0 41 11 42 12 40 01 3C 3C 47 F7"};
const std::string kChorusFeedback = "F0 41 11 42 12 40 01 3B 0C 78 F7";

Lines Join(std::initializer_list<Lines> parts)
{
    Lines all;
    for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Each way sends exactly what it names, the same from the type sends and at
// the head of the restore; the rest of the restore is the same for all.
TEST_F(TypeSelect, EachWayPutsItsOwnBytesOnTheWire)
{
    struct Case {
        GsTypeSelect select;
        Lines reverb, chorus;
    };
    const Case cases[] = {
        {GsTypeSelect::Controllers, Join({{kReverbCc}, kReverbParams}), Join({{kChorusCc}, kChorusParams})},
        {GsTypeSelect::Macros, Join({{kReverbMacro}, kReverbParams}),
         Join({{kChorusMacro}, kChorusParams, {kChorusFeedback}})},
        {GsTypeSelect::Both, Join({{kReverbCc, kReverbMacro}, kReverbParams}),
         Join({{kChorusCc, kChorusMacro}, kChorusParams, {kChorusFeedback}})},
    };
    Panel controllers(GsTypeSelect::Controllers);
    SetEffects(controllers.doc);
    const std::vector<MidiMessage> controllersRestore = controllers.doc.RestoreMessages();
    const std::size_t controllersHead = cases[0].reverb.size() + cases[0].chorus.size();
    for (const Case& c : cases) {
        Panel panel(c.select);
        SetEffects(panel.doc);
        panel.doc.SendReverbType();
        EXPECT_EQ(Hex(panel.out.Messages()), c.reverb) << Name(c.select);
        panel.out.Clear();
        panel.doc.SendChorusType();
        EXPECT_EQ(Hex(panel.out.Messages()), c.chorus) << Name(c.select);

        const std::vector<MidiMessage> restore = panel.doc.RestoreMessages();
        const std::size_t head = c.reverb.size() + c.chorus.size();
        ASSERT_GT(restore.size(), head) << Name(c.select);
        EXPECT_EQ(Hex({restore.begin(), restore.begin() + std::ptrdiff_t(head)}), Join({c.reverb, c.chorus}))
            << Name(c.select);
        EXPECT_EQ(std::vector<MidiMessage>(restore.begin() + std::ptrdiff_t(head), restore.end()),
                  std::vector<MidiMessage>(controllersRestore.begin() + std::ptrdiff_t(controllersHead),
                                           controllersRestore.end()))
            << Name(c.select);
    }
    EXPECT_TRUE(prompts.boxes.empty());
}

// A macro goes only for a type 0..7, as the controller does; an unset type
// sends no select at all in the restore. The chorus feedback that a macro
// way sends becomes 0 where it was unset, as the other parameters do.
TEST_F(TypeSelect, MacroOnlyForATypeOfZeroToSeven)
{
    for (int32_t type : {kUnset, 8, 127}) {
        Panel panel(GsTypeSelect::Both);
        panel.doc.m_nChorusType = type;
        panel.doc.SendChorusType();
        const Lines log = Hex(panel.out.Messages());
        ASSERT_EQ(log.size(), 5u) << type;
        for (const std::string& line : log) EXPECT_EQ(line.substr(0, 22), "F0 41 11 42 12 40 01 3") << type;
        EXPECT_EQ(log.back(), "F0 41 11 42 12 40 01 3B 00 04 F7") << type;
        EXPECT_EQ(panel.doc.m_nChorusFeedback, 0) << type;
    }
    Panel panel(GsTypeSelect::Macros);
    panel.doc.m_nChorusType = 3;
    panel.doc.SendRestore();
    EXPECT_EQ(panel.doc.m_nChorusFeedback, 0);
    EXPECT_EQ(panel.doc.m_nReverbLevel, kUnset);
    EXPECT_EQ(Hex(panel.out.Messages())[0], "F0 41 11 42 12 40 01 38 03 04 F7");
}

// A module that takes only the GS address map: with the macros it ends at
// the panel's type and every parameter the panel shows, after a restore and
// after the type sends alike; with the controllers it keeps its own types.
// The types differ from the module's own (reverb 4, chorus 2), and the
// chorus feedback is left unset, so that the macro's preset would stay
// where it is not sent again.
TEST_F(TypeSelect, AModuleOfTheAddressMapTakesTheTypesOnlyAsMacros)
{
    struct Case {
        GsTypeSelect select;
        bool bTakesTypes;
    };
    for (const Case c : {Case{GsTypeSelect::Controllers, false}, Case{GsTypeSelect::Macros, true},
                         Case{GsTypeSelect::Both, true}}) {
        for (bool bRestore : {true, false}) {
            const std::string what = Name(c.select) + (bRestore ? " restore" : " type sends");
            Panel panel(c.select);
            COrvaneProgDoc& doc = panel.doc;
            SetEffects(doc);
            doc.m_nReverbType = 6;
            doc.m_nChorusType = 5;
            doc.m_nChorusFeedback = kUnset;
            if (bRestore) {
                doc.SendRestore();
            } else {
                doc.SendReverbType();
                doc.SendChorusType();
            }
            CGsModuleModel::Options options;
            options.deviceByte = 0x11;
            CGsModuleModel module(options);
            for (const MidiMessage& m : panel.out.Messages()) module.Take(m);

            if (!c.bTakesTypes) {
                EXPECT_EQ(module.Parameter(0x40, 0x01, 0x30), 4) << what;
                EXPECT_EQ(module.Parameter(0x40, 0x01, 0x38), 2) << what;
                continue;
            }
            const std::pair<uint8_t, int32_t> shown[] = {
                {0x30, doc.m_nReverbType},  {0x33, doc.m_nReverbLevel},    {0x34, doc.m_nReverbTime},
                {0x35, doc.m_nReverbFeedback}, {0x38, doc.m_nChorusType},  {0x3A, doc.m_nChorusLevel},
                {0x3B, doc.m_nChorusFeedback}, {0x3C, doc.m_nChorusDelay}, {0x3D, doc.m_nChorusRate},
                {0x3E, doc.m_nChorusDepth}};
            for (const auto& [low, value] : shown)
                EXPECT_EQ(module.Parameter(0x40, 0x01, low), value) << what << " at 40 01 " << std::hex << int(low);
        }
    }
}

TEST(GsTypeSelectText, TheThreeWordsBothWays)
{
    for (GsTypeSelect select : {GsTypeSelect::Controllers, GsTypeSelect::Macros, GsTypeSelect::Both})
        EXPECT_EQ(GsTypeSelectFromText(GsTypeSelectText(select)), select);
    EXPECT_EQ(GsTypeSelectText(GsTypeSelect::Controllers), "cc");
    EXPECT_EQ(GsTypeSelectText(GsTypeSelect::Macros), "gs");
    EXPECT_EQ(GsTypeSelectText(GsTypeSelect::Both), "both");
    for (const char* text : {"", "CC", "Both", "gs ", "macros", "controllers"})
        EXPECT_FALSE(GsTypeSelectFromText(text).has_value()) << text;
}

}  // namespace
}  // namespace orv::test
