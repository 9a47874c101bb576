// SPDX-License-Identifier: GPL-3.0-or-later
#include "CConsoleCommands.h"
#include "DeviceLink.h"
#include "MidiOutput.h"
#include "MidiOutputFactory.h"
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
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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
                   if (!midi) midi = orv::CreateMidiOutput();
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
    // The window module is found by this program's own place, never through
    // a search path: installed, in its library folder
    // (ORVANEPROG_WINDOW_FOLDER, relative to the program's folder); in a
    // build, beside the program.
    std::string self(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", self.data(), self.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= self.size())
        return CannotOpenWindow(std::string("/proc/self/exe: ") + std::strerror(n < 0 ? errno : ENAMETOOLONG));
    self.resize(static_cast<std::size_t>(n));
    const std::filesystem::path folder = std::filesystem::path(self).parent_path();
    const std::string installed =
        (folder / ORVANEPROG_WINDOW_FOLDER / orv::kWindowModuleName).lexically_normal().string();
    const std::string beside = (folder / orv::kWindowModuleName).string();
    struct stat st {};
    const std::string path = ::stat(installed.c_str(), &st) == 0 ? installed : beside;
    if (path == beside && ::stat(beside.c_str(), &st) != 0)
        return CannotOpenWindow("neither " + installed + " nor " + beside + " is there");
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* reason = ::dlerror();
        return CannotOpenWindow(reason ? reason : path);
    }
    auto* entry = reinterpret_cast<int (*)(int, char**)>(::dlsym(module, orv::kWindowEntryName));
    if (!entry) return CannotOpenWindow(path + " has no " + orv::kWindowEntryName);
    // The module stays loaded until the program ends: what it leaves for
    // the end (Qt's own clean-up) runs from its code.
    return entry(argc, argv);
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
