#pragma once
// The client's life: start-up in a fixed order, the mode loop, and shut-down
// in a fixed order. A failing start-up step shows its message and ends the
// process with a non-zero exit code. Files that start-up goes on without (a
// missing or damaged archive or client-information file) are named on the
// standard error stream with the reason.
#include <string>
#include <utility>

class IManagers;
class ISession;
struct StartupNeighbours;

// Exit codes.
constexpr int kExitOk = 0;
constexpr int kExitStartupFailed = 1;
constexpr int kExitLoginFailed = 2;  // the program ended after a failed log-in

// Runs the whole client; returns the process exit code.
int RunClient(const std::string& commandLine, const StartupNeighbours& neighbours);

// Creates the managers in order; (false, the failed step's text) at the first
// failure, the managers made before staying alive. (true, "good") otherwise.
std::pair<bool, std::string> CreateManagers(IManagers& managers, ISession& session);
void DestroyManagers(IManagers& managers);

// When the launcher's update file exists and the player agrees, the update
// replaces the launcher (renamed over it: the old file is never deleted first)
// and the launcher is started. True when it was replaced; *started says
// whether it could be started. Only plain file names in the working folder
// are accepted.
bool CheckSelfUpdate(const std::string& launcher, const std::string& update, int serviceType,
                     bool* started = nullptr);
// Swaps a downloaded "AI_patch" folder in for "AI", keeping the old one as "AI_backup".
void ApplyAIPatch();
