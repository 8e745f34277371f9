#pragma once
// What happens when the X display goes away under the client.
namespace platform {

// When the X11 video driver may be used (DISPLAY set, no other driver asked
// for), replaces the X library's fatal error handlers, which print and call
// exit() and so run static destructors that still talk to the dead display,
// with ones that say on stderr what happened and end the process at once
// with kExitDisplayLost, running nothing else. Call before the video driver
// starts: it keeps the handler it finds as the last step of its own (SDL
// restores the desktop's display mode there first).
void EndProcessWhenDisplayIsLost();

} // namespace platform
