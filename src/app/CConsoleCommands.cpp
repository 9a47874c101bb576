#include "CConsoleCommands.h"

#include "OrvaneProgDoc.h"
#include "OrvaneProgView.h"
#include "Prompts.h"
#include "RegularFile.h"
#include "SetupMessages.h"
#include "Version.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <vector>

namespace orv {
namespace {

const char* const kLongOptions[] = {"help", "version", "list-ports", "send", "port", "pace", "export"};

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
    SetMessageBoxHandler([&messages](const QString& text, unsigned) {
        messages << text;
        return IDOK;
    });
    const bool bLoaded = doc.OnOpenDocument(path);
    SetMessageBoxHandler(nullptr);
    const QString shown = DisplayPath(path);
    for (const QString& text : messages) Fail(text.contains(shown) ? text : shown + QStringLiteral(": ") + text);
    if (!bLoaded) return false;
    // The load takes an empty file as one that changes nothing; a setup
    // sent or exported from it would be the defaults, not the file's.
    if (QFileInfo(path).size() == 0) {
        Fail(QStringLiteral("%1 is empty: it holds no settings.").arg(shown));
        return false;
    }
    return true;
}

}  // namespace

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

CConsoleCommands::CConsoleCommands(QStringList arguments, OutputProvider output)
    : m_arguments(std::move(arguments)), m_output(std::move(output))
{
}

