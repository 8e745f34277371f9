/*
 * Lets the player advertise a party and then watch, change or withdraw that advertisement, with a
 * separate page of help text. The registration form checks the ticked jobs, level and map, leaves
 * the level and jobs in the booking manager, and sends the request packet. The status window reads
 * both back when it is created and hands the jobs to a static table, from which the job list
 * builds its boxes and into which it writes the choices before sending them. The manager and that
 * table are the shared state, so both must be filled before the window that reads them opens.
 * Constructors are registered by window id at the end.
 */
#include "windows/social/party/seek_party_wnds.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <random>

#include "data/lua/lua_bridge.h"
#include "data/lua/lua_function_check.h"
#include "data/tables/party_booking_mgr.h"
#include "files/formats/bitmap_res.h"
#include "session/session.h"
#include "text/checked_format.h"
#include "text/language.h"
#include "text/language_globals.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_combo_box_ctrls.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_static_text.h"
#include "ui/controls/ui_text_viewer.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_layout.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"
#include "windows/social/party/social_parts.h"

namespace booking {

// Asks JobCode for entries 0, 1, 2 and so on until a code is not positive, which is how the end of
// a category shows (-1). Group 3, for example, reads category 4. A group out of range gives an
// empty list.
std::vector<int> GroupJobCodes(int group) {
    std::vector<int> codes;
    if (group < 0 || group >= kJobGroups) return codes;
    // Group 0 holds the first category's four jobs; group g the list's
    // category g + 1.
    const int category = group == 0 ? 1 : group + 1;
    for (int job = 0, code = JobCode(category, 0); code > 0; code = JobCode(category, ++job)) codes.push_back(code);
    return codes;
}

// The job text function takes six slots, so the other five are filled with -1 to get the name of
// this one job.
std::string JobName(int code) {
    const int16_t jobs[6] = {int16_t(code), -1, -1, -1, -1, -1};
    return PartyBookingJobsText(jobs);
}

// Returns -1 for an empty text, a character other than a digit, or more than five characters; the
// length limit keeps the sum at 99999 or less, so it cannot overflow. The range is not judged
// here: "00012" gives 12 and "999" gives 999, and Register compares the result with the top level.
int ReadTypedLevel(const std::string& text) {
    if (text.empty() || text.size() > 5) return -1;
    int level = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        level = level * 10 + (c - '0');
    }
    return level;
}

} // namespace booking

