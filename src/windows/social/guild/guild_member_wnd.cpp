/*
 * Shows the guild's members and lets the player act on one of them. OnCreate and Refresh copy the
 * list out of g_guildInfo; drawing, hit tests, picks and menu entries work on that copy and share
 * one selection. A pick button selects its row and opens the combo box, whose answer arrives as
 * kMsgPicked; TakePick changes the copy and records the change, and OK hands the records to the
 * game mode through g_guildInfo. A right press selects, the release opens the menu, and the chosen
 * index is looked up in the entries stored at that moment.
 */
#include "windows/social/guild/guild_member_wnd.h"

#include <algorithm>
#include <cstdio>

#include "files/formats/act_res.h"
#include "files/formats/pal_res.h"
#include "files/formats/spr_res.h"
#include "files/res_mgr.h"
#include "render/text/language_values.h"
#include "session/session.h"
#include "text/checked_format.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/controls/ui_static_text.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"

namespace guild_members {

namespace {

// A row of the job-text table: the job-name index whose name a member's job
// name is compared with, and the text for a member of sex not 0 and of sex
// 0 (0: none).
struct JobTextRow {
    int jobNameIndex, text, textSex0;
};

// Builds the table from runs in which job-name index and text numbers rise in step. For example,
// run(14, 18, 958, 964) gives index 16 the texts 960 and 966.
std::vector<JobTextRow> MakeJobTextRows() {
    std::vector<JobTextRow> rows;
    auto run = [&rows](int firstIndex, int lastIndex, int firstText, int firstTextSex0) {
        // A first text of 0 means none and stays 0 for the whole run instead of counting up.
        for (int i = 0; i <= lastIndex - firstIndex; ++i)
            rows.push_back({firstIndex + i, firstText ? firstText + i : 0, firstTextSex0 ? firstTextSex0 + i : 0});
    };
    run(861, 861, 861, 874);
    run(1, 12, 862, 875);
    run(14, 18, 958, 964);
    // Index 19 has a text just for sex not 0 and index 20 just for sex 0, so each fills one side.
    run(19, 19, 963, 0);
    run(20, 20, 0, 969);
    run(23, 23, 1115, 1116);
    run(970, 970, 970, 977);
    run(4002, 4007, 971, 978);
    run(4008, 4013, 984, 990);
    run(4015, 4019, 996, 1002);
    run(4020, 4020, 1001, 0);
    run(4021, 4021, 0, 1007);
    run(4046, 4046, 1117, 1118);
    // Indexes 4047 and 4048 share the same two texts; a run would give 4048 the texts 1120 and
    // 1121.
    rows.push_back({4047, 1119, 1120});
    rows.push_back({4048, 1119, 1120});
    run(4049, 4049, 1121, 1122);
    return rows;
}

} // namespace

// Three positions give 48, four give 64, and five or more give 80; a negative count counts as
// zero.
int PickListHeight(int positions) { return positions <= 4 ? 16 * std::max(positions, 0) : 80; }

// Matches by job name and not by number, so a job whose name equals that of a table row gets that
// row's text even if its number is not in the table. Other services, an empty name and a name
// without a match keep the plain job name.
std::string JobText(int job, int sex, int serviceType) {
    const std::string name = g_session.GetJobName(job);
    if ((serviceType != 5 && serviceType != 6 && serviceType != 12) || name.empty()) return name;
    // Built once, on the first call that gets past the return above.
    static const std::vector<JobTextRow> rows = MakeJobTextRows();
    for (const JobTextRow& row : rows) {
        const int text = sex != 0 ? row.text : row.textSex0;
        // A row without a text for this sex is passed over, so a later row with the same name can
        // still match. The first usable row wins.
        if (text != 0 && g_session.GetJobName(row.jobNameIndex) == name) return MsgStr(text);
    }
    return name;
}

} // namespace guild_members

using namespace guild_members;

