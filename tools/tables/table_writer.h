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

// A map's effect-tool data: the tables of settings the map's placed
// effects get, and the readers that hand each row to its setter. A row is
// (index, parameter, values...), for the other-effect table of the first
// format (effect id, index, parameter, value); a texture row gives its name
// as `text`. Version 2 writes the second format's version value and four
// tables; 0 writes the first format without a version value, 1 with one.
struct EffectToolRow {
    EffectToolRow(std::vector<double> numbers_, std::string text_ = {})
        : numbers(std::move(numbers_)), text(std::move(text_)) {}
    std::vector<double> numbers;
    std::string text;  // after the numbers, when not empty
};
struct EffectToolScript {
    std::string key;  // the map key
    int version = 2;
    std::vector<EffectToolRow> emitters, floors, signs, animatedEmitters;  // the second format's
    std::vector<EffectToolRow> otherEffects;                               // the first format's
};
std::string WriteEffectToolScript(const EffectToolScript& script);

// Lua source as a precompiled chunk; empty when it does not compile.
std::string CompileLuaChunk(const std::string& source, const std::string& chunkName = "=chunk");

// Writes bytes to a file ('/' separated path; folders are made).
bool WriteBytes(const std::string& path, const std::string& bytes);

}  // namespace tables
