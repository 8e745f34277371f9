/*
 * Draws the clan window from the shared clan manager and picks which picture files stand for the
 * clan. The base class paints the frame, keeps the layout record and answers layout and refresh
 * messages; the derived window adds its texts, pictures and two lists on top. Values are read at
 * each drawing, but the emblem's path is worked out ahead by LoadEmblem, at creation and on
 * refresh. A change of clan therefore needs a refresh message before its emblem shows.
 */
#include "windows/social/guild/clan_info_wnd.h"

#include <cstdio>

#include "data/tables/clan_info_mgr.h"
#include "files/formats/bitmap_res.h"
#include "session/session.h"
#include "text/msg_str.h"
#include "ui/controls/ui_static_text.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000;
constexpr int kFontHeight = 12;
constexpr int kTabMsg = 2355, kNumberMsg = 2356, kNameMsg = 2357, kEmblemMsg = 2358, kFirstListMsg = 2359,
              kSecondListMsg = 2360, kMasterMsg = 2362, kOnlineMsg = 2363, kMapMsg = 2364;
constexpr char kClanFolder[] = QV_UI_FOLDER "clan_system\\";
constexpr char kFallbackIllustration[] = QV_UI_FOLDER "illust\\\xc6\xea\x5f\xc6\xf7\xba\xce\xc1\xee.bmp";
constexpr char kOnlineIcon[] = QV_BASIC_INTERFACE "grp_online.bmp";
constexpr int kDefaultX = 0, kDefaultY = 34;

// Packs a skin colour with full alpha on top and red lowest: red 0x12, green 0x34 and blue 0x56
// give 0xFF563412. The zeros beforehand give black should the skin leave them unset.
uint32_t Chip(int column, int row) {
    uint8_t r = 0, g = 0, b = 0;
    GetSkinMgr().GetColorChip(column, row, r, g, b);
    return 0xFF000000u | uint32_t(b) << 16 | uint32_t(g) << 8 | r;
}

// The number is padded to two digits, so 7 with the emblem stem gives "clan_emblem07.bmp"; a
// larger number such as 123 keeps all its digits.
std::string Numbered(const char* stem, int number) {
    char name[48];
    std::snprintf(name, sizeof name, "%s%02d.bmp", stem, number);
    return std::string(kClanFolder) + name;
}

CClanInfoMgr* Clan() { return CClanInfoMgr::GetInstance(); }

// Without window services the answer is no, so both path functions then settle on their fallback
// names.
bool HasPicture(const std::string& path) {
    IWindowServices* services = GetWindowServices();
    return services && services->GetUIBitmap(path.c_str());
}

} // namespace

namespace clan_window {

std::string EmblemPath(int emblemId) {
    const std::string own = Numbered("clan_emblem", emblemId);
    // The fallback path is returned without a test of its own, so whoever draws it must still cope
    // with a picture that does not load.
    return HasPicture(own) ? own : Numbered("clan_emblem", 1);
}

std::string IllustrationPath(int emblemId) {
    const std::string own = Numbered("clan_illust", emblemId);
    return HasPicture(own) ? own : std::string(kFallbackIllustration);
}

std::string MapName(const std::string& mapFile) {
    std::string name = mapFile;
    // The length test comes first so that size() - 4 cannot wrap round on a short name. "abc.gat"
    // becomes "abc.rsw", while a bare ".gat" stays as it is, and so does an ending in capitals.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".gat") == 0) name.replace(name.size() - 4, 4, ".rsw");
    return g_session.GetMapDisplayName(name);
}

std::vector<std::string> ShownRelations(const CClanInfoMgr& clan, int kind) {
    std::vector<std::string> names;
    for (const CLAN_RELATION& relation : clan.m_relations)
        if (relation.m_kind == kind && names.size() < UIClanInfoManageWnd::kMostRelationsShown)
            names.push_back(relation.m_name);
    return names;
}

} // namespace clan_window

// --- The common frame ---

void UIClanWnd::OnDraw() {
    // Later boxes cover earlier ones, so the order counts. The tab goes over the strip, and the
    // body's second fill is two pixels narrower than the first, leaving a one-pixel border at each
    // side.
    FillBox(0, 17, m_w, 24, Chip(10, 2));
    FillBox(1, 18, 64, 23, Chip(2, 2));
    DrawTitleBar(false, "");
    FillBox(0, 41, m_w, m_h - 41, Chip(14, 6));
    FillBox(1, 41, m_w - 2, m_h - 41, Chip(2, 2));
    DrawButtonBar(2, m_w, 1);
}

void UIClanWnd::SaveLayout() {
    if (m_layoutRecord) m_layoutRecord->Set(m_x, m_y, m_w, m_h);
}

intptr_t UIClanWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgLayout: {
        // The caller's record is kept, not copied, and SaveLayout writes to it later, so it must
        // outlive the window. A null detaches it. A record that fails the screen check is
        // overwritten with the defaults, and only the position is applied from it.
        m_layoutRecord = reinterpret_cast<CLANWNDINFO*>(a);
        if (!m_layoutRecord) return 0;
        if (!m_layoutRecord->IsValid(m_mgr.m_screenWidth, m_mgr.m_screenHeight))
            m_layoutRecord->Set(kDefaultX, kDefaultY, layout::kGuildWidth, layout::kGuildHeight);
        Move(m_layoutRecord->x, m_layoutRecord->y);
        return 0;
    }
    case kMsgRefresh: InvalidateAll(); return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// --- The clan information ---