namespace {

using social::kBlack;

constexpr int kRegisterTitle = 1688, kLevelTip = 1949, kNoJobText = 1768, kTooManyJobsText = 1769,
              kBadLevelText = 1770, kLevelRangeText = 2601, kStatusTitle = 1754, kNoneChosenText = 1767,
              kHelpTitle = 1716;
// The position in this table is the group number: the job combo is filled in this order and its
// index goes straight to ShowGroup.
constexpr int kCategoryTexts[booking::kJobGroups] = {1755, 1756, 1757, 1758, 1759, 1760, 1761, 1762};
constexpr uint16_t kRegisterPacket = 0x0950, kWithdrawPacket = 0x0806, kJobsPacket = 0x0808;
// Bytes in each packet: 2 for the id, 2 each for level and map, and 6 x 2 for the jobs make 18;
// without level and map it is 14.
constexpr int kRegisterLength = 18, kJobsLength = 14;
// Combo index 0 stands for region id 2, so every lookup in mapsByRegion adds this to the index.
constexpr int kFirstRegion = 2;
constexpr const char* kCheckOn = QV_UI_FOLDER "checkbox_1.bmp";
constexpr const char* kCheckOff = QV_UI_FOLDER "checkbox_0.bmp";
constexpr const char* kOnline = QV_BASIC_INTERFACE "grp_online.bmp";
constexpr const char* kOffline = QV_BASIC_INTERFACE "grp_offline.bmp";
constexpr uint32_t kPanelBorder = 0xFF000000, kPanelFill = 0xFFF0F0F0;

CPartyBookingMgr& Mgr() { return g_session.m_mapInfo; }

// Without window services the time is 0, so callers still get a number but no time passes.
uint32_t NowMs() {
    IWindowServices* services = GetWindowServices();
    return services ? services->NowMs() : 0;
}

uint32_t SkinFill(UIFrameWnd&) { return OpaqueColorChip(2, 2); }

// Low byte first: 0x0950 is written as 50 09. A negative value keeps its low 16 bits, so an empty
// job slot of -1 goes out as FF FF.
void Put16(uint8_t* at, int value) {
    at[0] = uint8_t(value & 0xFF);
    at[1] = uint8_t((value >> 8) & 0xFF);
}

UIStaticText* AddTitle(UIWindow& parent, const std::string& text, int width) {
    auto* title = new UIStaticText;
    title->Create(std::max(width - 32, 0), 15);
    title->Move(16, 2);
    title->SetFont(0, 12);
    title->SetTextEllipsis(text.c_str());
    parent.AddChild(title);
    return title;
}

UIComboBoxDefWnd* AddCombo(UIWindow& parent, int x, int y, int w) {
    auto* combo = new UIComboBoxDefWnd;
    combo->m_dropHeight = 80;
    combo->Create(w, 18);
    combo->Move(x, y);
    combo->m_fillRed = combo->m_fillGreen = combo->m_fillBlue = 232;
    parent.AddChild(combo);
    return combo;
}

// A record that fits the screen and is at least the window's size stays;
// any other is reset to the default place.
template <class Info> void TakeRect(UIWindow& window, UIWindowMgr& mgr, LayoutRect* record, LayoutRect** kept) {
    *kept = record;
    // The null has already been stored in kept, and SaveLayout tests for it before writing.
    if (!record) return;
    // The cast is unchecked: the caller must name the Info type that the record really has. The
    // pointer is kept for SaveLayout, so the record must outlive the window's use of it.
    auto* info = static_cast<Info*>(record);
    if (!info->IsValid(mgr.m_screenWidth, mgr.m_screenHeight)) info->SetDefault(mgr.m_screenWidth, mgr.m_screenHeight);
    window.Move(info->x, info->y);
}

// Writes the id, then headCount values, then the six jobs. The buffer holds 18 bytes, so headCount
// may be at most 2, and length must equal 2 + 2 * headCount + 12.
void SendJobs(uint16_t id, int length, const int16_t* head, int headCount, const int16_t jobs[6]) {
    uint8_t packet[kRegisterLength] = {};
    Put16(packet, id);
    int at = 2;
    for (int i = 0; i < headCount; ++i, at += 2) Put16(packet + at, head[i]);
    for (int i = 0; i < 6; ++i, at += 2) Put16(packet + at, jobs[i]);
    social::Neighbours().SendPacket(packet, length);
}

} // namespace

// --- The registration window ---

void UISeekPartyMBWnd::OnCreate(int cx, int cy) {
    AddCloseButton("");
    AddMinimizeButton("");
    AddTitle(*this, MsgStr(kRegisterTitle), cx);
    m_levelEdit = social::AddEdit(*this, 50, 20, 40, 16, 5, 232, 232, 232);
    m_levelEdit->SetFrameColor(100, 100, 100);
    m_levelEdit->m_tooltip = MsgStr(kLevelTip);
    m_combos[0] = AddCombo(*this, 50, 43, 100);
    m_combos[1] = AddCombo(*this, 155, 43, 190);
    m_combos[2] = AddCombo(*this, 50, 68, 150);
    // Boxes for all the groups are made once and stay hidden until ShowGroup reveals their group;
    // that way ticks survive a change of group and Register can read them all.
    for (int group = 0; group < booking::kJobGroups; ++group) {
        const std::vector<int> codes = booking::GroupJobCodes(group);
        for (size_t i = 0; i < codes.size(); ++i) {
            auto* box = new UICheckBox;
            box->SetBitmapsAndLabel(kCheckOn, kCheckOff, booking::JobName(codes[i]).c_str());
            box->Create(110, 12);
            // Two columns of eight, 25 pixels apart: entry 7 sits at (54, 274), and entry 8 starts
            // the second column at (180, 99).
            box->Move(i < 8 ? 54 : 180, 99 + 25 * int(i < 8 ? i : i - 8));
            box->SetHide(true);
            AddChild(box);
            m_jobGroups[group][codes[i]] = box;
        }
    }
    AddPictureButton(*this, "btn_ok", kOk, cx - 93, cy - 24);
    AddPictureButton(*this, "btn_cancel", kCancel, cx - 46, cy - 24);

    // The lists' own file, as the booking list reads it; from region 2 on.
    g_session.m_luaBridge.LoadFile("map_list", true, false);
    m_regionMaps = booking::ReadRegionList(g_session.m_luaBridge, kFirstRegion);
    for (const std::string& name : m_regionMaps.regionNames) m_combos[0]->AddItem(name.c_str(), 0);
    m_combos[0]->SetCurSel(0);
    SelectRegion(0);
    for (int text : kCategoryTexts) m_combos[2]->AddItem(MsgStr(text), 0);
    m_combos[2]->SetCurSel(0);
    // All boxes were created hidden, so this call reveals the first group. It relies on
    // m_shownGroup not being 0 yet, or ShowGroup would return at once.
    ShowGroup(0);
}

