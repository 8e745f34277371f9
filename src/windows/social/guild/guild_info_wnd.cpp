/*
 * Shows the guild's data from g_guildInfo and gives the master commands for the emblem, disbanding
 * and relations. Commands arrive through SendMsg, and the choices made in the pick list and pop-up
 * menu come back there as indexes into m_emblemFiles and m_menuItems, which therefore stay as
 * members after opening. Emblem files are checked and packed by the guild_info functions before
 * anything is posted. A refresh message reloads the cached guild id, emblem version and button
 * positions.
 */
#include "windows/social/guild/guild_info_wnd.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "files/formats/bitmap_res.h"
#include "files/formats/emblem_res.h"
#include "platform/core/fs.h"
#include "render/text/language_values.h"
#include "session/session.h"
#include "shell/ui_messages.h"
#include "shell/util.h"
#include "text/msg_str.h"
#include "ui/balloon/balloon_pictures.h"
#include "ui/controls/ui_button.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"

namespace guild_info {

namespace {

constexpr char kRefusedSize[] = "The emblem must be a bitmap of 24 x 24 pixels.";
constexpr char kRefusedRead[] = "The emblem file could not be read.";
constexpr char kRefusedLarge[] = "The emblem is too large to upload.";

// A name as the folder listing gives it: one element, never a way out.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

} // namespace

// The product is cut toward zero, and the widened factor is slightly below 0.42: a value of 100
// gives 41.99..., so 41 pixels and x 108, not 109. A value of -100 gives x 26.
int ChartX(int32_t axisX) { return kChartCentreX - int(std::trunc(double(axisX) * -double(0.42f))); }

int ChartY(int32_t axisY) { return kChartCentreY - int(std::trunc(double(axisY) * double(0.42f))); }

std::string EmblemFolder() { return platform::JoinPath(platform::CurrentDirectory(), "emblem"); }

std::vector<std::string> ListEmblemFiles(const std::string& folder) {
    std::vector<std::string> names;
    ListFilesToVector(names, folder, "*.bmp");
    // Names are filtered before sorting, and the resulting order is also the row order of the pick
    // list.
    std::erase_if(names, [](const std::string& name) { return !IsPlainName(name); });
    std::sort(names.begin(), names.end());
    return names;
}

// Returns either packed bytes or a refusal text, never both, so callers can test packed alone.
EmblemUpload PrepareEmblemUpload(const std::string& folder, const std::string& name) {
    if (!IsPlainName(name)) return {{}, kRefusedRead};
    const std::string path = platform::JoinPath(folder, name);
    // The size is asked for first so that an oversized file is never loaded.
    const std::optional<uint64_t> size = platform::FileSize(path);
    if (!size) return {{}, kRefusedRead};
    if (*size > kMaxEmblemFileBytes) return {{}, kRefusedLarge};
    const std::optional<std::vector<uint8_t>> bytes = platform::ReadFile(path);
    // Checks the length again because the file may have changed between the two calls.
    if (!bytes || bytes->empty() || bytes->size() > kMaxEmblemFileBytes) return {{}, kRefusedRead};
    CBitmapRes picture;
    if (!picture.LoadFromBuffer(name.c_str(), bytes->data(), bytes->size(), false)) return {{}, kRefusedRead};
    if (picture.m_width != kEmblemSide || picture.m_height != kEmblemSide) return {{}, kRefusedSize};
    // Decoding above only validates the picture; what gets packed is the file's own bytes. An
    // empty result counts as not fitting the limit.
    std::vector<uint8_t> packed = PackEmblemFile(bytes->data(), bytes->size(), kMaxUploadBytes);
    if (packed.empty()) return {{}, kRefusedLarge};
    return {std::move(packed), {}};
}

// Returns copies. A relation row on the tab is an index into this filtered list, both when drawing
// and when ending a relation.
std::vector<GUILD_RELATION_INFO> RelationsOf(int32_t relation) {
    std::vector<GUILD_RELATION_INFO> out;
    for (const GUILD_RELATION_INFO& r : g_guildInfo.m_relationList)
        if (r.m_relation == relation) out.push_back(r);
    return out;
}

} // namespace guild_info

using namespace guild_info;

