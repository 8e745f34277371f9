#pragma once
// What the game mode's names, balloons, tooltip and small services ask of
// the client: the screen, the balloon windows, the client information's
// name colours, the data scripts' answers, the administrator's rights and
// the install folder. The client implements it over the window manager,
// the session and its Lua state (src/app/adapters/game/client_game_names.h); tests
// record.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/active_status_list.h"

class CActRes;
class CGameActor;
class CSprRes;
class CView;
struct C3dRay;
class UINameBalloonText;
class UITransBalloonText;
class UIWindow;

namespace game {

class IGameNameServices {
public:
    virtual ~IGameNameServices() = default;

    // --- The screen and the balloon windows ---
    virtual int ScreenWidth() = 0;
    virtual int ScreenHeight() = 0;
    // A name balloon, created and added to the window manager.
    virtual UINameBalloonText* MakeNameBalloon() = 0;
    // A translucent balloon created at cx x cy and added to the window manager.
    virtual UITransBalloonText* MakeTransBalloon(int cx, int cy) = 0;
    virtual void QueueWindowDelete(UIWindow* window) = 0;
    // A window made by the game mode joins the window manager, which owns it.
    virtual void AddWindow(UIWindow* window) = 0;

    // --- Names ---
    // The client information's list of administrator accounts.
    virtual bool IsAdminAid(int32_t id) = 0;
    // The client information's list of ids whose names show yellow.
    virtual bool IsYellowAid(int32_t id) = 0;
    // The client information's own chat colour of an id, when it has one.
    virtual bool GetSpecialAidColour(int32_t id, uint32_t& colour) = 0;
    // An actor of the enemy side while the map sets sides (siege, battle).
    virtual bool IsEnemySideActor(const CGameActor& actor) = 0;
    // The options "show guild emblems" and "show monster levels".
    virtual bool ShowsGuildEmblems() = 0;
    virtual bool ShowsMonsterLevels() = 0;

    // --- Statuses ---
    // The active statuses with their end times (multimedia ms; 0 and 999999
    // without a limit).
    virtual std::vector<ActiveStatus> ActiveStatuses() = 0;
    // A map change ends one map-bound status: the first record of status
    // 200 or 201 goes.
    virtual void EndMapBoundStatus() = 0;
    // A move to another zone server ends every status.
    virtual void ClearActiveStatuses() = 0;
    // A status starts (its record goes last) or ends (every record of it goes).
    virtual void AddActiveStatus(const ActiveStatus& record) = 0;
    virtual void RemoveActiveStatuses(int id) = 0;
    // The clock-wipe timer over a status's icon: its whole length, when it
    // started and how much of it had passed then (ms); and its removal.
    virtual void SetStatusTimer(int id, uint32_t length, uint32_t start, uint32_t offset) = 0;
    virtual void RemoveStatusTimer(int id) = 0;
    // The status shown by the state icon at a place of the icon display,
    // in the order the display lays them out (status 42 shows as 12); -1
    // where no icon stands.
    virtual int StateIconId(int place) = 0;
    // The replay player's current time (ms).
    virtual uint32_t ReplayTime() = 0;

    // --- The data scripts (false when the call failed) ---
    // "GetSkillAttackRange": the two results, left as they came in when the
    // script does not set them.
    virtual bool GetSkillAttackRange(int skillId, int level, int recordLevel, int& r1, int& r2) = 0;
    // "GetTimeLimitInfo": the time flag and the line that shows the time.
    virtual bool GetTimeLimitInfo(int statusId, int& timeFlag, int& line) = 0;
    // "GetStateIconDescript": line `line` of a status's description and
    // its colour's three parts.
    virtual bool GetStateIconLine(int statusId, int line, std::string& text, int colour[3]) = 0;
    // The same line without its colour.
    virtual bool GetStateIconText(int statusId, int line, std::string& text) = 0;

    // --- Drags ---
    // The item-count window (persistent window 15) hidden.
    virtual void HideItemCountWindow() = 0;
    // The same window shown.
    virtual void ShowItemCountWindow() = 0;
    // The picture names of an item by its id text, and by its name.
    virtual std::string ItemSpriteName(const std::string& itemIdText, bool identified) = 0;
    virtual std::string ItemSpriteNameByName(const std::string& name) = 0;

    // --- The administrator's chat log ---
    virtual bool HasAdminRight(int right) = 0;
    // The option that saves the chat when the map is left.
    virtual bool IsChatAutoSaveOn() = 0;
    // The folder that holds the "Chat" folder: the working folder.
    virtual std::string WorkingFolder() = 0;

    // --- small services ---
    // The window manager redraws the windows that asked for it.
    virtual void RedrawPendingWindows() = 0;
    // The item store window exists and is shown.
    virtual bool IsItemStoreShown() = 0;
    virtual std::pair<int, int> MousePosition() = 0;
    // A sprite or action resource by file name; null when missing.
    virtual CSprRes* GetSprite(const std::string& name) = 0;
    virtual CActRes* GetAction(const std::string& name) = 0;
    // The window manager's player-effect mode (2: it relaunches the
    // player's pointer effect itself).
    virtual int PlayerEffectMode() = 0;
    // The pick ray through a screen point of the view's camera; false
    // without a renderer.
    virtual bool GetPickRay(float x, float y, const CView& view, C3dRay& ray) = 0;
    // An untextured screen primitive in front of everything: four corners
    // (x, y) in one ARGB colour at a depth.
    virtual void AddScreenPrim(const float corners[4][2], uint32_t argb, float depth) = 0;
    // --- end of small services ---
    // --- message effects ---
    // "GetEmotionAction": the action of an emotion's bubble.
    virtual bool GetEmotionAction(int emotion, int& action) = 0;
    // --- end of message effects ---
};

} // namespace game
