#pragma once
// Starting other programs and opening web pages. Programs are always started
// from an argument vector, never through a shell, so no text handed in can
// change what runs.
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct ProcessHandle {
    int pid = -1;
    bool Valid() const { return pid > 0; }
};

// Starts argv[0] (searched on PATH when it has no '/') with the given
// arguments. An invalid handle when it could not be started.
ProcessHandle StartProcess(const std::vector<std::string>& argv);
// Waits for the program to end and returns its exit code (128 + signal when
// it was killed), or -1 when the handle is not a child of ours.
int WaitProcess(ProcessHandle handle);
// Lets the program end on its own: it is reaped in the background.
void DetachProcess(ProcessHandle handle);

// True for an absolute http or https address without blanks or control bytes.
bool IsWebUrl(const std::string& url);
// Opens a web address in the desktop's browser through "xdg-open". Anything
// but an http or https address is refused (false), so a text from a data file
// or a server cannot open local files or run programs.
bool OpenUrl(const std::string& url);
// Replaces how OpenUrl starts the browser (tests); an empty function restores
// xdg-open. The opener only ever sees addresses that passed IsWebUrl.
void SetUrlOpener(std::function<bool(const std::string&)> opener);

} // namespace platform
