/*
 * Holds the sample world's scripts and tables as text and writes them below a root folder. Some
 * are fixed literals, the map table is built by a loop, and the quest scripts are generated from a
 * catalogue put together in code. WriteSampleGameData pairs each text with its path and writes
 * them in order, stopping at the first failure.
 */
#include "sample_game_data.h"

#include <cstdio>

#include "quest_lua_writer.h"
#include "table_writer.h"

namespace sampleworld {
namespace {

// The script only defines main; AddTownInfo has to be supplied by whatever runs it. The rows use
// every kind from 0 to 6 at least once, so keep one of each when editing.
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

// The two rows cover both cases of the last column: 1402 is drawn at 1.5 without an effect, 1417
// at 2.0 with effect 372.
constexpr const char* kMonsterSizes = R"(-- Champion monsters: class id, drawing scale, effect id (-1: none).
function main()
  AddItem(1402, 1.5, -1)
  AddItem(1417, 2.0, 372)
  return true, "good"
end
)";

// The keys are the region numbers themselves and start at 2, so a query for region 1 finds
// nothing.
constexpr const char* kPartyConfig = R"(-- Regions and maps a party can be sought in.
PartyRegions = {
  [2] = { name = "Reedmarch", maps = { "mirefen", "Reed Ferry" } },
  [3] = { name = "Stonevale", maps = { "thornvale" } } }
)";

// These functions read the global PartyRegions, so the configuration script must have run before
// they are called. An unknown region or map gives nil for the name instead of an error:
// queryMapInfo(2, 1) returns 2, 1, "mirefen", 0, 0, 0, and queryMapInfo(1, 1) returns 1, 1, nil,
// 0, 0, 0.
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
            // The row for type 3 is nine zeros, a one and seventeen zeros; the row for type 19 has
            // its one after nineteen zeros.
            const bool on = (type == 3 && key == 9) || (type == 19 && key == 19);
            text += on ? "1" : "0";
            // Values are parted by one space, and the 27th is followed by the line end instead, so
            // no row has a trailing space.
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

tables::QuestCatalogue SampleQuestCatalogue()
{
    // The two characters are shared by the quests below, so a change of name or cell here reaches
    // each quest that uses them.
    const tables::QuestNpc keeper{"Lantern Keeper", "tarnwick01", "4_lanternkeeper", 15, 8};
    const tables::QuestNpc pedlar{"Brannock Tew", "tarnwick01", "4_pedlar", 4, 15};
    // The fields are filled by position and many neighbours are plain strings, so two swapped
    // texts would still compile. Keep the order the same in all four entries.
    tables::QuestEntry frogs{7001, "Frogs of the Pond", "pond-frogs", keeper, keeper, "",
                             "Lantern Oil x2",
                             "The frogs of the pond grow bold after dark. Thin out three of them for the Lantern Keeper.",
                             {"Pond Frog", "", ""}, 0};
    tables::QuestEntry reeds{7002, "Reeds for the Thatch", "pond-reeds", keeper, keeper, "Reed Bundle x5",
                             "Apple Tart x3", "Cut reeds by the pond for the mill's roof.", {"", "", ""}, 0};
    // The one quest whose two characters differ, pedlar first and keeper second, as its text
    // tells; it is also the only one with a last value other than 0.
    tables::QuestEntry oil{7003, "Oil for the Lanterns", "mill-oil", pedlar, keeper, "Lantern Oil x3", "Meadow Tonic x2",
                           "Carry the pedlar's oil to the Lantern Keeper before night falls.", {"", "", ""}, 3600000};
    tables::QuestEntry sails{7004, "The Miller's Sails", "mill-sails", pedlar, pedlar, "", "Apple Tart x2",
                             "Look for the torn sail cloth blown across the meadow.", {"", "", ""}, 0};
    tables::QuestCatalogue catalogue;
    // The nesting is episode, then chapters, then quests. The entries are copied in, so they must
    // be complete by this point.
    catalogue.episodes = {{"Tarnwick Evenings", "ep_tarnwick.bmp",
                           {{"By the Pond", {frogs, reeds}}, {"The Mill Road", {oil, sails}}}}};
    return catalogue;
}

// Returns false at the first file that cannot be written, after naming it on stderr. Files written
// before it stay on disk, and those after it are not tried.
bool WriteSampleGameData(const std::string& root)
{
    const std::string lua = "data/LuaFiles514/lua files/";
    // The quest list and the quest functions each come from a fresh call of SampleQuestCatalogue,
    // which returns the same data every time, so the two scripts agree.
    const std::pair<std::string, std::string> files[] = {
        {"System/Towninfo.lub", kTownInfo},
        {"System/monster_size_effect.lub", kMonsterSizes},
        {lua + "quest/EPQuest/EP_141Quest_List.lua", tables::WriteQuestListLua(SampleQuestCatalogue())},
        {lua + "quest/Quest_function.lua", tables::WriteQuestFunctionsLua({SampleQuestCatalogue()})},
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