// Null when the group is out of range or the code does not belong to that group.
UICheckBox* UISeekPartyMBWnd::JobBox(int group, int code) const {
    if (group < 0 || group >= booking::kJobGroups) return nullptr;
    const auto found = m_jobGroups[group].find(code);
    return found == m_jobGroups[group].end() ? nullptr : found->second;
}

// Refills the map combo for the region at this combo index; index 3 looks up region id 5. A region
// without maps leaves the combo empty.
void UISeekPartyMBWnd::SelectRegion(int index) {
    UIComboBoxDefWnd* maps = m_combos[1];
    maps->ResetContent();
    const auto found = m_regionMaps.mapsByRegion.find(index + kFirstRegion);
    if (found != m_regionMaps.mapsByRegion.end())
        for (const booking::MapEntry& map : found->second) maps->AddItem(map.name.c_str(), int32_t(map.colour));
    maps->SetCurSel(0);
    m_regionIndex = index;
    // The old map index belonged to the previous region's list, and Register would otherwise
    // combine it with the new region.
    m_mapIndex = 0;
}

// Boxes keep their state while their group is hidden.
void UISeekPartyMBWnd::ShowGroup(int group) {
    if (group == m_shownGroup || group < 0 || group >= booking::kJobGroups) return;
    // On the first call m_shownGroup is negative and there is nothing to hide. Later calls hide
    // the boxes of all groups before the new group's are shown.
    if (m_shownGroup >= 0)
        for (const auto& shown : m_jobGroups)
            for (const auto& [code, box] : shown) box->SetHide(true);
    for (const auto& [code, box] : m_jobGroups[group]) box->SetHide(false);
    m_shownGroup = group;
    Invalidate();
}

// Checks jobs, then level, then range, and stops at the first failure with a message, so nothing
// is sent unless all pass. Ticks are counted over all groups, including the hidden ones.
void UISeekPartyMBWnd::Register() {
    Request request;
    int count = 0;
    for (const auto& group : m_jobGroups)
        for (const auto& [code, box] : group) {
            if (box->m_state != 1) continue;
            // Storing stops after six but counting goes on, so the message can give the real
            // number: with eight ticks, six codes are stored, count is 8 and the request is
            // refused.
            if (count < 6) request.jobs[count] = int16_t(code);
            ++count;
        }
    std::copy(std::begin(request.jobs), std::end(request.jobs), m_request.jobs);
    if (count == 0) return social::OkBox(m_mgr, MsgStr(kNoJobText));
    if (count > 6) return social::OkBox(m_mgr, text::CheckedFormat(MsgStr(kTooManyJobsText), {count}));
    const int level = booking::ReadTypedLevel(social::EditText(m_levelEdit));
    if (level < 0) return social::OkBox(m_mgr, MsgStr(kBadLevelText));
    m_request.level = int16_t(level);
    // The status window takes the level range in its title from this value.
    Mgr().m_bookingLevel = level;
    if (level < 1 || level > booking::kTopLevel)
        return social::OkBox(m_mgr, text::CheckedFormat(MsgStr(kLevelRangeText), {booking::kTopLevel}));
    // The region id less 1 goes in the high byte and the map index in the low one. Region index 3
    // (id 5) with map index 7 gives 4 * 256 + 7 = 1031. From region index 127 on the int16_t is
    // negative, but Put16 still sends the same 16 bits.
    m_request.map = int16_t((m_regionIndex + 1) * 256 + m_mapIndex);
    // A standing advertisement is closed first; the next OK sends.
    const bool hadStatus = m_mgr.FindWindowById(UISeekPartyWnd::kWindowId) != nullptr;
    m_mgr.CloseWindowById(UISeekPartyWnd::kWindowId);
    // The manager's job list is left as it was on this path. The next OK runs through all the
    // checks again and reads the boxes afresh.
    if (hadStatus) return;
    // The status window copies these into the job list when it is created, so they are stored
    // before the request goes out.
    std::copy(std::begin(m_request.jobs), std::end(m_request.jobs), Mgr().m_requestJobs);
    const int16_t head[2] = {m_request.level, m_request.map};
    SendJobs(kRegisterPacket, kRegisterLength, head, 2, m_request.jobs);
}