int CConsoleCommands::Run()
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Programs a GS-compatible MIDI tone generator.\n"
        "Without options the window opens, with FILE (a .orv settings file) if one is named.\n"
        "\n"
        "The window's own switches work as before, with '/' or '-': /p FILE and\n"
        "/pt FILE PRINTER DRIVER PORT open FILE without showing the window and end;\n"
        "/Unregister and /Unregserver remove the desktop registration and the\n"
        "program's settings; /Embedding, /Automation and /dde start as without switches."));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Print this help and end."));
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Print the version and end."));
    const QCommandLineOption listPorts(QStringLiteral("list-ports"),
                                       QStringLiteral("Print the MIDI output ports, one a line: its device "
                                                      "number, a tab and its name."));
    const QCommandLineOption send(QStringLiteral("send"),
                                  QStringLiteral("Send the whole setup of settings file FILE to a MIDI output "
                                                 "port, in the order the window sends it when the file is "
                                                 "opened, and end."),
                                  QStringLiteral("FILE"));
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("With --send: the port, by its full name, by its device number, "
                                                 "or by a part of its name that only one port has. Without it, "
                                                 "the port last chosen in the window, else device 0."),
                                  QStringLiteral("PORT"));
    const QCommandLineOption pace(QStringLiteral("pace"),
                                  QStringLiteral("With --send: 'cable' sends no faster than a MIDI cable "
                                                 "carries (31250 baud), 'none' as fast as the MIDI system "
                                                 "takes the messages. Without it, on JACK: cable to a "
                                                 "hardware port, none to a program's port, unless "
                                                 "ORVANEPROG_PACE says otherwise. ALSA paces hardware "
                                                 "itself."),
                                  QStringLiteral("cable|none"));
    const QCommandLineOption exportSetup(QStringLiteral("export"),
                                         QStringLiteral("--export FILE OUT: write the setup of FILE to OUT "
                                                        "instead of sending it: OUT ending in .mid as a "
                                                        "Standard MIDI File (format 0), ending in .syx as the "
                                                        "raw MIDI bytes. Other names are refused."),
                                         QStringLiteral("FILE"));
    for (const QCommandLineOption* o : {&help, &version, &listPorts, &send, &port, &pace, &exportSetup})
        parser.addOption(*o);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A settings file to open in the window."),
                                 QStringLiteral("[FILE]"));
    // Qt names the program by the path it was started with.
    const QString usage = QStringLiteral("Usage: orvaneprog [options] [FILE]");
    QString helpText = parser.helpText();
    helpText = usage + helpText.mid(helpText.indexOf(QLatin1Char('\n')));

    auto usageError = [&usage](const QString& text) {
        Fail(text);
        Print(stderr, usage);
        return 2;
    };

    // Unknown long options are named as they were written.
    for (int i = 1; i < m_arguments.size(); ++i) {
        const QString& arg = m_arguments[i];
        if (arg == QLatin1String("--")) break;
        if (!arg.startsWith(QLatin1String("--"))) continue;
        const QString name = arg.mid(2).section(QLatin1Char('='), 0, 0);
        bool bKnown = false;
        for (const char* known : kLongOptions) bKnown = bKnown || name == QLatin1String(known);
        if (!bKnown) return usageError(QStringLiteral("unknown option '--%1'").arg(name));
    }
    if (!parser.parse(m_arguments)) {
        if (!parser.unknownOptionNames().isEmpty())
            return usageError(QStringLiteral("unknown option '-%1'").arg(parser.unknownOptionNames().constFirst()));
        QString text = parser.errorText();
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

    const int commands = int(parser.isSet(listPorts)) + int(parser.isSet(send)) + int(parser.isSet(exportSetup));
    if (commands > 1) return usageError(QStringLiteral("--list-ports, --send and --export exclude each other"));
    if (parser.isSet(pace) && !parser.isSet(send)) return usageError(QStringLiteral("--pace goes with --send"));
    if (commands == 0) return usageError(QStringLiteral("--port goes with --send"));
    if (parser.isSet(port) && !parser.isSet(send)) return usageError(QStringLiteral("--port goes with --send"));
    std::optional<MidiPacing> pacing;
    if (parser.isSet(pace)) {
        MidiPacing chosen = MidiPacing::Auto;
        const QString value = parser.value(pace);
        if (value.compare(QLatin1String("auto"), Qt::CaseInsensitive) == 0 ||
            !ParseMidiPacing(value.toStdString(), chosen))
            return usageError(QStringLiteral("--pace takes 'cable' or 'none', not '%1'").arg(value));
        pacing = chosen;
    }
    const QStringList positional = parser.positionalArguments();
    if (parser.isSet(exportSetup)) {
        if (positional.size() != 1) return usageError(QStringLiteral("--export needs FILE and OUT"));
        return Export(parser.value(exportSetup), positional.constFirst());
    }
    if (!positional.isEmpty()) return usageError(QStringLiteral("unexpected argument '%1'").arg(positional.constFirst()));
    if (parser.isSet(listPorts)) return ListPorts();
    return Send(parser.value(send), parser.isSet(port) ? std::optional<QString>(parser.value(port)) : std::nullopt,
                pacing);
}

int CConsoleCommands::ListPorts()
{
    CMidiOutput& out = m_output();
    const unsigned n = out.GetNumDevs();
    if (n == 0) {
        Fail(QStringLiteral("no MIDI output port: no MIDI system is running, or it has no port to send to."));
        return 1;
    }
    for (unsigned d = 0; d < n; ++d) {
        std::string name;
        if (out.GetDevName(d, name) == kMidiOk)
            Print(stdout, QStringLiteral("%1\t%2").arg(d).arg(QString::fromStdString(name)));
    }
    return 0;
}

