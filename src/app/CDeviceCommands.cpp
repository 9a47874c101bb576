// SPDX-License-Identifier: GPL-3.0-or-later
#include "CDeviceCommands.h"

#include "CConsoleCommands.h"
#include "DeviceLink.h"
#include "GsSetupReader.h"
#include "IdentitySearch.h"
#include "InputChoice.h"
#include "OrvaneProgDoc.h"
#include "RegularFile.h"
#include "RememberedPorts.h"
#include "SetupReadBack.h"
#include "MidiInput.h"
#include "MidiOutput.h"

#include <cstdio>
#include <thread>

namespace orv {

namespace {

// Runs the console commands that listen to a MIDI device: listing inputs, searching for devices,
// reading a module's setup into a file and comparing it with a document. Those that ask the device
// resolve the port names first, then let the input listen with up to two seconds for its
// connections, and then send requests and gather the answers. FindDevice does this over a list of
// ports, while Get and Verify share ReadModule, which works on one pair. The output is closed and
// the input's list emptied before the results are judged. Failures end as a line on stderr.
void Print(std::FILE* stream, const QString& text)
{
    // The converted bytes are a temporary that lives until the end of this statement, so the
    // pointer is good for the fputs call but must not be kept beyond it.
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
    // Flushed at once, so that lines keep their order between stdout and stderr even when stdout
    // is a pipe and would otherwise be buffered.
    std::fflush(stream);
}

void Fail(const QString& text) { Print(stderr, QStringLiteral("orvaneprog: ") + text); }

// The connections the input makes stand within a few of the system's
// cycles; the search does not wait longer than this for them.
constexpr std::chrono::milliseconds kListenWait{2000};

}  // namespace

std::vector<ListedPort> CDeviceCommands::ListSources(CMidiInput& input)
{
    std::vector<ListedPort> listed;
    const unsigned n = input.GetNumSources();
    for (unsigned s = 0; s < n; ++s) {
        std::string name;
        // A source whose name cannot be read is left out, but the others keep their own numbers:
        // if source 1 of 0, 1, 2 fails, the list holds devices 0 and 2. So a position in the list
        // is not a port number.
        if (input.GetSourceName(s, name) == kMidiOk) listed.push_back({s, name});
    }
    return listed;
}

// Tries the readings of the typed text from strict to loose: full name, number, then part of a
// name. The first that fits wins, so a port whose full name is "2" is found before the port
// numbered 2.
std::optional<ListedPort> CDeviceCommands::ResolveInput(CMidiInput& input, const QString& asked, QString& error)
{
    const std::vector<ListedPort> listed = ListSources(input);
    if (listed.empty()) {
        error = tr("no MIDI input port: no MIDI system is running, or no program or device sends on it.");
        return std::nullopt;
    }
    const std::string wanted = asked.toStdString();
    if (auto exact = FindListedPort(listed, wanted)) return exact;
    bool bNumber = false;
    const uint number = asked.toUInt(&bNumber);
    if (bNumber) {
        // Compared by the device field and not used as an index, since the list can have gaps. A
        // number that is not listed ends here as an error: "7" is not tried as a part of a name
        // such as "Synth 7".
        for (const ListedPort& p : listed)
            if (p.device == number) return p;
        error = tr("there is no MIDI input port %1.").arg(asked);
        return std::nullopt;
    }
    std::vector<ListedPort> matches;
    // With no single match, the candidates left in matches tell the two errors apart: empty means
    // nothing fits, otherwise their names are quoted in the message for the user to choose from.
    if (auto match = MatchPortName(listed, wanted, &matches)) return match;
    if (matches.empty()) {
        error = tr("no MIDI input port matches '%1'.").arg(asked);
    } else {
        QStringList names;
        for (const ListedPort& p : matches) names << QLatin1Char('"') + QString::fromStdString(p.name) + QLatin1Char('"');
        error = tr("input port '%1' is ambiguous: %2.").arg(asked, names.join(QStringLiteral(", ")));
    }
    return std::nullopt;
}

int CDeviceCommands::ListInputs(CDeviceLink& link)
{
    CMidiOutput& output = link.Output();
    CMidiInput* input = output.Input();
    // A missing input is treated as an empty list, so both cases give the same message and exit
    // code 1.
    const std::vector<ListedPort> listed = input ? ListSources(*input) : std::vector<ListedPort>{};
    if (listed.empty()) {
        Fail(tr("no MIDI input port: no MIDI system is running, or no program or device sends on it."));
        return 1;
    }
    for (const ListedPort& p : listed) Print(stdout, QStringLiteral("%1\t%2").arg(p.device).arg(QString::fromStdString(p.name)));
    return 0;
}

// Collects the output and input names first, and returns 1 before anything is listened to when
// either side comes out empty. The search itself works by name, not by number.
int CDeviceCommands::FindDevice(CDeviceLink& link, const std::optional<QString>& port,
                                const std::optional<QString>& inputName, std::chrono::milliseconds margin)
{
    CMidiOutput& output = link.Output();
    CMidiInput* input = output.Input();
    if (!input) {
        Fail(tr("no MIDI input: the MIDI system gives the program none."));
        return 1;
    }
    std::vector<std::string> outputs;
    if (port) {
        QString error;
        // ResolvePort is called only when a port was named; without one it would settle on a
        // single default port, whereas the search is to cover the whole list.
        const std::optional<ListedPort> chosen = CConsoleCommands::ResolvePort(output, port, error);
        if (!chosen) {
            Fail(error);
            return 1;
        }
        outputs.push_back(chosen->name);
    } else {
        for (const ListedPort& p : ListPorts(output)) outputs.push_back(p.name);
    }
    if (outputs.empty()) {
        Fail(tr("no MIDI output port: no MIDI system is running, or it has no port to send to."));
        return 1;
    }
    std::vector<std::string> sources;
    if (inputName) {
        QString error;
        const std::optional<ListedPort> chosen = ResolveInput(*input, *inputName, error);
        if (!chosen) {
            Fail(error);
            return 1;
        }
        sources.push_back(chosen->name);
    } else {
        for (const ListedPort& p : ListSources(*input)) sources.push_back(p.name);
    }
    if (sources.empty()) {
        Fail(tr("no MIDI input port: no MIDI system is running, or no program or device sends on it."));
        return 1;
    }
    // Taken before the connections are made, so the time reported at the end includes the wait for
    // them as well as the search.
    const auto start = CIdentitySearch::Clock::now();
    input->Listen(sources);
    // An answer can only be heard once the connections stand.
    const auto bound = start + kListenWait;
    // Polls every 2 ms until each source is connected or the bound has passed. A source that never
    // connects costs at most about two seconds; the search then goes on with the connections that
    // stand.
    for (;;) {
        bool all = true;
        for (const std::string& s : sources) all = all && input->IsListening(s);
        if (all || CIdentitySearch::Clock::now() >= bound) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    CIdentitySearch search(outputs, margin);
    RunIdentitySearch(output, *input, search);
    output.Close();
    // An empty list ends the listening that was begun for this search.
    input->Listen({});
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(CIdentitySearch::Clock::now() - start);
    if (search.Found().empty()) {
        Fail(search.PortsAsked() == 1 ? tr("no device answered on 1 port in %1 ms").arg(ms.count())
                                      : tr("no device answered on %1 ports in %2 ms").arg(search.PortsAsked()).arg(ms.count()));
        return 1;
    }
    for (const FoundDevice& d : search.Found()) Print(stdout, QString::fromStdString(FoundDeviceLine(d)));
    return 0;
}

// A port named by the user is final: if it does not resolve, the error is returned and no other
// port is tried in its place. Otherwise the remembered port and the output port's name are weighed
// against the ports listed now.
std::optional<ListedPort> CDeviceCommands::ChooseInput(CMidiInput& input, const std::optional<QString>& asked,
                                                      const std::string& outputPort, QString& error)
{
    if (asked) return ResolveInput(input, *asked, error);
    const std::vector<ListedPort> listed = ListSources(input);
    std::vector<std::string> names;
    for (const ListedPort& p : listed) names.push_back(p.name);
    // The orv:: is needed: inside this member function the plain name would find the member
    // ChooseInput, which hides the namespace's function of the same name.
    const InputChoice choice = orv::ChooseInput(names, RememberedInputPort(), outputPort);
    // An empty name means that nothing was chosen. A chosen name is turned back into a listed
    // port, because callers expect the number along with the name.
    if (const std::string chosen = choice.Listened(); !chosen.empty()) return FindListedPort(listed, chosen);
    // Looked up again just for the message: a remembered port that is absent is named, while none
    // remembered, or an empty name, leads to the hint about --input.
    const std::optional<std::string> remembered = RememberedInputPort();
    if (remembered && !remembered->empty())
        error = tr("the input port %1 chosen in the window is not there.").arg(QString::fromStdString(*remembered));
    else
        error = tr("no input port chosen: name the module's output with --input, or choose it in the window "
                   "(Device > Input Port).");
    return std::nullopt;
}

// What a finished reading hands on: the two resolved names, for the messages, and the reader with
// the answers it took. The reader is owned here, so it can be used after the ports are closed; the
// struct can be moved but not copied.
struct CDeviceCommands::Reading {
    std::string output;
    std::string input;
    std::unique_ptr<CGsSetupReader> reader;
};

namespace {

// Opens the module's pair and reads its setup; nothing, said on stderr, when
// the ports are not there.
std::optional<CDeviceCommands::Reading> ReadModule(CMidiOutput& output, const std::optional<QString>& port,
                                                   const std::optional<QString>& inputName, uint8_t deviceByte,
                                                   std::chrono::milliseconds margin)
{
    CMidiInput* input = output.Input();
    if (!input) {
        Fail(CDeviceCommands::tr("no MIDI input: the MIDI system gives the program none."));
        return std::nullopt;
    }
    QString error;
    // Both ports are resolved before the output is opened, so a wrong name on either side returns
    // with nothing opened here. The output comes first because its name helps to choose the input.
    const std::optional<ListedPort> out = CConsoleCommands::ResolvePort(output, port, error);
    if (!out) {
        Fail(error);
        return std::nullopt;
    }
    const std::optional<ListedPort> in = CDeviceCommands::ChooseInput(*input, inputName, out->name, error);
    if (!in) {
        Fail(error);
        return std::nullopt;
    }
    if (output.OpenByName(out->name) != kMidiOk) {
        Fail(CDeviceCommands::tr("port \"%1\" cannot be opened: %2")
                 .arg(QString::fromStdString(out->name), QString::fromLocal8Bit(output.GetErrorText(kMidiError).c_str())));
        return std::nullopt;
    }
    input->Listen({in->name});
    const auto bound = CGsSetupReader::Clock::now() + kListenWait;
    // The input has to be connected before the first request goes out, or the answer could be
    // missed. After two seconds the reading starts anyway, and blocks without an answer show up in
    // the reader.
    while (!input->IsListening(in->name) && CGsSetupReader::Clock::now() < bound)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    CDeviceCommands::Reading r{out->name, in->name, std::make_unique<CGsSetupReader>(deviceByte, StandardSetupBlocks(), margin)};
    RunGsSetupReader(output, *input, *r.reader);
    output.Close();
    input->Listen({});
    return r;
}

}  // namespace

int CDeviceCommands::Get(CDeviceLink& link, const QString& out, const std::optional<QString>& port,
                         const std::optional<QString>& input, std::chrono::milliseconds margin)
{
    const std::optional<Reading> r = ReadModule(link.Output(), port, input, link.DeviceByte(), margin);
    if (!r) return 1;
    // Checked before a document is built or the file touched: one unanswered block is enough to
    // leave an existing file as it was.
    if (!r->reader->AllAnswered()) {
        Fail(tr("the device behind %1 and %2 did not answer for %3; %4 is left as it was.")
                 .arg(QString::fromStdString(r->output), QString::fromStdString(r->input), CSetupReadBack::NotAnswered(*r->reader),
                      DisplayPath(out)));
        return 1;
    }
    // A document made just for this command. The answers are applied to it and its saved form is
    // what gets written, so the file has the format of any saved document.
    COrvaneProgDoc doc(link);
    const CSetupReadBack back(*r->reader);
    if (!back.ApplyTo(doc)) return 1;
    const QByteArray content = doc.SavedContent();
    QString message;
    // Empty content stops the test before the file is written, and message then stays empty, which
    // selects the general text below. A message from the write has its line breaks turned into
    // spaces to stay on one line.
    if (content.isEmpty() || !WriteRegularFile(out, content, message)) {
        Fail(message.isEmpty() ? tr("%1 cannot be written.").arg(DisplayPath(out))
                               : message.replace(QLatin1Char('\n'), QLatin1Char(' ')));
        return 1;
    }
    Print(stdout, tr("Read the setup of the device behind %1 and %2 into %3.")
                      .arg(QString::fromStdString(r->output), QString::fromStdString(r->input), DisplayPath(out)));
    return 0;
}

// Reads the module and compares it with doc, which is not changed. Exit code 1 stands both for a
// reading that could not start and for a difference. Unlike Get, this does not ask AllAnswered
// first; the reading goes to Compare as it is.
int CDeviceCommands::Verify(CDeviceLink& link, const COrvaneProgDoc& doc, const std::optional<QString>& port,
                            const std::optional<QString>& input, std::chrono::milliseconds margin, bool bTypes)
{
    const std::optional<Reading> r = ReadModule(link.Output(), port, input, link.DeviceByte(), margin);
    if (!r) return 1;
    const CSetupReadBack back(*r->reader);
    const CSetupReadBack::Comparison c = back.Compare(doc, bTypes);
    if (c.Equal()) {
        Print(stdout, CSetupReadBack::Summary(c));
        return 0;
    }
    Fail(CSetupReadBack::Summary(c));
    // The details follow the summary on stderr, indented by two spaces and without the program's
    // name, so they read as belonging to the line above.
    for (const QString& line : CSetupReadBack::DifferenceLines(c)) Print(stderr, QStringLiteral("  ") + line);
    return 1;
}

}  // namespace orv
