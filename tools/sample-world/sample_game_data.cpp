#include "sample_game_data.h"

#include <cstdio>

#include "table_writer.h"

namespace sampleworld {
namespace {

constexpr const char* kTownInfo = R"(-- Town facilities: map, label, cell x, cell y, kind (0 store .. 6 teleport).
function main()
  AddTownInfo("thornvale", "Bramble Goods", 52, 61, 0)
  AddTownInfo("thornvale", "Hollow Blade", 70, 48, 1)
  AddTownInfo("thornvale", "Pelt and Plate", 33, 40, 2)
  AddTownInfo("thornvale", "Cinder Forge", 81, 77, 3)
  AddTownInfo("thornvale", "Wayfinder", 60, 90, 4)
  AddTownInfo("thornvale", "Lantern Rest", 45, 70, 5)
  AddTownInfo("mirefen", "Reed Ferry", 20, 22, 6)
  AddTownInfo("tarnwick01", "Tarnwick Inn", 16, 12, 5)
  AddTownInfo("tarnwick01", "Fieldmarch Tools", 20, 8, 0)
  return true, "good"
end
)";

constexpr const char* kMonsterSizes = R"(-- Champion monsters: class id, drawing scale, effect id (-1: none).
function main()
  AddItem(1402, 1.5, -1)
  AddItem(1417, 2.0, 372)
  return true, "good"
end
)";

constexpr const char* kQuestList = R"(-- The episode quest list of the sample world.
__EP_QuestList = {
  { title = "The Drowned Bell", text = "Strange chimes under the marsh.",
    chapters = {
      { title = "Low Tide",
        quests = {
          { title = "Ask the Ferryman", key = "bell-1", id = 9001 },
          { title = "Reeds and Rope", key = "bell-2", id = 9002 } } } } } }
)";

constexpr const char* kQuestFunctions = R"(-- The quest query functions over the sample lists.
local lists = { [3] = __EP_QuestList }
local details = {
  [9001] = { "Talk to Odren", "mirefen", "odren", 20, 24 },
  [9002] = { "Bring rope to Odren", "mirefen", "odren", 20, 24 } }
function queryEpisode(list, e)
  local ep = lists[list] and lists[list][e]
  if ep == nil then return e, nil, nil end
  return e, ep.title, ep.text
end
function queryChapter(list, e, c)
  local ep = lists[list] and lists[list][e]
  local ch = ep and ep.chapters[c]
  if ch == nil then return e, c, nil end
  return e, c, ch.title
end
function queryQuest(list, e, c, q)
  local ep = lists[list] and lists[list][e]
  local ch = ep and ep.chapters[c]
  local qu = ch and ch.quests[q]
  if qu == nil then return e, c, q, nil end
  return e, c, q, qu.title, qu.key, qu.id
end
function queryQuestID(key, id)
  local d = details[id]
  if d == nil then return nil end
  return d[1], d[2], d[3], d[4], d[5], "", "", "", -1, -1,
         "Coil of rope", "Marsh charm", "", "", "", "", "", "", 0, 0
end
)";

constexpr const char* kPartyConfig = R"(-- Regions and maps a party can be sought in.
PartyRegions = {
  [2] = { name = "Reedmarch", maps = { "mirefen", "Reed Ferry" } },
  [3] = { name = "Stonevale", maps = { "thornvale" } } }
)";

constexpr const char* kPartyFunctions = R"(-- The party booking region and map queries.
function queryRegionInfo(i)
  local r = PartyRegions[i]
  if r == nil then return i, nil end
  return i, r.name
end
function queryMapInfo(a, j)
  local r = PartyRegions[a]
  local name = r and r.maps[j]
  return a, j, name, 0, 0, 0
end
-- The party booking help window's text.
function GetPartyBookingHelp(i)
  return "Post an advertisement with your level, the map you will be on and up to six jobs you want in a party. "
      .. "Players who search the board find it and can whisper to you. The status window counts the time you wait; "
      .. "its second button changes the jobs, Cancel takes the advertisement down."
end
)";

// The party booking list's regions and maps: region 1 stands for any
// region; the second holds the two sample maps, each in its colour.
constexpr const char* kMapList = R"(-- Regions and maps the party booking list searches.
BookingRegions = {
  [1] = { name = "Anywhere", maps = {} },
  [2] = { name = "Tarnwick", maps = { { "tarnwick01", 40, 120, 40 }, { "tarnwick02", 40, 80, 160 } } } }
function queryRegionInfo(i)
  local r = BookingRegions[i]
  if r == nil then return i, nil end
  return i, r.name
end
function queryMapInfo(a, j)
  local r = BookingRegions[a]
  local m = r and r.maps[j]
  if m == nil then return a, j, nil, 0, 0, 0 end
  return a, j, m[1], m[2], m[3], m[4]
end
)";

// 27 keys for each of map types 0 to 29: only type 3 (a free-for-all
// arena) and type 19 (a battleground) set anything.
std::string MapInfoTable()
{
    std::string text = "// Map properties: 27 values for each map type 0 to 29.\r\n";
    for (int type = 0; type < 30; ++type) {
        for (int key = 0; key < 27; ++key) {
            const bool on = (type == 3 && key == 9) || (type == 19 && key == 19);
            text += on ? "1" : "0";
            text += key == 26 ? "\r\n" : " ";
        }
    }
    return text;
}

// The forbidden words: made-up words, one a line, each line ended by a
// carriage return and a line feed (a line without its carriage return
// gives no word).
constexpr const char* kForbiddenWords =
    "// Words that may not appear in names, titles or chat.\r\n"
    "grobnak\r\n"
    "zindle\r\n";

}  // namespace

bool WriteSampleGameData(const std::string& root)
{
    const std::string lua = "data/LuaFiles514/lua files/";
    const std::pair<std::string, std::string> files[] = {
        {"System/Towninfo.lub", kTownInfo},
        {"System/monster_size_effect.lub", kMonsterSizes},
        {lua + "quest/EPQuest/EP_141Quest_List.lua", kQuestList},
        {lua + "quest/Quest_function.lua", kQuestFunctions},
        {lua + "seekparty/party_booking_config.lua", kPartyConfig},
        {lua + "seekparty/party_booking_function.lua", kPartyFunctions},
        {"data/LuaFiles514/map_list.lua", kMapList},
        {"data/MapInfoTable.scp", MapInfoTable()},
        {"data/manner.txt", kForbiddenWords},
    };
    for (const auto& [path, bytes] : files) {
        if (!tables::WriteBytes(root + "/" + path, bytes)) {
            std::fprintf(stderr, "cannot write %s/%s\n", root.c_str(), path.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace sampleworld
