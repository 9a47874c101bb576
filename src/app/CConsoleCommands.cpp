// SPDX-License-Identifier: GPL-3.0-or-later
#include "CConsoleCommands.h"

#include "CDeviceCommands.h"
#include "DeviceIdSetting.h"
#include "GsMessages.h"
#include "GsSetupReader.h"
#include "IdentitySearch.h"
#include "OrvaneProgDoc.h"
#include "Prompts.h"
#include "RegularFile.h"
#include "RememberedPorts.h"
#include "SetupImport.h"
#include "SetupMessages.h"
#include "TypeSelectSetting.h"
#include "Version.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <vector>

namespace orv {
namespace {

// Runs the program's commands from the command line, without a window. IsConsoleCommand() tells
// from the raw arguments whether this code is wanted; Run() then parses them, refuses combinations
// that make no sense, puts device ID and type choice on the link and carries out one command. The
// link is shared by all commands and gets its MIDI output through Output() when a command first
// needs one, so help, usage errors, export and import ask for none. Results go to stdout and
// failures to stderr; the exit code is 2 for wrong usage and 1 for a command that failed here.
const char* const kLongOptions[] = {"help",   "version", "list-ports", "inputs",      "send",  "port",
                                    "pace",   "export",  "import",     "device-id",   "input", "find-device",
                                    "get",    "verify",  "timeout",    "types"};

// Writes one line in the locale's encoding. The flush brings it out at once even when the stream
// is a pipe or a file, so lines on stdout and stderr keep their order.
void Print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

void Fail(const QString& text) { Print(stderr, QStringLiteral("orvaneprog: ") + text); }

QString Quoted(const std::string& name) { return QLatin1Char('"') + QString::fromStdString(name) + QLatin1Char('"'); }

// Loads path as File Open loads it. The load's own messages (which the
// window shows in boxes) go to stderr, each naming the file.
bool LoadDocument(COrvaneProgDoc& doc, const QString& path)
{
    QStringList messages;
    // While the load runs, message boxes end up in the list and are answered with OK at once, so
    // nothing waits for a user who has no window.
    SetMessageBoxHandler([&messages](const QString& text, unsigned) {
        messages << text;
        return IDOK;
    });
    const bool bLoaded = doc.OnOpenDocument(path);
    // The handler holds a reference to the local list, so it has to be taken away before this
    // function returns; a later message would otherwise write to a list that is gone.
    SetMessageBoxHandler(nullptr);
    // A message that already names the file is printed with its line breaks turned into spaces;
    // one that doesn't gets the path in front. So for a.orv, a text "Bad data." comes out as
    // "a.orv: Bad data."
    const QString shown = DisplayPath(path);
    // A box's second line (the path and the system's reason) joins the first.
    for (QString text : messages)
        Fail(text.contains(shown) ? text.replace(QLatin1Char('\n'), QLatin1Char(' ')) : shown + QStringLiteral(": ") + text);
    // Comes after the messages are printed, so that what a successful load had to say is shown as
    // well.
    if (!bLoaded) return false;
    // The load takes an empty file as one that changes nothing; a setup
    // sent or exported from it would be the defaults, not the file's.
    if (RegularFileSize(path) == 0) {
        Fail(QCoreApplication::translate("orv::CConsoleCommands", "%1 is empty: it holds no settings.").arg(shown));
        return false;
    }
    return true;
}

}  // namespace

// True for a word of two dashes and at least one more character, or for exactly -h or -v. Unknown
// long options count too, so a typing error such as --sned is reported by Run() instead of opening
// the window. A lone "--" and other single-dash words do not count. Index 0 is the program's name
// and is passed over.
bool CConsoleCommands::IsConsoleCommand(const QStringList& arguments)
{
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if ((arg.startsWith(QLatin1String("--")) && arg.size() > 2) || arg == QLatin1String("-h") ||
            arg == QLatin1String("-v"))
            return true;
    }
    return false;
}

// The provider is just stored here; calling it is left to Output(), so constructing this object
// asks for no MIDI output.
CConsoleCommands::CConsoleCommands(QStringList arguments, CDeviceLink& link, OutputProvider output)
    : m_arguments(std::move(arguments)), m_link(link), m_output(std::move(output))
{
}

