/*
 * Searches the party bookings and lists the results. Region and map names come from Lua, the combo
 * choices are kept as indices, and Search turns them and the typed level into one request packet.
 * The results are read from the booking manager in g_session, and rows, scrolling and selection
 * address that list by position. The last search sent is remembered, so that SeekPartyListLink can
 * ask the open window whether a booking matches it and have it ring the alarm.
 */
#include "windows/social/party/seek_party_list_wnd.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "data/lua/lua_bridge.h"
#include "data/lua/lua_function_check.h"
#include "data/tables/party_booking_mgr.h"
#include "files/formats/bitmap_res.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "shell/ui_messages.h"
#include "text/checked_format.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_combo_box_ctrls.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/controls/ui_text_button.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_layout.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/ui_folder.h"
#include "windows/social/party/social_parts.h"

namespace booking {

namespace {
struct Category {
    int first, count;
};
// The ranges follow one another without gaps: category 1 covers codes 1 to 4, category 2 covers 5
// to 10 and the last covers 56 to 63. A changed count therefore shifts every later start. Category
// 0 is empty and stands for any job.
constexpr Category kCategories[9] = {{0, 0},  {1, 4},  {5, 6},  {11, 13}, {24, 6},
                                     {30, 7}, {37, 6}, {43, 13}, {56, 8}};
} // namespace

// Ids are tried in sequence and the first failed call or missing name ends the list, so position i
// in regionNames belongs to id first + i, and a gap hides the regions after it. A closed bridge or
// a missing query function gives an empty list.
RegionList ReadRegionList(CLuaBridge& lua, int first) {
    RegionList list;
    if (!lua.IsOpen() || !HasLuaFunction(lua, "queryRegionInfo")) return list;
    std::vector<int> ids;
    for (int id = first; id < first + kMaxRegions; ++id) {
        int32_t unused = 0;
        std::optional<std::string> name;
        if (!lua.CallByName("queryRegionInfo", "d>ds", id, &unused, &name) || !name) break;
        list.regionNames.push_back(*name);
        ids.push_back(id);
    }
    const bool maps = HasLuaFunction(lua, "queryMapInfo");
    for (int id : ids) {
        std::vector<MapEntry>& entries = list.mapsByRegion[id];
        for (int number = 1; maps && number <= kMaxMaps; ++number) {
            int32_t a = 0, b = 0, red = 0, green = 0, blue = 0;
            std::optional<std::string> name;
            if (!lua.CallByName("queryMapInfo", "dd>ddsddd", id, number, &a, &b, &name, &red, &green, &blue) ||
                !name)
                break;
            // Red goes in the lowest byte: red 255, green 128 and blue 0 give 0x000080FF. The
            // masks keep an oversized component from spilling into its neighbours.
            const uint32_t colour = uint32_t(red & 0xFF) | uint32_t(green & 0xFF) << 8 | uint32_t(blue & 0xFF) << 16;
            entries.push_back({*name, colour});
        }
    }
    return list;
}

// Category 2 with job 3 gives 5 + 3 = 8. Category 0 and out-of-range arguments give -1, and no
// real code is 0, so a caller can loop while the result is positive.
int JobCode(int category, int job) {
    if (category <= 0 || category > 8 || job < 0 || job >= kCategories[category].count) return -1;
    return kCategories[category].first + job;
}

// Returns -1 for text with a character that is not a digit, -2 for a level above kTopLevel, and 0
// for empty text. The cap at 100000 keeps a long run of digits from overflowing, as the next step
// reaches at most 1000009. The scan still goes on after the cap, so a later letter gives -1.
int ParseLevel(const std::string& text) {
    int level = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        level = std::min(level * 10 + (c - '0'), 100000);
    }
    return level > kTopLevel ? -2 : level;
}

} // namespace booking

