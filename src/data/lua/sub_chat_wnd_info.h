#pragma once
// Chat window definitions that the Lua data scripts create with
// SetSubChatWndList and change with SetSubChatWndOption; the chat windows
// read them.
#include <array>
#include <cstdint>
#include <map>
#include <string>

struct SUBCHATWND_INFO {
    std::string m_tabName;
    std::array<uint8_t, 21> m_options{};  // numbered 1..21 by the scripts
    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
};

// At most this many definitions in both lists together.
constexpr size_t kMaxSubChatWnd = 10;

// Docked tabs (state text exactly "On") and separate windows (any other
// state), each indexed 0, 1, 2, ... in order of creation.
std::map<int32_t, SUBCHATWND_INFO>& GetSubChatTabList();
std::map<int32_t, SUBCHATWND_INFO>& GetSubChatWndList();
void ClearSubChatWndLists();

// SetSubChatWndList: the new index, or -1 when the lists are full.
int32_t AddSubChatWnd(const std::string& state, const std::string& name, int32_t x, int32_t y,
                      int32_t width, int32_t height);
// SetSubChatWndOption: false when the list has no definition under index or
// the position is not 1..21.
bool SetSubChatWndOption(const std::string& state, int32_t index, int32_t position, bool on);

// Erases the definition under `index` and moves the later ones down one key,
// so the keys stay 0, 1, 2, ...; false when there is none under it.
bool EraseSubChatWnd(std::map<int32_t, SUBCHATWND_INFO>& list, int32_t index);

// The settings file "SaveData\ChatWndInfo_U.lua" the lists are kept in
// between runs: the drag switch, one "ChatSubWnd_<n>" table per tab (state
// "On", place and size 0) and then one per separate window (state "Off",
// its place and size), each with its first 20 options. Captions are Lua
// string literals, so any caption reads back as it was.
inline constexpr const char* kChatWndInfoFile = "SaveData\\ChatWndInfo_U.lua";
std::string ChatWndInfoText(bool canDragWnd);
// Writes that text through a temporary file renamed over the old one; false
// (the old file kept) when it cannot be written.
bool SaveChatWndInfo(bool canDragWnd);
