// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window program, built as a module (orvaneprog-window.so) that the
// program loads only when it opens its window: the commands that run without
// one load neither Qt Gui, Widgets nor Network. The arguments are main's,
// untouched; ORVANEPROG_MIDI_API has been checked. Returns the exit code.
extern "C" int OrvaneProgWindowMain(int argc, char* argv[]);

namespace orv {

// The module's file name, and the entry's name in it.
constexpr const char* kWindowModuleName = "orvaneprog-window.so";
constexpr const char* kWindowEntryName = "OrvaneProgWindowMain";

}  // namespace orv