namespace {

// Both arrays are indexed by column, and OnDraw runs over seven columns, so they must keep seven
// entries in the same order.
constexpr int kHeaderTexts[] = {407, 503, 504, 408, 505, 506, 507};
constexpr int kColumnWidths[] = {85, 68, 43, 30, 40, 42, 62};
constexpr int kInfoText = 129, kExpelText = 509, kInviteText = 1330, kLeaveText = 508;
constexpr int kMsgAddRow = 31, kMsgSelectRow = 40, kMsgReportTo = 83;
constexpr int kFontHeight = 12;
// Controls not in use are parked here, outside the window's upper left corner, instead of being
// destroyed or hidden.
constexpr int kOffX = -200, kOffY = -200;
constexpr uint32_t kOnlineGreen = 0xFFE4FFE2;  // (226, 255, 228)
constexpr uint32_t kBlack = 0xFF000000;

// The label is added to the parent and the returned pointer is kept for moving it later; it starts
// off to the left until a draw places it.
UIStaticText* RowLabel(UIWindow& parent, int w, int y) {
    auto* label = new UIStaticText;
    label->Create(w, 15);
    label->Move(kOffX, y);
    parent.AddChild(label);
    return label;
}

void Say(UIWindow& window, int x, int y, const std::string& text) {
    window.TextOutWithColor(x, y, text.c_str(), 0, 0, kFontHeight, kBlack, false);
}

} // namespace

UIGuildMemberManageWnd::UIGuildMemberManageWnd(UIWindowMgr& manager) : UIGuildWnd(manager) { m_id = kWindowId; }

bool UIGuildMemberManageWnd::IsMaster() const { return g_guildInfo.m_isMaster != 0; }

void UIGuildMemberManageWnd::OnCreate(int, int) {
    CreateTabs();
    PostTabRequests();
    // The copy has to exist before the scroll bar is set from its size at the end.
    CopyMembers();
    m_list = {};
    m_list.scrollPos = 0;
    m_list.selected = 10;
    m_list.perRow = 1;
    m_list.visibleRows = kRows;
    for (int r = 0; r < kRows; ++r) {
        const int y = kLabelTop + kRowHeight * r;
        // The order follows the fields of RowLabels: name, position, job, memo. The widths are the
        // space SetTextEllipsis has to fit the text into.
        m_rows[r] = {RowLabel(*this, 44, y), RowLabel(*this, 52, y), RowLabel(*this, 39, y), RowLabel(*this, 39, y)};
        for (UIStaticText* label : {m_rows[r].name, m_rows[r].position, m_rows[r].job, m_rows[r].memo})
            label->Move(kOffX, kOffY);
    }
    // Other players get no pick buttons; their entries stay null, which is why OpenPickList and
    // OnDraw test each one. The buttons share one command id, so the row is found from the sender.
    if (IsMaster())
        for (int r = 0; r < kRows; ++r)
            m_pickButtons[r] = AddStateButton(QV_BASIC_INTERFACE "txtbox_btn_a.bmp", QV_BASIC_INTERFACE "txtbox_btn_b.bmp",
                                              QV_BASIC_INTERFACE "txtbox_btn_c.bmp", kCmdPick, 142,
                                              kFirstRowTop + kRowHeight * r);
    m_scrollBar = new UIScrollBar;
    m_scrollBar->CreateAt(m_w - 15, kLabelTop, UIScrollBar::kVertical, m_h - 87);
    AddChild(m_scrollBar);
    // Starts parked; PlaceOkButton brings it into view once there is something to send.
    m_okButton = AddPictureButton(*this, "btn_ok", kCmdOk, kOffX, kOffY);
    m_defaultId = kCmdOk;
    PlaceOkButton();
    m_list.UpdateBar(m_scrollBar, int(m_members.size()));
}

