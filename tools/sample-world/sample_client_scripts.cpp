#include "sample_client_scripts.h"

#include <string>

#include "bitmaps/tga_writer.h"
#include "sample_option_scripts.h"
#include "sample_chat_wnd_scripts.h"

namespace sampleworld {
namespace {

// Behaviour 131 toggles the chat input line (and gives the focused control
// its Enter), behaviour 115 (Alt+Y) the command list, behaviour 102 (Alt+S)
// the skill tree; -1 leaves the key to the windows. The menu bar's tooltips ask
// for the keys of the windows its buttons open. Start-up may move a
// behaviour to another key with ResetTheHotKey.
constexpr const char* kHotKeys = R"(-- Hot keys: key code and modifier -> behaviour.
local keys = { [13] = { [0] = 131 }, [89] = { [18] = 115 }, [83] = { [18] = 102 } }
-- F1 to F9 use the shortcut bar's first row (behaviours 0 to 8); F12 shows
-- the bar, then adds rows to it, and past four rows hides it (behaviour 117).
for slot = 0, 8 do keys[112 + slot] = { [0] = slot } end
keys[123] = { [0] = 117 }
function GetBehaviorOfHotKey(key, modifier)
  local byModifier = keys[key]
  return byModifier and byModifier[modifier] or -1
end
-- The key that opens a window, shown after a menu button's name.
local windowKeys = { [10] = "Alt+Q", [8] = "Alt+E", [37] = "Alt+S", [140] = "Ctrl+`", [69] = "Alt+Z",
  [59] = "Alt+G", [134] = "Alt+U", [11] = "Alt+A", [198] = "Ctrl+R", [112] = "Alt+Y" }
function GetBeHaviorOfWindow(id)
  return windowKeys[id] or ""
end
function ResetTheHotKey(list, behaviour, key, modifier)
  keys[key] = keys[key] or {}
  keys[key][modifier] = behaviour
end
)";

// Width, height, x and y of the basic windows on a 1024 x 768 screen.
constexpr const char* kWindowInfo = R"(-- Basic windows: id -> width, height, x, y (for 1024 x 768).
local windows = {
  [156] = { 280, 300, 372, 234 },
  [159] = { 200, 34, 412, 700 },
  [182] = { 120, 24, 0, 66 },
}
function GetWindowInfo(id)
  local w = windows[id] or { 0, 0, 0, 0 }
  return w[1], w[2], w[3], w[4]
end
)";

// An actor's location radius in cells, by job: its shadow is drawn
// 2r + 1 times the normal size; 0 keeps the normal shadow.
constexpr const char* kNpcRadius = R"(-- Location radius by job, in cells (0: the normal shadow).
local radius = {}
function GetNpcLocationRadius(job)
  return radius[job] or 0
end
)";

// The lines /help shows: a table of texts and the two functions the chat
// asks for its size and each line; the command list's help texts.
constexpr const char* kHelpLines = R"(-- Help lines shown by /help, in order.
HelpMsgStr = {
  "Click the ground to walk there; click a character to talk to it.",
  "Press Enter to type; Enter again sends the line to everyone near you.",
  "Type /help to see these lines again.",
}
function GetTableSizeForC(name)
  local t = _G[name]
  return type(t) == "table" and #t or 0
end
function getHelpMsg(i)
  return HelpMsgStr[i] or ""
end
-- The command list's help texts, by command word; value is an on/off
-- command's state (-1 when it has none).
CmdHelpMsgStr = {
  ["/sit"] = "Sit down, or stand up again.",
  ["/stand"] = "Stand up.",
  ["/where"] = "Shows the map and cell you stand on.",
  ["/who"] = "Counts the players on the server.",
  ["/help"] = "Lists the help lines.",
}
function l_GetCmdHelpMsg(word, value)
  return CmdHelpMsgStr[word] or ""
end
)";

}  // namespace

// The ward the local world's monster puts on the user (status 19) has its
// own icon in its icon group (4); every other status keeps the built-in one.
constexpr const char* kStatusIcons = R"(-- Status icons: status id and icon group -> icon file ("" for none).
function GetEFSTImgFileName(id, group)
  if id == 19 and group == 4 then return "effect\\ward_sigil.tga" end
  return ""
end
)";

// The ward's icon: a pale blue shield with a darker rim.
std::string WardIcon()
{
    constexpr int kSide = 16;
    bitmaps::Picture icon{kSide, kSide, std::vector<uint32_t>(kSide * kSide)};
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const bool rim = x < 2 || y < 2 || x >= kSide - 2 || y >= kSide - 2;
            icon.pixels[size_t(y * kSide + x)] = rim ? 0xFF2850A0u : 0xFF90C8F0u;
        }
    const std::vector<uint8_t> bytes = bitmaps::WriteTga32(icon);
    return {bytes.begin(), bytes.end()};
}

std::vector<SampleFile> SampleClientScripts()
{
    const std::string folder = "data/LuaFiles514/Lua Files/";
    std::vector<SampleFile> files = {{folder + "HotKey.lub", kHotKeys},
                                     {folder + "wndInfo.lub", kWindowInfo},
                                     {folder + "DataInfo/NpcLocationRadius.lub", kNpcRadius},
                                     {folder + "DataInfo/HelpMsgStr.lub", kHelpLines},
                                     {folder + "StateIcon/StateIconImgInfo.lub", kStatusIcons},
                                     {"data/texture/effect/ward_sigil.tga", WardIcon()}};
    for (SampleFile& file : SampleOptionScripts()) files.push_back(std::move(file));  // the option scripts
    for (SampleFile& file : SampleChatWndScripts()) files.push_back(std::move(file));  // the chat tabs
    return files;
}

}  // namespace sampleworld