namespace {

constexpr int kFontHeight = 12;
// A position outside the window, used to hide the master's buttons without destroying them.
constexpr int kOffX = -200, kOffY = -200;
constexpr int kEndRelationText = 351, kDisbandText = 2564;
constexpr int kMsgAddRow = 31, kMsgSelectRow = 40, kMsgReportTo = 83;
constexpr uint32_t kBlack = 0xFF000000, kRed = 0xFF;
constexpr char kMessageCaption[] = "\xB8\xDE\xBD\xC3\xC1\xF6";  // "message" in the Korean tables
constexpr char kOnlinePicture[] = QV_BASIC_INTERFACE "grp_online.bmp";

void Say(UIWindow& window, int x, int y, const std::string& text) {
    window.TextOutWithColor(x, y, text.c_str(), 0, 0, kFontHeight, kBlack, false);
}

std::string Labelled(int label, const std::string& value) { return std::string(MsgStr(label)) + " : " + value; }

} // namespace

UIGuildInfoManageWnd::UIGuildInfoManageWnd(UIWindowMgr& manager) : UIGuildWnd(manager) {
    m_id = kWindowId;
    m_guildId = g_guildInfo.m_guildId;
    m_emblemVersion = g_guildInfo.m_emblemVersion;
}

void UIGuildInfoManageWnd::OnCreate(int, int) {
    CreateTabs();
    m_selectedAlly = m_selectedEnemy = -1;
    PostTabRequests();
    m_emblemName = g_session.MakeEmblemFileName(m_guildId, m_emblemVersion);
    // Without a guild (id 0) there is no emblem to ask for.
    if (m_guildId != 0 && (m_emblemName.empty() || !BalloonPictures().Exists(m_emblemName)))
        PostModeMsg(kModeAskEmblem, m_guildId);
    m_editEmblemButton = AddStateButton(QV_UI_FOLDER "btn_edit.bmp", QV_UI_FOLDER "btn_edit_a.bmp",
                                        QV_UI_FOLDER "btn_edit_b.bmp", kCmdEmblem, kOffX, kOffY);
    m_disbandButton = AddStateButton(QV_UI_FOLDER "btn_disBand.bmp", QV_UI_FOLDER "btn_disBand_a.bmp",
                                     QV_UI_FOLDER "btn_disBand_b.bmp", kCmdDisband, kOffX, kOffY);
    PlaceButtons();
}

// The emblem's file name depends on both id and version, so it is rebuilt whenever they are
// reloaded. The buttons are placed again because the player's master status may have changed too.
void UIGuildInfoManageWnd::TakeGuild() {
    m_guildId = g_guildInfo.m_guildId;
    m_emblemVersion = g_guildInfo.m_emblemVersion;
    m_emblemName = g_session.MakeEmblemFileName(m_guildId, m_emblemVersion);
    PlaceButtons();
    InvalidateAll();
}

void UIGuildInfoManageWnd::PlaceButtons() {
    const bool master = g_guildInfo.m_isMaster != 0;
    if (m_editEmblemButton) {
        if (master) m_editEmblemButton->Move(m_w - m_editEmblemButton->m_w - 8, 69);
        else m_editEmblemButton->Move(kOffX, kOffY);
    }
    if (m_disbandButton) {
        if (master) m_disbandButton->Move(m_w - m_disbandButton->m_w - 15, m_h - m_disbandButton->m_h - 5);
        else m_disbandButton->Move(kOffX, kOffY);
    }
}

// --- Messages ---

intptr_t UIGuildInfoManageWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                       intptr_t d) {
    switch (message) {
    case kMsgCommand:
        if (a == kCmdClose) m_mgr.CloseWindowById(window_ids::kGuildWnd);
        else if (a == kCmdEmblem) OpenEmblemList();
        else if (a == kCmdDisband) Disband();
        else break;
        return 0;
    case kMsgPicked: UploadEmblem(int(a)); return 0;
    case kMsgMenuChoice: EndRelation(int(a)); return 0;
    case kMsgOpenMenu:
        // Stored so that a later kMsgMenuChoice index can be checked against the entries that were
        // offered.
        m_menuItems = MenuEntries();
        OpenMenu(m_menuItems, m_menuX, m_menuY);
        return 0;
    case kMsgRefresh: TakeGuild(); return 0;
    default: break;
    }
    return UIGuildWnd::SendMsg(sender, message, a, b, c, d);
}

void UIGuildInfoManageWnd::Disband() {
    // The box runs the game's frames until it is answered: this window may
    // be gone by then, the manager stays.
    UIWindowMgr& mgr = m_mgr;
    // The box's result is not used: the name window opens next, and the request goes out from
    // there.
    mgr.ErrorMsg(MsgStr(kDisbandText), 0, 0, 0, 0, kMessageCaption, 280, 120);
    mgr.OpenWindowById(window_ids::kCreateGuild2Wnd);
}

// --- The emblem ---

