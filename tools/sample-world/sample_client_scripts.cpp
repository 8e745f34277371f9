#include "sample_client_scripts.h"

#include <string>

#include "bitmaps/tga_writer.h"
#include "sample_option_scripts.h"
#include "sample_chat_wnd_scripts.h"

namespace sampleworld {
namespace {

// The key bindings: three labelled lists (1 the shortcut slots, 2 the
// windows, 3 the emotions), each entry {key, modifier, key text, label} with
// the behaviour the key sends. The player's changes live in UserHotKeys,
// which "SaveData\UserKeys.lua" restores at start as plain data; an entry
// there that is not a well-formed binding is ignored. Behaviour 131 (Enter)
// toggles the chat input line and stays outside the lists, as do the keys
// start-up moves with ResetTheHotKey. The menu bar's tooltips ask for the
// keys of the windows its buttons open.
constexpr const char* kHotKeys = R"(-- Hot keys: labelled lists of key bindings.
local keyNames = { [8] = "Backspace", [9] = "Tab", [13] = "Enter", [32] = "Space", [33] = "Page Up",
  [34] = "Page Down", [35] = "End", [36] = "Home", [37] = "Left", [38] = "Up", [39] = "Right", [40] = "Down",
  [45] = "Insert", [46] = "Delete", [144] = "Num Lock", [186] = ";", [187] = "=", [188] = ",", [189] = "-",
  [190] = ".", [191] = "/", [192] = "`", [219] = "[", [220] = "\\", [221] = "]", [222] = "'" }
local modifierNames = { [9] = "Tab+", [16] = "Shift+", [17] = "Ctrl+", [18] = "Alt+" }
function GetKeyDes(key, modifier)
  local name = keyNames[key]
  if not name then
    if key >= 48 and key <= 57 or key >= 65 and key <= 90 then name = string.char(key)
    elseif key >= 112 and key <= 123 then name = "F" .. (key - 111)
    elseif key >= 96 and key <= 105 then name = "Num " .. (key - 96)
    else return "" end
  end
  return (modifierNames[modifier] or "") .. name
end

-- Defaults: list -> entries from index 0: { key, modifier, label, behaviour }.
local defaults = { [1] = {}, [2] = {}, [3] = {} }
for i = 0, 35 do
  local key = i < 9 and 112 + i or 0
  defaults[1][i] = { key, 0, "Shortcut " .. (math.floor(i / 9) + 1) .. "-" .. (i % 9 + 1), i }
end
defaults[2][0] = { 69, 18, "Inventory", 109 }
defaults[2][1] = { 81, 18, "Equipment", 101 }
defaults[2][2] = { 83, 18, "Skill tree", 102 }
defaults[2][3] = { 89, 18, "Command list", 115 }
for i = 0, 8 do defaults[3][i] = { 49 + i, 17, "Emotion " .. (i + 1), 210 + i } end

UserHotKeys = { [1] = {}, [2] = {}, [3] = {} }

local function ListSize(list)
  local entries = defaults[list]
  if not entries then return 0 end
  local n = 0
  while entries[n] do n = n + 1 end
  return n
end
function GetOriginalHotKeyListSize(list) return ListSize(list) end

local function Whole(v) return type(v) == "number" and v == math.floor(v) and v >= 0 and v < 256 end
local function Original(list, index)
  local d = defaults[list] and defaults[list][index]
  if not d then return 0, 0, "", "" end
  return d[1], d[2], GetKeyDes(d[1], d[2]), d[3]
end
-- The player's binding when the saved one is well formed, else the default.
local function Current(list, index)
  local d = defaults[list] and defaults[list][index]
  if not d then return 0, 0, "", "" end
  local user = type(UserHotKeys) == "table" and type(UserHotKeys[list]) == "table" and UserHotKeys[list][index]
  if type(user) == "table" and Whole(user.key) and Whole(user.modifier) then
    local text = user.key == 0 and "" or GetKeyDes(user.key, user.modifier)
    return user.key, user.modifier, text, d[3]
  end
  return Original(list, index)
end
function GetHotKey(list, index) return Current(list, index) end
function GetUserHotKeyInfo(list, index) return Current(list, index) end
function GetOriginalHotKeyInfo(list, index) return Original(list, index) end
function ChangeUserHotKey(list, index, label, key, modifier)
  if not (defaults[list] and defaults[list][index]) or type(UserHotKeys) ~= "table" then return end
  if type(UserHotKeys[list]) ~= "table" then UserHotKeys[list] = {} end
  UserHotKeys[list][index] = { key = key, modifier = modifier }
end
-- Every binding of the three lists, labels and key texts quoted; answers
-- whether the file was written.
function SaveUserHotKeys(name)
  local lines = { "UserHotKeys = { [1] = {}, [2] = {}, [3] = {} }\r\n" }
  for list = 1, 3 do
    for index = 0, ListSize(list) - 1 do
      local key, modifier, text, label = Current(list, index)
      lines[#lines + 1] = string.format("UserHotKeys[%d][%d] = { key = %d, modifier = %d, text = %q, label = %q }\r\n",
        list, index, key, modifier, text, label)
    end
  end
  return c_WriteSavedFile(name, table.concat(lines)) == true
end

-- Keys outside the lists: Enter and the keys start-up moves.
local extraKeys = { [13] = { [0] = 131 } }
function ResetTheHotKey(list, behaviour, key, modifier)
  extraKeys[key] = extraKeys[key] or {}
  extraKeys[key][modifier] = behaviour
end
function GetBehaviorOfHotKey(key, modifier)
  if key ~= 0 then
    for list = 1, 3 do
      for index = 0, ListSize(list) - 1 do
        local k, m = Current(list, index)
        if k == key and m == modifier then return defaults[list][index][4] end
      end
    end
  end
  local byModifier = extraKeys[key]
  return byModifier and byModifier[modifier] or -1
end
-- The key that opens a window, shown after a menu button's name.
local windowKeys = { [10] = "Alt+Q", [8] = "Alt+E", [37] = "Alt+S", [140] = "Ctrl+`", [69] = "Alt+Z",
  [59] = "Alt+G", [134] = "Alt+U", [11] = "Alt+A", [198] = "Ctrl+R", [112] = "Alt+Y" }
function GetBeHaviorOfWindow(id)
  return windowKeys[id] or ""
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