// Picks change this copy and leave g_guildInfo's list alone. Assigning invalidates pointers that
// SelectedMember returned earlier.
void UIGuildMemberManageWnd::CopyMembers() {
    m_members.assign(g_guildInfo.m_memberList.begin(), g_guildInfo.m_memberList.end());
}

// --- Messages ---

intptr_t UIGuildMemberManageWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                         intptr_t d) {
    switch (message) {
    case kMsgCommand:
        // An unknown command breaks out of the switch and reaches the base window, while a handled
        // one returns 0.
        if (a == kCmdOk) SendPositions();
        else if (a == kCmdClose) m_mgr.CloseWindowById(window_ids::kGuildWnd);
        else if (a == kCmdPick) OpenPickList(sender);
        else break;
        return 0;
    case UIScrollBar::kMsgLineV:
    case UIScrollBar::kMsgPageUpV:
    case UIScrollBar::kMsgPageDownV: {
        const int moved = m_list.Scroll(m_scrollBar, int(m_members.size()), message, int(a));
        if (moved) Invalidate();
        return moved;
    }
    case kMsgPicked: TakePick(int(a)); return 0;
    case kMsgMenuChoice: RunMenuCommand(int(a)); return 0;
    case kMsgOpenMenu:
        // The entries are kept because the menu answers with an index, which RunMenuCommand must
        // resolve against the same list that was shown.
        m_menuItems = MenuEntries();
        OpenMenu(m_menuItems, m_menuX, m_menuY);
        return 0;
    case kMsgRefresh: Refresh(); return 0;
    default: break;
    }
    return UIGuildWnd::SendMsg(sender, message, a, b, c, d);
}

// Picks not yet sent are dropped, since the fresh copy replaces the rows they were shown in.
// Clearing comes before PlaceOkButton, which then parks the button.
void UIGuildMemberManageWnd::Refresh() {
    m_pendingPositions.clear();
    CopyMembers();
    InvalidateAll();
    PlaceOkButton();
    m_list.UpdateBar(m_scrollBar, int(m_members.size()));
}

void UIGuildMemberManageWnd::SendPositions() {
    if (m_pendingPositions.empty()) return;
    // The message carries no data, so the edits must be in g_guildInfo before it is posted. Only
    // then may the tab's own record be cleared.
    g_guildInfo.m_memberPositionEdits = m_pendingPositions;
    PostModeMsg(kModeSendPositions);
    m_pendingPositions.clear();
}

// In view only for the master and only while picks are waiting; otherwise parked.
void UIGuildMemberManageWnd::PlaceOkButton() {
    if (!m_okButton) return;
    if (IsMaster() && !m_pendingPositions.empty()) m_okButton->Move(m_w - 61, m_h - 23);
    else m_okButton->Move(kOffX, kOffY);
}

// --- Selection ---

const GUILD_MEMBER_INFO* UIGuildMemberManageWnd::SelectedMember() const {
    const int i = m_list.selected;
    return i >= 0 && size_t(i) < m_members.size() ? &m_members[size_t(i)] : nullptr;
}

GUILD_MEMBER_INFO* UIGuildMemberManageWnd::SelectedMember() {
    const int i = m_list.selected;
    return i >= 0 && size_t(i) < m_members.size() ? &m_members[size_t(i)] : nullptr;
}

void UIGuildMemberManageWnd::Select(int entry) {
    // Selecting the same entry again costs no redraw.
    if (entry == m_list.selected) return;
    m_list.selected = entry;
    Invalidate();
}

// --- The position pick list ---

