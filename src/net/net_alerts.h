#pragma once
// How the network layer tells the player and the log about trouble: error
// boxes go through the shell's ErrorMsgBox, log lines to the standard error
// stream. Tests put their own sinks in place.
#include <functional>
#include <string>

using NetErrorBoxFn = std::function<void(const char* text)>;
using NetLogFn = std::function<void(const std::string& line)>;

// Null puts the default back.
void SetNetErrorBox(NetErrorBoxFn fn);
void SetNetLog(NetLogFn fn);

void NetErrorBox(const char* text);
void NetLog(const std::string& line);
