/*
 * Tests set the public fields, the code under test calls the interface, and the test then reads
 * what was recorded. Queries answer from those fields and tables, and several lookups return false
 * or null when no entry was set. Status calls change one shared list, so a later query sees
 * earlier additions and removals. Windows made here or handed in are owned by the fake until it is
 * destroyed, while the public window lists hold plain pointers to them.
 */
#pragma once
// The names, balloons and tooltip services of the game mode for tests (no
// test framework: the fuzz target uses them too): a set screen, balloons
// made and deleted by the fake, data-script answers from tables the test
// fills, and the working folder the test gives.
#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "game/game_name_services.h"
#include "shell/math/intersect.h"  // small services
#include "ui/balloon/ui_balloon_text.h"
#include "ui/balloon/ui_name_balloon_text.h"

namespace gametest {

class FakeNameServices final : public game::IGameNameServices {
public:
    int ScreenWidth() override { return width; }
    int ScreenHeight() override { return height; }
    UINameBalloonText* MakeNameBalloon() override { return Keep(std::make_unique<UINameBalloonText>(), 8, 8); }
    UITransBalloonText* MakeTransBalloon(int cx, int cy) override {
        return Keep(std::make_unique<UITransBalloonText>(), cx, cy);
    }
    // Queued windows are counted and live until the fake goes, as the
    // window manager keeps them until its purge.
    void QueueWindowDelete(UIWindow* window) override { deleted.push_back(window); }
    // Takes ownership, so the window must come from new and the caller must not delete it. A
    // balloon made by this fake is already owned and must not be passed in, or it would be deleted
    // twice.
    void AddWindow(UIWindow* window) override {
        added.push_back(window);
        m_windows.emplace_back(window);
    }

    bool IsAdminAid(int32_t id) override { return admins.count(id) != 0; }
    bool IsYellowAid(int32_t id) override { return yellow.count(id) != 0; }
    bool GetSpecialAidColour(int32_t id, uint32_t& colour) override {
        // Uses find rather than the index operator, so asking about an unknown id adds no entry.
        // The caller's colour stays untouched when the answer is false.
        const auto at = special.find(id);
        if (at == special.end()) return false;
        colour = at->second;
        return true;
    }
    bool IsEnemySideActor(const CGameActor&) override { return enemySide; }
    bool ShowsGuildEmblems() override { return guildEmblems; }
    bool ShowsMonsterLevels() override { return monsterLevels; }

    // Returns a copy, so editing the result does not change the fake's list; changes go through
    // the calls below.
    std::vector<ActiveStatus> ActiveStatuses() override { return statuses; }
    void EndMapBoundStatus() override { RemoveFirstMapBoundStatus(statuses); }
    void ClearActiveStatuses() override { statuses.clear(); }
    // Appends without looking for the same id, so adding one status twice leaves two records.
    void AddActiveStatus(const ActiveStatus& record) override { statuses.push_back(record); }
    void RemoveActiveStatuses(int id) override { RemoveStatusRecords(statuses, id); }
    // The status timers as "set id length start offset" and "removed id".
    void SetStatusTimer(int id, uint32_t length, uint32_t start, uint32_t offset) override {
        // Set and removed lines share one limit of 64, which bounds the list in long runs. With 64
        // lines stored, the next call is dropped silently, so a test expecting more must clear the
        // list between steps.
        if (statusTimers.size() < 64)
            statusTimers.push_back("set " + std::to_string(id) + " " + std::to_string(length) + " " +
                                   std::to_string(start) + " " + std::to_string(offset));
    }
    void RemoveStatusTimer(int id) override {
        if (statusTimers.size() < 64) statusTimers.push_back("removed " + std::to_string(id));
    }
    int StateIconId(int place) override {
        // A place past the end gives -1: with two icons set, place 1 reads the second and place 2
        // answers -1.
        return place < int(iconIds.size()) ? iconIds[size_t(place)] : -1;
    }
    uint32_t ReplayTime() override { return replayTime; }

    bool GetSkillAttackRange(int skillId, int level, int recordLevel, int& r1, int& r2) override {
        // Recorded before the answer is checked, so refused queries are listed too. On refusal r1
        // and r2 keep the caller's values.
        rangeCalls.push_back({skillId, level, recordLevel});
        if (!rangeAnswer) return false;
        r1 = rangeAnswer->first;
        r2 = rangeAnswer->second;
        return true;
    }
    bool GetTimeLimitInfo(int statusId, int& timeFlag, int& line) override {
        const auto at = timeLimits.find(statusId);
        if (at == timeLimits.end()) return false;
        // Unpacks the stored pair into the two references: first is the time flag, second is the
        // line.
        std::tie(timeFlag, line) = at->second;
        return true;
    }
    bool GetStateIconLine(int statusId, int line, std::string& text, int colour[3]) override {
        lineQueries.push_back({statusId, line});
        const auto lines = descriptions.find(statusId);
        text = lines != descriptions.end() && line <= int(lines->second.size()) ? lines->second[size_t(line - 1)]
                                                                                  : std::string();
        colour[0] = 0x10, colour[1] = 0x20, colour[2] = 0x130;  // the third part's low byte counts
        return true;
    }
    bool GetStateIconText(int statusId, int line, std::string& text) override {
        int colour[3];
        // The colour is discarded, but the query still lands in lineQueries because it goes
        // through the coloured version.
        return GetStateIconLine(statusId, line, text, colour);
    }

