#pragma once
// The route finder's neighbours in the running client: the resource
// manager's names and files, the game mode's player and world, the message
// table, chat lines and boxes, the navigation window and the texture cache.
#include "navigation/navi_neighbours.h"

class ClientNaviNeighbours final : public INaviNeighbours {
public:
    std::string ResolveMapName(const std::string& name) override;
    bool GetPlayerCell(int32_t& x, int32_t& y) override;
    const C3dAttr* WorldAttr() override;
    bool HasWorldGround() override;
    std::unique_ptr<C3dAttr> LoadAttr(const std::string& fileName) override;
    std::string Msg(int id) override;
    void AddChatLine(const std::string& text, uint32_t colour) override;
    void ErrorBox(const std::string& text, const std::string& title, int width, int height) override;
    bool NaviWindowExists() override;
    void OpenNaviWindow() override;
    void RefreshNaviWindow() override;
    void InvalidateNaviWindow() override;
    void SendNaviWindowCommand(int childId) override;
    void CloseNaviWindow() override;
    bool IsReplayRecording() override;
    void WriteReplayRecord(const uint8_t* bytes, size_t size) override;
    void DrawCellOverlay(const C3dMatrix& view, int32_t x, int32_t y, uint32_t argb,
                         const std::string& texture) override;
    CTexture* LoadPicture(const std::string& name) override;
    bool ResourceExists(const std::string& name) override;
    CSprRes* GetSprite(const std::string& name) override;
    CActRes* GetAction(const std::string& name) override;
    std::string JobName(int32_t job) override;
    uint32_t NowMs() override;
    void Log(const std::string& line) override;
};
