// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace orv {

class COrvaneProgDoc;

// Follows what arrives on the input: the messages that mean something to
// the panel change the document as an import maps them (data sets for the
// device ID or the broadcast with a right checksum, controllers 80 and 81
// on channel 1, the drum NRPNs on channel 10, program changes on the test
// channel), a later one over the document's values as a module takes it.
// Nothing is sent: the device holds it already, and a module whose output
// is merged into its input would otherwise hear itself again and again.
class CSetupFollower {
public:
    // One whole message; true when the document changed (its modified
    // flag is the caller's to set, with the panel shown again).
    bool Take(COrvaneProgDoc& doc, const std::vector<uint8_t>& message, uint8_t deviceByte);

private:
    // Whether the message means something to the panel; an NRPN's number
    // is kept until its data entry comes.
    bool Matters(const COrvaneProgDoc& doc, const std::vector<uint8_t>& message, uint8_t deviceByte);

    std::vector<uint8_t> m_nrpn;  // controllers 99 and 98 of channel 10 not yet followed by data
};

}  // namespace orv
