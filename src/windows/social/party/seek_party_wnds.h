#pragma once
// The player's own party advertisement: the registration window (168),
// where the level, region and map and up to six wanted jobs are chosen and
// the advertisement is sent; the status window (164) shown while it stands,
// with the time waited, the withdrawal and the way to the job list (170),
// which changes the wanted jobs; and the help window (173).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"
#include "windows/social/party/seek_party_list_wnd.h"

class UICheckBox;
class UIComboBoxDefWnd;
class UIEditCtrl2;
class UIStaticText;
class UITextViewer;
class UIWindowMgr;
struct LayoutRect;

namespace booking {

inline constexpr int kJobGroups = 8;
// The job codes of registration group `group` (0..7), in code order:
// group 0 the four first jobs, groups 1..7 the list's categories 2..8.
std::vector<int> GroupJobCodes(int group);
// The shown name of a job code.
std::string JobName(int code);
// The level box's text as a number: digits only (at most five of them);
// -1 for any other character or an empty box.
int ReadTypedLevel(const std::string& text);

} // namespace booking

class UISeekPartyMBWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kBookingChoiceWnd;
    static constexpr int kMsgLayout = 34, kMsgChoice = 39;
    static constexpr int kOk = 147, kCancel = 148, kClose = 164, kMinimize = 165;

    explicit UISeekPartyMBWnd(UIWindowMgr& mgr) : m_mgr(mgr) {}

    void SaveLayout() override;
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    UIEditCtrl2* LevelEdit() const { return m_levelEdit; }
    UIComboBoxDefWnd* Combo(int k) const { return m_combos[k]; }  // region, map, category
    UICheckBox* JobBox(int group, int code) const;
    int ShownGroup() const { return m_shownGroup; }

    struct Request {
        int16_t level = 0;
        int16_t map = 0;
        int16_t jobs[6] = {-1, -1, -1, -1, -1, -1};
    };
    Request m_request;

private:
    void Register();
    void ShowGroup(int group);
    void SelectRegion(int index);
    void TakeLayout(LayoutRect* record);

    UIWindowMgr& m_mgr;
    UIEditCtrl2* m_levelEdit = nullptr;
    UIComboBoxDefWnd* m_combos[3] = {};
    std::map<int, UICheckBox*> m_jobGroups[booking::kJobGroups];
    int m_shownGroup = -1;
    booking::RegionList m_regionMaps;
    int m_regionIndex = 0, m_mapIndex = 0;
    bool m_minimized = false;
    int m_restoreHeight = 0;
    LayoutRect* m_layoutRecord = nullptr;
};

class UISeekPartyWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kSeekPartyWnd;
    static constexpr int kMsgLayout = 34;
    static constexpr int kCancel = 164, kMinimize = 165, kRewrite = 247;
    static constexpr int kMinimizedHeight = 44;

    explicit UISeekPartyWnd(UIWindowMgr& mgr) : m_mgr(mgr) {}

    void SaveLayout() override;
    void OnCreate(int cx, int cy) override;
    void OnProcess() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // "hh:mm:ss" of the time waited.
    std::string ElapsedText() const;
    // The picture file of the type and frame shown.
    std::string PictureName() const;

    UIStaticText* m_titleText = nullptr;
    UIBitmapButton* m_cancelButton = nullptr;
    UIBitmapButton* m_rewriteButton = nullptr;
    int m_frame = 1;
    int m_pictureType = 0;
    uint32_t m_frameInterval = 1000;
    uint32_t m_elapsed = 0;
    uint32_t m_lastTick = 0;
    bool m_minimized = false;

private:
    void PlaceButtons();
    UIWindowMgr& m_mgr;
    int m_restoreHeight = 0;
    LayoutRect* m_layoutRecord = nullptr;
};

class UIJobListWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kJobListWnd;
    static constexpr int kMsgLayout = 34;
    static constexpr int kOk = 147, kClose = 164;

    explicit UIJobListWnd(UIWindowMgr& mgr) : m_mgr(mgr) {}

    // The booking's wanted jobs: job code to its chosen flag, at most six,
    // one table for the process.
    static std::map<int, int>& Table();
    // Empties the table and enters the codes up to the first negative one,
    // each chosen.
    static void SetJobs(const int16_t jobs[6]);

    void SaveLayout() override;
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // Makes the check boxes afresh from the table.
    void Fill();
    UICheckBox* JobCheck(int place) const { return place >= 0 && place < 6 ? m_jobChecks[place] : nullptr; }

private:
    void Update();
    static std::map<int, int> s_table;
    UIWindowMgr& m_mgr;
    UIStaticText* m_titleText = nullptr;
    UICheckBox* m_jobChecks[6] = {};
    LayoutRect* m_layoutRecord = nullptr;
};

class UIPartyBookingHelpWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kBookingHelpWnd;
    static constexpr int kClose = 164;

    explicit UIPartyBookingHelpWnd(UIWindowMgr& mgr) : m_mgr(mgr) {}

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    UITextViewer* m_helpViewer = nullptr;

private:
    UIWindowMgr& m_mgr;
};

// Windows 164, 168, 170 and 173.
void RegisterSeekPartyWnds(UIWindowMgr& mgr);
void UnregisterSeekPartyWnds();
