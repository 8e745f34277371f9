/*
 * Lets the player edit interface options in a window that mixes two ways of committing. OnCreate
 * copies the sprite level, texture level and filtering flag from globals into members; bars and
 * the filtering box change only those copies, and CloseAndApply hands them to ApplyDetailSettings.
 * The play options go straight into the session from OnCheck, and Refresh reads them back when the
 * session changed elsewhere. The skin list is a separate drop-down window that answers with a row
 * number, one higher than the skin index.
 */
#include "windows/hud/detail_level_wnd.h"

#include <algorithm>

#include "render/tex_mgr.h"
#include "session/session.h"
#include "session/session_option_file.h"
#include "shell/neighbour_slot.h"
#include "shell/registry_settings.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_pictures.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_layout.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/ui_folder.h"

namespace detail_level {

// The clamp lets callers pass any step: level 2 moved by 1 stays 2, and MoveBar then reports a
// change of 0.
int MoveLevel(int level, int change) { return std::clamp(level + change, 0, kMaxLevel); }

// The count leaves out the basic skin, hence the added row: 0 skins give 16, 3 give 64, and 4 or
// more stop at 80. A negative count is taken as 0.
int SkinListHeight(int skinCount) { return skinCount < 4 ? (std::max(skinCount, 0) + 1) * 16 : 80; }

void ApplyDetailSettings(int spriteMode, int textureMode, int trilinear, IDetailLevelNeighbours& neighbours) {
    g_spriteMode = spriteMode;
    ApplySpriteMode(spriteMode);
    // Read before ApplyTextureMode, which may set a new divisor; read afterwards, the comparison
    // below could never see a change.
    const int oldDivisor = g_textureDivisor;
    g_textureMode = textureMode;
    ApplyTextureMode(textureMode);
    const bool divisorChanged = g_textureDivisor != oldDivisor;
    // Reduced to 0 or 1 so that a different nonzero value does not count as a change of filtering.
    const uint32_t filter = trilinear != 0 ? 1 : 0;
    const bool filterChanged = filter != g_trilinearFilter;
    if (filterChanged) {
        g_trilinearFilter = filter;
        neighbours.ApplyTrilinearFilter(filter != 0);
    }
    // One reload covers both changes, and it runs last so that the textures are rebuilt under the
    // new divisor and filter. A change of sprite mode alone reloads nothing.
    if (filterChanged || divisorChanged) neighbours.ReloadTextures();
}

} // namespace detail_level

namespace {

using namespace detail_level;

constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kGrey = 0xC0C0C0;
constexpr int kTitleHeight = 17;
constexpr int kMsgTitle = 1484, kMsgSpriteLabel = 324, kMsgTextureLabel = 325, kMsgSkinLabel = 1497,
              kMsgSnapLabel = 278, kMsgBattleFieldLabel = 1591;
// The drop-down's messages: add a row (text), select a row, the window to
// tell the choice.
constexpr int kMsgAddRow = 31, kMsgSelectRow = 40, kMsgReportTo = 83;
constexpr char kChecked[] = QV_UI_FOLDER "checkbox_1.bmp";
constexpr char kUnchecked[] = QV_UI_FOLDER "checkbox_0.bmp";
constexpr char kSkinArrow[] = QV_BASIC_INTERFACE "txtbox_btn_a.bmp";
// The battle-field check box's label.
constexpr char kBattleFieldText[] = "\xC0\xFC\xC0\xE5";

IDetailLevelNeighbours& Neighbours() { return shell::Need<IDetailLevelNeighbours>(); }

// The parent takes the bar as a child, and the returned pointer is kept only to recognise the
// sender and move the bar. Its x of 58 and length of 181 match the skin box.
UIScrollBar* LevelBar(UIWindow& parent, int y, int level) {
    auto* bar = new UIScrollBar;
    bar->CreateAt(58, y, UIScrollBar::kHorizontal, 181);
    bar->SetRange(kMaxLevel, 1, kMaxLevel + 1);
    bar->SetPos(level);
    parent.AddChild(bar);
    return bar;
}

// No id is set here, so the boxes share the default one. OnCheck therefore tells them apart by
// pointer, and each new box needs its own member and branch there.
UICheckBox* Check(UIWindow& parent, int w, int x, int y, const char* label, bool on) {
    auto* box = new UICheckBox;
    box->SetBitmapsAndLabel(kChecked, kUnchecked, label);
    box->Create(w, 12);
    box->Move(x, y);
    box->m_state = on ? 1 : 0;
    parent.AddChild(box);
    return box;
}

} // namespace

UIDetailLevelWnd::UIDetailLevelWnd(UIWindowMgr& manager) : m_mgr(manager) { m_id = kWindowId; }