    void HideItemCountWindow() override { ++itemCountHides; }
    void ShowItemCountWindow() override { ++itemCountShows; }
    std::string ItemSpriteName(const std::string& idText, bool identified) override {
        return "sprite " + idText + (identified ? " identified" : "");
    }
    std::string ItemSpriteNameByName(const std::string& name) override { return "sprite of " + name; }

    bool HasAdminRight(int right) override { return adminRights.count(right) != 0; }
    bool IsChatAutoSaveOn() override { return chatAutoSave; }
    std::string WorkingFolder() override { return workingFolder; }
    // --- message effects: the emotion actions the script answers ---
    bool GetEmotionAction(int emotion, int& action) override {
        const auto at = emotionActions.find(emotion);
        if (at == emotionActions.end()) return false;
        action = at->second;
        return true;
    }
    std::map<int, int> emotionActions;
    // --- end of message effects ---

    // --- small services ---
    void RedrawPendingWindows() override { ++redraws; }
    bool IsItemStoreShown() override { return itemStoreShown; }
    std::pair<int, int> MousePosition() override { return mouse; }
    CSprRes* GetSprite(const std::string& name) override {
        // Noted before the lookup, so missing files are listed as well. Sprites and actions share
        // this list, which keeps their relative order.
        resourcesAsked.push_back(name);
        const auto found = sprites.find(name);
        return found == sprites.end() ? nullptr : found->second;
    }
    CActRes* GetAction(const std::string& name) override {
        resourcesAsked.push_back(name);
        const auto found = actions.find(name);
        return found == actions.end() ? nullptr : found->second;
    }
    // The sprite and action files a test gives by name; others are missing.
    std::map<std::string, CSprRes*> sprites;
    // Plain pointers, as with the sprites: the test owns the resources and must keep them alive
    // while they can be asked for.
    std::map<std::string, CActRes*> actions;
    int PlayerEffectMode() override { return playerEffectMode; }
    // A ray from the screen point straight down the view's forward axis,
    // set by the test; none without one.
    bool GetPickRay(float x, float y, const CView&, C3dRay& ray) override {
        // The point is kept even when no ray is set, so a test can check that a pick was tried.
        pickPoints.push_back({x, y});
        if (!pickRay) return false;
        // Copies the ray, so the same one answers every later call until the test replaces it.
        ray = *pickRay;
        return true;
    }
    void AddScreenPrim(const float corners[4][2], uint32_t argb, float depth) override {
        // The corners start zeroed and are filled by the loop, since the caller's array of float
        // pairs cannot initialise them directly.
        ScreenPrim prim{{}, argb, depth};
        for (int i = 0; i < 4; ++i) prim.corners[i] = {corners[i][0], corners[i][1]};
        prims.push_back(prim);
    }
    struct ScreenPrim {
        std::array<std::pair<float, float>, 4> corners;
        uint32_t argb;
        float depth;
    };
    int redraws = 0;
    bool itemStoreShown = false;
    std::pair<int, int> mouse{0, 0};
    std::vector<std::string> resourcesAsked;
    int playerEffectMode = 0;
    // Null until a test sets it, and null makes GetPickRay return false.
    std::unique_ptr<C3dRay> pickRay;
    std::vector<std::pair<float, float>> pickPoints;
    std::vector<ScreenPrim> prims;
    // --- end of small services ---

    int width = 800, height = 600;
    std::set<int32_t> admins, yellow;
    std::map<int32_t, uint32_t> special;
    bool enemySide = false, guildEmblems = true, monsterLevels = true;
    std::vector<ActiveStatus> statuses;
    std::vector<std::string> statusTimers;
    std::vector<int> iconIds;
    uint32_t replayTime = 0;
    // Null means the range lookup fails; a stored pair gives r1 and r2 in that order.
    std::unique_ptr<std::pair<int, int>> rangeAnswer;
    std::vector<std::tuple<int, int, int>> rangeCalls;
    std::map<int, std::pair<int, int>> timeLimits;
    std::map<int, std::vector<std::string>> descriptions;
    std::vector<std::pair<int, int>> lineQueries;
    int itemCountHides = 0, itemCountShows = 0;
    std::set<int> adminRights;
    bool chatAutoSave = false;
    std::string workingFolder = ".";
    // None of these own their windows. A pointer in deleted can still be read if the fake owns
    // that window, because queueing does not destroy it.
    std::vector<UIWindow*> made, deleted, added;

private:
    template <class T> T* Keep(std::unique_ptr<T> window, int cx, int cy) {
        // Creates the window at the given size before anyone sees it; name balloons get 8 by 8.
        window->Create(cx, cy);
        // Must be taken before the move, which leaves the local pointer null.
        T* raw = window.get();
        m_windows.push_back(std::move(window));
        made.push_back(raw);
        return raw;
    }
    // Declared last, so it is destroyed first: the windows go while the fake's other fields still
    // exist.
    std::vector<std::unique_ptr<UIWindow>> m_windows;
};

} // namespace gametest
