#pragma once
// The server changes of the login and game modes: the account and character
// servers take plain packet ids; a zone server takes masked ids from its
// entry packet on, and everything sent after the entry packet waits until
// the zone server accepts the character (SetBlock(false) in the accept
// handler releases it).
#include <cstdint>

#include "net/qvn_connection.h"

// Closes the current connection and connects to an account or character
// server with plain ids. False when the connect could not be started.
bool ConnectPlainServer(CQvnConnection& connection, const SERVER_ADDR& addr);

// Closes the current connection, connects to a zone server, restarts the id
// masking, sends the entry packet (`length` bytes; its id is masked in
// place) and holds what follows. After a zone change in the game, nothing
// goes out until 1000 ms after the connect. False when the connect could
// not be started or the entry packet not queued.
bool EnterZoneServer(CQvnConnection& connection, const SERVER_ADDR& addr, uint8_t* entryPacket, int length,
                     bool zoneChange);
