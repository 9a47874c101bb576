// SPDX-License-Identifier: GPL-3.0-or-later
// The least a libjack program does to send a file of raw MIDI bytes to one
// port: open a client, register a port, connect it, write every message
// into the first cycle in which the connection stands, wait for the cycle
// after, close. The yardstick for "orvaneprog --send" in bench_resend.
// Usage: orv_minimal_send FILE.syx PORT

#include <jack/jack.h>
#include <jack/midiport.h>

#include <semaphore.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<std::vector<unsigned char>> g_messages;
jack_port_t* g_port = nullptr;
std::atomic<int> g_state{0};  // 0 waiting, 1 written, 2 a cycle later
sem_t g_done;

int Process(jack_nframes_t frames, void*)
{
    void* buffer = jack_port_get_buffer(g_port, frames);
    jack_midi_clear_buffer(buffer);
    if (g_state == 1) {
        g_state = 2;
        sem_post(&g_done);
    } else if (g_state == 0 && jack_port_connected(g_port) > 0) {
        for (const auto& m : g_messages) jack_midi_event_write(buffer, 0, m.data(), m.size());
        g_state = 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) return 2;
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (unsigned char b : bytes) {
        const bool inSysEx = !g_messages.empty() && g_messages.back().front() == 0xF0 && g_messages.back().back() != 0xF7;
        if (b >= 0x80 && b != 0xF7 && !inSysEx) g_messages.emplace_back();
        if (!g_messages.empty()) g_messages.back().push_back(b);
    }
    sem_init(&g_done, 0, 0);
    jack_client_t* client =
        jack_client_open(("orvbench-min-" + std::to_string(getpid())).c_str(), JackNoStartServer, nullptr);
    if (!client) return 1;
    g_port = jack_port_register(client, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    jack_set_process_callback(client, Process, nullptr);
    if (jack_activate(client) != 0 || jack_connect(client, jack_port_name(g_port), argv[2]) != 0) return 1;
    sem_wait(&g_done);
    jack_client_close(client);
    return 0;
}
