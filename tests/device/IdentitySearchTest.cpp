// SPDX-License-Identifier: GPL-3.0-or-later
#include "GsModule.h"
#include "ModuleLoopback.h"
#include "IdentitySearch.h"
#include "MidiOutput.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

using test::CGsModuleModel;
using test::CModuleLoopback;
using namespace std::chrono_literals;

// Ports "dev0:in" .. whose modules answer on "devN:out".
std::vector<std::string> Clients(unsigned ports)
{
    std::vector<std::string> names;
    // These are client names; the loopback makes the port names from them, so "dev0" is asked at
    // "dev0:in".
    for (unsigned i = 0; i < ports; ++i) names.push_back("dev" + std::to_string(i));
    return names;
}

// Lists the output ports in the loopback's own order, which is the order in which the search asks
// them.
std::vector<std::string> Names(CModuleLoopback& loop)
{
    std::vector<std::string> names;
    for (unsigned d = 0; d < loop.GetNumDevs(); ++d) {
        std::string name;
        loop.GetDevName(d, name);
        names.push_back(name);
    }
    return names;
}

// Puts one module behind the first, a middle and the last of 20 ports. The device ID shown counts
// from 1, the byte in the message from 0: 0x10 is shown as 17 and 0x1F as 32.
TEST(IdentitySearch, FindsTheModuleBehindItsPortWithItsDeviceId)
{
    struct Case {
        unsigned port;
        uint8_t deviceByte;
        const char* shownId;
    };
    for (const Case c : {Case{0, 0x00, "1"}, Case{7, 0x10, "17"}, Case{19, 0x1F, "32"}}) {
        SCOPED_TRACE(c.shownId);
        CModuleLoopback loop(Clients(20));
        CGsModuleModel::Options module;
        module.deviceByte = c.deviceByte;
        module.bNoise = true;  // a note, another maker's message and real-time bytes around the reply
        loop.AddModule(c.port, module);
        CIdentitySearch search(Names(loop), 5ms);
        RunIdentitySearch(loop, loop, search);
        // The search does not stop at its first find: with the module at port 0 the other 19 are
        // asked as well.
        EXPECT_EQ(search.PortsAsked(), 20u);
        ASSERT_EQ(search.Found().size(), 1u);
        const FoundDevice& found = search.Found()[0];
        EXPECT_EQ(found.outputPort, "dev" + std::to_string(c.port) + ":in");
        EXPECT_EQ(found.inputPort, "dev" + std::to_string(c.port) + ":out");
        // One line with tabs between its fields. After ports and ID come the bytes of the reply in
        // hex: maker 41, family 42 00, member 0E 00 and four of version; the advice on the device
        // ID closes it.
        EXPECT_EQ(FoundDeviceLine(found), found.outputPort + "\t" + found.inputPort + "\t" + c.shownId +
                                              "\t41\t42 00\t0E 00\t00 03 00 00\tUse device ID " + c.shownId);
    }
}

TEST(IdentitySearch, SilentModulesAndPortsThatDoNotOpenEndTheSearchWithNothing)
{
    CModuleLoopback loop(Clients(4));
    CGsModuleModel::Options silent;
    silent.bSilent = true;
    loop.AddModule(1, silent);
    // A port that fails to open is passed over and not counted as asked, so 3 of the 4 remain. The
    // silent module's port does count, since its request went out.
    loop.failOpen = {2};
    CIdentitySearch search(Names(loop), 5ms);
    RunIdentitySearch(loop, loop, search);
    EXPECT_TRUE(search.Done());
    EXPECT_TRUE(search.Found().empty());
    EXPECT_EQ(search.PortsAsked(), 3u);
    EXPECT_EQ(loop.asked, (std::vector<std::string>{"dev0:in", "dev1:in", "dev3:in"}));
}

TEST(IdentitySearch, TwoModulesAndAnotherMakersReplyAreEachTold)
{
    CModuleLoopback loop(Clients(3));
    CGsModuleModel::Options a, b;
    a.deviceByte = 0x00;
    b.deviceByte = 0x11;
    loop.AddModule(0, a);
    loop.AddModule(2, b);
    CIdentitySearch search(Names(loop), 5ms);
    RunIdentitySearch(loop, loop, search);
    ASSERT_EQ(search.Found().size(), 2u);
    EXPECT_EQ(search.Found()[0].outputPort, "dev0:in");
    EXPECT_EQ(search.Found()[1].identity.deviceByte, 0x11);

    // A three-byte maker's reply that is not GS offers no device ID.
    const FoundDevice other{"x:in", "x:out", *ParseIdentityReply(
        std::vector<uint8_t>{0xF0, 0x7E, 0x05, 0x06, 0x02, 0x00, 0x20, 0x29, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06,
                             0x07, 0x08, 0xF7}.data(), 17)};
    // The leading 00 makes the maker three bytes long, so the fields after it begin two bytes
    // later than in the GS reply. Device byte 0x05 is still shown as 6, but the line ends at the
    // version.
    EXPECT_EQ(FoundDeviceLine(other), "x:in\tx:out\t6\t00 20 29\t01 02\t03 04\t05 06 07 08");
}

TEST(IdentitySearch, RepliesCountOnlyWithinATurnAndTurnsEndAtTheirTime)
{
    // Both replies name the same source "m:out", so the port that a device is credited to can come
    // only from the turn in which its reply arrived.
    const auto reply = [](uint8_t dev) {
        return MidiInMessage{{0xF0, 0x7E, dev, 0x06, 0x02, 0x41, 0x42, 0x00, 0x0E, 0x00, 0x00, 0x03, 0x00, 0x00, 0xF7},
                             "m:out"};
    };
    CIdentitySearch search({"a:in", "b:in"}, 100ms);
    const auto t0 = CIdentitySearch::Clock::now();
    // Before any request has gone: not an answer to this search.
    EXPECT_TRUE(search.Take(reply(0x10)));
    EXPECT_TRUE(search.Found().empty());
    // Take tells whether the message is an identity reply, not whether it was counted: the early
    // reply above gives true and is still not kept, a note gives false.
    EXPECT_FALSE(search.Take({{0x90, 0x40, 0x7F}, "m:out"}));

    search.Sent(t0);
    EXPECT_EQ(*search.TurnEnd() - t0, search.Turn());
    // A turn is longer than the margin by the time on the cable: a request of 6 bytes and a reply
    // of 17 at 320 microseconds each take 7.36 ms.
    EXPECT_GE(search.Turn(), 100ms + std::chrono::milliseconds(7));
    // The margin alone has passed, so the turn is still open and the reply that follows counts for
    // "a:in".
    EXPECT_FALSE(search.Advance(t0 + 100ms));
    search.Take(reply(0x01));
    EXPECT_TRUE(search.Advance(t0 + search.Turn()));
    ASSERT_NE(search.Current(), nullptr);
    EXPECT_EQ(*search.Current(), "b:in");
    // The second turn starts with this call, not when the first one ended.
    search.Sent(t0 + 200ms);
    search.Take(reply(0x02));
    EXPECT_TRUE(search.Advance(t0 + 1s));
    EXPECT_TRUE(search.Done());
    // Two and not three: the reply offered before the first request is still left out.
    ASSERT_EQ(search.Found().size(), 2u);
    EXPECT_EQ(search.Found()[0].outputPort, "a:in");
    EXPECT_EQ(search.Found()[1].outputPort, "b:in");
    EXPECT_EQ(search.Found()[1].identity.deviceByte, 0x02);
}

}  // namespace
}  // namespace orv