// The first call asks the provider for the output and gives its address to the link; later calls
// find it there and return the same one. The object the provider returns must therefore live as
// long as the link uses it. A link that came with an output keeps its own.
CMidiOutput& CConsoleCommands::Output()
{
    if (!m_link.HasOutput()) m_link.SetOutput(&m_output());
    return m_link.Output();
}

// Defined here because m_verifyDoc owns a COrvaneProgDoc, and deleting it needs the complete type,
// which this file includes.
CConsoleCommands::~CConsoleCommands() = default;

// Works in stages: declare the options, parse, answer help and version, check the combinations,
// put settings on the link, then run the command. The order matters: help and version are answered
// before the combinations are checked, so "--help --port X" prints the help, and the link has its
// device ID and type choice before a document is made on it.
int CConsoleCommands::Run()
{
    QCommandLineParser parser;
    parser.setApplicationDescription(tr(
        "Programs a GS-compatible MIDI tone generator.\n"
        "Without options the window opens, with FILE (a .orv settings file) if one is\n"
        "named.\n"
        "\n"
        "Switches for file managers and scripts, written with '/' or '-':\n"
        "  /p FILE, /pt FILE PRINTER DRIVER PORT\n"
        "                   open FILE without showing the window, then end (nothing\n"
        "                   is printed)\n"
        "  /Unregister, /Unregserver\n"
        "                   remove the program's desktop registration and settings,\n"
        "                   say so and end; with /Embedding without saying so\n"
        "  /Embedding, /Automation, /dde\n"
        "                   the window opens as without them\n"
        "Any other word that begins with a single '-' is ignored: the window opens.\n"
        "\n"
        "The manual page, man orvaneprog, also describes the panel, the files the\n"
        "program writes and what ending it with a signal does."));
    // Makes "-send" mean --send instead of the separate letters s, e, n and d. IsConsoleCommand()
    // does not count such a word, so it gets this far only beside an argument that does count.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  tr("Print this help and end."));
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                     tr("Print the version and end."));
    const QCommandLineOption listPorts(QStringLiteral("list-ports"),
                                       tr("Print the MIDI output ports, one a line: its device "
                                                      "number, a tab and its name."));
    const QCommandLineOption send(QStringLiteral("send"),
                                  tr("Send the whole setup of settings file FILE to a MIDI output "
                                                 "port, in the order the window sends it when the file is "
                                                 "opened, and end."),
                                  tr("FILE"));
    const QCommandLineOption port(QStringLiteral("port"),
                                  tr("With --send: the port, by its full name, by its device number, "
                                                 "or by a part of its name that only one port has. Without it, "
                                                 "the port last chosen in the window, else device 0."),
                                  tr("PORT"));
    const QCommandLineOption pace(QStringLiteral("pace"),
                                  tr("With --send: 'cable' sends no faster than a MIDI cable "
                                     "carries (31250 baud), 'none' as fast as the MIDI system "
                                     "takes the messages. Without it: cable to a hardware "
                                     "port (on ALSA one the sequencer types as hardware or "
                                     "as a port to a device), none to a program's port, "
                                     "unless ORVANEPROG_PACE says otherwise."),
                                  QStringLiteral("cable|none"));
    const QCommandLineOption exportSetup(QStringLiteral("export"),
                                         tr("--export FILE OUT: write the setup of FILE to OUT "
                                                        "instead of sending it: OUT ending in .mid as a "
                                                        "Standard MIDI File (format 0), ending in .syx as the "
                                                        "raw MIDI bytes. Other names are refused."),
                                         tr("FILE"));
    const QCommandLineOption importSetup(
        QStringLiteral("import"),
        tr("--import IN OUT: read the setup that the Standard MIDI File (format 0, 1 or 2; "
           "a name ending in .mid or .midi must be one) or raw MIDI file (well-formed from "
           "its first byte to its last) IN carries (an export of this program, or a "
           "sequencer's or librarian's file) and write it to the settings file OUT. Prints "
           "what was read, taken and left aside."),
        tr("IN"));
    const QCommandLineOption deviceId(
        QStringLiteral("device-id"),
        tr("With --send, --export, --import, --get and --verify: the GS device ID, 1 to 32 as the device shows it "
           "(17 at its factory setting), or 'all' (in any case) for every device. Without it, the "
           "ID chosen in the window, else 17. An import takes data sets for this ID and for all."),
        tr("N|all"));
    const QCommandLineOption types(
        QStringLiteral("types"),
        tr("With --send, --export, --get and --verify: how the reverb and chorus types go to "
           "the module: 'cc' as control changes 80 and 81 on channel 1, 'gs' as the GS "
           "macros (data sets 40 01 30 and 40 01 38, which also reset that effect's other "
           "parameters, so all of them are sent after it), 'both' the controller first. "
           "--verify compares the types only with 'gs' or 'both'. Without it, the choice "
           "made in the window (Device > Type Select); with none made, 'both' while the "
           "program has kept no settings yet, else 'cc'."),
        tr("WAY"));
    const QCommandLineOption inputs(QStringLiteral("inputs"),
                                    tr("With --list-ports: the ports the program can listen to (other programs' "
                                       "and devices' MIDI output ports) instead."));
    const QCommandLineOption findDevice(
        QStringLiteral("find-device"),
        tr("Send the MIDI identity request to every MIDI output port in turn while listening on every "
           "input port, and print a line for each device that answered: output port, input port, device "
           "ID, manufacturer, family, model and version in hex, tab-separated. Exit 1 when none did."));
    const QCommandLineOption get(QStringLiteral("get"),
                                 tr("Read the setup the GS module holds (reverb, chorus, the parts' receive "
                                    "switches) with data requests and write it to the settings file OUT, only "
                                    "when every request was answered."),
                                 tr("OUT"));
    const QCommandLineOption verify(QStringLiteral("verify"),
                                    tr("--verify FILE, or with --send: read the module's setup back and compare it "
                                       "with FILE's; each difference is named, exit 1 on any difference or "
                                       "silence."));
    const QCommandLineOption input(QStringLiteral("input"),
                                   tr("With --find-device, --get and --verify: the input port the module answers "
                                      "on, by its full name, its number in --list-ports --inputs, or a unique "
                                      "part of its name. Without it, the input chosen in the window (Device > "
                                      "Input Port)."),
                                   tr("INPUT"));
    const QCommandLineOption timeout(QStringLiteral("timeout"),
                                     tr("With --find-device, --get and --verify: the time in milliseconds a "
                                        "module is given to answer, over the cable time (200 for --find-device, "
                                        "250 for the others)."),
                                     tr("MS"));
    for (const QCommandLineOption* o : {&help, &version, &listPorts, &inputs, &send, &port, &pace, &exportSetup,
                                        &importSetup, &deviceId, &types, &findDevice, &get, &verify, &input, &timeout})
        parser.addOption(*o);
    parser.addPositionalArgument(tr("FILE"), tr("A settings file to open in the window."),
                                 tr("[FILE]"));
    // Qt names the program by the path it was started with.
    const QString usage = tr("Usage: orvaneprog [options] [FILE]");
    QString helpText = parser.helpText();
    // The first line of Qt's text is its usage line. mid() starts at the newline that ends it, so
    // our line takes its place and the break after it stays.
    helpText = usage + helpText.mid(helpText.indexOf(QLatin1Char('\n')));
    helpText += tr(
        "\n"
        "Examples:\n"
        "  orvaneprog --import song.mid setup.orv     the setup at the head of a song\n"
        "  orvaneprog --send setup.orv --device-id all  to every module on the cable\n"
        "\n"
        "Which device ID: a GS module at its factory setting answers to 17;\n"
        "TiMidity++ takes 17 only (no other ID, not all); FluidSynth checks the\n"
        "ID but applies none of these data sets, only the channel messages.\n"
        "'all' reaches every module on the cable.\n");

    // Reports the fault, then the usage line, and gives 2, so that a script can tell a wrong
    // command line from a command that ran and failed with 1.
    auto usageError = [&usage](const QString& text) {
        Fail(text);
        Print(stderr, usage);
        return 2;
    };

    // Unknown long options are named as they were written.
    for (int i = 1; i < m_arguments.size(); ++i) {
        const QString& arg = m_arguments[i];
        // After a bare "--" words are file names, even if they begin with dashes, so the check for
        // unknown options ends there.
        if (arg == QLatin1String("--")) break;
        if (!arg.startsWith(QLatin1String("--"))) continue;
        // Cuts off a value joined with '=': "--port=3" gives "port".
        const QString name = arg.mid(2).section(QLatin1Char('='), 0, 0);
        bool bKnown = false;
        // An option added to the parser above needs its name in kLongOptions as well; without it,
        // this check would refuse the option before the parser sees it.
        for (const char* known : kLongOptions) bKnown = bKnown || name == QLatin1String(known);
        if (!bKnown) return usageError(tr("unknown option '--%1'").arg(name));
    }
    // parse() leaves reporting to us, where process() would print its own message and end the
    // program. Long names were checked above, so an unknown option found here was written with a
    // single dash.
    if (!parser.parse(m_arguments)) {
        if (!parser.unknownOptionNames().isEmpty())
            return usageError(tr("unknown option '-%1'").arg(parser.unknownOptionNames().constFirst()));
        QString text = parser.errorText();
        // Qt words its errors as sentences. With the first letter made small and the full stop
        // dropped, "Missing value after '--port'." reads as the other messages do behind the
        // program's name.
        if (!text.isEmpty()) text[0] = text[0].toLower();
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
        return usageError(text);
    }

    if (parser.isSet(help)) {
        std::fputs(helpText.toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        Print(stdout, QStringLiteral("orvaneprog " ORVANEPROG_VERSION));
        return 0;
    }

    const bool bVerify = parser.isSet(verify);
    const bool bFind = parser.isSet(findDevice);
    const bool bGet = parser.isSet(get);
    const bool bTalks = bFind || bGet || bVerify;  // the commands that listen to the module
    // Counts the commands asked for; more than one is refused. --verify beside --send is a part of
    // sending and adds nothing: "--send F --verify" gives 1, while "--get OUT --verify" gives 2.
    // --import is kept out of the sum so that its clash gets a message of its own.
    const int commands = int(parser.isSet(listPorts)) + int(parser.isSet(send)) + int(parser.isSet(exportSetup)) +
                         int(bFind) + int(bGet) + int(bVerify && !parser.isSet(send));
    const bool bImport = parser.isSet(importSetup);
    if (commands > 0 && bImport) return usageError(tr("--import excludes the other commands"));
    if (commands > 1)
        return usageError(tr("--list-ports, --send, --export, --find-device, --get and --verify exclude each other"));
    if (parser.isSet(pace) && !parser.isSet(send)) return usageError(tr("--pace goes with --send"));
    if (parser.isSet(inputs) && !parser.isSet(listPorts)) return usageError(tr("--inputs goes with --list-ports"));
    if (parser.isSet(port) && !parser.isSet(send) && !bTalks)
        return usageError(tr("--port goes with --send, --find-device, --get or --verify"));
    if (parser.isSet(input) && !bTalks) return usageError(tr("--input goes with --find-device, --get or --verify"));
    if (parser.isSet(timeout) && !bTalks)
        return usageError(tr("--timeout goes with --find-device, --get or --verify"));
    // --device-id or --types without a command passes here on purpose: the checks further down
    // refuse it with a message that names that option.
    if (commands == 0 && !bImport && !parser.isSet(deviceId) && !parser.isSet(types))
        return usageError(tr("--port goes with --send, --find-device, --get or --verify"));
    if (parser.isSet(deviceId)) {
        if ((commands == 0 && !bImport) || parser.isSet(listPorts) || bFind)
            return usageError(tr("--device-id goes with --send, --export, --import, --get or --verify"));
        const std::optional<uint8_t> device = GsDeviceByteFromText(parser.value(deviceId).toStdString());
        if (!device) return usageError(tr("--device-id takes 1 to 32 or all, not '%1'").arg(parser.value(deviceId)));
        // The byte is kept on the link, not passed along: Import() reads it back from there to
        // choose the data sets it takes.
        m_link.SetDeviceByte(*device);
    } else if (!parser.isSet(listPorts)) {
        // Without the option the ID kept from the window applies. A listing addresses no device,
        // so the setting isn't read for it.
        m_link.SetDeviceByte(ReadDeviceIdSetting());
    }
    if (parser.isSet(types)) {
        if (!parser.isSet(send) && !parser.isSet(exportSetup) && !bGet && !bVerify)
            return usageError(tr("--types goes with --send, --export, --get or --verify"));
        const std::optional<GsTypeSelect> select = GsTypeSelectFromText(parser.value(types).toStdString());
        if (!select) return usageError(tr("--types takes cc, gs or both, not '%1'").arg(parser.value(types)));
        m_link.SetTypeSelect(*select);
    } else if (parser.isSet(send) || parser.isSet(exportSetup) || bGet || bVerify) {
        // The kept choice is read just for the commands that accept --types; listing, searching
        // and importing leave the link's type choice as it is.
        m_link.SetTypeSelect(ReadTypeSelectSetting());
    }
    // Stays empty without --timeout, because the default depends on the command: the search has
    // one margin, reading and verifying a setup another. value_or() picks it at each call below.
    std::optional<std::chrono::milliseconds> margin;
    if (parser.isSet(timeout)) {
        bool bNumber = false;
        const int ms = parser.value(timeout).toInt(&bNumber);
        // toInt() also fails on a number too large for int, so "abc", "0", "60001" and
        // "99999999999" are all refused.
        if (!bNumber || ms < 1 || ms > 60000)
            return usageError(tr("--timeout takes milliseconds from 1 to 60000, not '%1'").arg(parser.value(timeout)));
        margin = std::chrono::milliseconds(ms);
    }
    // value() gives an empty string for an option that is absent. The optional keeps "no --port",
    // which means the remembered port, apart from a --port whose text is empty.
    const std::optional<QString> portName = parser.isSet(port) ? std::optional<QString>(parser.value(port)) : std::nullopt;
    const std::optional<QString> inputName =
        parser.isSet(input) ? std::optional<QString>(parser.value(input)) : std::nullopt;
    // Empty means that --pace was not given, and Send() then leaves the link's pacing alone.
    std::optional<MidiPacing> pacing;
    if (parser.isSet(pace)) {
        MidiPacing chosen = MidiPacing::Auto;
        const QString value = parser.value(pace);
        // "auto" is turned away before parsing, in whatever case it is written: leaving the option
        // out is how that is asked for.
        if (value.compare(QLatin1String("auto"), Qt::CaseInsensitive) == 0 ||
            !ParseMidiPacing(value.toStdString(), chosen))
            return usageError(tr("--pace takes 'cable' or 'none', not '%1'").arg(value));
        pacing = chosen;
    }
    // --import and --export take their first file as the option's value and the second as the one
    // positional argument: "--export a.orv b.mid" has a.orv as value and b.mid here. --verify has
    // no value, so that it can stand beside --send; alone, its FILE is positional.
    const QStringList positional = parser.positionalArguments();
    if (bImport) {
        if (positional.size() != 1) return usageError(tr("--import needs IN and OUT"));
        return Import(parser.value(importSetup), positional.constFirst());
    }
    if (parser.isSet(exportSetup)) {
        if (positional.size() != 1) return usageError(tr("--export needs FILE and OUT"));
        return Export(parser.value(exportSetup), positional.constFirst());
    }
    if (bVerify && !parser.isSet(send)) {
        if (positional.size() != 1) return usageError(tr("--verify needs FILE, or goes with --send"));
        COrvaneProgDoc doc(m_link);
        if (!LoadDocument(doc, positional.constFirst())) return 1;
        // Called for its effect: CDeviceCommands gets only the link, which must have its output by
        // then. It comes after the load, so a file that cannot be used ends the command before any
        // MIDI output is asked for.
        Output();
        return CDeviceCommands::Verify(m_link, doc, portName, inputName,
                                       margin.value_or(CGsSetupReader::kDefaultMargin), VerifiesTypes());
    }
    // The commands below take no positional argument, so a leftover word is an error and not
    // silently dropped.
    if (!positional.isEmpty()) return usageError(tr("unexpected argument '%1'").arg(positional.constFirst()));
    if (parser.isSet(listPorts)) {
        // A listing needs no port of ours: the client is not activated.
        Output().SetListingOnly(true);
        if (parser.isSet(inputs)) return CDeviceCommands::ListInputs(m_link);
        return ListPorts();
    }
    if (bFind) {
        Output();
        return CDeviceCommands::FindDevice(m_link, portName, inputName,
                                           margin.value_or(CIdentitySearch::kDefaultMargin));
    }
    if (bGet) {
        Output();
        return CDeviceCommands::Get(m_link, parser.value(get), portName, inputName,
                                    margin.value_or(CGsSetupReader::kDefaultMargin));
    }
    // Only --send can be left at this point. The document is kept just for a following --verify,
    // which then compares the module with exactly what was sent instead of loading the file a
    // second time.
    const int sent = Send(parser.value(send), portName, pacing, bVerify ? &m_verifyDoc : nullptr);
    // After a failed send the module may hold half a setup, so nothing is compared and the send's
    // code is the result.
    if (sent != 0 || !bVerify || !m_verifyDoc) return sent;
    return CDeviceCommands::Verify(m_link, *m_verifyDoc, portName, inputName,
                                   margin.value_or(CGsSetupReader::kDefaultMargin), VerifiesTypes());
}

