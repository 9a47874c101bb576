// SPDX-License-Identifier: GPL-3.0-or-later
#include "InputChoice.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

// Checks which input port is listened to, given the listed ports, a remembered choice and the
// chosen output. No remembered value lets the output's client propose its single output port,
// while a remembered empty string means None and stops the proposal. The entries begin with a
// nameless one for None, so four listed ports make 5; a remembered port that is no longer listed
// is added as a sixth, at index 5, checked but marked unavailable, and is not listened to.
TEST(InputChoice, RememberedProposedOrNone)
{
    const std::vector<std::string> listed{"a2j:Midi Through [14] (capture): Port-0", "synth:midi_out", "seq:out",
                                          "seq:clock"};
    struct Case {
        const char* name;
        std::optional<std::string> remembered;
        std::string output;
        std::string listened;
        bool proposed;
        std::size_t entries;
    };
    const Case cases[] = {
        {"the module's own output proposed", std::nullopt, "synth:midi_in", "synth:midi_out", true, 5},
        {"a client with two outputs proposes none", std::nullopt, "seq:in", "", false, 5},
        {"a client with no output proposes none", std::nullopt, "other:in", "", false, 5},
        {"no output port chosen", std::nullopt, "", "", false, 5},
        {"a choice beats the proposal", std::string("seq:clock"), "synth:midi_in", "seq:clock", false, 5},
        {"None chosen stays None", std::string(), "synth:midi_in", "", false, 5},
        {"a port that left is kept, not available", std::string("gone:out"), "synth:midi_in", "", false, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const InputChoice choice = ChooseInput(listed, c.remembered, c.output);
        EXPECT_EQ(choice.Listened(), c.listened);
        EXPECT_EQ(choice.bProposed, c.proposed);
        ASSERT_EQ(choice.entries.size(), c.entries);
        EXPECT_TRUE(choice.entries[0].name.empty());
    }
    const InputChoice gone = ChooseInput(listed, std::string("gone:out"), "");
    EXPECT_EQ(gone.nChecked, 5);
    EXPECT_FALSE(gone.entries[5].bAvailable);
    EXPECT_EQ(gone.entries[5].name, "gone:out");
}

}  // namespace
}  // namespace orv
