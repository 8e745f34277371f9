/*
 * Keeps chat window definitions in two process-wide maps, one for docked tabs and one for separate
 * windows, and turns them into the text of the settings file. The state text picks the map, and
 * the key finds the entry in it. Keys must run 0, 1, 2, ... without gaps, because a new entry
 * takes the map's size as its key. Saving walks the tabs first, then the windows.
 */
#include "data/lua/sub_chat_wnd_info.h"

#include "data/lua/saved_file_writer.h"

std::map<int32_t, SUBCHATWND_INFO>& GetSubChatTabList()
{
    // A function-local static is built on the first call, so code that runs during static
    // initialisation can use the list too.
    static std::map<int32_t, SUBCHATWND_INFO> list;
    return list;
}

std::map<int32_t, SUBCHATWND_INFO>& GetSubChatWndList()
{
    static std::map<int32_t, SUBCHATWND_INFO> list;
    return list;
}

void ClearSubChatWndLists()
{
    GetSubChatTabList().clear();
    GetSubChatWndList().clear();
}

static std::map<int32_t, SUBCHATWND_INFO>& ListForState(const std::string& state)
{
    return state == "On" ? GetSubChatTabList() : GetSubChatWndList();
}

int32_t AddSubChatWnd(const std::string& state, const std::string& name, int32_t x, int32_t y,
                      int32_t width, int32_t height)
{
    if (GetSubChatTabList().size() + GetSubChatWndList().size() >= kMaxSubChatWnd)
        return -1;
    auto& list = ListForState(state);
    // The limit above counts both lists, but the index counts only the chosen one: with 3 tabs and
    // 2 windows, a new tab gets 3 and a new window gets 2.
    const auto index = static_cast<int32_t>(list.size());
    SUBCHATWND_INFO info;
    info.m_tabName = name;
    info.m_x = x;
    info.m_y = y;
    info.m_width = width;
    info.m_height = height;
    list[index] = std::move(info);
    return index;
}

bool SetSubChatWndOption(const std::string& state, int32_t index, int32_t position, bool on)
{
    auto& list = ListForState(state);
    auto it = list.find(index);
    // Position 21 lands in the last element, m_options[20]; 0 and 22 are refused before the array
    // is touched.
    if (it == list.end() || position < 1 || position > 21)
        return false;
    it->second.m_options[static_cast<size_t>(position - 1)] = on ? 1 : 0;
    return true;
}

bool EraseSubChatWnd(std::map<int32_t, SUBCHATWND_INFO>& list, int32_t index)
{
    auto it = list.find(index);
    if (it == list.end())
        return false;
    // Renumbers by refilling in key order: erasing 1 from 0, 1, 2, 3 leaves 0, 2, 3, and the
    // growing size of kept hands out 0, 1, 2.
    std::map<int32_t, SUBCHATWND_INFO> kept;
    list.erase(it);
    for (auto& [key, info] : list)
        kept.emplace(static_cast<int32_t>(kept.size()), std::move(info));
    list = std::move(kept);
    return true;
}

namespace {

// The options the file keeps: positions 1..20 (the last display type is
// not written).
constexpr int kSavedOptions = 20;

void AppendBlock(std::string& text, size_t number, const SUBCHATWND_INFO& info, bool tab)
{
    const auto line = [&](const std::string& key, const std::string& value) {
        text += "\t" + key + " = " + value + ",\r\n";
    };
    text += "ChatSubWnd_" + std::to_string(number) + " = {\r\n";
    line("XPos", std::to_string(tab ? 0 : info.m_x));
    line("YPos", std::to_string(tab ? 0 : info.m_y));
    line("Width", std::to_string(tab ? 0 : info.m_width));
    line("Height", std::to_string(tab ? 0 : info.m_height));
    line("TabState", tab ? "\"On\"" : "\"Off\"");
    line("TabName", LuaQuotedString(info.m_tabName));
    for (int position = 1; position <= kSavedOptions; ++position)
        line("option" + std::to_string(position), info.m_options[static_cast<size_t>(position - 1)] ? "1" : "0");
    text += "}\r\n\r\n";
}

}  // namespace

std::string ChatWndInfoText(bool canDragWnd)
{
    std::string text = std::string("CanDragWnd = ") + (canDragWnd ? "1" : "0") + "\r\n\r\n";
    // Block numbers start at 1 and run on across both lists, so they differ from the map keys:
    // after 2 tabs, the window under key 0 becomes ChatSubWnd_3.
    size_t number = 1;
    for (const auto& [index, info] : GetSubChatTabList())
        AppendBlock(text, number++, info, true);
    for (const auto& [index, info] : GetSubChatWndList())
        AppendBlock(text, number++, info, false);
    return text;
}

bool SaveChatWndInfo(bool canDragWnd) { return WriteSavedFile(kChatWndInfoFile, ChatWndInfoText(canDragWnd)); }