void UIDetailLevelWnd::OnCreate(int, int) {
    AddBaseButton();
    AddCloseButton("Alt+D");
    m_trilinear = g_trilinearFilter != 0 ? 1 : 0;
    // The globals are clamped because the bars only know 0..2. A stored 5 shows as 2, and 2 is
    // what gets applied on closing.
    m_spriteMode = std::clamp(g_spriteMode, 0, kMaxLevel);
    m_textureMode = std::clamp(g_textureMode, 0, kMaxLevel);
    m_spriteModeBar = LevelBar(*this, 38, m_spriteMode);
    m_textureModeBar = LevelBar(*this, 70, m_textureMode);
    const CSession& s = g_session;
    m_trilinearCheck = Check(*this, m_w / 2, 6, m_h - 20, "Trilinear", m_trilinear != 0);
    m_snapAttackCheck = Check(*this, 48, 60, 125, "attack", s.m_monsterSnapOn_NoSkill != 0);
    m_snapSkillCheck = Check(*this, 48, 110, 125, "skill", s.m_monsterSnapOn_Skill != 0);
    m_snapItemCheck = Check(*this, 48, 152, 125, "item", s.m_isItemSnap != 0);
    m_noCtrlCheck = Check(*this, 52, m_w - 55, m_h - 20, "NoCtrl", s.m_isNoCtrl != 0);
    m_battleFieldCheck = Check(*this, 52, 90, 150, kBattleFieldText, s.m_bShowBattleFieldIcon != 0);
    // An unseen button lies over the skin box that OnDraw paints, so the two must keep the same
    // position constants.
    m_skinButton = new UINoneVisibleButton;
    m_skinButton->Create(kSkinButtonWidth, 16);
    m_skinButton->Move(kSkinButtonX, kSkinButtonY);
    m_skinButton->m_id = kCmdSkin;
    m_skinButton->SetToolTip("Select Skin");
    AddChild(m_skinButton);
}

// --- Messages ---

