#include "sample_hotkey_script.h"

namespace sampleworld {
namespace {

// The key bindings: three labelled lists (1 the shortcut slots, 2 the
// windows, 3 the chat macros), each entry {key, modifier, key text, label} with
// the behaviour the key sends. The player's changes live in UserHotKeys,
// which "SaveData\UserKeys.lua" restores at start as plain data; an entry
// there that is not a well-formed binding is ignored. Behaviour 131 (Enter)
// toggles the chat input line and stays outside the lists, as do the quick
// emotions (Ctrl+1 .. Ctrl+9) and the keys start-up moves with
// ResetTheHotKey. The menu bar's tooltips ask for the keys of the windows
// its buttons open.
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
defaults[2][4] = { 65, 18, "Status", 147 }
defaults[2][5] = { 88, 18, "Cash shop", 137 }
defaults[2][6] = { 71, 18, "Guild", 110 }
defaults[2][7] = { 192, 17, "World map", 108 }
defaults[2][8] = { 77, 18, "Chat macros", 114 }
defaults[2][9] = { 76, 18, "Emotion list", 111 }
defaults[2][10] = { 85, 18, "Quests", 103 }
defaults[2][11] = { 71, 17, "Clan", 144 }
defaults[2][12] = { 66, 18, "Memorial dungeon", 122 }
-- The ten chat macros: Alt+1 .. Alt+9 and Alt+0 say lines 1 to 10.
for i = 0, 9 do defaults[3][i] = { i < 9 and 49 + i or 48, 18, "Chat macro " .. (i + 1), 200 + i } end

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

-- Keys outside the lists: Enter, F12 (shows the shortcut bar, then adds
-- rows to it, and past four rows hides it) and the keys start-up moves.
local extraKeys = { [13] = { [0] = 131 }, [123] = { [0] = 117 } }
-- Ctrl+1 .. Ctrl+9: the nine quick emotions.
for i = 0, 8 do
  extraKeys[49 + i] = extraKeys[49 + i] or {}
  extraKeys[49 + i][17] = 210 + i
end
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
  [59] = "Alt+G", [134] = "Alt+U", [205] = "Alt+U", [11] = "Alt+A", [198] = "Ctrl+R", [112] = "Alt+Y" }
function GetBeHaviorOfWindow(id)
  return windowKeys[id] or ""
end
)";

}  // namespace

const char* SampleHotKeyScript() { return kHotKeys; }

}  // namespace sampleworld