namespace {

using social::kBlack;

constexpr int kTitleText = 1689, kAlarmLabel = 1694, kNoteText = 1834, kRegisterText = 1763, kRegisterTip = 1764,
              kConditionText = 1765, kAnyJobText = 1766, kBadLevelText = 1770, kHighLevelText = 2601,
              kAlarmText = 1753;
constexpr int kHeaderTexts[4] = {1697, 407, 408, 1698};
constexpr int kHeaderX[4] = {33, 106, 220, 365};
constexpr int kCategoryTexts[8] = {1755, 1756, 1757, 1758, 1759, 1760, 1761, 1762};
constexpr uint32_t kAlarmColour = 0xFFFF00;
constexpr int kAlarmChannel = 14;
constexpr uint16_t kSearchPacket = 0x0804;
constexpr int kSearchLength = 14, kResultsWanted = 10;
constexpr int kRegisterWnd = window_ids::kBookingChoiceWnd, kHelpWnd = window_ids::kBookingHelpWnd;
constexpr uint32_t kFrameGrey = 0xFFCECECE, kWhite = 0xFFFFFFFF, kSelectedFill = 0xFFEF9C73;
constexpr const char* kCheckOn = QV_UI_FOLDER "checkbox_1.bmp";
constexpr const char* kCheckOff = QV_UI_FOLDER "checkbox_0.bmp";
constexpr const char* kMorePicture = QV_BASIC_INTERFACE "more_info.bmp";

CPartyBookingMgr& Mgr() { return g_session.m_mapInfo; }

UIComboBoxDefWnd* AddCombo(UIWindow& parent, int x, int y, int w) {
    auto* combo = new UIComboBoxDefWnd;
    combo->m_dropHeight = 80;
    combo->Create(w, 18);
    combo->Move(x, y);
    parent.AddChild(combo);
    return combo;
}

// Low byte first: 0x0804 is stored as 04 08, and -1 as FF FF.
void Put16(uint8_t* at, int value) {
    at[0] = uint8_t(value & 0xFF);
    at[1] = uint8_t((value >> 8) & 0xFF);
}

} // namespace

// --- Creation ---

void UISeekPartyListWnd::OnCreate(int cx, int cy) {
    AddCloseButton("");
    AddMinimizeButton("");
    m_title = MsgStr(kTitleText);
    m_levelEdit = social::AddEdit(*this, 50, 20, 40, 16, 5, 232, 232, 232);
    m_levelEdit->SetFrameColor(100, 100, 100);
    m_combos[0] = AddCombo(*this, 50, 43, 150);
    m_combos[1] = AddCombo(*this, 220, 43, 200);
    m_combos[1]->m_fillRed = m_combos[1]->m_fillGreen = m_combos[1]->m_fillBlue = 232;
    m_combos[2] = AddCombo(*this, 50, 68, 150);
    m_combos[3] = AddCombo(*this, 220, 68, 200);
    m_alarmCheck = new UICheckBox;
    m_alarmCheck->SetBitmapsAndLabel(kCheckOn, kCheckOff, MsgStr(kAlarmLabel));
    m_alarmCheck->Create(100, 12);
    m_alarmCheck->Move(430, 43);
    // The alarm choice outlives the window in the manager; the close command writes it back from
    // the check box.
    m_alarmCheck->m_state = Mgr().m_isAlarmOn ? 1 : 0;
    AddChild(m_alarmCheck);
    m_scrollBar = new UIScrollBar;
    m_scrollBar->CreateAt(515, 120, UIScrollBar::kVertical, 200);
    AddChild(m_scrollBar);
    AddPictureButton(*this, "btn_find", kFind, 480, 37);
    // The whisper button lies over the register text's right end.
    auto* reg = new UITextButton;
    reg->Create(10, 14);
    reg->SetText(MsgStr(kRegisterText), 0, 0, 12, false, false);
    reg->m_hoverColor = 0xEFB700;
    reg->m_id = kRegister;
    reg->SetToolTip(MsgStr(kRegisterTip));
    reg->Move(10, cy - 22);
    AddChild(reg);
    auto* whisper = new UIBitmapButton;
    for (int kind : {UIBitmapButton::kNormal, UIBitmapButton::kHover, UIBitmapButton::kPressed})
        whisper->SetBitmapName(QV_BASIC_INTERFACE "direct_chat.bmp", kind);
    whisper->Create(whisper->m_bitmapWidth, whisper->m_bitmapHeight);
    whisper->Move(70, cy - 24);
    whisper->m_id = kWhisper;
    AddChild(whisper);
    AddPictureButton(*this, "btn_ok", kClose, cx - 45, cy - 24);
    AddPictureButton(*this, "battle_field\\btn_help", kHelp, cx - 110, cy - 24);

    // The lists' own file (its functions replace the start-up tables' ones);
    // without it those stay.
    g_session.m_luaBridge.LoadFile("map_list", true, false);
    // Starting at id 1 makes combo row 0 region 1; SelectRegion and the map choice in SendMsg
    // depend on this offset of one.
    m_regionMaps = booking::ReadRegionList(g_session.m_luaBridge, 1);
    for (const std::string& name : m_regionMaps.regionNames) m_combos[0]->AddItem(name.c_str(), 0);
    m_combos[0]->SetCurSel(0);
    SelectRegion(0);
    m_categoryJobs[0] = {MsgStr(kAnyJobText)};
    // Category 1 yields codes 1 to 4 and stops at job 4, where JobCode returns -1. The other five
    // slots of the array are filled with -1 so that only one job is named.
    for (int k = 1; k <= 8; ++k)
        for (int job = 0; booking::JobCode(k, job) > 0; ++job) {
            const int16_t jobs[6] = {int16_t(booking::JobCode(k, job)), -1, -1, -1, -1, -1};
            m_categoryJobs[k].push_back(PartyBookingJobsText(jobs));  // the one job's name
        }
    m_combos[2]->AddItem(MsgStr(kAnyJobText), 0);
    for (int text : kCategoryTexts) m_combos[2]->AddItem(MsgStr(text), 0);
    m_combos[2]->SetCurSel(0);
    SelectCategory(0);
    UpdateScrollBar();
}

