// SPDX-License-Identifier: GPL-3.0-or-later
#include "JackServer.h"

#include <jack/jack.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace orv::test {
namespace {

// Runs a private jackd as a child process. The constructor goes through Start, which forks and
// executes it, and WaitUntilReady, which probes with a short-lived client until one connects;
// after a failed probe phase Stop reaps the child and clears its files from /dev/shm. Only a log
// that tells of too many servers leads to another round. m_pid is positive while there is a child
// to signal or reap, and -1 otherwise. m_bRunning is set once the constructor succeeds and stays
// set after StopWith, so the destructor still cleans up.
constexpr auto kStartTimeout = std::chrono::seconds(10);
constexpr auto kStopTimeout = std::chrono::seconds(10);
constexpr auto kBusyTimeout = std::chrono::seconds(120);
// The server's shared memory grows with its port count (about 50 kB a port).
constexpr unsigned kMaxPorts = 128;

void IgnoreJackMessage(const char*) {}

std::string FindOnPath(const std::string& program)
{
    // Only an unset PATH gets the fallback; an empty one yields no folders and so finds nothing.
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/local/bin:/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // A shell reads an empty entry as the current folder; here it is skipped.
        if (dir.empty()) continue;
        const std::string candidate = dir + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

std::string TempDir()
{
    const char* dir = std::getenv("TMPDIR");
    return dir && *dir ? dir : "/tmp";
}

}  // namespace

unsigned CJackServer::DefaultPeriodFrames(bool synchronous)
{
    // strtoul gives 0 for text that does not start with a number, so "abc" and "0" both fall
    // through to the mode's own period, while "512" gives 512.
    if (const char* period = std::getenv("ORVTEST_JACK_PERIOD"))
        if (const unsigned frames = static_cast<unsigned>(std::strtoul(period, nullptr, 10))) return frames;
    return synchronous ? kPeriodFrames : kAsyncPeriodFrames;
}

bool CJackServer::DefaultSynchronous()
{
    const char* mode = std::getenv("ORVTEST_JACK_MODE");
    return !(mode && std::strcmp(mode, "async") == 0);
}

CJackServer::CJackServer() : CJackServer(Options()) {}

CJackServer::CJackServer(const Options& options) : m_options(options)
{
    // Tells apart the servers of one process: process 4321 names its first two orvtest-4321-0 and
    // orvtest-4321-1, and their logs likewise.
    static std::atomic<unsigned> s_nServers{0};
    m_strName = "orvtest-" + std::to_string(::getpid()) + "-" + std::to_string(s_nServers++);
    m_strLogPath = TempDir() + "/" + m_strName + "-jackd.log";

    // libjack reports every failed connection attempt on stderr; the probe
    // below fails until the server is up.
    jack_set_error_function(IgnoreJackMessage);
    jack_set_info_function(IgnoreJackMessage);

    // JACK serves at most 8 servers on a machine at once; tests running side
    // by side wait for one of them to end.
    const auto deadline = std::chrono::steady_clock::now() + kBusyTimeout;
    for (;;) {
        // A failed Start leaves no child behind, so there is nothing to stop, and its error text
        // stands.
        if (!Start()) return;
        if (WaitUntilReady()) break;
        Stop();
        // Start truncates the log, so each round judges its own attempt only. On return m_strError
        // still holds what WaitUntilReady reported.
        if (LogTail().find("Too many servers") == std::string::npos ||
            std::chrono::steady_clock::now() > deadline)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    m_strError.clear();
    // Set only once the server has answered, so a constructor that gives up does not point clients
    // at a server that is not there.
    m_environment.Set("JACK_DEFAULT_SERVER", m_strName);
    m_environment.Set("ORVANEPROG_JACK_CLIENT_NAME", "OrvaneProg-" + std::to_string(::getpid()));
    m_bRunning = true;
}

CJackServer::~CJackServer()
{
    if (!m_bRunning) return;
    // A server stopped under its clients and not started again would keep its
    // name registered:
    // starting it and stopping it cleanly frees the name.
    if (m_pid <= 0 && m_bStoppedUnderClients) Restart();
    // Does nothing when the server is already gone, as after a Restart that failed.
    Stop();
    m_environment.Restore();
    ::unlink(m_strLogPath.c_str());
}

bool CJackServer::Start()
{
    const std::string jackd = FindOnPath("jackd");
    if (jackd.empty()) {
        m_strError = "jackd is not installed (not found on PATH); install the package jackd2";
        return false;
    }
    // O_CLOEXEC closes this descriptor in jackd; the copies that dup2 makes for stdout and stderr
    // do not carry the flag and stay open.
    const int log = ::open(m_strLogPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (log < 0) {
        m_strError = "cannot write the jackd log " + m_strLogPath + ": " + std::strerror(errno);
        return false;
    }
    std::vector<std::string> args = {jackd, "-r"};
    if (m_options.synchronous) args.push_back("-S");
    // The place of an option decides its meaning: before "-d dummy" they are the server's, so -p
    // is the port count, and after it the driver's, so -r is the sample rate and -p the period.
    for (const std::string& a : {std::string("-p"), std::to_string(kMaxPorts), std::string("-n"), m_strName,
                                 std::string("-d"), std::string("dummy"), std::string("-r"),
                                 std::to_string(m_options.sampleRate), std::string("-p"),
                                 std::to_string(m_options.periodFrames)})
        args.push_back(a);
    std::vector<char*> argv;
    // These pointers lead into args, which must not change from here on. Both are built before the
    // fork because the child may not allocate memory.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only async-signal-safe calls from here on. The server must not
        // outlive a test process that crashes.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The death signal covers only a parent that dies after prctl; one that died before it
        // shows as a changed parent id.
        if (::getppid() != parent) ::_exit(127);
        const int null = ::open("/dev/null", O_RDONLY);
        if (null >= 0) ::dup2(null, STDIN_FILENO);
        ::dup2(log, STDOUT_FILENO);
        ::dup2(log, STDERR_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(log);
    if (pid < 0) {
        m_strError = std::string("cannot start jackd: ") + std::strerror(errno);
        return false;
    }
    m_pid = pid;
    return true;
}

bool CJackServer::WaitUntilReady()
{
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            // The child has been reaped and its id may be reused, so Stop must not signal it any
            // more.
            m_pid = -1;
            // This is the raw wait status: an exit code of 1 shows as 256, a death by SIGKILL as
            // 9.
            m_strError = "jackd exited at start (status " + std::to_string(status) +
                         "); its log " + m_strLogPath + " ends:\n" + LogTail();
            return false;
        }
        jack_status_t jackStatus{};
        // JackServerName makes libjack take the server's name from the last argument, as the
        // environment does not name this server yet.
        jack_client_t* probe =
            jack_client_open(("orvtest-probe-" + std::to_string(::getpid())).c_str(),
                             jack_options_t(JackNoStartServer | JackServerName), &jackStatus,
                             m_strName.c_str());
        if (probe) {
            jack_client_close(probe);
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    m_strError = "jackd did not accept clients within 10 s; its log " + m_strLogPath +
                 " ends:\n" + LogTail();
    return false;
}

void CJackServer::StopWith(int signal)
{
    if (!m_bRunning) return;
    // Together with m_pid at -1 this tells the destructor that the name may still be registered.
    m_bStoppedUnderClients = true;
    Stop(signal);
}

void CJackServer::Pause(bool paused)
{
    if (m_pid > 0) ::kill(m_pid, paused ? SIGSTOP : SIGCONT);
}

bool CJackServer::Restart()
{
    // A server that has not been stopped is left as it is. Otherwise the new one gets the same
    // name, options and log path, so the environment needs no change.
    if (m_pid > 0) return true;
    if (!Start()) return false;
    if (!WaitUntilReady()) {
        Stop();
        return false;
    }
    return true;
}

void CJackServer::Stop(int signal)
{
    // kill() takes 0 for the whole process group and -1 for every process it may signal, so
    // neither may reach it.
    if (m_pid <= 0) return;
    ::kill(m_pid, signal);
    bool exited = false;
    const auto deadline = std::chrono::steady_clock::now() + kStopTimeout;
    while (!exited && std::chrono::steady_clock::now() < deadline) {
        exited = ::waitpid(m_pid, nullptr, WNOHANG) == m_pid;
        if (!exited) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A server frozen by Pause does not act on SIGTERM and ends up here after the 10 s; SIGKILL
    // works on a stopped process too, so the blocking waitpid returns.
    if (!exited) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    m_pid = -1;
    // A killed server leaves its socket behind, and one that ends before its
    // clients leaves their semaphores.
    if (DIR* dir = ::opendir("/dev/shm")) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string file = entry->d_name;
            // The underscores around the name keep other servers' files: orvtest-4321-1 does not
            // match those of orvtest-4321-10.
            if (file.rfind("jack", 0) == 0 && file.find("_" + m_strName + "_") != std::string::npos)
                ::unlink(("/dev/shm/" + file).c_str());
        }
        ::closedir(dir);
    }
}

std::string CJackServer::LogTail() const
{
    std::ifstream in(m_strLogPath);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::string out;
    // Of 25 lines the last ten start at index 15; a shorter log is given whole, and one that
    // cannot be read gives an empty string.
    const std::size_t first = lines.size() > 10 ? lines.size() - 10 : 0;
    for (std::size_t i = first; i < lines.size(); ++i) out += lines[i] + "\n";
    return out;
}

}  // namespace orv::test
