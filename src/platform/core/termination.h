#pragma once
// A polite request to end (SIGTERM, SIGINT, SIGHUP) turned into something the
// main loop can look at: the handler only sets a flag.
namespace platform {

void InstallTerminationHandler();
// True once per request: reading it clears it.
bool TakeTerminationRequest();
// True while a request waits to be taken; looking does not clear it (for
// work that must stop early and leave the request to the main loop).
bool TerminationRequested();

} // namespace platform
