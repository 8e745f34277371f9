#pragma once
// How the network layer tells the player and the log about trouble. The
// shell installs its message boxes at start-up; until then (and in tests)
// the texts go to the standard error stream.
#include <functional>
#include <string>

// A modal error box over the main window (caption "Error").
using NetErrorBoxFn = std::function<void(const char* text)>;
// A message box without owner window, with its own caption.
using NetMessageBoxFn = std::function<void(const char* text, const char* caption)>;
// One line for the client's log.
using NetLogFn = std::function<void(const std::string& line)>;

void SetNetErrorBox(NetErrorBoxFn fn);
void SetNetMessageBox(NetMessageBoxFn fn);
void SetNetLog(NetLogFn fn);

void NetErrorBox(const char* text);
void NetMessageBox(const char* text, const char* caption);
void NetLog(const std::string& line);