void UIGuildInfoManageWnd::OpenEmblemList() {
    // An open pick list is closed first, even if the folder then turns out to hold no bitmaps.
    m_mgr.CloseWindowById(window_ids::kComboBoxWnd);
    m_emblemFiles = ListEmblemFiles(EmblemFolder());
    const int n = int(m_emblemFiles.size());
    if (n == 0) return;
    UIWindow* list = m_mgr.OpenWindowById(window_ids::kComboBoxWnd);
    if (!list) return;
    for (const std::string& name : m_emblemFiles) list->SendMsg(this, kMsgAddRow, reinterpret_cast<intptr_t>(name.c_str()));
    list->SendMsg(this, kMsgSelectRow, 0);
    // Each row takes 16 pixels, up to ten rows: 3 files give a height of 48, while 12 would need
    // 192 and are held to 160.
    list->Resize(160, std::min(16 * n, 160));
    list->SendMsg(this, kMsgReportTo, kWindowId);
    int x = m_w - 163, y = 86;
    ClientToScreen(&x, &y);
    list->Move(x + 1, y + 1);
}

void UIGuildInfoManageWnd::UploadEmblem(int index) {
    if (index < 0 || size_t(index) >= m_emblemFiles.size()) return;
    // Cleared first, so a refused file leaves no bytes of an earlier upload behind.
    m_emblemData.clear();
    EmblemUpload upload = PrepareEmblemUpload(EmblemFolder(), m_emblemFiles[size_t(index)]);
    if (upload.packed.empty()) {
        m_mgr.DispatchUiMessage(ui_msg::kChatLine, reinterpret_cast<intptr_t>(upload.refusal.c_str()), kRed, 0, 0);
        return;
    }
    // The message carries a raw pointer, so the bytes live in a member and remain valid after this
    // method returns, until the next valid pick.
    m_emblemData = std::move(upload.packed);
    PostModeMsg3(kModeUploadEmblem, reinterpret_cast<intptr_t>(m_emblemData.data()), intptr_t(m_emblemData.size()),
                 m_guildId);
    PostModeMsg(kModeAskEmblem, m_guildId);
}

// --- Relations and the pop-up menu ---

std::vector<UIMenuItem> UIGuildInfoManageWnd::MenuEntries() const {
    if (!g_guildInfo.m_isMaster) return {};
    return {{MsgStr(kEndRelationText), kMenuEndRelation}};
}

void UIGuildInfoManageWnd::OnRBtnUp(int x, int y) {
    if (x <= 200 || x >= 288) return;
    int32_t relation;
    int row;
    // The y limits keep the row between 0 and 2: for allies, y 190 gives (190 - 157) / 16 = 2, and
    // the last accepted offset, 47, also gives 2.
    if (y >= kAllyTop + 1 && y <= kAllyTop + 47) relation = 0, row = (y - kAllyTop) / kRelationRowHeight;
    else if (y >= kEnemyTop + 1 && y <= kEnemyTop + 47) relation = 1, row = (y - kEnemyTop) / kRelationRowHeight;
    else return;
    // Clearing both keeps at most one selection set, which EndRelation relies on to tell an
    // alliance from a rivalry.
    m_selectedAlly = m_selectedEnemy = -1;
    const int count = std::min(int(g_guildInfo.CountRelations(relation)), kRelationRows);
    if (count > 0) {
        (relation == 0 ? m_selectedAlly : m_selectedEnemy) = row;
        // A click below the last entry is still stored as the selection, but it opens no menu and
        // highlights nothing.
        if (row < count) {
            // The menu position must be set before kMsgOpenMenu is sent, since its handler reads
            // these members.
            m_menuX = x, m_menuY = y;
            ClientToScreen(&m_menuX, &m_menuY);
            SendMsg(this, kMsgOpenMenu);
        }
    }
    Invalidate();
}

void UIGuildInfoManageWnd::EndRelation(int index) {
    if (index < 0 || size_t(index) >= m_menuItems.size() || m_menuItems[size_t(index)].commandId != kMenuEndRelation)
        return;
    const int32_t relation = m_selectedAlly >= 0 ? 0 : m_selectedEnemy >= 0 ? 1 : -1;
    if (relation < 0) return;
    const int row = relation == 0 ? m_selectedAlly : m_selectedEnemy;
    // The list is fetched afresh because it may have shrunk while the menu was open, so the row is
    // checked again.
    const std::vector<GUILD_RELATION_INFO> list = RelationsOf(relation);
    if (row >= kRelationRows || size_t(row) >= list.size()) return;
    const int32_t guildId = list[size_t(row)].m_guildId;
    if (guildId != 0) PostModeMsg(kModeEndRelation, guildId, relation);
}

