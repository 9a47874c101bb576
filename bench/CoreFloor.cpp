// SPDX-License-Identifier: GPL-3.0-or-later
// The least a Qt Core program does for what "orvaneprog --version" and
// "orvaneprog --list-ports" print: make its QCoreApplication, then print the
// version, or open a libjack client, print the MIDI ports it could send to
// ("N<tab>name"), and close it. With --list-ports-session the client is the
// program's kind of session first: a port out and a port in registered and
// the client activated (and so deactivated at its close). The floor for the
// program's commands in bench_start.
// Usage: orv_core_floor --version | --list-ports | --list-ports-session

#include <jack/jack.h>

#include <QCoreApplication>
#include <QString>

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::fputs(QStringLiteral("orvaneprog 1.0.0\n").toLocal8Bit().constData(), stdout);
        return 0;
    }
    const bool bSession = argc == 2 && std::strcmp(argv[1], "--list-ports-session") == 0;
    if (!bSession && (argc != 2 || std::strcmp(argv[1], "--list-ports") != 0)) return 2;
    const std::string name = "orvfloor-" + std::to_string(::getpid());
    jack_client_t* client = jack_client_open(name.c_str(), JackNoStartServer, nullptr);
    if (!client) return 1;
    if (bSession && (!jack_port_register(client, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0) ||
                     !jack_port_register(client, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0) ||
                     jack_activate(client) != 0))
        return 1;
    const char** ports = jack_get_ports(client, nullptr, JACK_DEFAULT_MIDI_TYPE, JackPortIsInput);
    for (int i = 0; ports && ports[i]; ++i)
        std::fputs(QStringLiteral("%1\t%2\n").arg(i).arg(QString::fromUtf8(ports[i])).toLocal8Bit().constData(), stdout);
    jack_free(ports);
    jack_client_close(client);
    return 0;
}