void UISeekPartyMBWnd::OnDraw() {
    DrawTitleBar(true, "");
    // Folded, the window is 17 pixels high, so the title bar is all there is to draw.
    if (m_minimized) return;
    FillBox(0, 17, m_w, std::max(m_h - 38, 0), SkinFill(*this));
    TextOutWithColor(10, 23, "LEVEL", 0, 0, 12, kBlack, false);
    TextOutWithColor(10, 45, "MAP", 0, 0, 12, kBlack, false);
    TextOutWithColor(10, 70, "JOB", 0, 0, 12, kBlack, false);
    // The smaller fill covers all but the outermost pixel of the larger one, which leaves a
    // one-pixel border; the order of the two calls matters.
    FillBox(50, 95, 260, 198, kPanelBorder);
    FillBox(51, 96, 258, 196, kPanelFill);
    DrawButtonBar(2, 0, 1);
}

void UISeekPartyMBWnd::SaveLayout() {
    // A folded window saves the height it will unfold to, not the folded height, so the record
    // keeps the full size.
    if (m_layoutRecord) m_layoutRecord->Set(m_x, m_y, m_w, m_minimized ? m_restoreHeight : m_h);
}

void UISeekPartyMBWnd::TakeLayout(LayoutRect* record) { TakeRect<BOOKINGMBWNDINFO>(*this, m_mgr, record, &m_layoutRecord); }

intptr_t UISeekPartyMBWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgCommand:
        switch (a) {
        case kOk: Register(); return 0;
        case kCancel:
        case kClose:
            m_mgr.CloseWindowById(kWindowId);
            m_mgr.CloseWindowById(UIJobListWnd::kWindowId);
            return 0;
        case kMinimize:
            social::ToggleFolded(*this, &m_minimized, &m_restoreHeight, 17);
            return 0;
        default: return 0;  // a job box: its state is read at OK
        }
    case kMsgLayout: TakeLayout(reinterpret_cast<LayoutRect*>(a)); return 0;
    case kMsgChoice: {
        // Each index is one of the lists the window filled, whatever the message says.
        const auto maps = m_regionMaps.mapsByRegion.find(m_regionIndex + kFirstRegion);
        // Counted for the region selected now, before SelectRegion can change it. A region without
        // maps counts 0, so a map choice is then ignored.
        const size_t mapCount = maps == m_regionMaps.mapsByRegion.end() ? 0 : maps->second.size();
        if (a < 0) return 0;
        if (sender == m_combos[0] && size_t(a) < m_regionMaps.regionNames.size()) SelectRegion(int(a));
        else if (sender == m_combos[1] && size_t(a) < mapCount) m_mapIndex = int(a);
        else if (sender == m_combos[2] && a < booking::kJobGroups) ShowGroup(int(a));
        return 0;
    }
    default: break;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

// --- The status window ---