// The map combo is rebuilt for region id index + 1, and a region without an entry leaves it empty.
// The map index goes back to 0, since the old one belonged to another list.
void UISeekPartyListWnd::SelectRegion(int index) {
    UIComboBoxDefWnd* maps = m_combos[1];
    maps->ResetContent();
    const auto found = m_regionMaps.mapsByRegion.find(index + 1);
    if (found != m_regionMaps.mapsByRegion.end())
        for (const booking::MapEntry& map : found->second) maps->AddItem(map.name.c_str(), int32_t(map.colour));
    maps->SetCurSel(0);
    m_regionIndex = index;
    m_mapIndex = 0;
}

void UISeekPartyListWnd::SelectCategory(int index) {
    // Choosing the same category again keeps the chosen job. Category 0 is let through, so that
    // the call in OnCreate fills the list whatever m_categoryIndex holds.
    if (index == m_categoryIndex && index != 0) return;
    if (index < 0 || index > 8) return;
    m_combos[3]->ResetContent();
    for (const std::string& name : m_categoryJobs[index]) m_combos[3]->AddItem(name.c_str(), 0);
    m_combos[3]->SetCurSel(0);
    m_categoryIndex = index;
    // The job index counts from 1, unlike the combo's rows; Search takes the one off again.
    m_jobIndex = 1;
    Invalidate();
}

// --- The list ---

int UISeekPartyListWnd::EntryCount() const { return int(Mgr().m_bookingList.size()); }

// A booking's position is found by stepping from the start of the manager's list. The pointer
// refers to the manager's own entry, so it must not be used once that entry is erased; the key
// still identifies the booking.
const PARTY_BOOKING_INFO* UISeekPartyListWnd::EntryAt(int index, int32_t* key) const {
    const auto& list = Mgr().m_bookingList;
    if (index < 0 || size_t(index) >= list.size()) return nullptr;
    auto it = std::next(list.begin(), index);
    if (key) *key = it->first;
    return &it->second;
}

void UISeekPartyListWnd::UpdateScrollBar() {
    m_scrollActive = social::UpdateListScrollBar(*m_scrollBar, EntryCount(), m_perRow, m_visibleRows, &m_scrollPos);
}

// The position is moved freely first, and UpdateScrollBar passes its address on so that it can be
// corrected. The return value is therefore the distance really moved, not the one asked for.
int UISeekPartyListWnd::ScrollBy(int rows) {
    const int old = m_scrollPos;
    m_scrollPos += rows;
    UpdateScrollBar();
    if (m_scrollPos != old) Invalidate();
    return m_scrollPos - old;
}

// Points in the 20-pixel side margins, above the rows or in the bottom 30 pixels hit nothing. With
// m_scrollPos 2, one entry per row and a point in the second visible row, the index is 2 + 1 = 3;
// past the last entry the result is -1.
int UISeekPartyListWnd::HitTest(int x, int y) const {
    if (x < 20 || x > m_w - 20 || y < kRowsTop || y > m_h - 30) return -1;
    const int index = m_scrollPos * m_perRow + ((y - kRowsTop) / kRowHeight) * m_perRow;
    return index < EntryCount() ? index : -1;
}

// --- Search ---