UIClanInfoManageWnd::UIClanInfoManageWnd(UIWindowMgr& mgr) : UIClanWnd(mgr) { m_id = kWindowId; }

void UIClanInfoManageWnd::OnCreate(int, int) {
    // The label is made once; a repeated call would otherwise stack a second one on it.
    if (!m_tabText) {
        m_tabText = new UIStaticText;
        m_tabText->Create(62, 15);
        m_tabText->Move(3, 22);
        AddChild(m_tabText);
        m_tabText->SetTextEllipsis(MsgStr(kTabMsg));
    }
    AddCloseButton("Ctrl+G");
    // This writes to the shared manager, so the number line and any other reader see 1 until
    // something else sets the level.
    if (CClanInfoMgr* clan = Clan(); clan && clan->m_hasClan) clan->m_clanLevel = 1;
    LoadEmblem();
}

// Without a clan the old path is left in m_emblem, which is why OnDraw also asks for a clan id
// before drawing it.
void UIClanInfoManageWnd::LoadEmblem() {
    const CClanInfoMgr* clan = Clan();
    if (!clan || !clan->m_hasClan) return;
    m_emblem = clan_window::EmblemPath(clan->m_clanId);
}

intptr_t UIClanInfoManageWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                      intptr_t d) {
    if (message == kMsgCommand && a == kClose) {
        m_mgr.CloseWindowById(kWindowId);
        return 0;
    }
    // Taken here before the base sees it, because the base would only redraw and keep the former
    // emblem's path.
    if (message == kMsgRefresh) {
        LoadEmblem();
        InvalidateAll();
        return 0;
    }
    return UIClanWnd::SendMsg(sender, message, a, b, c, d);
}

void UIClanInfoManageWnd::OnDraw() {
    UIClanWnd::OnDraw();
    const CClanInfoMgr* clan = Clan();
    if (!clan) return;
    auto line = [&](int x, int y, const std::string& text) {
        TextOutWithColor(x, y, text.c_str(), 0, 0, kFontHeight, kBlack, false);
    };
    auto labelled = [&](int y, int msg, const std::string& value) {
        line(8, y, std::string(MsgStr(msg)) + " : " + value);
    };
    labelled(49, kNameMsg, clan->m_clanName);
    labelled(65, kNumberMsg, std::to_string(clan->m_clanLevel));
    labelled(81, kMasterMsg, clan->m_masterName);
    // The count is drawn apart from its label to leave a gap for the icon at x 128. If the icon is
    // missing, the text keeps its place.
    line(8, 97, std::string(MsgStr(kOnlineMsg)) + " : ");
    if (CBitmapRes* icon = UIPicture(kOnlineIcon)) DrawBitmap(128, 95, icon, true);
    line(138, 97, "   " + std::to_string(clan->m_onlineCount));
    labelled(113, kMapMsg, clan_window::MapName(clan->m_territoryMap));
    const int emblemId = clan->m_clanId;
    // A clan id of 0 draws the fallback picture further right, at x 50. A clan whose own
    // illustration is missing gets that same picture at x 8, through IllustrationPath.
    if (emblemId) {
        if (CBitmapRes* picture = UIPicture(clan_window::IllustrationPath(emblemId).c_str()))
            DrawBitmap(8, 145, picture, true);
    } else if (CBitmapRes* picture = UIPicture(kFallbackIllustration)) {
        DrawBitmap(50, 145, picture, true);
    }
    line(200, 65, MsgStr(kEmblemMsg));
    // The box is 26 pixels square and the emblem starts one pixel inside it, so a 24-pixel emblem
    // keeps an even frame.
    FillBox(279, 64, 26, 26, Chip(6, 2));
    if (emblemId && !m_emblem.empty())
        if (CBitmapRes* emblem = UIPicture(m_emblem.c_str())) DrawBitmap(280, 65, emblem, false);
    line(200, 139, MsgStr(kFirstListMsg));
    line(200, 213, MsgStr(kSecondListMsg));
    for (int kind = 0; kind < 2; ++kind) {
        const std::vector<std::string> names = clan_window::ShownRelations(*clan, kind);
        // Rows are 16 pixels apart, so the first list uses y 157, 173 and 189 under its heading. A
        // fourth row would fall at 205 and run into the second heading at 213, so raising
        // kMostRelationsShown means moving the second list.
        for (size_t i = 0; i < names.size(); ++i) line(204, (kind == 0 ? 157 : 231) + 16 * int(i), names[i]);
    }
}

void RegisterClanInfoWnd(UIWindowMgr& mgr) {
    // The manager is captured by reference and must stay alive until UnregisterClanInfoWnd has
    // run.
    RegisterWindowConstructor(UIClanInfoManageWnd::kWindowId,
                              [&mgr](int) -> UIWindow* { return new UIClanInfoManageWnd(mgr); });
}

void UnregisterClanInfoWnd() { UnregisterWindowConstructor(UIClanInfoManageWnd::kWindowId); }