namespace {
// lastFrame is the highest frame number, not a count: 5 means frames 0 to 5, six pictures.
struct PictureType {
    const char* name;
    int lastFrame;
};
// "달기린" in the tables' encoding.
constexpr const char kTallBird[] = "\xb4\xde\xb1\xe2\xb8\xb0";
// Indexed by m_pictureType. Types that share a name still use different pictures, because the type
// number is part of the path too.
constexpr PictureType kPictures[5] = {{"bibibic", 5}, {"bibibic", 5}, {kTallBird, 17}, {kTallBird, 11}, {"boya", 11}};
} // namespace

void UISeekPartyWnd::OnCreate(int cx, int cy) {
    const int level = Mgr().m_bookingLevel;
    char title[160];
    // The range shown runs 15 levels up and is cut at the top level: 100 gives 100~115, while 170
    // gives 170~175.
    std::snprintf(title, sizeof title, "%s - %d~%d", MsgStr(kStatusTitle), level,
                  std::min(level + 15, booking::kTopLevel));
    m_titleText = AddTitle(*this, title, cx);
    AddCloseButton("");
    AddMinimizeButton("");
    m_cancelButton = AddPictureButton(*this, "btn_cancel", kCancel, cx - 46, cy - 24);
    m_rewriteButton = AddPictureButton(*this, "btn_rewrite", kRewrite, cx - 92, cy - 24);
    m_frameInterval = 1000;
    // Static, so it is seeded once, when the first status window is created; later windows draw
    // the next numbers of the same sequence.
    static std::minstd_rand s_random(NowMs() | 1u);
    m_pictureType = int(s_random() % 5);
    // The time waited counts from the registration, not from this window;
    // the frames count on from now.
    const uint32_t now = NowMs();
    m_elapsed = now - Mgr().m_registerTime;
    m_lastTick = now;
    // The registration's wanted jobs become the booking's job list.
    UIJobListWnd::SetJobs(Mgr().m_requestJobs);
}

// Takes at most one step per call, once more than m_frameInterval milliseconds have passed. The
// picture and the waiting time advance together, and the frame returns to 0 after the last one.
void UISeekPartyWnd::OnProcess() {
    const uint32_t now = NowMs();
    if (now - m_lastTick <= m_frameInterval) return;
    m_frame = m_frame >= kPictures[m_pictureType].lastFrame ? 0 : m_frame + 1;
    m_elapsed += m_frameInterval;
    m_lastTick = now;
    Invalidate();
}

// Gives hours, minutes and seconds: 3725000 ms is 3725 s, shown as 01:02:05. Each part is taken
// modulo 60 and so fits two digits.
std::string UISeekPartyWnd::ElapsedText() const {
    const uint32_t seconds = m_elapsed / 1000;
    char text[16];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", (seconds / 3600) % 60, (seconds / 60) % 60, seconds % 60);
    return text;
}

// Builds the file name from type, name and frame; type 4 at frame 3 ends in
// type_04\seekparty_boya_04_3.bmp.
std::string UISeekPartyWnd::PictureName() const {
    char name[160];
    std::snprintf(name, sizeof name, QV_BASIC_INTERFACE "seekparty\\type_0%d\\seekparty_%s_0%d_%d.bmp", m_pictureType,
                  kPictures[m_pictureType].name, m_pictureType, m_frame);
    return name;
}

void UISeekPartyWnd::OnDraw() {
    DrawTitleBar(true, "");
    FillBox(0, 17, m_w, std::max(m_h - 38, 0), SkinFill(*this));
    if (!m_minimized)
        if (CBitmapRes* picture = UIPicture(PictureName().c_str())) DrawBitmap(1, 18, picture, false);
    // The bar and the waiting time are drawn when folded as well. The time is placed from m_h, so
    // it follows the bottom edge.
    DrawButtonBar(2, 0, 1);
    TextOutWithColor(10, m_h - 20, ElapsedText().c_str(), 0, 0, 12, kBlack, false);
}

// Uses the same offsets as OnCreate. It must run after each fold or unfold, since the buttons hang
// from the bottom edge and m_h has changed.
void UISeekPartyWnd::PlaceButtons() {
    if (m_cancelButton) m_cancelButton->Move(m_w - 46, m_h - 24);
    if (m_rewriteButton) m_rewriteButton->Move(m_w - 92, m_h - 24);
}

