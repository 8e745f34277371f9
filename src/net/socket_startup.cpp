/*
 * Starts and stops the socket layer; a failed start shows an error box and still calls Cleanup, so
 * the caller has nothing to undo.
 */
#include "net/socket_startup.h"

#include "net/net_alerts.h"

bool StartWinsock(platform::SocketApi& sockets) {
    if (!sockets.Startup()) {
        NetErrorBox("Failed to load Winsock library!");
        sockets.Cleanup();
        return false;
    }
    return true;
}

void StopWinsock(platform::SocketApi& sockets) { sockets.Cleanup(); }

bool StartWinsock() { return StartWinsock(platform::SystemSockets()); }
void StopWinsock() { StopWinsock(platform::SystemSockets()); }
