#include "data/lua/sub_chat_wnd_info.h"

std::map<int32_t, SUBCHATWND_INFO>& GetSubChatTabList()
{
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
    if (it == list.end() || position < 1 || position > 21)
        return false;
    it->second.m_options[static_cast<size_t>(position - 1)] = on ? 1 : 0;
    return true;
}
