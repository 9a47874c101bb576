// SPDX-License-Identifier: GPL-3.0-or-later
#include "DeviceLink.h"

namespace orv {

// Every change of output goes through one setter, which replaces null with the built-in output and
// reapplies the remembered pacing, so the pointer is never null.
CDeviceLink::CDeviceLink(CMidiOutput* output) { SetOutput(output); }

void CDeviceLink::SetOutput(CMidiOutput* output)
{
    m_pOutput = output ? output : &m_noOutput;
    if (m_pacing) m_pOutput->SetPacing(*m_pacing);
}

void CDeviceLink::SetDeviceByte(uint8_t device)
{
    if (IsGsDeviceByte(device)) m_nDeviceByte = device;
}

void CDeviceLink::SetPacing(MidiPacing pacing)
{
    m_pacing = pacing;
    m_pOutput->SetPacing(pacing);
}

}  // namespace orv
