#pragma once

#include "OrvaneProgDoc.h"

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

// Every stored setting, in the order in which restoring a document sends
// them: reverb type with its level, time and feedback; chorus type with its
// level, depth, rate and delay; the program change twice; the eight effect
// parameters; each drum slot's pan, pitch, level, reverb and chorus; the 16
// channel switches. 135 operations for a document with every value set,
// each opening and closing the port.
inline void ResendEverything(COrvaneProgDoc& doc)
{
    if (doc.m_nReverbType != kUnset) doc.SendReverbType();
    if (doc.m_nChorusType != kUnset) doc.SendChorusType();
    doc.SendTestPatch();
    doc.SendTestPatch();
    doc.SendReverbLevel();
    doc.SendReverbTime();
    doc.SendReverbFeedback();
    doc.SendChorusLevel();
    doc.SendChorusDepth();
    doc.SendChorusRate();
    doc.SendChorusDelay();
    doc.SendChorusFeedback();
    for (int i = 0; i < COrvaneProgDoc::kDrumSlots; ++i) {
        doc.m_nCurSlot = i;
        const DrumSlot& slot = doc.m_drum[static_cast<std::size_t>(i)];
        if (slot.nNote <= 26) continue;
        if (slot.nPan >= 0) doc.SendDrumPan();
        if (slot.nPitch >= 0) doc.SendDrumPitch();
        if (slot.nLevel >= 0) doc.SendDrumLevel();
        if (slot.nReverb >= 0) doc.SendDrumReverb();
        if (slot.nChorus >= 0) doc.SendDrumChorus();
    }
    for (int c = 1; c <= COrvaneProgDoc::kChannels; ++c) doc.SendChannelSwitch(c);
}

}  // namespace orv::test
