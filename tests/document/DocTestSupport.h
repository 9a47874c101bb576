// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CArchive.h"
#include "DeviceLink.h"
#include "DocumentFiles.h"
#include "DocumentState.h"
#include "MidiOutput.h"
#include "OrvaneProgDoc.h"
#include "ProcessState.h"
#include "PromptRecorder.h"
#include "RecordingMidiOutput.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv::test {

// A document that sends to a recording output, with every box answered.
class DocFixture : public CProcessStateTest {
protected:
    std::vector<std::string> Log() const { return out.Log(); }

    CRecordingMidiOutput out{{"Port A", "Port B", "Port C"}};
    CDeviceLink link{&out};
    CPromptRecorder prompts;
    COrvaneProgDoc doc{link};
};

}  // namespace orv::test