// The numbers printed are the device numbers --port accepts. A port whose name cannot be read is
// left out without renumbering the rest: if the second of three fails, the lines say 0 and 2.
// Having no port at all counts as a failure.
int CConsoleCommands::ListPorts()
{
    CMidiOutput& out = Output();
    const unsigned n = out.GetNumDevs();
    if (n == 0) {
        Fail(tr("no MIDI output port: no MIDI system is running, or it has no port to send to."));
        return 1;
    }
    for (unsigned d = 0; d < n; ++d) {
        std::string name;
        if (out.GetDevName(d, name) == kMidiOk)
            Print(stdout, QStringLiteral("%1\t%2").arg(d).arg(QString::fromStdString(name)));
    }
    return 0;
}

// Picks the port to send to, or returns nothing and sets error to the reason. With no port asked
// for, it takes the remembered one if it is listed, else device 0; it does not fall back on these
// when a port was asked for but not found, so a setup doesn't go to a module the user did not
// name.
std::optional<CConsoleCommands::PortChoice> CConsoleCommands::ResolvePort(CMidiOutput& out,
                                                                         const std::optional<QString>& asked,
                                                                         QString& error)
{
    // The qualifier is needed: inside this class, plain ListPorts is the member that prints the
    // list.
    const std::vector<ListedPort> listed = orv::ListPorts(out);
    if (listed.empty()) {
        error = tr("no MIDI output port: no MIDI system is running, or it has no port to send to.");
        return std::nullopt;
    }
    if (!asked) {
        if (auto remembered = FindListedPort(listed, RememberedOutputPort().toStdString())) return remembered;
        // Looks for number 0 rather than taking the first entry, so that a list without device 0
        // leads to an error and not to some other port.
        for (const ListedPort& p : listed)
            if (p.device == 0) return p;
        error = tr("MIDI output device 0 cannot be read.");
        return std::nullopt;
    }
    const std::string wanted = asked->toStdString();
    // A whole name first, then a number, then a part of one name.
    if (auto exact = FindListedPort(listed, wanted)) return exact;
    bool bNumber = false;
    const uint number = asked->toUInt(&bNumber);
    // A text that is a number is settled here and is not tried as a part of a name. With ports 0
    // to 2, "7" is an error even if one of them is called "Synth 7"; a port whose whole name is
    // "7" was already found above.
    if (bNumber) {
        for (const ListedPort& p : listed)
            if (p.device == number) return p;
        error = tr("there is no MIDI output port %1.").arg(*asked);
        return std::nullopt;
    }
    std::vector<ListedPort> matches;
    // With "Synth A" and "Synth B" listed, "Synth" fits both: there is no match to return, and the
    // error names the two so that the user can be more exact.
    if (auto match = MatchPortName(listed, wanted, &matches)) return match;
    if (matches.empty()) {
        error = tr("no MIDI output port matches '%1'.").arg(*asked);
    } else {
        QStringList names;
        for (const ListedPort& p : matches) names << Quoted(p.name);
        error = tr("port '%1' is ambiguous: %2.").arg(*asked, names.join(QStringLiteral(", ")));
    }
    return std::nullopt;
}

