/*
 * Writes quest catalogues as Lua source in two parts: a nested list for each catalogue, and the
 * query functions with one flat table of details by quest id. The list chunks must run before the
 * function chunk, which takes the list tables by name into its local `lists` while it loads; a
 * list defined later would be missing there.
 */
#include "quest_lua_writer.h"

namespace tables {
namespace {

// A Lua string literal of the bytes.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        // A quoted Lua string cannot run over a plain line end, so a line feed is written as a
        // backslash and "n".
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

// Five values, used for the start and then the end NPC, so they fill the first ten places of a
// details row.
std::string NpcFields(const QuestNpc& npc) {
    return Quoted(npc.name) + ", " + Quoted(npc.map) + ", " + Quoted(npc.sprite) + ", " + std::to_string(npc.x) +
           ", " + std::to_string(npc.y);
}

} // namespace

std::string WriteQuestListLua(const QuestCatalogue& catalogue) {
    // The table name is written bare, as Lua code, so it must be a valid Lua name.
    std::string lua = "-- A quest list: episodes, their chapters and quests.\n" + catalogue.tableName + " = {\n";
    for (const QuestEpisode& episode : catalogue.episodes) {
        lua += "  { title = " + Quoted(episode.title) + ", text = " + Quoted(episode.banner) + ",\n    chapters = {\n";
        for (const QuestChapter& chapter : episode.chapters) {
            lua += "      { title = " + Quoted(chapter.title) + ",\n        quests = {\n";
            for (const QuestEntry& quest : chapter.quests)
                lua += "          { title = " + Quoted(quest.title) + ", key = " + Quoted(quest.key) +
                       ", id = " + std::to_string(quest.id) + " },\n";
            lua += "        } },\n";
        }
        lua += "    } },\n";
    }
    return lua + "}\n";
}

std::string WriteQuestFunctionsLua(const std::vector<QuestCatalogue>& catalogues) {
    std::string lua = "-- The quest query functions over the quest lists.\nlocal lists = {";
    for (const QuestCatalogue& catalogue : catalogues)
        lua += " [" + std::to_string(catalogue.list) + "] = " + catalogue.tableName + ",";
    lua += " }\nlocal details = {\n";
    // The quests of all catalogues share this table, so an id used twice leaves only one entry.
    for (const QuestCatalogue& catalogue : catalogues)
        for (const QuestEpisode& episode : catalogue.episodes)
            for (const QuestChapter& chapter : episode.chapters)
                for (const QuestEntry& q : chapter.quests)
                    lua += "  [" + std::to_string(q.id) + "] = { " + NpcFields(q.start) + ", " + NpcFields(q.end) + ", " +
                           Quoted(q.needItems) + ", " + Quoted(q.rewardItems) + ", " + Quoted(q.title) + ", " +
                           Quoted(q.summary) + ", \"\", " + Quoted(q.hunts[0]) + ", " + Quoted(q.hunts[1]) + ", " +
                           Quoted(q.hunts[2]) + ", " + std::to_string(q.timeLimitMs) + ", 0 },\n";
    // The text first closes `details`. A failed list query returns its indexes with nil for the
    // title, while queryQuestID returns a row's 20 values in the order written above; unused
    // places hold "" or 0, because a nil among them could cut unpack short.
    lua += R"(}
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
  return unpack(d)
end
)";
    return lua;
}

} // namespace tables