void UISeekPartyWnd::SaveLayout() {
    if (m_layoutRecord) m_layoutRecord->Set(m_x, m_y, m_w, m_minimized ? m_restoreHeight : m_h);
}

intptr_t UISeekPartyWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    if (message == kMsgLayout) {
        TakeRect<BOOKINGWNDINFO>(*this, m_mgr, reinterpret_cast<LayoutRect*>(a), &m_layoutRecord);
        return 0;
    }
    if (message != kMsgCommand) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    switch (a) {
    case kCancel: {
        // The window stays until the server takes the advertisement down.
        uint8_t packet[2] = {};
        // The withdrawal is the bare id, with no further data.
        Put16(packet, kWithdrawPacket);
        social::Neighbours().SendPacket(packet, 2);
        m_mgr.CloseWindowById(UIJobListWnd::kWindowId);
        return 0;
    }
    case kMinimize:
        social::ToggleFolded(*this, &m_minimized, &m_restoreHeight, kMinimizedHeight);
        PlaceButtons();
        return 0;
    case kRewrite: {
        UIWindow* opened = m_mgr.OpenWindowById(UIJobListWnd::kWindowId);
        // If opening returns nothing, a job list that is already there is used instead.
        if (!opened) opened = m_mgr.FindWindowById(UIJobListWnd::kWindowId);
        // OnCreate makes no job boxes, so Fill has to follow the opening; it also refreshes a list
        // that was open before.
        if (auto* list = dynamic_cast<UIJobListWnd*>(opened)) list->Fill();
        return 0;
    }
    default: return 0;
    }
}

// --- The job list window ---

std::map<int, int> UIJobListWnd::s_table;

// The table is static, so the jobs and their ticks outlast the job list window and can be set
// before it exists.
std::map<int, int>& UIJobListWnd::Table() { return s_table; }

// Replaces the table and marks each job as chosen. Reading ends at the first negative slot, and a
// repeated code takes one entry: {7, 4, 7, -1, -1, -1} gives 4 and 7, in order of code.
void UIJobListWnd::SetJobs(const int16_t jobs[6]) {
    s_table.clear();
    for (int i = 0; i < 6 && jobs[i] >= 0; ++i) s_table[jobs[i]] = 1;
}

void UIJobListWnd::OnCreate(int cx, int cy) {
    m_titleText = AddTitle(*this, "Job List", cx);
    AddCloseButton("");
    AddPictureButton(*this, "btn_ok", kOk, cx - 92, cy - 24);
    // Fill deletes every box it finds in these slots, so they must be null before its first run.
    std::fill(std::begin(m_jobChecks), std::end(m_jobChecks), nullptr);
}

// Drops the old boxes and makes one for each table entry, in order of code. Slot n then belongs to
// the n-th entry, which is what Update relies on; the table's keys must not change between the
// two.
void UIJobListWnd::Fill() {
    for (UICheckBox*& box : m_jobChecks) {
        if (box) DeleteChild(box);
        box = nullptr;
    }
    int place = 0;
    for (const auto& [code, chosen] : s_table) {
        if (place >= 6) break;
        auto* box = new UICheckBox;
        box->SetBitmapsAndLabel(kOnline, kOffline, booking::JobName(code).c_str());
        box->Create(120, 15);
        box->Move(10, 25 + 25 * place);
        box->m_state = chosen ? 1 : 0;
        AddChild(box);
        m_jobChecks[place++] = box;
    }
    Invalidate();
}

// Walks the table in the same order as Fill to pair each entry with its box. An unticked job
// leaves -1 in its own slot and the rest do not move up: jobs 4, 7 and 9 with 7 unticked go out as
// {4, -1, 9, -1, -1, -1}.
void UIJobListWnd::Update() {
    int16_t jobs[6] = {-1, -1, -1, -1, -1, -1};
    bool any = false;
    int place = 0;
    for (auto& [code, chosen] : s_table) {
        if (place >= 6) break;
        const UICheckBox* box = m_jobChecks[place];
        // A missing box counts as unticked, so an OK before Fill has run ends in the message
        // below.
        chosen = box && box->m_state == 1 ? 1 : 0;
        if (chosen) {
            jobs[place] = int16_t(code);
            any = true;
        }
        ++place;
    }
    // Nothing is sent and the window stays open, but the table already holds the cleared ticks, so
    // another Fill would show them unticked.
    if (!any) return social::OkBox(m_mgr, MsgStr(kNoneChosenText));
    SendJobs(kJobsPacket, kJobsLength, nullptr, 0, jobs);
    m_mgr.CloseWindowById(kWindowId);
}

