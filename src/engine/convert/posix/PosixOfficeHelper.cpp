// The helper on POSIX: Debian's python3 with LibreOffice's Python bridge, in a session of its
// own (so a Ctrl+C in the terminal reaches only the program), talking over a socket pair.
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/convert/OfficeHelper.h"
#include "shell/Failure.h"
#include "shell/Paths.h"

namespace tessary::convert {
namespace {

// Debian's interpreter: the one LibreOffice's bridge (python3-uno) is installed for.
constexpr const char* kPython = "/usr/bin/python3";

// The helpers alive now, as the interrupt handler needs them: only atomics of plain values,
// read in a signal handler.
struct LiveHelper {
    // The helper's pid, with 0 marking the slot free. Register claims a slot by swapping 0 for a
    // pid, and Finish frees it by storing 0 last.
    std::atomic<pid_t> helper{0};
    // The parent's end of the socket pair, or -1. The interrupt handler shuts it down so the
    // helper sees its input end.
    std::atomic<int> socket{-1};
    // 0 until SetOfficeGroup names the group; the handler then kills the whole group by passing
    // its negative.
    std::atomic<pid_t> officeGroup{0};
};
// A fixed array needs no allocation, so the signal handler can walk it. At most eight sessions at
// once are tracked.
std::array<LiveHelper, 8> liveHelpers;

// compare_exchange_strong claims a slot only if it still holds 0, so two threads starting helpers
// at once never take the same slot.
LiveHelper* Register(pid_t helper, int socket) {
    for (LiveHelper& slot : liveHelpers) {
        pid_t free = 0;
        if (slot.helper.compare_exchange_strong(free, helper)) {
            slot.socket = socket;
            return &slot;
        }
    }
    return nullptr;  // more sessions than slots: those beyond end with the program only
}

// Owns the child's pid and the parent's socket end. The destructor calls Finish, so dropping the
// object closes the pipe and waits for the helper to end.
class PosixOfficeHelper : public OfficeHelper {
public:
    PosixOfficeHelper(pid_t pid, int socket) : pid_(pid), socket_(socket) {
        live_ = Register(pid, socket);
    }
    ~PosixOfficeHelper() override { Finish(); }

