// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace orv::test {

// The names of the JACK clients that this process has opened and not yet
// closed, oldest first, whoever opened them. Linked into a test, it sees
// every jack_client_open and jack_client_close made in the process.
std::vector<std::string> OpenJackClients();

}  // namespace orv::test
