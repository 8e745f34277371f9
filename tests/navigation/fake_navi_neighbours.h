/*
 * Answers the route finder's questions from plain public fields and keeps a record of what it asks
 * to have done. A test fills the player's cell, the grids by map name, the aliases, the texts and
 * the clock, runs the route finder, then reads the counters and vectors. Building the fake
 * installs it as the INaviNeighbours and destroying it puts a null there. With several alive the
 * last one built answers, and the first one destroyed empties the place for the others too.
 */
#pragma once
// The route finder's neighbours as a small world of written grids: the
// player's cell, the maps' attribute grids (made by the map writer), the
// name aliases, message texts, and everything drawn, said and opened.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "files/formats/gat_res.h"
#include "maps/gat_writer.h"
#include "navigation/navi_neighbours.h"

namespace navitest {

// A grid of walkable cells but for the closed ones given.
inline std::unique_ptr<C3dAttr> MakeGrid(int width, int height, const std::vector<std::pair<int, int>>& closed = {}) {
    maps::GatData data;
    data.width = width;
    data.height = height;
    data.cells.resize(size_t(width * height));
    // Cells lie row by row: on a grid 24 wide, (20, 20) is index 20 * 24 + 20 = 500. The index is
    // not checked, so a closed cell must lie inside the grid.
    for (const auto& [x, y] : closed) data.cells[size_t(y * width + x)].type = 1;
    const std::vector<uint8_t> bytes = maps::WriteGat(data);
    auto attr = std::make_unique<C3dAttr>();
    attr->ReadFrom(bytes.data(), bytes.size());
    return attr;
}

// One DrawCellOverlay call as it came, without its matrix.
struct Overlay {
    int32_t x, y;
    uint32_t argb;
    std::string texture;
};

class FakeNaviNeighbours final : public INaviNeighbours {
public:
    FakeNaviNeighbours() { shell::Install<INaviNeighbours>(this); }
    ~FakeNaviNeighbours() override { shell::Install<INaviNeighbours>(nullptr); }

    // Looks an alias up once, not through a chain; a name without one is its own table name.
    std::string ResolveMapName(const std::string& name) override {
        const auto it = aliases.find(name);
        return it == aliases.end() ? name : it->second;
    }
    // Outside game mode the two outputs are left as they were.
    bool GetPlayerCell(int32_t& x, int32_t& y) override {
        if (!gameMode) return false;
        x = playerX;
        y = playerY;
        return true;
    }
    // The grid stays owned by grids, so putting another under the same name ends the pointer given
    // out here.
    const C3dAttr* WorldAttr() override {
        const auto it = grids.find(worldMap);
        return gameMode && it != grids.end() ? it->second.get() : nullptr;
    }
    bool HasWorldGround() override { return gameMode; }
    // The name is kept even when no grid answers to it. Only what stands before ".gat" is looked
    // up, so "mill.gat" finds "mill". The caller owns what it gets, hence a copy: the written grid
    // stays for later loads.
    std::unique_ptr<C3dAttr> LoadAttr(const std::string& fileName) override {
        loadedGrids.push_back(fileName);
        const std::string stem = fileName.substr(0, fileName.find(".gat"));
        const auto it = grids.find(stem);
        if (it == grids.end()) return nullptr;
        auto copy = std::make_unique<C3dAttr>();
        copy->m_width = it->second->m_width;
        copy->m_height = it->second->m_height;
        copy->m_cells = it->second->m_cells;
        return copy;
    }
    // A text the table lacks comes out as its number, which is how the tests see "msg2313".
    std::string Msg(int id) override {
        const auto it = texts.find(id);
        return it == texts.end() ? "msg" + std::to_string(id) : it->second;
    }
    void AddChatLine(const std::string& text, uint32_t colour) override {
        chat.push_back(text);
        colours.push_back(colour);
    }
    void ErrorBox(const std::string& text, const std::string&, int, int) override { boxes.push_back(text); }
    bool NaviWindowExists() override { return windowOpen; }
    void OpenNaviWindow() override { ++opens; }
    void RefreshNaviWindow() override {
        ++refreshes;
        if (onRefresh) onRefresh();
    }
    void InvalidateNaviWindow() override { ++invalidates; }
    void SendNaviWindowCommand(int childId) override { commands.push_back(childId); }
    void CloseNaviWindow() override {
        ++closes;
        windowOpen = false;
    }
    bool IsReplayRecording() override { return recording; }
    void WriteReplayRecord(const uint8_t* bytes, size_t size) override { records.emplace_back(bytes, bytes + size); }
    void DrawCellOverlay(const C3dMatrix&, int32_t x, int32_t y, uint32_t argb, const std::string& texture) override {
        overlays.push_back({x, y, argb, texture});
    }
    CTexture* LoadPicture(const std::string& name) override {
        pictures.push_back(name);
        // The address of an int in a pointer's guise: it can be compared with null but must not be
        // followed.
        return pictureLoads ? reinterpret_cast<CTexture*>(&pictureToken) : nullptr;
    }
    bool ResourceExists(const std::string& name) override { return resources.count(name) != 0; }
    CSprRes* GetSprite(const std::string&) override { return nullptr; }
    CActRes* GetAction(const std::string&) override { return nullptr; }
    std::string JobName(int32_t job) override { return "job" + std::to_string(job); }
    uint32_t NowMs() override { return now; }
    void Log(const std::string& line) override { log.push_back(line); }

    bool gameMode = true;
    int32_t playerX = 0, playerY = 0;
    std::string worldMap;  // the map whose grid the world holds
    std::map<std::string, std::unique_ptr<C3dAttr>> grids;
    std::map<std::string, std::string> aliases;
    std::map<int, std::string> texts = {
        {2315, "Navigation >: %s"}, {2316, "use the %s"}, {2317, "go to map (%s)"}, {2320, "take the warp"},
        {2322, "$$"}, {2323, "$$lv"}, {2324, "~"}, {2325, "$$all"}, {2292, "Arrival: ( %d %d )"},
        {2262, "Level:%d"}, {2261, "Level:%d (boss)"}, {2448, "Spread: %s"},
    };
    bool windowOpen = false;
    bool pictureLoads = true;
    int pictureToken = 0;
    std::map<std::string, int> resources;
    // Moves only when a test sets it.
    uint32_t now = 0;

    std::vector<std::string> loadedGrids, chat, boxes, pictures, log;
    std::vector<uint32_t> colours;
    std::vector<int> commands;
    std::vector<Overlay> overlays;
    int opens = 0, refreshes = 0, invalidates = 0, closes = 0;
    bool recording = false;
    std::vector<std::vector<uint8_t>> records;  // the replay records written
    std::function<void()> onRefresh;  // what a refresh does beside counting
};

}  // namespace navitest