void UISeekPartyListWnd::Search(bool more) {
    // A new search clears the list first. With more set, the request continues from the manager's
    // last index or, when no further pages are left, the pending bookings are shown without a
    // packet. A bad level stops either kind with a message box before the lists are touched.
    const int level = booking::ParseLevel(social::EditText(m_levelEdit));
    if (level == -1) return social::OkBox(m_mgr, MsgStr(kBadLevelText));
    if (level == -2) return social::OkBox(m_mgr, text::CheckedFormat(MsgStr(kHighLevelText), {booking::kTopLevel}));
    // The region goes in the high byte and the map row in the low one: region row 2 with map row 3
    // gives 515. Region row 0 gives 0 and category 0 gives -1, which MatchesSearch takes as no
    // restriction.
    const int map = m_regionIndex == 0 ? 0 : m_regionIndex * 256 + m_mapIndex;
    const int job = m_categoryIndex == 0 ? -1 : booking::JobCode(m_categoryIndex, m_jobIndex - 1);
    const auto asWord = [](int v) { return int16_t(uint16_t(v)); };
    CPartyBookingMgr& mgr = Mgr();
    int32_t continuation = 0;
    if (!more) {
        // Repeating the search last sent does nothing, so the shown list is kept. The comparison
        // uses the 16 bits that go into the packet.
        if (asWord(level) == m_lastLevel && asWord(map) == m_lastMap && asWord(job) == m_lastJob) return;
        mgr.ClearLists();
    } else if (mgr.m_morePages == 0) {
        mgr.MovePendingToList();
        UpdateScrollBar();
        Invalidate();
        return;
    } else {
        continuation = mgr.m_lastIndex;
    }
    // The 14 bytes hold the packet number at 0, the level at 2, the map at 4, the job at 6, the
    // 32-bit continuation at 8 and the wanted count at 12, all low byte first. The continuation is
    // 0 for a new search.
    uint8_t packet[kSearchLength] = {};
    Put16(packet, kSearchPacket);
    Put16(packet + 2, level);
    Put16(packet + 4, map);
    Put16(packet + 6, job);
    for (int i = 0; i < 4; ++i) packet[8 + i] = uint8_t((uint32_t(continuation) >> (8 * i)) & 0xFF);
    Put16(packet + 12, kResultsWanted);
    social::Neighbours().SendPacket(packet, kSearchLength);
    m_lastLevel = asWord(level);
    m_lastMap = asWord(map);
    m_lastJob = asWord(job);

    std::string title = MsgStr(kConditionText);
    if (level > 0) title += " Level: " + std::to_string(level);
    if (m_regionIndex > 0) title += " Map: " + m_combos[0]->GetText() + " " + m_combos[1]->GetText();
    if (m_categoryIndex > 0) title += " Job: " + m_combos[3]->GetText();
    m_title = ShortenText(title.c_str(), m_w - 32, 0, 12, false);
    // The manager's alarm filter gets the same three values, so it follows the latest search.
    mgr.SetAlarmFilter(m_lastLevel, m_lastMap, m_lastJob);
    mgr.m_isAlarmFilterOn = 1;
    Invalidate();
}

void UISeekPartyListWnd::ActOnSelection() {
    int32_t key = 0;
    const PARTY_BOOKING_INFO* entry = EntryAt(m_selected, &key);
    if (!entry) return;
    if (entry->m_isMoreRow) {
        // Search may move pending bookings into the list and so shift positions. The row is
        // therefore erased by the key taken beforehand, entry is not read again, and the selection
        // is dropped because its index may now mean another booking.
        Search(true);
        Mgr().EraseBooking(key);
        m_selected = -1;
        UpdateScrollBar();
        Invalidate();
        return;
    }
    if (social::IsPlayerName(entry->m_charName2)) return;
    const std::string name = entry->m_charName2;
    m_mgr.DispatchUiMessage(ui_msg::kOpenWhisper, reinterpret_cast<intptr_t>(name.c_str()), 0, 0);
}

// Compares with the last search sent, not with what the controls show now. A level of 50 accepts
// bookings from 50 to 65; a level or map of 0 and a job of 0 or less accept any. One matching slot
// among the booking's jobs is enough.
bool UISeekPartyListWnd::MatchesSearch(const PARTY_BOOKING_ENTRY& entry) const {
    if (m_lastLevel > 0 && (entry.m_level < m_lastLevel || entry.m_level > m_lastLevel + 15)) return false;
    if (m_lastMap > 0 && entry.m_mapId != m_lastMap) return false;
    if (m_lastJob <= 0) return true;
    return std::find(std::begin(entry.m_jobs), std::end(entry.m_jobs), m_lastJob) != std::end(entry.m_jobs);
}

