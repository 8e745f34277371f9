#pragma once
// A polite request to end (SIGTERM, SIGINT, SIGHUP) turned into something the
// main loop can look at: the handler only sets a flag.
namespace platform {

void InstallTerminationHandler();
// True once per request: reading it clears it.
bool TakeTerminationRequest();

} // namespace platform