// Loads the file, chooses the port, sends and waits until the messages are out. Returns 0 or 1.
// keep, if given, receives the document on success only and is left untouched on each failure.
int CConsoleCommands::Send(const QString& file, const std::optional<QString>& port,
                           std::optional<MidiPacing> pacing, std::unique_ptr<COrvaneProgDoc>* keep)
{
    auto kept = std::make_unique<COrvaneProgDoc>(m_link);
    COrvaneProgDoc& doc = *kept;
    if (!LoadDocument(doc, file)) return 1;
    CMidiOutput& out = Output();
    QString error;
    const std::optional<PortChoice> choice = ResolvePort(out, port, error);
    if (!choice) {
        Fail(error);
        return 1;
    }
    // Has to be set before the messages are sent, as it governs how fast they go.
    if (pacing) m_link.SetPacing(*pacing);
    const std::vector<MidiMessage> messages = doc.RestoreMessages();
    const SendResult sent = SendSetupMessages(out, choice->name, messages);
    const QString text = QString::fromLocal8Bit(out.GetErrorText(sent.nFirstError).c_str());
    // A port that did not open is told apart from single messages that failed; in the second case
    // the others may have reached the module.
    if (!sent.bOpened) {
        Fail(tr("port %1 cannot be opened: %2").arg(Quoted(choice->name), text));
        return 1;
    }
    if (sent.nFailed > 0) {
        // The port's name goes in with the last arg() call, together with the error text. Put in
        // earlier, a name containing "%4" would be taken for a place marker by the next call.
        Fail(tr("%1 of %2 messages did not reach port %3: %4")
                 .arg(sent.nFailed)
                 .arg(messages.size())
                 .arg(Quoted(choice->name), text));
        return 1;
    }
    // Sent is said only of what has left through the port.
    std::size_t notLeft = 0;
    if (!out.Flush(&notLeft)) {
        // With 40 messages and 3 not left, 37 are reported. The counts are unsigned, so without
        // the comparison a notLeft above the number of messages would wrap round to a huge figure.
        const std::size_t left = notLeft < messages.size() ? messages.size() - notLeft : 0;
        Fail(tr("only %1 of %2 messages left for port %3: %4")
                 .arg(left)
                 .arg(messages.size())
                 .arg(Quoted(choice->name), QString::fromLocal8Bit(out.GetErrorText(kMidiError).c_str())));
        return 1;
    }
    Print(stdout, tr("Sent %1 messages to port %2 %3.")
                      .arg(messages.size())
                      .arg(choice->device)
                      .arg(Quoted(choice->name)));
    // Handed over last, when every message has left the port, so a document in keep stands for a
    // setup that was sent in full.
    if (keep) *keep = std::move(kept);
    return 0;
}