// --- Drawing ---

void UIGuildInfoManageWnd::OnDraw() {
    UIGuildWnd::OnDraw();
    const CGuildInfo& g = g_guildInfo;
    Say(*this, 8, 49, Labelled(328, g.m_guildName));
    Say(*this, 8, 65, Labelled(329, std::to_string(g.m_level)));
    Say(*this, 8, 81, Labelled(330, g.m_masterName));
    const std::string members = Labelled(331, std::to_string(g.m_memberCount) + " / " + std::to_string(g.m_maxMember));
    Say(*this, 8, 97, members);
    // The member line's width is measured here because DrawOnline may place the count right after
    // it.
    DrawOnline(GetTextWidth(members.c_str(), 0, 0, kFontHeight, false));
    Say(*this, 8, 113, Labelled(332, std::to_string(g.m_averageLevel)));
    Say(*this, 8, 129, Labelled(333, g.m_territory));
    Say(*this, 8, 161, MsgStr(334));
    Say(*this, 200, 49, Labelled(335, std::to_string(g.m_exp)));
    Say(*this, 200, 73, MsgStr(336));
    Say(*this, 200, 97, Labelled(337, std::to_string(g.m_tributePoints)));
    Say(*this, 200, 139, MsgStr(338));
    Say(*this, 200, 213, MsgStr(339));
    // The 26-pixel box leaves a one-pixel border around the 24-pixel emblem and stays visible
    // alone when no picture is available.
    FillBox(299, 64, 26, 26, OpaqueColorChip(6, 2));
    if (!m_emblemName.empty() && BalloonPictures().Exists(m_emblemName))
        if (CBitmapRes* emblem = BalloonPictures().Picture(m_emblemName)) DrawBitmap(300, 65, emblem, false);
    DrawChart();
    // The backgrounds have to be filled before DrawRelations, or they would cover the names.
    FillBox(200, 155, 168, 48, OpaqueColorChip(14, 6));
    FillBox(200, 229, 168, 48, OpaqueColorChip(14, 6));
    DrawRelations(0, kAllyTop, m_selectedAlly);
    DrawRelations(1, kEnemyTop, m_selectedEnemy);
}

void UIGuildInfoManageWnd::DrawOnline(int memberLineWidth) {
    IWindowServices* services = GetWindowServices();
    CBitmapRes* picture = services ? services->GetUIBitmap(kOnlinePicture) : nullptr;
    const std::string count = std::to_string(g_guildInfo.m_onlineCount);
    // Service type 0 uses fixed columns, whatever the length of the member line.
    if (g_serviceType == 0) {
        if (picture) DrawBitmap(128, 95, picture, true);
        Say(*this, 138, 97, "   " + count);
        return;
    }
    // Allows for the line's left margin of 8 plus a gap of 8: a width of 100 puts the picture at x
    // 116. Without a picture the count starts there instead.
    const int x = memberLineWidth + 16;
    if (picture) DrawBitmap(x, 95, picture, true);
    Say(*this, x + (picture ? picture->m_width : 0), 97, " " + count);
}

void UIGuildInfoManageWnd::DrawChart() {
    FillBox(23, 188, 90, 90, OpaqueColorChip(14, 6));
    // The smaller box leaves a one-pixel frame. The two axis bars start at x 67 and y 232, the
    // chart centre, so a standing of 0, 0 falls on their crossing.
    FillBox(24, 189, 88, 88, OpaqueColorChip(6, 2));
    FillBox(67, 189, 2, 88, OpaqueColorChip(22, 2));
    FillBox(24, 232, 88, 2, OpaqueColorChip(22, 2));
    FillBox(ChartX(g_guildInfo.m_tendencyX), ChartY(g_guildInfo.m_tendencyY), 2, 2, OpaqueColorChip(2, 2));
    Say(*this, 63, 176, "R");
    Say(*this, 64, 281, "W");
    Say(*this, 11, 227, "V");
    Say(*this, 116, 227, "F");
}

void UIGuildInfoManageWnd::DrawRelations(int32_t relation, int top, int selected) {
    const std::vector<GUILD_RELATION_INFO> list = RelationsOf(relation);
    for (int r = 0; r < kRelationRows && size_t(r) < list.size(); ++r) {
        const int y = top + kRelationRowHeight * r;
        // Filled before the name is written so that the text stays on top.
        if (r == selected) FillBox(204, y, 80, 16, OpaqueColorChip(6, 2));
        Say(*this, 204, y, list[size_t(r)].m_guildName);
    }
}
