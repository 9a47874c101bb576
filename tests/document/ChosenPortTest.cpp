// SPDX-License-Identifier: GPL-3.0-or-later
// The one rule by which a typed name names a port, and the chosen port's
// number and availability in a listing.
#include "ChosenPort.h"

#include <gtest/gtest.h>

namespace orv::test {
namespace {

const std::vector<ListedPort> kListed = {
    {0, "Midi Through:Port-0"}, {1, "synth:midi_in"}, {2, "Synth Two:in"}, {3, "synth"}};

TEST(ChosenPort, ANameIsWholeFirstThenTheOnlyPortWithThatPartInAnyCase)
{
    struct Case {
        const char* asked;
        int device;  // -1: none
        std::vector<unsigned> candidates;
    } const cases[] = {
        {"synth", 3, {}},               // whole, though others contain it
        {"SYNTH", -1, {1, 2, 3}},       // no whole name in this case: three parts
        {"two", 2, {}},
        {"THROUGH:port", 0, {}},
        {"midi", -1, {0, 1}},
        {"nosuch", -1, {}},
        {"", -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        std::vector<ListedPort> candidates;
        const std::optional<ListedPort> port = MatchPortName(kListed, c.asked, &candidates);
        EXPECT_EQ(port ? static_cast<int>(port->device) : -1, c.device);
        std::vector<unsigned> devices;
        for (const ListedPort& p : candidates) devices.push_back(p.device);
        EXPECT_EQ(devices, c.candidates);
    }
    EXPECT_FALSE(FindListedPort(kListed, "synth:midi"));
    EXPECT_EQ(FindListedPort(kListed, "synth:midi_in")->device, 1u);
}

TEST(ChosenPort, ItsNumberAndAvailabilityAreThoseOfTheListingLocatedIn)
{
    CChosenPort chosen{"Synth Two:in"};
    EXPECT_FALSE(chosen.IsAvailable());
    chosen.Locate(kListed);
    EXPECT_EQ(chosen.device, 2);
    EXPECT_TRUE(chosen.IsAvailable());
    chosen.Locate({{0, "synth:midi_in"}, {1, "Synth Two:in"}});
    EXPECT_EQ(chosen.device, 1);
    chosen.Locate({{0, "synth:midi_in"}});
    EXPECT_FALSE(chosen.IsAvailable());
    EXPECT_EQ(chosen.name, "Synth Two:in");
    CChosenPort none;
    none.Locate(kListed);
    EXPECT_FALSE(none.IsChosen());
    EXPECT_FALSE(none.IsAvailable());
}

}  // namespace
}  // namespace orv::test
