// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GsMessages.h"
#include "MidiOutput.h"
#include "NoMidiOutput.h"

#include <cstdint>
#include <optional>

namespace orv {

class CMidiInput;

// The device the user talks to: the output the messages go through, the
// input its answers come back on, the GS device identifier the data sets
// carry, the pacing chosen for the output and the way the effect types go.
// The application owns one and hands it to the document, the panel and the
// commands; nothing else keeps any of it.
//
// Threading: the owner's thread (the window thread, or the thread that runs
// a command).
class CDeviceLink {
public:
    CDeviceLink() = default;
    // With output installed (not owned); nullptr: the output with no devices.
    explicit CDeviceLink(CMidiOutput* output);
    CDeviceLink(const CDeviceLink&) = delete;
    CDeviceLink& operator=(const CDeviceLink&) = delete;

    // Never null: without an installed output, one with no devices.
    CMidiOutput& Output() const { return *m_pOutput; }
    // Installs an output (not owned; it must stay until another is
    // installed or the link goes); nullptr goes back to the one with no
    // devices. A pacing that was set is applied to it.
    void SetOutput(CMidiOutput* output);
    // Whether an output other than the one with no devices is installed.
    bool HasOutput() const { return m_pOutput != &m_noOutput; }
    // The input that comes with the output (CMidiOutput::Input), asked of
    // the output each time, since the output owns it; nullptr when none.
    CMidiInput* Input() const { return m_pOutput->Input(); }

    // The identifier every data set carries, kGsDeviceId until it is set.
    // A value that is neither 00..1F nor 7F is not taken.
    uint8_t DeviceByte() const { return m_nDeviceByte; }
    void SetDeviceByte(uint8_t device);

    // The pacing chosen for the output, nothing while none was: the output
    // then keeps its own (CreateMidiOutput's from ORVANEPROG_PACE, else
    // Auto). Applied to the output installed now and to any installed later.
    std::optional<MidiPacing> Pacing() const { return m_pacing; }
    void SetPacing(MidiPacing pacing);

    // How the reverb and chorus types go out; the controllers until it is
    // set, as the panel has always sent them.
    GsTypeSelect TypeSelect() const { return m_typeSelect; }
    void SetTypeSelect(GsTypeSelect select) { m_typeSelect = select; }

private:
    CNoMidiOutput m_noOutput;
    CMidiOutput* m_pOutput = &m_noOutput;
    uint8_t m_nDeviceByte = kGsDeviceId;
    std::optional<MidiPacing> m_pacing;
    GsTypeSelect m_typeSelect = GsTypeSelect::Controllers;
};

}  // namespace orv
