#include "sample_option_scripts.h"

namespace sampleworld {
namespace {

// The option table starts nearly empty: a missing entry reads as -1, which
// the client takes as the option's default. A stranger's whisper stays in
// the chat window; a friend's opens a whisper window of its own.
constexpr const char* kOptionInfo = R"(-- The options the client keeps in SaveData\OptionInfo.lua.
OptionInfoList = OptionInfoList or {}
OptionInfoList["AutoOpen1to1Window"] = 0
)";

// The chat commands whose on/off values outlive the program.
constexpr const char* kCmdInfo = R"(-- Chat commands whose on/off values are saved.
CmdOnOffWords = {
  "/bgm", "/sound", "/effect", "/snap", "/skillsnap", "/itemsnap", "/miss",
  "/camera", "/fog", "/noshift", "/aura", "/noctrl", "/skillfail", "/notalkmsg",
  "/notalkmsg2", "/lightmap", "/quickspell", "/quickspell2", "/notrade",
  "/window", "/loginout", "/shopping", "/hoai", "/merai", "/stateinfo",
  "/monsterhp",
}
)";

// l_GetOptionValue answers -1 for a missing option (the client's default),
// but a screen size the options do not name is 1024 x 768. The saved file holds
// the switches in the table CmdOnOff, written by SaveToFileCmdOnOffValueEx
// as the file's head; the client appends its option lines after it.
constexpr const char* kOptionInfoF = R"(-- Reading options, restoring and saving the chat-command switches.
local unnamedScreen = { WIDTH = 1024, HEIGHT = 768 }
function l_GetOptionValue(key)
  local value = OptionInfoList[key]
  if value == nil then return unnamedScreen[key] or -1 end
  return value
end
function SetCmdOnOffList()
  if type(CmdOnOff) ~= "table" then return end
  for _, word in ipairs(CmdOnOffWords) do
    local value = CmdOnOff[word]
    if type(value) == "number" then c_SetCmdOnOffList(word, value) end
  end
end
function SaveToFileCmdOnOffValueEx(n)
  local lines = { "CmdOnOff = {}\r\n" }
  for _, word in ipairs(CmdOnOffWords) do
    local value = c_GetCmdOnOffValue(word)
    if value >= 0 then
      lines[#lines + 1] = string.format("CmdOnOff[%q] = %d\r\n", word, value)
    end
  end
  c_WriteSavedFile("SaveData\\OptionInfo.lua", table.concat(lines))
end
)";

}  // namespace

std::vector<SampleFile> SampleOptionScripts()
{
    const std::string folder = "data/LuaFiles514/Lua Files/OptionInfo/";
    return {{folder + "CmdInfo.lub", kCmdInfo}, {folder + "OptionInfo_F.lub", kOptionInfoF}};
}

std::vector<SampleFile> SampleLooseOptionScripts() { return {{"System/LuaFiles514/OptionInfo.lua", kOptionInfo}}; }

}  // namespace sampleworld