void UISeekPartyListWnd::RingAlarm() {
    // The live check box decides, since this window updates the manager's copy only on the close
    // command.
    if (!m_alarmCheck || m_alarmCheck->m_state != 1) return;
    shell::Need<IWavePlayer>().PlayWave("party_alarm.wav", 0, 0, 0, 250, 40, 1.0f);
    social::ChatLine(m_mgr, MsgStr(kAlarmText), kAlarmColour, kAlarmChannel);
}

// --- Mouse ---

void UISeekPartyListWnd::OnLBtnDown(int x, int y) {
    if (y < kRowsTop) return UIFrameWnd::OnLBtnDown(x, y);
    const int hit = HitTest(x, y);
    if (hit != m_selected) {
        m_selected = hit;
        Invalidate();
    }
}

void UISeekPartyListWnd::OnLBtnDblClk(int x, int y) {
    if (y < kRowsTop) return;
    // The entry under the cursor is selected first; a miss clears the selection, and
    // ActOnSelection then returns at once.
    OnLBtnDown(x, y);
    ActOnSelection();
}

void UISeekPartyListWnd::OnWheel(int delta) {
    if (!m_scrollActive || delta == 0) return;
    // Five visible rows give a step of 3 and three give 2, so a row stays in view across a step. A
    // negative delta moves towards the end of the list.
    const int step = std::min(m_visibleRows - 1, 3);
    SendMsg(this, UIScrollBar::kMsgLineV, delta < 0 ? step : -step);
}

// --- Drawing ---

void UISeekPartyListWnd::OnDraw() {
    DrawTitleBar(true, m_title.c_str());
    if (m_minimized) return;
    FillBox(0, 17, m_w, m_h - 38, OpaqueColorChip(2, 2));
    TextOutWithColor(10, 23, "LEVEL", 0, 0, 12, kBlack, false);
    TextOutWithColor(10, 45, "MAP", 0, 0, 12, kBlack, false);
    TextOutWithColor(10, 70, "JOB", 0, 0, 12, kBlack, false);
    for (int k = 0; k < 4; ++k) TextOutWithColor(kHeaderX[k], 104, MsgStr(kHeaderTexts[k]), 0, 0, 12, kBlack, false);
    TextOutWithColor(100, m_h - 20, MsgStr(kNoteText), 0, 0, 12, kBlack, false);
    const int first = m_scrollPos * m_perRow, count = EntryCount();
    for (int row = 0; row < 5 && first + row < count; ++row) {
        const PARTY_BOOKING_INFO* entry = EntryAt(first + row, nullptr);
        const int y = 125 + kRowHeight * row;
        // The grey box is 40 high and the white one starts a pixel lower: at 39 high it covers the
        // bottom edge, at 38 it leaves a grey line there. Only a last row that is a booking gets
        // that closing line.
        const bool last = first + row == count - 1;
        FillBox(20, y - 1, 510, 40, kFrameGrey);
        FillBox(21, y, 508, last && !entry->m_isMoreRow ? 38 : 39, kWhite);
        if (entry->m_isMoreRow) {
            if (CBitmapRes* more = UIPicture(kMorePicture)) DrawBitmap(22, y + 1, more, false);
            continue;
        }
        if (first + row == m_selected) FillBox(20, y - 1, 510, 40, kSelectedFill);
        TextOutWithColor(22, y + 2, entry->m_time.c_str(), 0, 0, 12, kBlack, false);
        TextOutWithColor(76, y + 2, ShortenText(entry->m_charName.c_str(), 130, 0, 12, false), 0, 0, 12, kBlack,
                         false);
        TextOutWithColor(215, y + 2, entry->m_level.c_str(), 0, 0, 12, kBlack, false);
        TextOutWithColor(280, y + 2, entry->m_place.c_str(), 0, 0, 12, kBlack, false);
        TextOutWithColor(22, y + 22, entry->m_jobs.c_str(), 0, 0, 12, kBlack, false);
    }
    UpdateScrollBar();
    DrawButtonBar(2, 0, 1);
}

// --- Messages ---