void UIGuildMemberManageWnd::OpenPickList(UIWindow* sender) {
    // The row is the one whose button sent the command; a sender that is none of them opens
    // nothing.
    int row = -1;
    for (int r = 0; r < kRows; ++r)
        if (m_pickButtons[r] && m_pickButtons[r] == sender) row = r;
    if (row < 0) return;
    // TakePick applies the answer to the selected member, so the button's row must become the
    // selection first. With scrollPos 3, the button in row 1 selects entry 4.
    m_list.selected = m_list.scrollPos + row;
    Invalidate();
    // A list still open from another row is closed first, so that the names are not added to its
    // old rows.
    m_mgr.CloseWindowById(window_ids::kComboBoxWnd);
    UIWindow* list = m_mgr.OpenWindowById(window_ids::kComboBoxWnd);
    if (!list) return;
    const int n = int(g_guildInfo.m_positionNames.size());
    // Walks the ids from 0 instead of the map's entries, so that row number and position id agree;
    // an id missing in between gives an empty row.
    for (int id = 0; id < n; ++id) {
        const auto it = g_guildInfo.m_positionNames.find(id);
        const std::string name = it == g_guildInfo.m_positionNames.end() ? std::string() : it->second;
        // The name lives for one pass of the loop, so the pointer is good only during this call.
        list->SendMsg(this, kMsgAddRow, reinterpret_cast<intptr_t>(name.c_str()));
    }
    list->SendMsg(this, kMsgSelectRow, 0);
    list->Resize(150, PickListHeight(n));
    list->SendMsg(this, kMsgReportTo, kWindowId);
    // The list is placed relative to the row and then converted to screen coordinates: row 2
    // starts from y = 100 + 70 = 170.
    int x = 88, y = 100 + kRowHeight * row;
    ClientToScreen(&x, &y);
    list->Move(x + 1, y + 1);
}

void UIGuildMemberManageWnd::TakePick(int positionId) {
    if (GUILD_MEMBER_INFO* member = SelectedMember()) {
        // Position 0 can neither be given out nor be taken from the member who holds it, and
        // picking the current position records nothing.
        if (positionId != 0 && member->m_positionId != 0 && positionId != member->m_positionId) {
            member->m_positionId = positionId;
            const auto it = g_guildInfo.m_positionNames.find(positionId);
            // The name is updated along with the id because the row draws the name; an unknown id
            // leaves it empty.
            member->m_positionName = it == g_guildInfo.m_positionNames.end() ? std::string() : it->second;
            // Keyed by character, so a second pick for the same member replaces the first and one
            // record is sent.
            m_pendingPositions[member->m_charId] = {member->m_accountId, member->m_charId, positionId};
        }
    }
    PlaceOkButton();
    Invalidate();
}

// --- The pop-up menu ---

std::vector<UIMenuItem> UIGuildMemberManageWnd::MenuEntries() const {
    // The list depends on who is looking and who is selected: information comes first for
    // everyone, expelling and inviting apply to others, and leaving applies to the player's own
    // row.
    std::vector<UIMenuItem> entries;
    const GUILD_MEMBER_INFO* member = SelectedMember();
    if (!member) return entries;
    entries.push_back({MsgStr(kInfoText), kMenuInfo});
    const std::string me = g_session.GetPlayerName();
    const std::string& master = g_guildInfo.m_masterName;
    // The player's own row is recognised by character id, while the guild master is recognised by
    // name.
    if (member->m_charId != g_session.m_gid) {
        // The master may expel any other member; a player with the punish right may expel others
        // except the master.
        if (me == master || (g_guildInfo.m_canPunish && member->m_charName != master))
            entries.push_back({MsgStr(kExpelText), kMenuExpel});
        // The player is in a party (the party list holds the members) and
        // the member is not among them.
        if (member->m_online == 1 && g_session.GetPartyMemberCount() > 0 &&
            g_session.FindPartyMemberByName(member->m_charName).m_name != member->m_charName)
            entries.push_back({text::CheckedFormat(MsgStr(kInviteText), {member->m_charName.c_str()}), kMenuInvite});
    } else if (me != master) {
        // The master gets no entry for leaving, so the menu on the master's own row holds just the
        // information entry.
        entries.push_back({MsgStr(kLeaveText), kMenuLeave});
    }
    return entries;
}

