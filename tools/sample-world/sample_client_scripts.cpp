#include "sample_client_scripts.h"

#include <string>

#include "bitmaps/tga_writer.h"
#include "sample_hotkey_script.h"
#include "sample_option_scripts.h"
#include "sample_chat_wnd_scripts.h"

namespace sampleworld {
namespace {

// Width, height, x and y of the basic windows on a 1024 x 768 screen.
constexpr const char* kWindowInfo = R"(-- Basic windows: id -> width, height, x, y (for 1024 x 768).
local windows = {
  [156] = { 440, 450, 292, 20 },
  [159] = { 77, 34, 412, 700 },
  [182] = { 120, 24, 0, 66 },
  [181] = { 460, 380, 40, 150 },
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

// The weapons' real ids: the hit sounds and the attack motions ask which of
// the thirty-one weapon kinds (0 bare hands .. 30) a weapon value stands
// for. A kind is its own id; a value the tables do not know (an item's look
// number, say) is -1, which sounds as any blow does.
constexpr const char* kWeaponTable = R"(-- Weapon values -> the weapon kind they stand for (0 to 30), -1 for none.
function GetRealWeaponId(value)
  if type(value) == "number" and value >= 0 and value <= 30 and value == math.floor(value) then return value end
  return -1
end
)";

// The emotions a chat line can ask for: a line whose first word is one of
// the ten quick emotions' words (the message table's texts 544 to 554, as
// the chat shows them) asks the server for that emotion instead of being
// said; every other line is said. Each of them plays the bubble of its own
// number in the emotion sprite; the others, which the sheet has no bubble
// of, the first. The emotion list window pages through them and more.
constexpr const char* kEmotionList = R"(-- Emotions by their chat words: { emotion, message id of its word }.
local quick = { { 0, 544 }, { 1, 545 }, { 2, 546 }, { 3, 547 }, { 4, 549 },
                { 5, 550 }, { 6, 551 }, { 7, 552 }, { 8, 553 }, { 9, 554 } }
function ReqEmotionByMsgStr(word)
  if type(word) ~= "string" or word == "" then return -1 end
  for _, e in ipairs(quick) do
    if string.lower(c_GetMsgString(e[2])) == word then return c_ReqEmotion(e[1]) end
  end
  return -1
end
function GetEmotionAction(emotion)
  if type(emotion) == "number" and emotion >= 0 and emotion <= 9 then return emotion end
  return -1
end
-- The emotion list window: the ten quick emotions by their chat words, then
-- words of their own; each shows the bubble of its quick emotion.
local listed = { "/wave", "/bow", "/nod", "/shrug", "/laugh", "/cry", "/sigh", "/yawn", "/cheer",
                 "/clap", "/think", "/wink", "/grin", "/frown", "/blush", "/gasp", "/doze", "/dance",
                 "/salute", "/point", "/hush", "/thanks", "/sorry", "/hello", "/bye", "/lantern" }
function GetEmotionOrderListSize() return #quick + #listed end
function GetEmotionActionByWndIdx(i)
  if type(i) ~= "number" or i < 0 then return -1 end
  return i % #quick
end
function GetEmotionMsg(i)
  if type(i) ~= "number" or i < 0 then return "" end
  if i < #quick then return c_GetMsgString(quick[i + 1][2]) end
  return listed[i - #quick + 1] or ""
end
function ReqEmotionByIndex(i)
  if type(i) ~= "number" or i < 0 or i >= #quick + #listed then return -1 end
  return c_ReqEmotion(quick[i % #quick + 1][1])
end
)";

}  // namespace

// The ward the local world's monster puts on the user (status 19) has its
// own icon in its icon group (4); every other status keeps the built-in one.
// Hovered, the ward's icon shows its tool tip with the time left.
constexpr const char* kStatusIcons = R"(-- Status icons: status id and icon group -> icon file ("" for none).
function GetEFSTImgFileName(id, group)
  if id == 19 and group == 4 then return "effect\\ward_sigil.tga" end
  return ""
end
-- The tool tip over a status icon: its lines from 1 (text, red, green,
-- blue), and whether one shows the time left (its %s) and which.
local stateLines = {
  [19] = { { "Ward", 40, 80, 160 }, { "Blows that reach you are softened.", 0, 0, 0 }, { "Time left: %s", 0, 0, 0 } },
}
local stateTimeLines = { [19] = 3 }
function GetTimeLimitInfo(id)
  local line = stateTimeLines[id]
  if line then return 1, line end
  return 0, -1
end
function GetStateIconDescript(id, line)
  local entry = stateLines[id] and stateLines[id][line]
  if not entry then return "", 0, 0, 0 end
  return entry[1], entry[2], entry[3], entry[4]
end
)";

// The battlegrounds: id, the name the test server knows, the name shown,
// the two sides, four kept values, the level rule and bounds, the three
// rewards, the objective and the picture.
constexpr const char* kEntryQueueList = R"(-- Battlegrounds the queue lists.
function ReadEntryQueueList()
  AddEntryQueue(1, "reedmarsh", "Reedmarsh Skirmish", 3, 3, 0, 0, 0, 0, 2, 10, 0,
    "5 Reed Tokens", "2 Reed Tokens", "1 Reed Token", "Hold the ferry post until the bell", "bat_reedmarsh.bmp")
  AddEntryQueue(2, "saltflat", "Saltflat Run", 5, 5, 0, 0, 0, 0, 3, 20, 60,
    "8 Salt Marks", "3 Salt Marks", "1 Salt Mark", "Carry the lantern across the flats", "")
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
    std::vector<SampleFile> files = {{folder + "HotKey.lub", SampleHotKeyScript()},
                                     {folder + "wndInfo.lub", kWindowInfo},
                                     {folder + "DataInfo/NpcLocationRadius.lub", kNpcRadius},
                                     {folder + "DataInfo/HelpMsgStr.lub", kHelpLines},
                                     {folder + "DataInfo/WeaponTable.lub", kWeaponTable},
                                     {folder + "EntryQueue/EntryQueueList.lub", kEntryQueueList},
                                     {folder + "Emotion/EmotionList.lub", kEmotionList},
                                     {folder + "StateIcon/StateIconImgInfo.lub", kStatusIcons},
                                     {"data/texture/effect/ward_sigil.tga", WardIcon()}};
    for (SampleFile& file : SampleOptionScripts()) files.push_back(std::move(file));  // the option scripts
    for (SampleFile& file : SampleChatWndScripts()) files.push_back(std::move(file));  // the chat tabs
    return files;
}

}  // namespace sampleworld
