#pragma once
// The party booking list (window 169): search conditions (level, region and
// map, job category and job), the search request it sends itself, the
// results the party booking manager keeps, five rows at a time, a whisper to
// an advertiser, more results, and the alarm a newly advertised booking that
// matches the last search rings. Its region and map lists come from the Lua
// file "map_list".
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/tables/table_neighbours.h"
#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class CLuaBridge;
class UICheckBox;
class UIComboBoxDefWnd;
class UIEditCtrl2;
class UIScrollBar;
class UIWindowMgr;
struct LayoutRect;
struct PARTY_BOOKING_INFO;

namespace booking {

// Region and map lists: the Lua region id, then the maps' names and colours
// (0x00BBGGRR) in list order.
struct MapEntry {
    std::string name;
    uint32_t colour = 0;
};
struct RegionList {
    std::vector<std::string> regionNames;            // from region id 1
    std::map<int, std::vector<MapEntry>> mapsByRegion;  // by region id
};
// At most this many regions and maps a region: a map code keeps region id
// - 1 in its high byte and the map index in its low one.
inline constexpr int kMaxRegions = 256, kMaxMaps = 256;
// Reads "queryRegionInfo" ("d>ds") from region id `first` on and
// "queryMapInfo" ("dd>ddsddd") for each region found. Either scan ends at
// the first call that fails or returns no name, and at the bounds above; a
// missing function reads nothing.
RegionList ReadRegionList(CLuaBridge& lua, int first);

// The job code of combo entry `job` (0-based) of category `category` (1..8),
// -1 for category 0 or an entry past the category.
int JobCode(int category, int job);

// A level text: digits only (empty: 0). -1 for another character, -2 above
// the top level.
int ParseLevel(const std::string& text);
inline constexpr int kTopLevel = 175;

} // namespace booking

class UISeekPartyListWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kBookingListWnd;
    static constexpr int kMsgLayout = 34, kMsgChoice = 39, kMsgTextClick = 98;
    static constexpr int kClose = 164, kMinimize = 165, kInvalidate = 247, kHelp = 306, kFind = 328, kMore = 343,
                         kWhisper = 344, kRegister = 341;
    static constexpr int kRowsTop = 120, kRowHeight = 40;

    explicit UISeekPartyListWnd(UIWindowMgr& mgr) : m_mgr(mgr) {}

    void SaveLayout() override;
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnWheel(int delta) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // Whether a newly advertised booking matches the last search.
    bool MatchesSearch(const PARTY_BOOKING_ENTRY& entry) const;
    // With the alarm box checked: the alarm's sound and chat line.
    void RingAlarm();
    // The entry under the point, or -1.
    int HitTest(int x, int y) const;

    const booking::RegionList& Regions() const { return m_regionMaps; }
    UIEditCtrl2* LevelEdit() const { return m_levelEdit; }
    UIComboBoxDefWnd* Combo(int k) const { return m_combos[k]; }  // region, map, category, job
    UICheckBox* AlarmCheck() const { return m_alarmCheck; }
    const std::string& TitleText() const { return m_title; }
    int Selected() const { return m_selected; }
    int ScrollPos() const { return m_scrollPos; }

private:
    void Search(bool more);
    void ActOnSelection();
    void SelectRegion(int index);
    void SelectCategory(int index);
    void UpdateScrollBar();
    int ScrollBy(int rows);
    void TakeLayout(LayoutRect* record);
    // The shown entry at that index with its key, or null.
    const PARTY_BOOKING_INFO* EntryAt(int index, int32_t* key) const;
    int EntryCount() const;

    UIWindowMgr& m_mgr;
    UIEditCtrl2* m_levelEdit = nullptr;
    UIComboBoxDefWnd* m_combos[4] = {};
    UICheckBox* m_alarmCheck = nullptr;
    UIScrollBar* m_scrollBar = nullptr;
    booking::RegionList m_regionMaps;
    std::vector<std::string> m_categoryJobs[9];
    std::string m_title;
    int m_regionIndex = 0, m_mapIndex = 0, m_categoryIndex = 0, m_jobIndex = 1;
    int m_scrollPos = 0, m_selected = -1, m_perRow = 1, m_visibleRows = 5;
    bool m_scrollActive = false;
    int16_t m_lastLevel = -5, m_lastMap = -5, m_lastJob = -5;
    bool m_minimized = false;
    int m_restoreHeight = 0;
    LayoutRect* m_layoutRecord = nullptr;
};

// The manager's view of the list window: open while window 169 is.
class SeekPartyListLink final : public ISeekPartyListWindow {
public:
    explicit SeekPartyListLink(UIWindowMgr& mgr) : m_mgr(mgr) {}
    bool IsOpen() override;
    bool MatchesSearch(const PARTY_BOOKING_ENTRY& entry) override;
    void PlayAlarm() override;

private:
    UISeekPartyListWnd* Window();
    UIWindowMgr& m_mgr;
};

void RegisterSeekPartyListWnd(UIWindowMgr& mgr);
void UnregisterSeekPartyListWnd();
