#pragma once
// Program-wide start and stop of the socket layer, run once by start-up and
// once at exit.
#include "platform/net/sockets.h"

// False (after telling the player) when the socket layer cannot be used;
// start-up then ends.
bool StartWinsock();
void StopWinsock();

// The same against a given socket layer (tests).
bool StartWinsock(platform::SocketApi& sockets);
void StopWinsock(platform::SocketApi& sockets);