void UIGuildMemberManageWnd::RunMenuCommand(int index) {
    // The index comes in with a message and is checked against the stored entries before use.
    if (index < 0 || size_t(index) >= m_menuItems.size()) return;
    const GUILD_MEMBER_INFO* selected = SelectedMember();
    if (!selected) return;
    // Works on a copy of the member, because the calls below may lead to a refresh that replaces
    // m_members; the name pointer in the invitation also points into this copy.
    const GUILD_MEMBER_INFO member = *selected;
    switch (m_menuItems[size_t(index)].commandId) {
    case kMenuInvite: PostModeMsg(kModePartyInvite, reinterpret_cast<intptr_t>(member.m_charName.c_str())); return;
    case kMenuExpel:
        if (UIWindow* reason = m_mgr.OpenWindowById(window_ids::kGuildBanReasonWnd)) {
            // The ids are kept in a member array, so the pointer handed to the reason window
            // remains valid after this method returns. The order is guild, account, character.
            m_expelTarget[0] = g_guildInfo.m_guildId;
            m_expelTarget[1] = member.m_accountId;
            m_expelTarget[2] = member.m_charId;
            reason->SendMsg(this, kMsgLayout, reinterpret_cast<intptr_t>(m_expelTarget));
        }
        return;
    case kMenuLeave:
        // The leave prompt opens only if the selected member belongs to the player's own account.
        if (member.m_accountId == g_session.m_aid) m_mgr.OpenWindowById(window_ids::kGuildLeaveReasonWnd);
        return;
    case kMenuInfo: PostModeMsg(kModeMemberInfo, member.m_accountId); return;
    default: return;
    }
}

// --- Mouse ---

void UIGuildMemberManageWnd::OnLBtnDown(int x, int y) {
    UIGuildWnd::OnLBtnDown(x, y);
    if (y <= guild_tabs::kStripBottom) return;
    Select(m_list.HitTest(x, y, m_w, kFirstRowTop, kRowHeight, int(m_members.size())));
}

// Selects on the press, so that the menu opened on release is built for the member under the
// pointer.
void UIGuildMemberManageWnd::OnRBtnDown(int x, int y) {
    Select(m_list.HitTest(x, y, m_w, kFirstRowTop, kRowHeight, int(m_members.size())));
}

void UIGuildMemberManageWnd::OnRBtnUp(int x, int y) {
    // Stored in members because the kMsgOpenMenu case reads them, and converted because the menu
    // is placed on the screen and not in this window.
    m_menuX = x, m_menuY = y;
    ClientToScreen(&m_menuX, &m_menuY);
    SendMsg(this, kMsgOpenMenu);
}

void UIGuildMemberManageWnd::OnWheel(int delta) { WheelList(m_list, delta); }

// --- Drawing ---

