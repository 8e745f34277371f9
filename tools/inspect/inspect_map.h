#pragma once
// Map files for qv-inspect: world and ground files as JSON summaries, the
// attribute grid as JSON with its heights and cell types as PNG files.
#include <cstdint>
#include <iosfwd>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "inspect/png_file.h"

class C3dAttr;
class C3dWorldRes;
class CGndRes;

namespace inspect {

// Version, file names, water, light, ground limits, counts, every object,
// and whether the quad tree is there.
nlohmann::json WorldJson(const C3dWorldRes& world);
// Version, size, cell size, texture names, lightmap, block and surface
// counts.
nlohmann::json GroundJson(const CGndRes& ground);
// Size and the number of cells of each type.
nlohmann::json GridJson(const C3dAttr& grid);

// One pixel per cell, row 0 at the top: the mean of its corner heights in
// grey, lowest black, highest white.
RgbaImage GridHeightImage(const C3dAttr& grid);
// One pixel per cell in the colour of its type: 0 green, 1 dark red, 5 red,
// others from a fixed list of colours.
RgbaImage GridTypeImage(const C3dAttr& grid);

// Answers the grid queries of a query file's text, one JSON object a query
// in file order (the form is in the README's qv-inspect section). False, with
// `error` naming the line, when a line is not a query.
bool AnswerGridQueries(const C3dAttr& grid, const std::string& queryText, nlohmann::json& answers,
                       std::string& error);

int InspectWorld(const std::string& input, const uint8_t* data, size_t size, const std::string& outDir,
                 std::ostream& out, std::ostream& err);
int InspectGround(const std::string& input, const uint8_t* data, size_t size, const std::string& outDir,
                  std::ostream& out, std::ostream& err);
int InspectGrid(const std::string& input, const uint8_t* data, size_t size, const std::string& outDir,
                std::ostream& out, std::ostream& err);
// The grid as InspectGrid shows it, with the answers of the queries in
// `queryText` under "queries".
int InspectGridQueries(const std::string& input, const uint8_t* data, size_t size, const std::string& queryText,
                       const std::string& outDir, std::ostream& out, std::ostream& err);

} // namespace inspect