    // send may write part of the line, so it loops over the rest. Send adds no line end, so the
    // caller's line must carry its own newline. MSG_NOSIGNAL makes writing to a helper that has
    // gone return an error instead of raising SIGPIPE.
    bool Send(const std::string& line) override {
        std::size_t sent = 0;
        while (socket_ >= 0 && sent < line.size()) {
            ssize_t n = ::send(socket_, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return socket_ >= 0;
    }

    // Bytes after the first newline stay in buffer_ for the next call. Example: one read of
    // "ok\nready\n" returns "ok", and the following call returns "ready" without reading. End of
    // stream, an error or a closed socket gives nullopt, and a last line with no newline is never
    // returned.
    std::optional<std::string> Receive() override {
        while (true) {
            auto end = buffer_.find('\n');
            if (end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return line;
            }
            char chunk[4096];
            ssize_t n = socket_ < 0 ? 0 : ::read(socket_, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return std::nullopt;
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

    // The group is kept in two places: in the object for KillOffice, and in the live slot for the
    // interrupt handler.
    void SetOfficeGroup(long group) override {
        officeGroup_ = static_cast<pid_t>(group);
        if (live_ != nullptr) live_->officeGroup = officeGroup_;
    }

    // A negative pid signals the whole process group, and SIGKILL cannot be caught. Before the
    // group is named this does nothing.
    void KillOffice() override {
        if (officeGroup_ > 0) ::kill(-officeGroup_, SIGKILL);
    }

    // Closing the socket gives the helper end of input on stdin; waitpid then reaps it, retrying
    // when a signal interrupts. A second call finds socket_ at -1 and pid_ at 0 and does nothing
    // more. In the slot, helper is cleared last, so a new Register never sees stale fields.
    void Finish() override {
        if (socket_ >= 0) ::close(socket_);
        socket_ = -1;
        if (pid_ > 0) {
            while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
        pid_ = 0;
        if (live_ != nullptr) {
            live_->officeGroup = 0;
            live_->socket = -1;
            live_->helper = 0;
            live_ = nullptr;
        }
    }

private:
    pid_t pid_;
    int socket_;
    pid_t officeGroup_ = 0;
    std::string buffer_;
    LiveHelper* live_ = nullptr;
};

// On an interrupt: every LibreOffice ended at once, every helper told (its input closed) and
// waited for while it removes its private folder; then the signal does what it would have.
void StopHelpersAndRaise(int signal) {
    // Only kill, shutdown and waitpid are called, all async-signal-safe. shutdown ends the
    // connection even though the object still holds the descriptor.
    for (LiveHelper& slot : liveHelpers) {
        pid_t helper = slot.helper;
        if (helper <= 0) continue;
        if (pid_t group = slot.officeGroup; group > 0) ::kill(-group, SIGKILL);
        if (int socket = slot.socket; socket >= 0) ::shutdown(socket, SHUT_RDWR);
        while (::waitpid(helper, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    // The default action is restored before raising, so the process ends, or stops, as the signal
    // alone would have made it.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Runs in the child between fork and exec: async-signal-safe calls only.
[[noreturn]] void BecomeHelper(int socket, int log, char* const* argv) {
    ::setsid();
    ::dup2(socket, STDIN_FILENO);
    ::dup2(socket, STDOUT_FILENO);
    ::dup2(log, STDERR_FILENO);
    ::execv(kPython, argv);
    ::_exit(127);
}

}  // namespace

// Fails early when the interpreter is missing, with the bridge install advice. The helper runs as
// "python3 -I -c <script>" followed by args, and -I keeps Python from reading user site packages
// and PYTHON* variables. argv points into words, which live until fork and exec are done.
std::unique_ptr<OfficeHelper> StartOfficeHelper(const std::vector<std::string>& args,
                                                const std::string& logPath) {
    if (::access(kPython, X_OK) != 0) {
        throw Failure(std::string(kPython) + " is missing: " + InstallBridgeAdvice());
    }
    std::vector<std::string> words = {"python3", "-I", "-c", OfficeHelperScript()};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    // Both descriptors are close-on-exec, so no other child inherits them. The copies dup2 makes
    // in the child lose that flag, so the helper keeps them as stdin, stdout and stderr.
    int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    int pair[2];
    if (log < 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
        int error = errno;
        if (log >= 0) ::close(log);
        throw Failure(std::string("cannot start LibreOffice's helper: ") + std::strerror(error));
    }
    pid_t pid = ::fork();
    if (pid == 0) BecomeHelper(pair[1], log, argv.data());
    // errno is saved before close can change it. The parent closes the child's end, so a read on
    // pair[0] sees end of stream once the helper exits.
    int error = errno;
    ::close(pair[1]);
    ::close(log);
    if (pid < 0) {
        ::close(pair[0]);
        throw Failure(std::string("cannot start LibreOffice's helper: ") + std::strerror(error));
    }
    return std::make_unique<PosixOfficeHelper>(pid, pair[0]);
}

// The handler replaces the current action for all three signals, and no extra signals are blocked
// while it runs.
void StopOfficesOnInterrupt() {
    struct sigaction action {};
    action.sa_handler = StopHelpersAndRaise;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

// An empty PATH entry means the current folder. Example: PATH "/usr/bin::/opt" tries
// "/usr/bin/soffice", then "./soffice", then "/opt/soffice". An unset PATH tries only "./soffice".
// A candidate must be a regular file the process may execute.
std::optional<std::string> FindOffice() {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "";
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        std::string folder = folders.substr(start, end - start);
        std::string candidate = (folder.empty() ? "." : folder) + "/soffice";
        struct stat status {};
        if (::stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        start = end + 1;
    }
    return std::nullopt;
}

// python3-uno is added only when uno.py is absent from Debian's dist-packages folder.
std::string InstallOfficeAdvice() {
    std::string packages = "libreoffice-writer-nogui";
    struct stat status {};
    if (::stat("/usr/lib/python3/dist-packages/uno.py", &status) != 0) packages += " python3-uno";
    return "apt-get install " + packages;
}

std::string InstallBridgeAdvice() { return "apt-get install python3-uno"; }

// mkdtemp fills in the XXXXXX in place and creates the folder with mode 0700. An unset or empty
// TMPDIR means /tmp, and the error message names the parent folder by cutting at the last '/'.
std::string MakePrivateFolder() {
    const char* temp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(temp != nullptr && *temp != '\0' ? temp : "/tmp") + "/tessary-office-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw Failure("cannot make a private folder for LibreOffice in " +
                      pattern.substr(0, pattern.rfind('/')) + ": " + std::strerror(errno));
    }
    return pattern;
}

// The pid separates programs running at once, and the random number separates batches within one
// program.
std::string UniquePipeName() {
    std::random_device random;
    return "tessary-" + std::to_string(::getpid()) + "-" + std::to_string(random());
}

}  // namespace tessary::convert
