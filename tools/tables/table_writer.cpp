/*
 * Builds the table files as byte strings in memory; putting bytes on disk is left to WriteBytes.
 * The writers append row by row to one std::string and convert the UTF-8 texts to CP949 as they
 * are added, except in the effect-tool script, whose strings go out as given. The script writers
 * emit Lua source: first the data tables, then fixed functions that read them when a host calls
 * in. Such source can be passed through CompileLuaChunk before it is written. Nothing is kept
 * between calls.
 */
#include "table_writer.h"

#include <cerrno>
#include <cstdio>
#include <iconv.h>
#include <lua.hpp>
#include <sys/stat.h>

namespace tables {

std::optional<std::string> ToCp949(std::string_view utf8)
{
    iconv_t cd = iconv_open("CP949", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    // CP949 needs at most two bytes a character, so twice the input length is enough. A Korean
    // syllable of 3 UTF-8 bytes gets a 14-byte buffer and uses 2; outLeft ends at 12 and the
    // resize below cuts the string to 2.
    std::string out(utf8.size() * 2 + 8, '\0');
    // iconv takes a non-const pointer but does not change the input bytes.
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* dst = out.data();
    size_t outLeft = out.size();
    const size_t r = iconv(cd, &in, &inLeft, &dst, &outLeft);
    // Closed before the result is checked, so the failing path releases the descriptor too.
    iconv_close(cd);
    if (r == static_cast<size_t>(-1))
        return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

// Falls back to the unconverted UTF-8 bytes, so the writers have no error path. The choice is made
// for the whole string: one character without a CP949 form leaves all of it in UTF-8.
static std::string Cp949(std::string_view utf8)
{
    auto converted = ToCp949(utf8);
    return converted ? *converted : std::string(utf8);
}

std::string WriteFieldTable(const std::vector<std::vector<std::string>>& rows)
{
    std::string out;
    for (const auto& row : rows) {
        // The '#' ends a field rather than separating two: {"a", "b"} gives "a#b#" and an empty
        // row gives a bare line end. Fields are not escaped, so they must not contain '#'
        // themselves.
        for (const auto& field : row)
            out += Cp949(field) + "#";
        out += "\r\n";
    }
    return out;
}

static void WriteLinesField(std::string& out, const std::vector<std::string>& lines)
{
    // An empty description still writes its '#', which keeps the fields after it in their places.
    if (lines.empty()) {
        out += "#\r\n";
        return;
    }
    // The '#' follows the last line alone: {"a", "b"} becomes "a", CR LF, "b#", CR LF.
    for (size_t i = 0; i < lines.size(); ++i)
        out += Cp949(lines[i]) + (i + 1 == lines.size() ? "#\r\n" : "\r\n");
}

std::string WriteItemText(const std::vector<ItemTextRecord>& records)
{
    std::string out;
    for (const auto& r : records) {
        out += std::to_string(r.id) + "#\r\n";
        out += Cp949(r.identifiedName) + "#\r\n";
        WriteLinesField(out, r.identifiedDesc);
        // The marker stands in place of both the unidentified name and its description, so those
        // two members are ignored here. Its spelling is part of the output; changing it changes
        // the file format.
        if (r.sameFaces) {
            out += "idenitfied equal unidentified#\r\n";
            continue;
        }
        out += Cp949(r.unidentifiedName) + "#\r\n";
        WriteLinesField(out, r.unidentifiedDesc);
    }
    return out;
}

// Shifts ASCII letters by 13 of 26 places: 'N' is 13, (13 + 13) % 26 is 0, so it becomes 'A', and
// 'A' becomes 'N'. It works on bytes, so the second byte of a CP949 character is shifted as well
// when it lies in a letter range; a second pass restores it.
std::string ScrambleLine(std::string line)
{
    for (char& c : line) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>('A' + (c - 'A' + 13) % 26);
        else if (c >= 'a' && c <= 'z')
            c = static_cast<char>('a' + (c - 'a' + 13) % 26);
    }
    return line;
}

std::string WriteGroupedLines(const std::vector<std::pair<int, std::vector<std::string>>>& groups,
                              bool scramble)
{
    std::string out;
    for (const auto& [id, lines] : groups) {
        out += std::to_string(id) + "\r\n";
        // Conversion comes first because the scrambler has to see the CP949 bytes that end up in
        // the file. The id line above is written plain in both modes, so groups can still be
        // found.
        for (const auto& line : lines)
            out += (scramble ? ScrambleLine(Cp949(line)) : Cp949(line)) + "\r\n";
    }
    return out;
}

// Makes a double-quoted Lua literal: a quote or backslash gets a backslash before it and a line
// feed becomes \n. Going byte by byte does not split Korean text, since the second byte of a CP949
// character is never a quote, a backslash or a line feed.
static std::string LuaQuote(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += static_cast<char>(c);
    }
    return out + "\"";
}

std::string WriteItemInfoScript(const std::vector<ItemInfoRow>& rows)
{
    std::string out = "tbl = {\n";
    for (const auto& r : rows) {
        out += "  [" + std::to_string(r.id) + "] = {\n";
        out += "    unidentifiedDisplayName = " + LuaQuote(Cp949(r.unidentifiedName)) + ",\n";
        out += "    unidentifiedResourceName = " + LuaQuote(Cp949(r.unidentifiedResName)) + ",\n";
        out += "    unidentifiedDescriptionName = {";
        // Lua accepts a comma after the last entry of a table, so the loops need no special case
        // for it; no lines give an empty table.
        for (const auto& line : r.unidentifiedDesc)
            out += " " + LuaQuote(Cp949(line)) + ",";
        out += " },\n";
        out += "    identifiedDisplayName = " + LuaQuote(Cp949(r.identifiedName)) + ",\n";
        out += "    identifiedResourceName = " + LuaQuote(Cp949(r.identifiedResName)) + ",\n";
        out += "    identifiedDescriptionName = {";
        for (const auto& line : r.identifiedDesc)
            out += " " + LuaQuote(Cp949(line)) + ",";
        out += " },\n";
        out += "    slotCount = " + std::to_string(r.slotCount) + ",\n";
        out += "    ClassNum = " + std::to_string(r.classNumber) + "\n  },\n";
    }
    // AddItem, AddItemUnidentifiedDesc and AddItemIdentifiedDesc must be globals supplied by the
    // host. For an item, AddItem runs before its description lines, and those keep their order
    // through ipairs; the items themselves come in no fixed order because of pairs. The first call
    // that fails ends main with false and its error.
    out += "}\n\n"
           "function main()\n"
           "  for id, item in pairs(tbl) do\n"
           "    local ok, err = AddItem(id, item.unidentifiedDisplayName, item.unidentifiedResourceName,\n"
           "      item.identifiedDisplayName, item.identifiedResourceName, item.slotCount, item.ClassNum)\n"
           "    if not ok then return false, err end\n"
           "    for _, line in ipairs(item.unidentifiedDescriptionName) do\n"
           "      ok, err = AddItemUnidentifiedDesc(id, line)\n"
           "      if not ok then return false, err end\n"
           "    end\n"
           "    for _, line in ipairs(item.identifiedDescriptionName) do\n"
           "      ok, err = AddItemIdentifiedDesc(id, line)\n"
           "      if not ok then return false, err end\n"
           "    end\n"
           "  end\n"
           "  return true, \"good\"\n"
           "end\n";
    return out;
}

std::string WriteSkillInfoScript(const std::vector<SkillRow>& rows)
{
    std::string out = "SKILL_DATA = {\n";
    for (const auto& r : rows) {
        out += "  [" + std::to_string(r.id) + "] = { idName = " + LuaQuote(Cp949(r.idName)) +
               ", name = " + LuaQuote(Cp949(r.displayName)) + ", sp = {";
        // Lua counts from 1, so the first cost answers level 1: with {10, 12},
        // GetLevelUseSpAmount(id, 2) returns 12.
        for (int sp : r.spPerLevel)
            out += " " + std::to_string(sp) + ",";
        out += std::string(" }, levelUse = ") + (r.levelUse ? "true" : "false") + " },\n";
    }
    // Lookups of an unknown id do not raise an error: names come back as "", the SP amount as 0
    // and the level flag as false. A level past the end of the cost list also gives 0.
    out += "}\n\n"
           "function GetSkillIdName(id)\n"
           "  local s = SKILL_DATA[id]\n"
           "  return s and s.idName or \"\"\n"
           "end\n"
           "function GetSkillName(id)\n"
           "  local s = SKILL_DATA[id]\n"
           "  return s and s.name or \"\"\n"
           "end\n"
           "function GetLevelUseSpAmount(id, level)\n"
           "  local s = SKILL_DATA[id]\n"
           "  return s and s.sp[level] or 0\n"
           "end\n"
           "function IsLevelUseSkill(id)\n"
           "  local s = SKILL_DATA[id]\n"
           "  return s ~= nil and s.levelUse\n"
           "end\n";
    return out;
}

std::string CompileLuaChunk(const std::string& source, const std::string& chunkName)
{
    lua_State* L = luaL_newstate();
    if (!L)
        return {};
    std::string out;
    // Loading compiles the source without running it. On success the function lies on top of the
    // stack, which is where lua_dump takes it from; on an error `out` stays empty.
    if (luaL_loadbuffer(L, source.data(), source.size(), chunkName.c_str()) == 0) {
        lua_dump(
            L,
            [](lua_State*, const void* p, size_t n, void* ud) {
                static_cast<std::string*>(ud)->append(static_cast<const char*>(p), n);
                return 0;
            },
            &out);
    }
    lua_close(L);
    return out;
}

bool WriteBytes(const std::string& path, const std::string& bytes)
{
    // Makes the parent folders from the outermost in: "a/b/c.txt" makes "a", then "a/b". The
    // search starts at 1 so that the leading '/' of an absolute path does not yield an empty
    // folder name. A folder that exists already is no failure.
    for (size_t pos = path.find('/', 1); pos != std::string::npos; pos = path.find('/', pos + 1))
        if (mkdir(path.substr(0, pos).c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first so that it runs even after a short write. Its result counts because
    // buffered bytes may not reach the file until then.
    return std::fclose(f) == 0 && ok;
}

namespace {

// 17 significant digits bring a double back unchanged when Lua reads it. Whole numbers stay short:
// 3 prints as "3".
std::string LuaNumber(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// Writes one global table with a nested table per row: numbers 1 and 2 with text "a" give {1, 2,
// "a"}. Without rows the table is still written, but empty.
std::string LuaRows(const std::string& name, const std::vector<EffectToolRow>& rows)
{
    std::string out = name + " = {\n";
    for (const EffectToolRow& row : rows) {
        out += "  {";
        for (size_t i = 0; i < row.numbers.size(); ++i) out += (i ? ", " : "") + LuaNumber(row.numbers[i]);
        if (!row.text.empty()) {
            out += row.numbers.empty() ? "" : ", ";
            out += "\"";
            for (char c : row.text) out += (c == '\\' || c == '"') ? std::string("\\") + c : std::string(1, c);
            out += "\"";
        }
        out += "},\n";
    }
    return out + "}\n";
}

}  // namespace

std::string WriteEffectToolScript(const EffectToolScript& script)
{
    // The names the client asks for: "_" + key + "_" + what, without the
    // first '@'.
    auto name = [&](const char* what) {
        std::string n = "_" + script.key + "_" + what;
        const size_t at = n.find('@');
        if (at != std::string::npos) n.erase(at, 1);
        return n;
    };
    std::string out = "-- effect-tool data of the map " + script.key + "\n";
    // These names must match what the readers' caller passes in: key "1@abc" gives
    // "_1abc_effect_version".
    if (script.version != 0) out += name("effect_version") + " = " + std::to_string(script.version) + "\n";
    out += LuaRows(name("emitterInfo"), script.emitters);
    // Versions other than 2 take the second branch, where floors, signs and animatedEmitters are
    // ignored; with version 2, otherEffects is.
    if (script.version == 2) {
        out += LuaRows(name("magicfloorInfo"), script.floors);
        out += LuaRows(name("evilsPawInfo"), script.signs);
        out += LuaRows(name("animatedEmitterInfo"), script.animatedEmitters);
    } else {
        out += LuaRows(name("Effect"), script.otherEffects);
    }
    // The readers are the same for all versions. ReadRows looks the table up by its global name
    // and returns quietly when there is none, so a reader may be called for a table this script
    // did not write. unpack turns a row into the setter's arguments, which makes the order within
    // a row matter.
    out +=
        "local function ReadRows(setter, name)\n"
        "  local rows = _G[name]\n"
        "  if type(rows) ~= \"table\" then return end\n"
        "  for _, row in ipairs(rows) do setter(unpack(row)) end\n"
        "end\n"
        "function ReadEmitterInfoz(name) ReadRows(SetEmitterInfo, name) end\n"
        "function ReadEmitterInfoz_ver_1_0(name) ReadRows(SetEmitterInfo, name) end\n"
        "function ReadMagicFloorInfoz(name) ReadRows(SetMagicFloorInfo, name) end\n"
        "function ReadEvilsPawInfoz(name) ReadRows(SetEvilsPawInfo, name) end\n"
        "function ReadAnimatedEmitterInfoz(name) ReadRows(SetAnimatedEmitterInfo, name) end\n"
        "function ReadEffectInfoz(name) ReadRows(SetOtherEffectInfo, name) end\n";
    return out;
}

}  // namespace tables