void UISeekPartyListWnd::SaveLayout() {
    // A folded window saves the height it unfolds to, not that of its title bar.
    if (m_layoutRecord) m_layoutRecord->Set(m_x, m_y, m_w, m_minimized ? m_restoreHeight : m_h);
}

// The record has to be a BOOKINGLISTWNDINFO, as the cast is unchecked. It is kept for SaveLayout,
// and only its position is applied.
void UISeekPartyListWnd::TakeLayout(LayoutRect* record) {
    m_layoutRecord = record;
    if (!record) return;
    auto* info = static_cast<BOOKINGLISTWNDINFO*>(record);
    if (!info->IsValid(m_mgr.m_screenWidth, m_mgr.m_screenHeight))
        info->SetDefault(m_mgr.m_screenWidth, m_mgr.m_screenHeight);
    Move(info->x, info->y);
}

intptr_t UISeekPartyListWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                     intptr_t d) {
    switch (message) {
    case kMsgCommand:
        switch (a) {
        case kClose:
            Mgr().m_isAlarmOn = m_alarmCheck && m_alarmCheck->m_state == 1 ? 1 : 0;
            m_mgr.CloseWindowById(kWindowId);
            return 0;
        case kMinimize:
            social::ToggleFolded(*this, &m_minimized, &m_restoreHeight, 17);
            return 0;
        case kInvalidate: Invalidate(); return 0;
        case kHelp: m_mgr.OpenWindowById(kHelpWnd); return 0;
        case kFind: Search(false); return 0;
        case kMore: Search(true); return 0;
        case kWhisper: ActOnSelection(); return 0;
        default: break;
        }
        break;
    // The clamp comes before the narrowing to int, so a huge argument cannot wrap into a wrong
    // distance.
    case UIScrollBar::kMsgLineV: return ScrollBy(int(std::clamp<intptr_t>(a, -1000, 1000)));
    case UIScrollBar::kMsgPageUpV: return ScrollBy(-(m_visibleRows - 1));
    case UIScrollBar::kMsgPageDownV: return ScrollBy(m_visibleRows - 1);
    case kMsgLayout: TakeLayout(reinterpret_cast<LayoutRect*>(a)); return 0;
    case kMsgChoice: {
        // Each index is one of the lists the window filled, whatever the message says.
        const auto maps = m_regionMaps.mapsByRegion.find(m_regionIndex + 1);
        const size_t mapCount = maps == m_regionMaps.mapsByRegion.end() ? 0 : maps->second.size();
        if (a < 0) return 0;
        if (sender == m_combos[0] && size_t(a) < m_regionMaps.regionNames.size()) SelectRegion(int(a));
        else if (sender == m_combos[1] && size_t(a) < mapCount) m_mapIndex = int(a);
        else if (sender == m_combos[2]) SelectCategory(int(a));
        else if (sender == m_combos[3] && size_t(a) < m_categoryJobs[m_categoryIndex].size()) m_jobIndex = int(a) + 1;
        return 0;
    }
    case kMsgTextClick:
        // Closing returns false when the register window was not open, and only then is it opened,
        // so the text works as a toggle.
        if (a == kRegister && !m_mgr.CloseWindowById(kRegisterWnd)) m_mgr.OpenWindowById(kRegisterWnd);
        return 0;
    default: break;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

// --- The manager's link ---

UISeekPartyListWnd* SeekPartyListLink::Window() {
    // The window is looked up at each call rather than kept, so after it is closed this gives
    // null: no booking matches and no alarm rings.
    return dynamic_cast<UISeekPartyListWnd*>(m_mgr.FindWindowById(UISeekPartyListWnd::kWindowId));
}

bool SeekPartyListLink::IsOpen() { return Window() != nullptr; }

bool SeekPartyListLink::MatchesSearch(const PARTY_BOOKING_ENTRY& entry) {
    UISeekPartyListWnd* window = Window();
    return window && window->MatchesSearch(entry);
}

void SeekPartyListLink::PlayAlarm() {
    if (UISeekPartyListWnd* window = Window()) window->RingAlarm();
}

// The constructor captures mgr by reference, so the registration must be removed before the
// manager goes.
void RegisterSeekPartyListWnd(UIWindowMgr& mgr) {
    RegisterWindowConstructor(UISeekPartyListWnd::kWindowId,
                              [&mgr](int) -> UIWindow* { return new UISeekPartyListWnd(mgr); });
}

void UnregisterSeekPartyListWnd() { UnregisterWindowConstructor(UISeekPartyListWnd::kWindowId); }
