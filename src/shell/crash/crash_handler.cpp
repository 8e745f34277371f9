/*
 * Writes a text report when the process gets a fatal signal, then shows it in a viewer program and
 * lets the signal end the process. InstallCrashHandler prepares all that the handler needs, since
 * inside it the heap may be damaged: paths, viewer arguments, time offset and an alternate stack.
 * The handler then works with fixed buffers and plain system calls. One handler can be installed
 * per process, shared through g_state, and RemoveCrashHandler puts the earlier signal actions
 * back.
 */
#include "shell/crash/crash_handler.h"

#include "shell/crash/crash_text.h"

#include <csignal>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <memory>

namespace {

constexpr std::array<int, 5> kCrashSignals = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr size_t kPathMax = 260;
constexpr size_t kMaxViewerArgs = 16;
constexpr int kMaxFrames = 64;

// Everything the signal handler reads: filled at install, before any
// handler can run, and left alone until the handler is removed.
struct CrashState {
    char folder[kPathMax] = {};
    char name[kPathMax] = {};
    // Unlike the rest, this is written during the crash; viewerArgv already points at it.
    char reportPath[kPathMax] = {};
    std::vector<std::string> viewerStrings;
    // The two extra slots hold the report path and the closing null that execv needs.
    char* viewerArgv[kMaxViewerArgs + 2] = {};
    // Worked out at install because localtime_r may take locks or allocate, which a signal handler
    // must not do.
    int64_t utcOffset = 0;
    const char* (*messageText)(int) = nullptr;
    void (*callback)() = nullptr;
    struct sigaction previous[kCrashSignals.size()] = {};
    stack_t previousStack = {};
};

bool g_installed = false;
CrashState* g_state = nullptr;
// After a stack overflow the normal stack has no room left for the handler, so it runs on this
// one.
alignas(16) char g_signalStack[64 * 1024];

// write may accept only part of the text, so the loop goes on with the remainder. An interrupted
// call is repeated; any other error drops the rest.
void WriteAll(int fd, const char* text, size_t length) {
    while (length > 0) {
        const ssize_t n = write(fd, text, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        text += n;
        length -= static_cast<size_t>(n);
    }
}

void WriteLine(int fd, const char* text) {
    for (size_t n = 0;; ++n)
        if (!text[n]) {
            WriteAll(fd, text, n);
            break;
        }
    WriteAll(fd, "\n", 1);
}

void CopyFile(int to, const char* path) {
    const int from = open(path, O_RDONLY | O_CLOEXEC);
    if (from < 0) return;
    char buffer[4096];
    for (;;) {
        // Reads to the end without asking for a size, as files under /proc report a size of 0.
        const ssize_t n = read(from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        WriteAll(to, buffer, static_cast<size_t>(n));
    }
    close(from);
}

void WriteReport(int fd, int signal, const siginfo_t* info) {
    const CrashState& s = *g_state;
    WriteLine(fd, s.messageText ? s.messageText(kCrashReportMessage) : "");
    WriteLine(fd, "");
    WriteLine(fd, "build date: " __DATE__);
    WriteLine(fd, "build time: " __TIME__);
    WriteLine(fd, s.reportPath);
    char line[128];
    crash::TextBuffer text(line, sizeof line);
    text.Add("signal: ").Add(crash::SignalName(signal)).Add(" (").AddDecimal(static_cast<uint64_t>(signal)).Add(")");
    WriteLine(fd, line);
    // A new TextBuffer restarts at the front of the same array, which is fine as the previous line
    // is already written.
    text = crash::TextBuffer(line, sizeof line);
    text.Add("address: ").AddHex(reinterpret_cast<uintptr_t>(info ? info->si_addr : nullptr));
    WriteLine(fd, line);
    WriteLine(fd, "backtrace:");
    void* frames[kMaxFrames];
    // This variant writes straight to the descriptor, whereas backtrace_symbols would allocate
    // memory.
    backtrace_symbols_fd(frames, backtrace(frames, kMaxFrames), fd);
    WriteLine(fd, "loaded objects:");
    // The memory map lets the raw addresses above be matched to the module loaded there.
    CopyFile(fd, "/proc/self/maps");
}

// Starts the viewer on the report and waits until it is closed.
void RunViewer() {
    if (!g_state->viewerArgv[0]) return;
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGPIPE, SIG_DFL);  // the client ignores it; the viewer should not
        execv(g_state->viewerArgv[0], g_state->viewerArgv);
        // Reached only if execv fails. _exit skips the exit handlers and stdio buffers copied from
        // the crashed parent.
        _exit(127);
    }
    if (child < 0) return;
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

bool WriteReportFile(int signal, const siginfo_t* info) {
    CrashState& s = *g_state;
    crash::TextBuffer path(s.reportPath, sizeof s.reportPath);
    path.Add(s.folder).Add("/").Add(s.name).Add(".");
    // Adding the offset turns UTC seconds into local time, for example 3600 more at one hour east.
    // A clock change after install is not followed.
    crash::AddTimeStamp(path, crash::CivilFromSeconds(static_cast<int64_t>(time(nullptr)) + s.utcOffset));
    path.Add(".dmp");
    // A cut path could name a different file, so no report is written.
    if (path.Truncated()) return false;
    // Made new: an existing file or a symbolic link in its place is refused.
    const int fd = open(s.reportPath, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    WriteReport(fd, signal, info);
    close(fd);
    return true;
}

// Writes the report, runs the callback, waits for the viewer, then raises the signal again.
void OnCrashSignal(int signal, siginfo_t* info, void*) {
    // The action is back to the default already (SA_RESETHAND): a fault in
    // here ends the process.
    const bool written = g_state && WriteReportFile(signal, info);
    // Runs even if the report failed, and before the viewer, which blocks until it is closed.
    if (g_state && g_state->callback) g_state->callback();
    if (written) RunViewer();
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    // Sets the default action once more in case the callback changed it. The raise then ends the
    // process with the original signal, so its parent sees the true cause; SA_NODEFER keeps that
    // signal from being blocked here.
    sigaction(signal, &fallback, nullptr);
    raise(signal);
}

void CopyText(char (&to)[kPathMax], const std::string& from) {
    crash::TextBuffer(to, sizeof to).Add(from.c_str());
}

std::string ProgramFile() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    // readlink adds no terminating zero, so the string is built from the returned length.
    return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

int64_t LocalUtcOffset() {
    const time_t now = time(nullptr);
    struct tm local = {};
    localtime_r(&now, &local);
    return local.tm_gmtoff;
}

} // namespace

// "/opt/game/client.bin" gives "/opt/game" and "client"; a bare "client" gives "." as the folder.
// Only the last extension is removed, so "a.b.c" becomes "a.b".
void SplitProgramPath(const std::string& path, std::string* folder, std::string* name) {
    const size_t slash = path.find_last_of('/');
    *folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    *name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name->find_last_of('.');
    if (dot != std::string::npos) name->erase(dot);
}

void LoadCrashUnwinder() {
    void* frames[1];
    backtrace(frames, 1);
}

CCrashHandler::~CCrashHandler() {
    // Only the object that installed the handler removes it.
    if (m_installed) RemoveCrashHandler();
}

bool CCrashHandler::InstallCrashHandler() {
    // The flag covers the whole process: a second object is refused until the first one removes
    // its handler.
    if (g_installed) return false;
    auto state = std::make_unique<CrashState>();
    const std::string program = ProgramFile();
    std::string folder = m_config.programFolder, name = m_config.programName;
    // Folder and name are filled in separately, so a configuration may set just one of them.
    if (folder.empty() || name.empty()) {
        std::string ownFolder, ownName;
        SplitProgramPath(program, &ownFolder, &ownName);
        if (folder.empty()) folder = ownFolder;
        if (name.empty()) name = ownName;
    }
    CopyText(state->folder, folder);
    CopyText(state->name, name);
    state->viewerStrings = m_config.viewer;
    // By default the program views its own report, started with the report switch followed by the
    // path.
    if (state->viewerStrings.empty() && !program.empty()) state->viewerStrings = {program, kCrashReportSwitch};
    // At the limit of 16 strings the report path takes index 16 and the null index 17, the last of
    // the 18 slots.
    if (state->viewerStrings.size() > kMaxViewerArgs) return false;
    // These pointers lead into viewerStrings, which must not change from here on.
    for (size_t i = 0; i < state->viewerStrings.size(); ++i)
        state->viewerArgv[i] = state->viewerStrings[i].data();
    if (!state->viewerStrings.empty()) state->viewerArgv[state->viewerStrings.size()] = state->reportPath;
    state->utcOffset = LocalUtcOffset();
    state->messageText = m_config.messageText;
    state->callback = m_config.callback;
    // The first backtrace loads its unwinder; inside a handler it must not.
    LoadCrashUnwinder();

    stack_t stack = {};
    stack.ss_sp = g_signalStack;
    stack.ss_size = sizeof g_signalStack;
    // Applies to the calling thread only, so removal belongs on the same thread. On failure the
    // unique_ptr frees the state.
    if (sigaltstack(&stack, &state->previousStack) != 0) return false;
    // Published before the first sigaction, so a signal arriving at once finds its state.
    g_state = state.release();
    struct sigaction action = {};
    action.sa_sigaction = &OnCrashSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < kCrashSignals.size(); ++i) sigaction(kCrashSignals[i], &action, &g_state->previous[i]);
    g_installed = m_installed = true;
    return true;
}

void CCrashHandler::RemoveCrashHandler() {
    if (!m_installed) return;
    // The old actions return first; freeing the state or stack earlier would let a signal in
    // between run the handler without them.
    for (size_t i = 0; i < kCrashSignals.size(); ++i) sigaction(kCrashSignals[i], &g_state->previous[i], nullptr);
    sigaltstack(&g_state->previousStack, nullptr);
    delete g_state;
    g_state = nullptr;
    g_installed = m_installed = false;
}
