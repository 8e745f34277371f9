#pragma once
// The message table built into the client for the default service type.
#include <cstdint>

// Message ids run from 0 to kMsgCount - 1.
constexpr int kMsgCount = 2632;

struct MsgRecord {
    int32_t id;
    const char* text;
};

// In id order; each record's id equals its position.
extern const MsgRecord kBuiltinMsgTable[kMsgCount];
