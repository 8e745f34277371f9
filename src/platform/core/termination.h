#pragma once
// A polite request to end (SIGTERM, SIGINT, SIGHUP) turned into something the
// main loop can look at: the handler only sets a flag.
#include <chrono>

namespace platform {

void InstallTerminationHandler();
// True once per request: reading it clears it.
bool TakeTerminationRequest();
// True while a request waits to be taken; looking does not clear it (for
// work that must stop early and leave the request to the main loop).
bool TerminationRequested();

// How long a request may wait to be taken before the watch ends the
// program, and by when (from the request) the program must have ended once
// it took one; it is given `leastEnding` after taking it at the least.
struct TerminationWatch {
    std::chrono::milliseconds untaken{3000};
    std::chrono::milliseconds ended{5000};
    std::chrono::milliseconds leastEnding{500};
};

// Also watches every request from now on (a thread of its own; call it
// before anything loads a shared library, see background_work.h): a request
// nobody takes within `watch.untaken` (the program is held up where it does
// not look, a box waiting for a click, say), or a program that has not ended
// in time after taking it, ends the program as the signal's default would
// have, saying so on stderr first. Once the program is exiting (its exit
// handlers run) the watch stands down. For the program itself, not tests.
void InstallTerminationHandler(TerminationWatch watch);

} // namespace platform