void UIJobListWnd::OnDraw() {
    DrawTitleBar(true, "");
    FillBox(0, 17, m_w, std::max(m_h - 38, 0), SkinFill(*this));
    DrawButtonBar(2, 0, 1);
}

void UIJobListWnd::SaveLayout() {
    if (m_layoutRecord) m_layoutRecord->Set(m_x, m_y, m_w, m_h);
}

intptr_t UIJobListWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgCommand:
        if (a == kOk) Update();
        else if (a == kClose) m_mgr.CloseWindowById(kWindowId);
        return 0;
    case kMsgLayout:
        TakeRect<BOOKINGMBCHECKWNDINFO>(*this, m_mgr, reinterpret_cast<LayoutRect*>(a), &m_layoutRecord);
        return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// --- The help window ---

void UIPartyBookingHelpWnd::OnCreate(int cx, int cy) {
    AddCloseButton("");
    m_helpViewer = new UITextViewer;
    m_helpViewer->Create(std::max(cx - 20, 0), std::max(cy - 35, 0));
    m_helpViewer->Move(10, 25);
    AddChild(m_helpViewer);
    CLuaBridge& lua = g_session.m_luaBridge;
    std::optional<std::string> help;
    // If the script is closed, the function is missing, the call fails or the text is empty, the
    // window stays open with an empty viewer.
    if (!lua.IsOpen() || !HasLuaFunction(lua, "GetPartyBookingHelp") ||
        !lua.CallByName("GetPartyBookingHelp", "d>s", -1, &help) || !help || help->empty())
        return;
    const char* escape = g_language ? g_language->GetFontEscape(true) : nullptr;
    const std::string text = (escape ? std::string(escape) : std::string()) + *help;
    // The pointer leads into a local string and is valid only until this function returns.
    m_helpViewer->SendMsg(this, UITextViewer::kMsgAddText, reinterpret_cast<intptr_t>(text.c_str()));
}

void UIPartyBookingHelpWnd::OnDraw() {
    DrawTitleBar(true, MsgStr(kHelpTitle));
    // Only the title bar's 17 pixels are taken off, since this window draws no button bar.
    FillBox(0, 17, m_w, std::max(m_h - 17, 0), SkinFill(*this));
}

intptr_t UIPartyBookingHelpWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                        intptr_t d) {
    if (message == kMsgCommand && a == kClose) {
        m_mgr.CloseWindowById(kWindowId);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

// The constructors hold mgr by reference, so it must live until UnregisterSeekPartyWnds has been
// called.
void RegisterSeekPartyWnds(UIWindowMgr& mgr) {
    RegisterWindowConstructor(UISeekPartyMBWnd::kWindowId, [&mgr](int) -> UIWindow* { return new UISeekPartyMBWnd(mgr); });
    RegisterWindowConstructor(UISeekPartyWnd::kWindowId, [&mgr](int) -> UIWindow* { return new UISeekPartyWnd(mgr); });
    RegisterWindowConstructor(UIJobListWnd::kWindowId, [&mgr](int) -> UIWindow* { return new UIJobListWnd(mgr); });
    RegisterWindowConstructor(UIPartyBookingHelpWnd::kWindowId,
                              [&mgr](int) -> UIWindow* { return new UIPartyBookingHelpWnd(mgr); });
}

// The list must name the same ids as the registration above; one left out would keep a constructor
// that still refers to the manager.
void UnregisterSeekPartyWnds() {
    for (int id : {UISeekPartyMBWnd::kWindowId, UISeekPartyWnd::kWindowId, UIJobListWnd::kWindowId,
                   UIPartyBookingHelpWnd::kWindowId})
        UnregisterWindowConstructor(id);
}
