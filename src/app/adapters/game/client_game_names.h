#pragma once
// What the game mode's names, balloons and tooltip ask of the client: the
// window manager's screen and balloons, the client information, the
// session's options and its Lua state.
#include "game/game_name_services.h"

class UIWindowMgr;

class ClientGameNames final : public game::IGameNameServices {
public:
    explicit ClientGameNames(UIWindowMgr& mgr) : m_mgr(mgr) {}

    int ScreenWidth() override;
    int ScreenHeight() override;
    UINameBalloonText* MakeNameBalloon() override;
    UITransBalloonText* MakeTransBalloon(int cx, int cy) override;
    void QueueWindowDelete(UIWindow* window) override;
    void AddWindow(UIWindow* window) override;

    bool IsAdminAid(int32_t id) override;
    bool IsYellowAid(int32_t id) override;
    // PLACEHOLDER: the client information keeps no special chat colours.
    bool GetSpecialAidColour(int32_t, uint32_t&) override { return false; }
    // PLACEHOLDER: the appear records' side flag is not kept; no actor is
    // of the enemy side.
    bool IsEnemySideActor(const CGameActor&) override { return false; }
    bool ShowsGuildEmblems() override;
    // PLACEHOLDER: the monster-level option is not built; it is off.
    bool ShowsMonsterLevels() override { return false; }

    // The client's active status list (empty outside its lifetime); the
    // status packets that fill it are not built yet.
    std::vector<ActiveStatus> ActiveStatuses() override;
    void EndMapBoundStatus() override;  // map change
    void ClearActiveStatuses() override;  // zone server change
    void AddActiveStatus(const ActiveStatus& record) override;
    void RemoveActiveStatuses(int id) override;
    void SetStatusTimer(int id, uint32_t length, uint32_t start, uint32_t offset) override;
    void RemoveStatusTimer(int id) override;
    // PLACEHOLDER: the status-icon display is not built; its icons stand in
    // the order of the active statuses.
    int StateIconId(int place) override;
    // PLACEHOLDER: the replay player is not built; its clock stands at 0.
    uint32_t ReplayTime() override { return 0; }

    bool GetSkillAttackRange(int skillId, int level, int recordLevel, int& r1, int& r2) override;
    bool GetTimeLimitInfo(int statusId, int& timeFlag, int& line) override;
    bool GetStateIconLine(int statusId, int line, std::string& text, int colour[3]) override;
    bool GetStateIconText(int statusId, int line, std::string& text) override;

    void HideItemCountWindow() override;
    void ShowItemCountWindow() override;
    std::string ItemSpriteName(const std::string& itemIdText, bool identified) override;
    std::string ItemSpriteNameByName(const std::string& name) override;

    // Kind 7, for an account of the administrator list.
    bool HasAdminRight(int right) override;
    bool IsChatAutoSaveOn() override;
    std::string WorkingFolder() override { return "."; }
    bool GetEmotionAction(int emotion, int& action) override;  // message effects

    // --- small services ---
    void RedrawPendingWindows() override;
    bool IsItemStoreShown() override;  // window 33 exists and is shown
    std::pair<int, int> MousePosition() override;
    CSprRes* GetSprite(const std::string& name) override;
    CActRes* GetAction(const std::string& name) override;
    // PLACEHOLDER: the window manager does not relaunch the player's
    // pointer effect yet; its mode stays 0.
    int PlayerEffectMode() override { return 0; }
    bool GetPickRay(float x, float y, const CView& view, C3dRay& ray) override;
    void AddScreenPrim(const float corners[4][2], uint32_t argb, float depth) override;
    // --- end of small services ---

private:
    UIWindowMgr& m_mgr;
};
