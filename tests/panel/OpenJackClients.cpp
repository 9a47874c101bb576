// SPDX-License-Identifier: GPL-3.0-or-later
#include "OpenJackClients.h"

#include <jack/jack.h>

#include <dlfcn.h>

#include <cstdarg>
#include <iterator>
#include <mutex>
#include <utility>

// These two stand in for libjack's own, which they call, and keep the list.
// A client whose server has gone keeps no thread (libjack ends them with the
// server), and libjack disposes of it by itself at the next open in the
// process; so neither threads nor libjack tell whether its owner closed it.
// A client stays listed until jack_client_close is called for it, even when
// libjack has disposed of it and hands its address out again.

namespace {

std::mutex g_mutex;
std::vector<std::pair<jack_client_t*, std::string>> g_clients;

template <class F>
F Next(const char* name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" jack_client_t* jack_client_open(const char* name, jack_options_t options, jack_status_t* status, ...)
{
    using Open = jack_client_t* (*)(const char*, jack_options_t, jack_status_t*, ...);
    static const Open next = Next<Open>("jack_client_open");
    jack_client_t* client = nullptr;
    // Of the optional arguments, an outside client only ever passes the
    // server's name.
    if (options & JackServerName) {
        va_list args;
        va_start(args, status);
        const char* server = va_arg(args, const char*);
        va_end(args);
        client = next(name, options, status, server);
    } else {
        client = next(name, options, status);
    }
    if (client) {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_clients.emplace_back(client, name);
    }
    return client;
}

extern "C" int jack_client_close(jack_client_t* client)
{
    using Close = int (*)(jack_client_t*);
    static const Close next = Next<Close>("jack_client_close");
    {
        // The newest client at this address is the one being closed; an
        // older one there was never closed. Before the close: once closed,
        // the address may come back for a client opened on another thread.
        std::lock_guard<std::mutex> lock(g_mutex);
        for (auto c = g_clients.rbegin(); c != g_clients.rend(); ++c)
            if (c->first == client) {
                g_clients.erase(std::next(c).base());
                break;
            }
    }
    return next(client);
}

namespace orv::test {

std::vector<std::string> OpenJackClients()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    std::vector<std::string> names;
    for (const auto& c : g_clients) names.push_back(c.second);
    return names;
}

}  // namespace orv::test
