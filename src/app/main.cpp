// SPDX-License-Identifier: GPL-3.0-or-later
#include "CConsoleCommands.h"
#include "DeviceLink.h"
#include "MidiOutput.h"
#include "MidiApiSetting.h"
#include "MidiModule.h"
#include "NoMidiOutput.h"
#include "ProgramIdentity.h"
#include "RegularFile.h"
#include "Translations.h"
#include "WindowMain.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A module of the program, found by the program's own place, never through
// a search path: installed, in its library folder (ORVANEPROG_WINDOW_FOLDER,
// relative to the program's folder); in a build, beside the program.
void* LoadModule(const char* name, std::string& error)
{
    std::string self(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", self.data(), self.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= self.size()) {
        error = std::string("/proc/self/exe: ") + std::strerror(n < 0 ? errno : ENAMETOOLONG);
        return nullptr;
    }
    self.resize(static_cast<std::size_t>(n));
    const std::filesystem::path folder = std::filesystem::path(self).parent_path();
    const std::string installed = (folder / ORVANEPROG_WINDOW_FOLDER / name).lexically_normal().string();
    const std::string beside = (folder / name).string();
    struct stat st {};
    const std::string path = ::stat(installed.c_str(), &st) == 0 ? installed : beside;
    if (path == beside && ::stat(beside.c_str(), &st) != 0) {
        error = "neither " + installed + " nor " + beside + " is there";
        return nullptr;
    }
    // The module stays loaded until the program ends: what it leaves for
    // the end (Qt's own clean-up, the MIDI clients' closing) runs from its
    // code.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* reason = ::dlerror();
        error = reason ? reason : path;
    }
    return module;
}

// The MIDI systems' module is loaded by the first output's making, on
// whichever thread makes it.
orv::CMidiOutput* CreateMidiOutputOfModule()
{
    static std::once_flag once;
    // The modules' entries have the types their headers declare.
    static decltype(&OrvaneProgCreateMidiOutput) create = nullptr;
    std::call_once(once, [] {
        std::string error;
        if (void* module = LoadModule(orv::kMidiModuleName, error)) {
            create = reinterpret_cast<decltype(create)>(::dlsym(module, orv::kMidiEntryName));
            if (!create) error = std::string(orv::kMidiModuleName) + " has no " + orv::kMidiEntryName;
        }
        if (!create) std::fprintf(stderr, "orvaneprog: no MIDI system can be used: %s\n", error.c_str());
    });
    return create ? create() : new orv::CNoMidiOutput;
}

// The commands without a window need no display: no QApplication, and a
// MIDI client only for the commands that send or list.
int RunConsoleCommand(int argc, char* argv[], const QStringList& arguments)
{
    QCoreApplication core(argc, argv);
    orv::InstallProgramIdentity();
    orv::InstallTranslations(core, orv::ProgramTranslationFolders());
    std::unique_ptr<orv::CMidiOutput> midi;
    orv::CDeviceLink link;
    int code = orv::CConsoleCommands(arguments, link, [&midi]() -> orv::CMidiOutput& {
                   if (!midi) midi.reset(CreateMidiOutputOfModule());
                   return *midi;
               }).Run();
    // --send has flushed before it spoke; closing flushes whatever is left.
    link.SetOutput(nullptr);
    midi.reset();
    return code;
}

int CannotOpenWindow(const std::string& reason)
{
    std::fprintf(stderr, "orvaneprog: the window cannot be opened: %s\n", reason.c_str());
    return 2;
}

int RunWindow(int argc, char* argv[])
{
    std::string error;
    void* module = LoadModule(orv::kWindowModuleName, error);
    if (!module) return CannotOpenWindow(error);
    auto* entry = reinterpret_cast<decltype(&OrvaneProgWindowMain)>(::dlsym(module, orv::kWindowEntryName));
    if (!entry) return CannotOpenWindow(std::string(orv::kWindowModuleName) + " has no " + orv::kWindowEntryName);
    return entry(argc, argv, &CreateMidiOutputOfModule);
}

}  // namespace

int main(int argc, char* argv[])
{
    // A MIDI system the program does not know is said at once, not guessed.
    if (std::string api; !orv::CheckMidiApiSetting(api)) {
        std::fprintf(stderr, "orvaneprog: ORVANEPROG_MIDI_API must be alsa, jack or none, not '%s'\n", api.c_str());
        return 2;
    }
    QStringList arguments;
    // File names may be no UTF-8; their bytes are kept (QCoreApplication's
    // own arguments would replace them).
    for (int i = 0; i < argc; ++i) arguments << orv::DecodeFileName(QByteArray(argv[i]));
    if (orv::CConsoleCommands::IsConsoleCommand(arguments)) return RunConsoleCommand(argc, argv, arguments);
    return RunWindow(argc, argv);
}
