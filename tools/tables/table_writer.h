#pragma once
// Writers for the client's data tables, used by tests and to make the
// sample data. Texts are given in UTF-8 and written in the data's code page
// (CP949); lines end with CR LF as the table reader expects.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tables {

// UTF-8 to CP949; nullopt when a character has no CP949 form.
std::optional<std::string> ToCp949(std::string_view utf8);

// Rows of '#'-ended fields, one row per line.
std::string WriteFieldTable(const std::vector<std::vector<std::string>>& rows);

// "item.txt" records.
struct ItemTextRecord {
    int id = 0;
    std::string identifiedName;
    std::vector<std::string> identifiedDesc;  // lines; the last one ends the field
    std::string unidentifiedName;
    std::vector<std::string> unidentifiedDesc;
    // Writes the marker that makes the unidentified face equal the identified.
    bool sameFaces = false;
};
std::string WriteItemText(const std::vector<ItemTextRecord>& records);

// Lines grouped under all-digit id lines (description and metal-process
// tables). With scramble, the text lines go through the text scrambler.
std::string WriteGroupedLines(const std::vector<std::pair<int, std::vector<std::string>>>& groups,
                              bool scramble);

// The text scrambler's substitution (its own inverse).
std::string ScrambleLine(std::string line);

// A table script for the item description manager.
struct ItemInfoRow {
    int id = 0;
    std::string unidentifiedName;
    std::string unidentifiedResName;
    std::string identifiedName;
    std::string identifiedResName;
    int slotCount = 0;
    int classNumber = 0;
    std::vector<std::string> unidentifiedDesc;
    std::vector<std::string> identifiedDesc;
};
std::string WriteItemInfoScript(const std::vector<ItemInfoRow>& rows);

// A skill data script answering the skill lookups: GetSkillIdName,
// GetSkillName, GetLevelUseSpAmount and IsLevelUseSkill.
struct SkillRow {
    int id = 0;
    std::string idName;       // also names the icon file
    std::string displayName;
    std::vector<int> spPerLevel;  // SP cost of levels 1, 2, ...
    bool levelUse = false;        // the player picks a level when using it
};
std::string WriteSkillInfoScript(const std::vector<SkillRow>& rows);

// Lua source as a precompiled chunk; empty when it does not compile.
std::string CompileLuaChunk(const std::string& source, const std::string& chunkName = "=chunk");

// Writes bytes to a file ('/' separated path; folders are made).
bool WriteBytes(const std::string& path, const std::string& bytes);

}  // namespace tables
