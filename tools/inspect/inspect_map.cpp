// Map files: JSON summaries, and the attribute grid as pictures.
#include "inspect/inspect_map.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <ostream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "files/formats/gat_res.h"
#include "files/formats/gnd_res.h"
#include "files/formats/rsw_res.h"
#include "inspect/inspect.h"
#include "inspect/json_out.h"
#include "inspect/out_path.h"
#include "shell/math/intersect.h"
#include "files/formats/world_light.h"

namespace inspect {

namespace {

// Larger grids are summarised but not drawn.
constexpr size_t kMaxPixels = size_t(1) << 26;

// The world hands its colours over here; the summary prints them from the
// world itself.
class LightKept : public IWorldLight {
public:
    // Copies the values, so nothing here depends on the caller's arrays afterwards.
    void SetWorldLight(const float ambient[3], const float diffuse[3]) override {
        std::copy(ambient, ambient + 3, m_ambient);
        std::copy(diffuse, diffuse + 3, m_diffuse);
    }
    float m_ambient[3] = {};
    float m_diffuse[3] = {};
};

nlohmann::json Vec(const C3dVector& v) { return {v.x, v.y, v.z}; }
// The pointer carries no length, so n must fit the field behind it: 3 for the light colours, 4 for
// the effect parameters.
nlohmann::json Vec(const float* v, size_t n) { return std::vector<float>(v, v + n); }

std::string Version(int major, int minor) { return std::to_string(major) + "." + std::to_string(minor); }

// A canvas of one pixel per cell, four bytes each, all 255. The painters change only red, green
// and blue, so alpha stays opaque. An empty image means there is nothing to draw: no cells, or
// more than 2^26 of them. A grid of 8192 x 8192 is just allowed.
RgbaImage CellImage(const C3dAttr& grid) {
    RgbaImage image;
    if (grid.m_cells.empty() || grid.m_cells.size() > kMaxPixels) return image;
    image.width = grid.m_width;
    image.height = grid.m_height;
    image.pixels.assign(grid.m_cells.size() * 4, 255);
    return image;
}

float MeanHeight(const CAttrCell& c) { return (c.h1 + c.h2 + c.h3 + c.h4) / 4; }

// Accepts a word only if all of it is one finite number that fits a float, and otherwise leaves
// the value alone. "12x" stops at the x and is refused; 1e39 fits a double but not a float. An
// empty word needs its own test, because there the end pointer also stands on the terminator.
bool ParseFloat(const std::string& word, float& value) {
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it, so an older error would be taken
    // for a new one.
    errno = 0;
    const double d = std::strtod(word.c_str(), &end);
    if (word.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(d) ||
        std::fabs(d) > std::numeric_limits<float>::max())
        return false;
    value = float(d);
    return true;
}

// The same rules for whole numbers in base 10. The wider type lets values outside 32 bits be seen
// and refused: 2147483647 passes, 2147483648 does not.
bool ParseInt(const std::string& word, int32_t& value) {
    char* end = nullptr;
    errno = 0;
    const long long n = std::strtoll(word.c_str(), &end, 10);
    if (word.empty() || *end != '\0' || errno == ERANGE || n < std::numeric_limits<int32_t>::min() ||
        n > std::numeric_limits<int32_t>::max())
        return false;
    value = int32_t(n);
    return true;
}

// One query line's words answered into `answer`; false when the words are
// not a query.
bool AnswerQuery(const C3dAttr& grid, const std::vector<std::string>& words, nlohmann::json& answer) {
    // Needs at least one word; AnswerGridQueries skips lines without any.
    const std::string& verb = words[0];
    if ((verb == "height" || verb == "type") && words.size() == 3) {
        float x = 0, z = 0;
        if (!ParseFloat(words[1], x) || !ParseFloat(words[2], z)) return false;
        if (verb == "height")
            answer["height"] = grid.GetHeight(x, z);
        else
            answer["type"] = grid.GetCellType(x, z);
        return true;
    }
    // A cell is named by column and row, so only whole numbers will do: "pass 1.5 2" is not a
    // query.
    if (verb == "pass" && words.size() == 3) {
        int32_t column = 0, row = 0;
        if (!ParseInt(words[1], column) || !ParseInt(words[2], row)) return false;
        answer["passable"] = grid.IsPassable(column, row);
        return true;
    }
    // The verb, two cell numbers and six floats make nine words. "ray 3 4 0 -50 0 0 1 0" asks
    // about column 3, row 4, with the origin (0, -50, 0) and the direction (0, 1, 0).
    if (verb == "ray" && words.size() == 9) {
        int32_t column = 0, row = 0;
        float v[6];
        if (!ParseInt(words[1], column) || !ParseInt(words[2], row)) return false;
        for (int i = 0; i < 6; ++i)
            if (!ParseFloat(words[size_t(i) + 3], v[i])) return false;
        C3dRay ray;
        ray.origin = {v[0], v[1], v[2]};
        // The direction goes in as typed; it is not brought to unit length here.
        ray.direction = {v[3], v[4], v[5]};
        answer["distance"] = grid.RayIntersectCell(ray, column, row);
        return true;
    }
    // An unknown verb and a known one with the wrong number of words both end here.
    return false;
}

} // namespace

nlohmann::json WorldJson(const C3dWorldRes& world) {
    nlohmann::json models = nlohmann::json::array(), sounds = nlohmann::json::array(),
                   effects = nlohmann::json::array();
    for (const auto& m : world.m_models)
        models.push_back({{"name", m->m_name},
                          {"file", m->m_modelFile},
                          {"node", m->m_nodeName},
                          {"position", Vec(m->m_position)},
                          {"rotation", Vec(m->m_rotation)},
                          {"scale", Vec(m->m_scale)},
                          {"animType", m->m_animType},
                          {"animSpeed", m->m_animSpeed},
                          {"blockType", m->m_blockType}});
    for (const auto& s : world.m_sounds)
        sounds.push_back({{"name", s->m_name},
                          {"wave", s->m_waveName},
                          {"position", Vec(s->m_position)},
                          {"values", {s->m_value0, s->m_value1, s->m_value2, s->m_value3, s->m_last}}});
    for (const auto& e : world.m_effects)
        effects.push_back({{"name", e->m_name},
                           {"position", Vec(e->m_position)},
                           {"kind", e->m_kind},
                           {"value", e->m_value},
                           {"params", Vec(e->m_params, 4)}});
    // Braced lists are evaluated from left to right, so "counts" has to stay ahead of the three
    // moves; behind them it would count arrays already emptied. The quad tree is reported only as
    // present or not.
    return {{"version", Version(world.m_major, world.m_minor)},
            {"ground", world.m_groundFile},
            {"attributes", world.m_attrFile},
            {"source", world.m_sourceFile},
            {"water",
             {{"level", world.m_waterLevel},
              {"type", world.m_waterType},
              {"waveHeight", world.m_waveHeight},
              {"waveSpeed", world.m_waveSpeed},
              {"wavePitch", world.m_wavePitch},
              {"animSpeed", world.m_waterAnimSpeed}}},
            {"light",
             {{"longitude", world.m_lightLongitude},
              {"latitude", world.m_lightLatitude},
              {"direction", Vec(world.m_lightDir)},
              {"diffuse", Vec(world.m_diffuseColor, 3)},
              {"ambient", Vec(world.m_ambientColor, 3)}}},
            {"groundLimits", std::vector<int32_t>(world.m_groundLimits, world.m_groundLimits + 4)},
            {"counts", {{"models", models.size()}, {"sounds", sounds.size()}, {"effects", effects.size()}}},
            {"models", std::move(models)},
            {"sounds", std::move(sounds)},
            {"effects", std::move(effects)},
            {"quadTree", world.m_quadTree != nullptr}};
}

// Only the textures are listed by name; lightmaps and surfaces, which can be many, appear as
// counts.
nlohmann::json GroundJson(const CGndRes& ground) {
    nlohmann::json textures = nlohmann::json::array();
    for (size_t i = 0; i < ground.m_textureCount; ++i) textures.push_back(std::string(ground.GetTextureName(i)));
    return {{"version", Version(ground.m_major, ground.m_minor)},
            {"width", ground.m_width},
            {"height", ground.m_height},
            {"zoom", ground.m_zoom},
            {"textures", std::move(textures)},
            {"lightmaps", ground.m_lightmapCount},
            {"lightmapBlocks", ground.m_blockCount},
            {"surfaces", ground.m_surfaceCount}};
}

// Counts the cells of each type. JSON keys are text, so the numbers are too, and they sort as
// text: "10" comes before "5". Cells of types 0, 0 and 1 give {"0": 2, "1": 1}.
nlohmann::json GridJson(const C3dAttr& grid) {
    std::map<std::string, size_t> types;
    for (const CAttrCell& cell : grid.m_cells) ++types[std::to_string(cell.type)];
    return {{"width", grid.m_width}, {"height", grid.m_height}, {"cellTypes", types}};
}

// Stretches the grid's own range of mean heights over black to white, so the greys of two grids
// cannot be compared. In a range of 10 to 30, a cell at 10 gets 0, one at 20 gets 128 and one at
// 30 gets 255.
RgbaImage GridHeightImage(const C3dAttr& grid) {
    RgbaImage image = CellImage(grid);
    // Has to come before the first cell is read, as a grid without cells also ends here.
    if (image.pixels.empty()) return image;
    float low = MeanHeight(grid.m_cells[0]), high = low;
    for (const CAttrCell& c : grid.m_cells) {
        low = std::min(low, MeanHeight(c));
        high = std::max(high, MeanHeight(c));
    }
    for (size_t i = 0; i < grid.m_cells.size(); ++i) {
        const float h = MeanHeight(grid.m_cells[i]);
        // A flat grid would divide by zero and is painted 128 throughout. Adding 0.5 rounds to the
        // nearest grey, where the cast alone would cut.
        const auto grey = uint8_t(high > low ? (h - low) / (high - low) * 255.0f + 0.5f : 128.0f);
        std::fill_n(&image.pixels[i * 4], 3, grey);
    }
    return image;
}

// Types 0, 1 and 5 have colours of their own. The others share five by remainder, so types 2 and 7
// look alike; the JSON counts tell them apart.
RgbaImage GridTypeImage(const C3dAttr& grid) {
    static const uint8_t kOthers[][3] = {{40, 90, 220}, {230, 200, 40}, {160, 60, 200}, {40, 200, 200}, {128, 128, 128}};
    RgbaImage image = CellImage(grid);
    for (size_t i = 0; i < grid.m_cells.size() && !image.pixels.empty(); ++i) {
        const int32_t type = grid.m_cells[i].type;
        const uint8_t open[3] = {60, 170, 60}, closed[3] = {110, 20, 20}, closedToo[3] = {230, 40, 40};
        // The unsigned cast keeps the index in range for a negative type: -1 becomes 4294967295
        // and takes entry 0.
        const uint8_t* colour = type == 0 ? open : type == 1 ? closed : type == 5 ? closedToo
                              : kOthers[uint32_t(type) % 5];
        std::copy(colour, colour + 3, &image.pixels[i * 4]);
    }
    return image;
}

// Handles one query a line and stops at the first line that is not one. The answers before it are
// then still in the array, so a caller has to go by the result, not by the array.
bool AnswerGridQueries(const C3dAttr& grid, const std::string& queryText, nlohmann::json& answers,
                       std::string& error) {
    answers = nlohmann::json::array();
    std::istringstream lines(queryText);
    std::string line;
    // Blank and comment lines are counted too, so the number matches the line in the query file.
    for (int number = 1; std::getline(lines, line); ++number) {
        const size_t comment = line.find('#');
        if (comment != std::string::npos) line.resize(comment);
        std::istringstream in(line);
        std::vector<std::string> words;
        // Splitting at white space also drops the carriage return of a CRLF file.
        for (std::string word; in >> word;) words.push_back(word);
        if (words.empty()) continue;
        // The query is echoed with its comment gone and single spaces: "pass  3   4 # gate"
        // becomes "pass 3 4".
        std::string query = words[0];
        for (size_t i = 1; i < words.size(); ++i) query += " " + words[i];
        nlohmann::json answer = {{"line", number}, {"query", query}};
        if (!AnswerQuery(grid, words, answer)) {
            error = "line " + std::to_string(number) + ": not a query: " + query;
            return false;
        }
        answers.push_back(std::move(answer));
    }
    return true;
}

int InspectWorld(const std::string& input, const uint8_t* data, size_t size, const std::string& outDir,
                 std::ostream& out, std::ostream& err) {
    LightKept light;
    C3dWorldRes world(light);
    // Unlike the ground and grid functions below, this one adds no message of its own.
    if (!world.ReadFrom(data, size)) return 1;
    return WriteJson(input, WorldJson(world), std::to_string(world.m_models.size()) + " models", outDir, out, err);
}

int InspectGround(const std::string& input, const uint8_t* data, size_t size, const std::string& outDir,
                  std::ostream& out, std::ostream& err) {
    CGndRes ground;
    // The reader refuses a file without a message of its own.
    if (!ground.ReadFrom(std::vector<uint8_t>(data, data + size))) {
        err << "Error: " << input << ": not a ground file of version 1.7 or later 1.x, or cut short\n";
        return 1;
    }
    return WriteJson(input, GroundJson(ground),
                    std::to_string(ground.m_width) + " x " + std::to_string(ground.m_height) + " cells", outDir,
                    out, err);
}

namespace {

// The grid's pictures and JSON; the answers of `queryText` under "queries"
// when there is one.
int InspectGridWith(const std::string& input, const uint8_t* data, size_t size, const std::string* queryText,
                    const std::string& outDir, std::ostream& out, std::ostream& err) {
    C3dAttr grid;
    if (!grid.ReadFrom(data, size)) {
        err << "Error: " << input << ": not an attribute grid, or cut short\n";
        return 1;
    }
    nlohmann::json json = GridJson(grid);
    // A null pointer means no query file. An empty query file is different: it still gives an
    // empty "queries" array.
    if (queryText) {
        std::string error;
        // Queries are answered before anything is written, so a bad line leaves no pictures or
        // JSON from this run.
        if (!AnswerGridQueries(grid, *queryText, json["queries"], error)) {
            err << "Error: query file: " << error << "\n";
            return 1;
        }
    }
    const std::string stem = OutputStem(input);
    if (!grid.m_cells.empty()) {
        // Both pictures are complete in memory before the first is written; at the size limit each
        // holds 256 MiB of pixels.
        const std::pair<const char*, RgbaImage> pictures[] = {{"_heights.png", GridHeightImage(grid)},
                                                               {"_types.png", GridTypeImage(grid)}};
        for (const auto& [suffix, image] : pictures) {
            // Both images come from CellImage and are empty in the same cases, so one message
            // covers the two. This is not a failure: the JSON is still written.
            if (image.pixels.empty()) {
                err << input << ": " << grid.m_cells.size() << " cells are too many to draw\n";
                break;
            }
            std::string error;
            // For "town.gat" the names end in town_heights.png and town_types.png. If the second
            // cannot be written, the first stays on disk.
            if (!WritePng(OutputPath(outDir, stem + suffix), image, error)) {
                err << "Error: " << error << "\n";
                return 1;
            }
        }
    }
    return WriteJson(input, json, std::to_string(grid.m_cells.size()) + " cells", outDir, out, err);
}

} // namespace

int InspectGrid(const std::string& input, const uint8_t* data, size_t size, const std::string& outDir,
                std::ostream& out, std::ostream& err) {
    return InspectGridWith(input, data, size, nullptr, outDir, out, err);
}

// Only the address of the text is passed on; it is used within this call, so the caller's string
// lives long enough.
int InspectGridQueries(const std::string& input, const uint8_t* data, size_t size, const std::string& queryText,
                       const std::string& outDir, std::ostream& out, std::ostream& err) {
    return InspectGridWith(input, data, size, &queryText, outDir, out, err);
}

} // namespace inspect