// Writes the messages that Send() would send for the same file, device ID and type choice, but to
// a file. No port or MIDI output is involved.
int CConsoleCommands::Export(const QString& file, const QString& out)
{
    // The ending of the name decides the format, so it is checked before anything is loaded or
    // written.
    if (ExportFormatOf(out) == ExportFormat::Unknown) {
        Fail(tr("%1: the name must end in .mid (Standard MIDI File) or .syx (raw MIDI).")
                 .arg(DisplayPath(out)));
        return 1;
    }
    COrvaneProgDoc doc(m_link);
    if (!LoadDocument(doc, file)) return 1;
    const std::vector<MidiMessage> messages = doc.RestoreMessages();
    QString error;
    if (!WriteSetupExport(messages, out, error)) {
        Fail(error);
        return 1;
    }
    Print(stdout, tr("Wrote %1 messages to %2.").arg(messages.size()).arg(DisplayPath(out)));
    return 0;
}

// Turns a MIDI file into a settings file by way of a document in memory. OUT is touched in the
// last step alone; a failure before that leaves it as it was.
int CConsoleCommands::Import(const QString& in, const QString& out)
{
    // Reading comes first, whole, so that OUT is only ever replaced by a
    // complete settings file; and never the file that was read.
    if (IsSameFile(in, out)) {
        Fail(tr("%1 is the file to import from; the settings go to another file.").arg(DisplayPath(out)));
        return 1;
    }
    CSetupImport setup;
    QString error;
    // The link's device byte was set by Run(), from --device-id or else from the kept setting.
    if (!setup.ReadFile(in, m_link.DeviceByte(), error)) {
        Fail(error);
        return 1;
    }
    // What was read is laid over a new document, so settings the MIDI file says nothing about stay
    // as a new document has them.
    COrvaneProgDoc doc(m_link);
    setup.ApplyTo(doc);
    const QByteArray content = doc.SavedContent();
    // The one writer of settings files: what Save does to OUT, this does.
    QString message;
    // With empty content the writer isn't called and message stays empty, which is when the
    // general text below is used. Otherwise the writer's own reason is printed, put on one line.
    if (content.isEmpty() || !WriteRegularFile(out, content, message)) {
        Fail(message.isEmpty() ? tr("%1 cannot be written.").arg(DisplayPath(out))
                               : message.replace(QLatin1Char('\n'), QLatin1Char(' ')));
        return 1;
    }
    // The report says what was read, taken and left aside, so that a user can see when the MIDI
    // file held more than the settings file can keep.
    Print(stdout, tr("Imported %1 into %2: %3.").arg(DisplayPath(in), DisplayPath(out), setup.Report()));
    return 0;
}

}  // namespace orv
