#pragma once
// The crash handler: when the program dies of a fault (SIGSEGV, SIGBUS,
// SIGILL, SIGFPE, SIGABRT) it writes a text report next to the program file,
// "<folder>/<name>.<YYYYMMDDhhmmss>.dmp", and starts the report viewer on it
// before the process ends by the same signal. Everything the handler needs is
// prepared when it is installed; it refers to no object that can go away.
#include "shell/startup_neighbours.h"

#include <string>
#include <vector>

// The id of the message that opens every report.
inline constexpr int kCrashReportMessage = 1942;
// The viewer's switch: "<program> --crash-report <report file>".
inline constexpr const char* kCrashReportSwitch = "--crash-report";

struct CrashHandlerConfig {
    // Where the report goes and what it is called; empty: the program
    // file's folder and its name without the extension.
    std::string programFolder;
    std::string programName;
    // The viewer program and its first arguments; the report's path follows
    // them. Empty: the program itself with kCrashReportSwitch.
    std::vector<std::string> viewer;
    // The message table (read at crash time; a table lookup, no allocation).
    const char* (*messageText)(int id) = nullptr;
    // Called after the report was written (or could not be).
    void (*callback)() = nullptr;
};

class CCrashHandler final : public ICrashHandler {
public:
    explicit CCrashHandler(CrashHandlerConfig config = {}) : m_config(std::move(config)) {}
    ~CCrashHandler() override;
    CCrashHandler(const CCrashHandler&) = delete;
    CCrashHandler& operator=(const CCrashHandler&) = delete;

    // False when a handler is installed already (by any object).
    bool InstallCrashHandler() override;
    // Puts back the signal actions and the signal stack found at install.
    void RemoveCrashHandler() override;

private:
    CrashHandlerConfig m_config;
    bool m_installed = false;
};

// Loads the unwinder the report's backtrace uses (it comes in on the first
// backtrace, through the program loader). Installing the handler does it too;
// called first thing, it is done before another thread holds the loader for
// long (the OpenGL driver's loading) and the handler's install waits on it.
void LoadCrashUnwinder();

// The program file's folder and its name without the extension (a name
// without a dot stays whole).
void SplitProgramPath(const std::string& path, std::string* folder, std::string* name);
