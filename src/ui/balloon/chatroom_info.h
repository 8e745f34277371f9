#pragma once
// The settings of one player chat room, as the creation windows fill them,
// the server's room packets give them and the room's title box shows them.
#include <cstdint>
#include <string>

struct CHATROOM_INFO {
    static constexpr size_t kMaxServerTitle = 60;
    static constexpr int32_t kPrivate = 0, kPublic = 1, kTitleOnly = 3;

    std::string title;
    std::string password;  // empty for a public room
    int32_t type = 0;
    int32_t currentMembers = 0;
    int32_t memberLimit = 0;
    int32_t roomId = 0;

    // A title from a server text: its leading whole characters within 60
    // bytes (a two-byte character is never split).
    void SetTitleFromServer(const char* text, size_t length);
};