intptr_t UIDetailLevelWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                   intptr_t d) {
    switch (message) {
    case kMsgCommand: OnCommand(sender, int(a), int(b)); return 0;
    // A line message brings its own step in a, while the page messages move one level whatever
    // they carry. The answer is the change really made.
    case UIScrollBar::kMsgLineH: return MoveBar(sender, int(a));
    case UIScrollBar::kMsgPageUpH: return MoveBar(sender, -1);
    case UIScrollBar::kMsgPageDownH: return MoveBar(sender, 1);
    case kMsgLayout: TakeLayout(reinterpret_cast<DETAILLEVELWNDINFO*>(a)); return 0;
    case kMsgSkinChosen: ChooseSkin(int(a)); return 0;
    case kMsgRefresh: Refresh(); return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UIDetailLevelWnd::OnCommand(UIWindow* sender, int id, int state) {
    switch (id) {
    // Cancel does the same as the close button: the chosen levels are applied, not dropped.
    case kCmdCancel:
    case UIButton::kCloseButtonId: CloseAndApply(); return;
    case UICheckBox::kDefaultId: OnCheck(sender, state); return;
    case kCmdSkin: OpenSkinList(); return;
    default: return;
    }
}

void UIDetailLevelWnd::OnCheck(UIWindow* sender, int state) {
    CSession& s = g_session;
    const int32_t flag = state != 0 ? 1 : 0;
    if (sender == m_trilinearCheck) {
        // Only the window's copy changes here; the device filter waits for CloseAndApply.
        m_trilinear = flag;
    } else if (sender == m_snapAttackCheck) {
        s.m_monsterSnapOn_NoSkill = flag;
    } else if (sender == m_snapSkillCheck) {
        s.m_monsterSnapOn_Skill = flag;
    } else if (sender == m_snapItemCheck) {
        s.m_isItemSnap = flag;
    } else if (sender == m_noCtrlCheck) {
        s.m_isNoCtrl = flag;
    } else if (sender == m_battleFieldCheck) {
        s.m_bShowBattleFieldIcon = uint8_t(flag);
        // The menu bar shows the battle-field icon, so it has to refresh at once if it is open.
        if (UIWindow* menuBar = m_mgr.FindWindowById(kMenuBarWnd)) menuBar->SendMsg(this, kMsgRefresh);
    } else {
        return;
    }
    if (UIWindow* commands = m_mgr.FindWindowById(kCommandListWnd)) commands->Invalidate();
}

int UIDetailLevelWnd::MoveBar(UIWindow* sender, int change) {
    const bool sprite = sender == m_spriteModeBar;
    if (!sprite && sender != m_textureModeBar) return 0;
    // A reference to the member, so the new level is already stored when the bar is redrawn.
    int& level = sprite ? m_spriteMode : m_textureMode;
    const int before = level;
    level = MoveLevel(level, change);
    UIScrollBar* bar = sprite ? m_spriteModeBar : m_textureModeBar;
    bar->SetPos(level);
    bar->Invalidate();
    Invalidate();
    return level - before;
}

void UIDetailLevelWnd::CloseAndApply() {
    m_mgr.CloseWindowById(kWindowId);
    ApplyDetailSettings(m_spriteMode, m_textureMode, m_trilinear, Neighbours());
}

// Filtering and the two bars are left alone, so choices not yet applied survive a refresh.
void UIDetailLevelWnd::Refresh() {
    const CSession& s = g_session;
    const std::pair<UICheckBox*, bool> boxes[] = {
        {m_snapAttackCheck, s.m_monsterSnapOn_NoSkill != 0}, {m_snapSkillCheck, s.m_monsterSnapOn_Skill != 0},
        {m_snapItemCheck, s.m_isItemSnap != 0},              {m_noCtrlCheck, s.m_isNoCtrl != 0},
        {m_battleFieldCheck, s.m_bShowBattleFieldIcon != 0},
    };
    // The pointers are null until OnCreate has run, so a refresh that comes earlier only redraws.
    for (const auto& [box, on] : boxes)
        if (box) box->m_state = on ? 1 : 0;
    InvalidateAll();
}

// --- The skin list ---

void UIDetailLevelWnd::OpenSkinList() {
    // Any drop-down still open is closed first, so the rows below go into a newly opened one.
    m_mgr.CloseWindowById(kComboBoxWnd);
    UIWindow* list = m_mgr.OpenWindowById(kComboBoxWnd);
    if (!list) return;
    IDetailLevelNeighbours& neighbours = Neighbours();
    // Held in a local because the rows are sent as raw pointers into these strings.
    const std::vector<std::string> names = neighbours.SkinNames();
    list->SendMsg(this, kMsgAddRow, reinterpret_cast<intptr_t>(kBasicSkinName));
    for (const std::string& name : names) list->SendMsg(this, kMsgAddRow, reinterpret_cast<intptr_t>(name.c_str()));
    // Row 0 is the basic skin, so index -1 selects row 0 and index 2 selects row 3.
    list->SendMsg(this, kMsgSelectRow, neighbours.CurrentSkin() + 1);
    list->Resize(kSkinButtonWidth, SkinListHeight(int(names.size())));
    // The list reports to this window's id, and the choice comes back as kMsgSkinChosen.
    list->SendMsg(this, kMsgReportTo, kWindowId);
    // The list is placed in screen coordinates, directly under the 18-pixel-high skin box.
    list->Move(m_x + kSkinButtonX + 1, m_y + kSkinButtonY + 18);
}

void UIDetailLevelWnd::ChooseSkin(int row) {
    IDetailLevelNeighbours& neighbours = Neighbours();
    if (row == neighbours.CurrentSkin() + 1) return;
    // Row 0 is the basic skin; a row past the list chooses nothing.
    if (row < 0 || row > int(neighbours.SkinNames().size())) return;
    m_mgr.RedrawAllWindows();
    // Turns the row back into a skin index: row 0 becomes -1, the basic skin.
    neighbours.SelectSkin(row - 1);
}

// --- Layout ---

void UIDetailLevelWnd::TakeLayout(DETAILLEVELWNDINFO* record) {
    // The pointer is kept for SaveLayout to write into, so the record must outlive the window.
    // Null is accepted and means that no place is restored or saved.
    m_layoutInfo = record;
    if (!record) return;
    if (!record->IsValid(m_mgr.m_screenWidth, m_mgr.m_screenHeight))
        record->SetDefault(m_mgr.m_screenWidth, m_mgr.m_screenHeight);
    // Only the position is restored; the saved size is not applied.
    Move(record->x, record->y);
}

void UIDetailLevelWnd::SaveLayout() {
    if (m_layoutInfo) m_layoutInfo->Set(m_x, m_y, m_w, m_h);
}

// --- Drawing ---

void UIDetailLevelWnd::OnDraw() {
    DrawTitleBar(false, "");
    DrawBodyBox(kTitleHeight);
    DrawButtonBar(2, m_w, 1);
    const char* title = MsgStr(kMsgTitle);
    // White one pixel right and down, then black on top, gives the title a light edge. The order
    // matters, since the later text covers the earlier.
    TextOutWithColor(17, 4, title, 0, 0, 12, kWhite, false);
    TextOutWithColor(16, 3, title, 0, 0, 12, kBlack, false);
    // The first two labels sit 16 pixels above their bars, which OnCreate puts at y 38 and 70.
    const struct {
        int y, message;
    } labels[] = {{22, kMsgSpriteLabel}, {54, kMsgTextureLabel}, {100, kMsgSkinLabel},
                  {125, kMsgSnapLabel},  {150, kMsgBattleFieldLabel}};
    for (const auto& label : labels) TextOutWithColor(18, label.y, MsgStr(label.message), 0, 0, 12, kBlack, false);
    DrawBox(kSkinButtonX, kSkinButtonY, kSkinButtonWidth, 18, kGrey);
    DrawBitmap(221, kSkinButtonY, UIPicture(kSkinArrow), false);
    // The name is asked for at each draw, so a newly selected skin shows up with the next redraw.
    TextOutWithColor(61, 101, GetSkinMgr().GetCurrentSkinName().c_str(), 0, 0, 12, kBlack, false);
}

// The constructor's argument is ignored, and every window made this way belongs to the global
// window manager.
void RegisterDetailLevelWnd() {
    RegisterWindowConstructor(UIDetailLevelWnd::kWindowId,
                              [](int) -> UIWindow* { return new UIDetailLevelWnd(g_windowMgr); });
}

void UnregisterDetailLevelWnd() { UnregisterWindowConstructor(UIDetailLevelWnd::kWindowId); }
