// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "OrvaneProgDoc.h"
#include "SetupMessages.h"

namespace orv::test {

// A document with every setting given a value, each drum slot with a note
// that the restore sends (27 or more).
inline void SetEveryValue(COrvaneProgDoc& doc)
{
    doc.m_nReverbType = 4;
    doc.m_nReverbLevel = 100;
    doc.m_nReverbTime = 64;
    doc.m_nReverbFeedback = 20;
    doc.m_nChorusType = 2;
    doc.m_nChorusLevel = 90;
    doc.m_nChorusDepth = 30;
    doc.m_nChorusRate = 10;
    doc.m_nChorusDelay = 40;
    doc.m_nChorusFeedback = 8;
    doc.m_nTestChannel = 3;
    doc.m_nTestNote = 60;
    doc.m_nTestPatch = 17;
    for (int i = 0; i < COrvaneProgDoc::kDrumSlots; ++i) {
        DrumSlot& slot = doc.m_drum[static_cast<std::size_t>(i)];
        slot.nNote = 35 + i;
        slot.nPan = 10 + i;
        slot.nPitch = 60 + i;
        slot.nLevel = 100 + i;
        slot.nReverb = 40 + i;
        slot.nChorus = 20 + i;
    }
    for (int c = 0; c < COrvaneProgDoc::kChannels; ++c)
        doc.m_bChannelOn[static_cast<std::size_t>(c)] = c % 3 != 0;
}

// The restore of a document, as the panel's send operations put it on the
// wire: every message of RestoreMessages in its own open and close, through
// the document's device link, to the port the document's sends open (the chosen name, or else m_nPort). 335
// messages for a document with every value set.
inline void ResendEverything(COrvaneProgDoc& doc)
{
    if (doc.m_port) {
        SendSetupMessages(doc.DeviceLink().Output(), doc.m_port->name, doc.RestoreMessages(), true);
        return;
    }
    const unsigned device = doc.m_nPort >= 0 ? static_cast<unsigned>(doc.m_nPort) : 0;
    SendSetupMessages(doc.DeviceLink().Output(), device, doc.RestoreMessages(), true);
}

}  // namespace orv::test