void UIGuildMemberManageWnd::OnDraw() {
    UIGuildWnd::OnDraw();
    // Everything is parked first and then only filled rows are placed, so rows past the end of the
    // list show no leftover labels or buttons.
    for (RowLabels& row : m_rows)
        for (UIStaticText* label : {row.name, row.position, row.job, row.memo})
            if (label) label->Move(kOffX, kOffY);
    for (UIBitmapButton* button : m_pickButtons)
        if (button) button->Move(kOffX, kOffY);
    FillBox(4, 45, m_w - 22, m_h - 106, OpaqueColorChip(14, 6));
    int columnX[7] = {};
    // Adding the index leaves one pixel between columns: with the widths above they start at 5,
    // 91, 160, 204, 235, 276 and 319.
    for (int i = 0, x = 5; i < 7; x += kColumnWidths[i], ++i) columnX[i] = x + i;
    // Six bands: the header at 46 and the five rows from 81 to 221.
    for (int top = 46; top <= 221; top += kRowHeight)
        for (int i = 0; i < 7; ++i) FillBox(columnX[i], top, kColumnWidths[i], 34, OpaqueColorChip(2, 2));
    for (int i = 0; i < 7; ++i) Say(*this, columnX[i] + 3, 49, MsgStr(kHeaderTexts[i]));
    for (int r = 0; r < kRows; ++r) {
        // With scrollPos 3, row 4 shows member 7. The sum is tested for being negative on the next
        // line, before the converted index is used.
        const size_t index = size_t(m_list.scrollPos + r);
        if (m_list.scrollPos + r < 0 || index >= m_members.size()) break;
        const GUILD_MEMBER_INFO& member = m_members[index];
        const int top = kFirstRowTop + kRowHeight * r, y = top + 3;
        if (member.m_online == 1) FillBox(5, top, m_w - 24, 34, kOnlineGreen);
        // Painted after the online colour, so the selection covers it, and before the texts, which
        // must stay on top.
        if (int(index) == m_list.selected) FillBox(5, top, m_w - 24, 34, OpaqueColorChip(6, 2));
        if (m_pickButtons[r]) m_pickButtons[r]->Move(142, top);
        m_rows[r].name->Move(44, y);
        m_rows[r].name->SetTextEllipsis(member.m_charName.c_str());
        m_rows[r].position->Move(94, y);
        m_rows[r].position->SetTextEllipsis(member.m_positionName.c_str());
        if (member.m_online == 1) DrawPortrait(member, 8, y);
        m_rows[r].job->Move(163, y);
        m_rows[r].job->SetTextEllipsis(JobText(member.m_job, member.m_sex, g_serviceType).c_str());
        char number[32];
        std::snprintf(number, sizeof number, "%d", member.m_level);
        Say(*this, 207, y, number);
        m_rows[r].memo->Move(238, y);
        m_rows[r].memo->SetTextEllipsis(member.m_memo.c_str());
        // The share is printed without decimals, so 12 reads "12 %"; the percent sign goes in as
        // an argument and needs no escaping.
        std::snprintf(number, sizeof number, "%0.0f %s", double(member.m_contribution), "%");
        Say(*this, 279, y, number);
        std::snprintf(number, sizeof number, "%d", member.m_tributeExp);
        Say(*this, 322, y, number);
    }
}

// Draws the second layer of the first motion of the head's action. If services, action, sprite,
// layer or image are missing, the row simply has no portrait.
void UIGuildMemberManageWnd::DrawPortrait(const GUILD_MEMBER_INFO& member, int x, int y) {
    IWindowServices* services = GetWindowServices();
    if (!services) return;
    int head = member.m_headStyle;
    const std::string actName = g_session.GetHeadActName(head, member.m_sex);
    const std::string sprName = g_session.GetHeadSprName(head, member.m_sex);
    CActRes* act = services->GetAction(actName.c_str());
    CSprRes* spr = services->GetSprite(sprName.c_str());
    if (!act || !spr) return;
    const CActMotion& motion = act->GetMotion(0, 0);
    // Layer index 1 is read next, so two layers are the minimum.
    if (motion.layers.size() < 2) return;
    const CActLayer& clip = motion.layers[1];
    // A negative index means the layer holds no image and must not reach GetImage.
    const CSprImage* image = clip.imageIndex < 0 ? nullptr : spr->GetImage(clip.imageKind, clip.imageIndex);
    if (!image) return;
    const uint32_t* palette = spr->m_palette;
    // Head colour 0 keeps the sprite's own palette. Another colour replaces it only if the named
    // resource loads and really is a palette; the cast gives null otherwise and the sprite's
    // palette stays.
    if (member.m_headColor != 0) {
        const std::string name = g_session.GetHeadPaletteName(head, member.m_job, member.m_sex, member.m_headColor);
        CResMgr* resources = GetResMgr();
        if (auto* own = resources ? dynamic_cast<CPaletteRes*>(resources->Get(name.c_str())) : nullptr)
            palette = own->m_palette;
    }
    DrawSpriteClip(x, y, *image, clip, palette);
}
