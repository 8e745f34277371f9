#pragma once
// What the route finder asks of the rest of the client: the resolved names
// of maps, the game mode's player cell and current world, the goal map's
// grid, message texts, chat lines and boxes, the navigation window, the
// ground's cell overlays, pictures and sprites, and the clock. The client
// installs its implementation at start; tests install a fake.
#include <cstdint>
#include <memory>
#include <string>

#include "shell/neighbour_slot.h"

struct C3dMatrix;
class C3dAttr;
class CTexture;
class CSprRes;
class CActRes;

class INaviNeighbours {
public:
    virtual ~INaviNeighbours() = default;

    // The map name the name alias table gives name + ".gat", or the name.
    virtual std::string ResolveMapName(const std::string& name) = 0;
    // False when no game mode runs (the cell is then left as it was).
    virtual bool GetPlayerCell(int32_t& x, int32_t& y) = 0;
    // The current world's attribute grid; null while no world is loaded.
    virtual const C3dAttr* WorldAttr() = 0;
    // True when the current world has a ground to draw overlays on.
    virtual bool HasWorldGround() = 0;
    // A map's grid read from its file; null when it cannot be read.
    virtual std::unique_ptr<C3dAttr> LoadAttr(const std::string& fileName) = 0;

    virtual std::string Msg(int id) = 0;
    // A chat line in 0x00BBGGRR.
    virtual void AddChatLine(const std::string& text, uint32_t colour) = 0;
    virtual void ErrorBox(const std::string& text, const std::string& title, int width, int height) = 0;

    // The navigation window (window 203).
    virtual bool NaviWindowExists() = 0;
    virtual void OpenNaviWindow() = 0;
    virtual void RefreshNaviWindow() = 0;
    virtual void InvalidateNaviWindow() = 0;
    virtual void SendNaviWindowCommand(int childId) = 0;
    virtual void CloseNaviWindow() = 0;

    // The replay recorder: whether it records, and a client event record
    // written to be played at once.
    virtual bool IsReplayRecording() = 0;
    virtual void WriteReplayRecord(const uint8_t* bytes, size_t size) = 0;

    // One texture over one cell of the current world's ground.
    virtual void DrawCellOverlay(const C3dMatrix& view, int32_t x, int32_t y, uint32_t argb,
                                 const std::string& texture) = 0;
    // A picture from the texture cache; null when it cannot be loaded.
    virtual CTexture* LoadPicture(const std::string& name) = 0;
    virtual bool ResourceExists(const std::string& name) = 0;
    virtual CSprRes* GetSprite(const std::string& name) = 0;
    virtual CActRes* GetAction(const std::string& name) = 0;
    virtual std::string JobName(int32_t job) = 0;
    // The multimedia timer, in milliseconds.
    virtual uint32_t NowMs() = 0;
    // A line of the client's log.
    virtual void Log(const std::string& line) = 0;
};

// Reached through shell::Need<INaviNeighbours>(); the client installs it at start-up.
