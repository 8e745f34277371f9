#include "sample_chat_wnd_scripts.h"

#include <string>

namespace sampleworld {
namespace {

// The option lines of one tab: position p (display type p - 1) is shown
// when `shown(p)` holds.
template <typename Shown> std::string OptionLines(Shown shown)
{
    std::string lines;
    for (int position = 1; position <= 21; ++position)
        lines += "\toption" + std::to_string(position) + " = " + (shown(position) ? "1" : "0") + ",\r\n";
    return lines;
}

// Where a separate window stands; a tab's place is the chat window's.
struct Place {
    int x = 0, y = 0, width = 0, height = 0;
};

std::string WindowBlock(int number, const char* name, const std::string& options, const char* state, Place at)
{
    return "ChatSubWnd_" + std::to_string(number) + " = {\r\n\tXPos = " + std::to_string(at.x) +
           ",\r\n\tYPos = " + std::to_string(at.y) + ",\r\n\tWidth = " + std::to_string(at.width) +
           ",\r\n\tHeight = " + std::to_string(at.height) + ",\r\n\tTabState = \"" + state + "\",\r\n"
           "\tTabName = [[" + name + "]],\r\n" + options + "}\r\n\r\n";
}

std::string ChatWndInfo()
{
    // Two tabs, and a small separate window for party and guild talk in the
    // bottom right corner, over the chat window's right end: at 640 x 480
    // its lines stay below the map, and it leaves the input bar free.
    return "CanDragWnd = 1\r\n\r\n" + WindowBlock(1, "All", OptionLines([](int) { return true; }), "On", {}) +
           WindowBlock(2, "Talk", OptionLines([](int position) { return position >= 2 && position <= 5; }), "On", {}) +
           WindowBlock(3, "Party", OptionLines([](int position) { return position == 4 || position == 5; }), "Off",
                       {400, 400, 240, 80});
}

// Every ChatSubWnd_<n> table, from 1 on while there is one, becomes a tab
// or a sub chat window with its options.
constexpr const char* kChatWndInfoF = R"(-- The chat window tables handed to the client.
local n = 1
while type(_G["ChatSubWnd_" .. n]) == "table" do
  local wnd = _G["ChatSubWnd_" .. n]
  local state = wnd.TabState or "On"
  local index = SetSubChatWndList(state, wnd.TabName or "", wnd.XPos or 0, wnd.YPos or 0,
                                  wnd.Width or 0, wnd.Height or 0)
  if index == nil then break end
  for position = 1, 21 do
    local value = wnd["option" .. position]
    if type(value) == "number" then SetSubChatWndOption(state, index, position, value) end
  end
  n = n + 1
end
)";

}  // namespace

std::vector<SampleFile> SampleChatWndScripts()
{
    const std::string folder = "data/LuaFiles514/Lua Files/ChatWndInfo/";
    return {{folder + "ChatWndInfo.lub", ChatWndInfo()}, {folder + "ChatWndInfo_F.lub", kChatWndInfoF}};
}

}  // namespace sampleworld