std::optional<CConsoleCommands::PortChoice> CConsoleCommands::ResolvePort(CMidiOutput& out,
                                                                         const std::optional<QString>& asked,
                                                                         QString& error)
{
    std::vector<PortChoice> listed;
    const unsigned n = out.GetNumDevs();
    for (unsigned d = 0; d < n; ++d) {
        std::string name;
        if (out.GetDevName(d, name) == kMidiOk) listed.push_back({d, name});
    }
    if (listed.empty()) {
        error = QStringLiteral("no MIDI output port: no MIDI system is running, or it has no port to send to.");
        return std::nullopt;
    }
    if (!asked) {
        const std::string remembered = COrvaneProgView::RememberedPortName().toStdString();
        for (const PortChoice& p : listed)
            if (!remembered.empty() && p.name == remembered) return p;
        for (const PortChoice& p : listed)
            if (p.device == 0) return p;
        error = QStringLiteral("MIDI output device 0 cannot be read.");
        return std::nullopt;
    }
    const std::string wanted = asked->toStdString();
    for (const PortChoice& p : listed)
        if (p.name == wanted) return p;
    bool bNumber = false;
    const uint number = asked->toUInt(&bNumber);
    if (bNumber) {
        for (const PortChoice& p : listed)
            if (p.device == number) return p;
        error = QStringLiteral("there is no MIDI output port %1.").arg(*asked);
        return std::nullopt;
    }
    std::vector<PortChoice> matches;
    for (const PortChoice& p : listed)
        if (!asked->isEmpty() && QString::fromStdString(p.name).contains(*asked, Qt::CaseInsensitive))
            matches.push_back(p);
    if (matches.size() == 1) return matches.front();
    if (matches.empty()) {
        error = QStringLiteral("no MIDI output port matches '%1'.").arg(*asked);
    } else {
        QStringList names;
        for (const PortChoice& p : matches) names << Quoted(p.name);
        error = QStringLiteral("port '%1' is ambiguous: %2.").arg(*asked, names.join(QStringLiteral(", ")));
    }
    return std::nullopt;
}

int CConsoleCommands::Send(const QString& file, const std::optional<QString>& port,
                           std::optional<MidiPacing> pacing)
{
    COrvaneProgDoc doc;
    if (!LoadDocument(doc, file)) return 1;
    CMidiOutput& out = m_output();
    QString error;
    const std::optional<PortChoice> choice = ResolvePort(out, port, error);
    if (!choice) {
        Fail(error);
        return 1;
    }
    if (pacing) out.SetPacing(*pacing);
    const std::vector<MidiMessage> messages = doc.RestoreMessages();
    const SendResult sent = SendSetupMessages(out, choice->name, messages);
    const QString text = QString::fromLocal8Bit(out.GetErrorText(sent.nFirstError).c_str());
    if (!sent.bOpened) {
        Fail(QStringLiteral("port %1 cannot be opened: %2").arg(Quoted(choice->name), text));
        return 1;
    }
    if (sent.nFailed > 0) {
        Fail(QStringLiteral("%1 of %2 messages did not reach port %3: %4")
                 .arg(sent.nFailed)
                 .arg(messages.size())
                 .arg(Quoted(choice->name), text));
        return 1;
    }
    // Sent is said only of what has left through the port.
    std::size_t notLeft = 0;
    if (!out.Flush(&notLeft)) {
        const std::size_t left = notLeft < messages.size() ? messages.size() - notLeft : 0;
        Fail(QStringLiteral("only %1 of %2 messages left for port %3: %4")
                 .arg(left)
                 .arg(messages.size())
                 .arg(Quoted(choice->name), QString::fromLocal8Bit(out.GetErrorText(kMidiError).c_str())));
        return 1;
    }
    Print(stdout, QStringLiteral("Sent %1 messages to port %2 %3.")
                      .arg(messages.size())
                      .arg(choice->device)
                      .arg(Quoted(choice->name)));
    return 0;
}

int CConsoleCommands::Export(const QString& file, const QString& out)
{
    if (ExportFormatOf(out) == ExportFormat::Unknown) {
        Fail(QStringLiteral("%1: the name must end in .mid (Standard MIDI File) or .syx (raw MIDI).")
                 .arg(DisplayPath(out)));
        return 1;
    }
    COrvaneProgDoc doc;
    if (!LoadDocument(doc, file)) return 1;
    const std::vector<MidiMessage> messages = doc.RestoreMessages();
    QString error;
    if (!WriteSetupExport(messages, out, error)) {
        Fail(error);
        return 1;
    }
    Print(stdout, QStringLiteral("Wrote %1 messages to %2.").arg(messages.size()).arg(DisplayPath(out)));
    return 0;
}

}  // namespace orv
