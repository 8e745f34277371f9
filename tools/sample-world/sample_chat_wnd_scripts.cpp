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

std::string TabBlock(int number, const char* name, const std::string& options)
{
    return "ChatSubWnd_" + std::to_string(number) +
           " = {\r\n\tXPos = 0,\r\n\tYPos = 0,\r\n\tWidth = 0,\r\n\tHeight = 0,\r\n\tTabState = \"On\",\r\n"
           "\tTabName = [[" + name + "]],\r\n" + options + "}\r\n\r\n";
}

std::string ChatWndInfo()
{
    // Two tabs and no separate window: a window of its own would stand over
    // the map on a 640 x 480 screen, its lines beside the ones a person
    // looks for there.
    return "CanDragWnd = 1\r\n\r\n" + TabBlock(1, "All", OptionLines([](int) { return true; })) +
           TabBlock(2, "Talk", OptionLines([](int position) { return position >= 2 && position <= 5; }));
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
