// The navigation window's controls, messages, lists and layout; its drawing,
// data files and help window are navigation_wnd_draw.cpp.
#include "navigation/navigation_wnd.h"

#include <algorithm>

#include "navigation/navi_neighbours.h"
#include "navigation/navi_route.h"
#include "navigation/world_view_data.h"
#include "text/checked_format.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_combo_box_ctrls.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_list_box_forms.h"
#include "ui/controls/ui_resizer.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"

namespace {

// A control is hidden by moving it far outside the window; it stays a child and Relayout moves it
// back.
constexpr int kHidden = -1000;
// kListX is counted from the window's right edge and kListInset is the height a list leaves free,
// so the lists keep their place at both widths and grow with the height.
constexpr int kListX = 222, kListTop = 37, kListWidth = 215, kListInset = 78;
constexpr int kScopeMsgs[4] = {2206, 2207, 2208, 2209};
constexpr int kSearchHintMsg = 2210, kCloseTipMsg = 2202, kCompactTipMsg = 2204, kNormalTipMsg = 2203,
              kHelpTipMsg = 2205;
constexpr int kNoTargetMsg = 2217, kGuidingTitleMsg = 2218, kSearchingTitleMsg = 2219, kStatusMsg = 2220,
              kTitleMsg = 2221, kCloseAskMsg = 2239;
constexpr int kMostSearchChars = 60;
constexpr uint32_t kMarkColour = UIListBox::Rgb(240, 21, 20);

#define QV_NAVI_FOLDER QV_UI_FOLDER "navigation_interface\\"

// The six buttons' ids, bitmap names and tooltips' messages, in `m_buttons` order.
constexpr int kButtonIds[6] = {UINavigationWnd::kSearchId, UINavigationWnd::kStartId, UINavigationWnd::kRouteId,
                               UINavigationWnd::kListId,   UINavigationWnd::kScreenId, UINavigationWnd::kFolderId};
constexpr const char* kButtonNames[6] = {"NaviSearch", "NaviStart", "NaviRoute", "NaviList", "Navisyschange2",
                                         "navifolder"};
constexpr int kButtonTips[6] = {2196, 2197, 2198, 2199, 2200, 2201};
// Positions in the three arrays above, in `m_buttons` and in the table of places in Relayout; a
// button added or moved must change in all of them.
enum ButtonIndex { kSearchBtn, kStartBtn, kRouteBtn, kListBtn, kScreenBtn, kFolderBtn };

UIBitmapButton* AddButton(UIWindow& parent, const std::string& normal, const std::string& hover,
                          const std::string& pressed, int id, const char* tooltip) {
    auto* button = new UIBitmapButton;
    button->SetBitmapName(normal.c_str(), UIBitmapButton::kNormal);
    button->SetBitmapName(hover.c_str(), UIBitmapButton::kHover);
    button->SetBitmapName(pressed.c_str(), UIBitmapButton::kPressed);
    // The size comes from the bitmaps, so they have to be named before the button is created.
    button->Create(button->m_bitmapWidth, button->m_bitmapHeight);
    button->m_id = id;
    button->SetToolTip(tooltip);
    parent.AddChild(button);
    return button;
}

UIListBoxNavi* AddList(UIWindow& parent, int id) {
    auto* list = new UIListBoxNavi;
    list->Create(kListWidth, UINavigationWnd::kLowest - kListInset);
    list->m_id = id;
    list->m_bgRed = list->m_bgGreen = list->m_bgBlue = 210;
    parent.AddChild(list);
    return list;
}

std::string Format(int msg, std::initializer_list<text::FormatArg> args) {
    return text::CheckedFormat(MsgStr(msg), args);
}

// For kinds 2 and 3 only; kinds 0 and 1 hold a map behind the same untyped pointer. The caller
// checks for null.
const CNavi_Object* ObjectOf(const NAVI_SEARCH_RESULT& r) { return static_cast<const CNavi_Object*>(r.object); }

std::string NameOf(const CNavi_Map* map) { return map ? map->m_name : std::string(); }

}  // namespace

UINavigationWnd::UINavigationWnd(NavigationWndNeighbours neighbours) : m_neighbours(std::move(neighbours)) {
    m_id = kWindowId;
    g_navi.m_quiet = 0;
    m_ownLayout.Set(0, 0, kWideWidth, kLowest);
    m_ownLayout.isScreen = 1;
    // The window starts on a layout record of its own until kMsgLayout brings another. SendMsg
    // also recognises the first layout message by this pointer, so it must not be changed
    // elsewhere before that.
    m_layout = &m_ownLayout;
}

UINavigationWnd::~UINavigationWnd() {
    // A file list still open would report its choice to a window that is gone.
    if (IWindowServices* services = GetWindowServices())
        if (auto* dropDown = dynamic_cast<IDropDownOwnerSlot*>(services->FindWindowById(window_ids::kComboBoxWnd)))
            dropDown->ForgetOwner(this);
}

int UINavigationWnd::ScreenWidth() const {
    IWindowServices* services = GetWindowServices();
    // Without window services a 640 by 480 screen is assumed, so the layout sums still have a size
    // to work with.
    return services ? services->GetScreenWidth() : 640;
}

int UINavigationWnd::ScreenHeight() const {
    IWindowServices* services = GetWindowServices();
    return services ? services->GetScreenHeight() : 480;
}

bool UINavigationWnd::ReplayPlaying() const {
    IWindowServices* services = GetWindowServices();
    return services && services->IsReplayPlaying();
}

// One line height per entry, up to a fixed limit.
int UINavigationWnd::DropDownHeight(int count) { return std::min(kDropDownLine * count, kDropDownMost); }

// Tested from the highest bound down, so the first match is the right grade: 27 fails at 100 and
// 50 and gives 2451. Below 1 the answer is 0, and FillResultList then uses the line without a
// grade.
int UINavigationWnd::DensityMsg(int count) {
    if (count >= 100) return 2449;
    if (count >= 50) return 2450;
    if (count >= 20) return 2451;
    if (count >= 5) return 2452;
    if (count >= 1) return 2453;
    return 0;
}

// Accepts null, so callers can hide controls that have not been created yet.
void UINavigationWnd::Hide(UIWindow* control) {
    if (control) control->Move(kHidden, kHidden);
}

// --- Creation ---

void UINavigationWnd::OnCreate(int cx, int cy) {
    (void)cx;
    (void)cy;
    // The controls are created once and most are hidden at once; Relayout decides later which are
    // shown and where. The given size is not used.
    m_resultList = AddList(*this, kResultListId);
    m_routeList = AddList(*this, kRouteListId);
    m_routeList->SetDimColor(kMarkColour);
    Hide(m_resultList);
    Hide(m_routeList);

    m_resizer = new UIResizer;
    m_resizer->SetBitmap(QV_UI_FOLDER "btn_resize.bmp");
    m_resizer->Create(14, 14);
    m_resizer->SetType(UIResizer::kBottomRight);
    m_resizer->SetColors(kColorKey, kColorKey);
    AddChild(m_resizer);
    Hide(m_resizer);

    for (int i = 0; i < 6; ++i) {
        // A button has three pictures that differ by the ending of the file name: _A normal, _B
        // under the mouse, _C pressed.
        const std::string base = std::string(QV_NAVI_FOLDER) + kButtonNames[i];
        m_buttons[i] = AddButton(*this, base + "_A.bmp", base + "_B.bmp", base + "_C.bmp", kButtonIds[i],
                                 MsgStr(kButtonTips[i]));
        Hide(m_buttons[i]);
    }
    m_closeBtn = AddCloseButton(MsgStr(kCloseTipMsg));
    m_miniBtn = AddMinimizeButton(MsgStr(kCompactTipMsg));
    m_helpBtn = AddButton(*this, QV_NAVI_FOLDER "NaviHelp_off.bmp", QV_NAVI_FOLDER "NaviHelp_on.bmp",
                          QV_NAVI_FOLDER "NaviHelp_on.bmp", kHelpId, MsgStr(kHelpTipMsg));

    m_scopeCombo = new UIComboBoxDefWnd;
    m_scopeCombo->m_dropHeight = 67;
    m_scopeCombo->Create(56, 18);
    m_scopeCombo->m_borderRed = m_scopeCombo->m_borderGreen = m_scopeCombo->m_borderBlue = 100;
    m_scopeCombo->m_fillRed = m_scopeCombo->m_fillGreen = m_scopeCombo->m_fillBlue = 232;
    AddChild(m_scopeCombo);
    for (int msg : kScopeMsgs) m_scopeCombo->AddItem(MsgStr(msg), 0);
    Hide(m_scopeCombo);

    m_searchEdit = new UIEditCtrl;
    m_searchEdit->Create(226, 18);
    m_searchEdit->SetMaxLength(kMostSearchChars);
    m_searchEdit->SetBackColor(232, 232, 232);
    m_searchEdit->SetFrameColor(200, 100, 100);
    m_searchEdit->m_plainBox = 0;
    m_searchEdit->m_tooltip = MsgStr(kSearchHintMsg);
    // During playback the text is put in by UpdateAll from the route finder's state, so the box
    // takes no typing.
    if (ReplayPlaying()) m_searchEdit->m_readOnly = true;
    AddChild(m_searchEdit);
    Hide(m_searchEdit);

    // The three boxes share kCheckId, so OnCommand has to tell them apart by the sender.
    const auto addCheck = [this](int label, int tip, uint8_t on) {
        auto* box = new UICheckBox;
        box->SetBitmapsAndLabel(QV_UI_FOLDER "checkbox_1.bmp", QV_UI_FOLDER "checkbox_0.bmp", MsgStr(label));
        // The width is that of the label plus 14 for the box and the gap.
        box->Create(GetTextWidth(MsgStr(label), 0, 0, 12, false) + 14, 12);
        box->m_id = kCheckId;
        box->m_state = on ? 1 : 0;
        box->SetToolTip(MsgStr(tip));
        AddChild(box);
        Hide(box);
        return box;
    };
    m_scrollCheck = addCheck(2211, 2212, g_navi.m_useScroll);
    m_serviceCheck = addCheck(2213, 2214, g_navi.m_useZelk);
    m_planeCheck = addCheck(2215, 2216, g_navi.m_usePlane);
}

// --- Layout ---

void UINavigationWnd::SaveLayout() {
    m_layout->w = m_w;
    m_layout->h = m_h;
    // Measured with the full window's width, not with `m_w`: a docked window is smaller, and a
    // position that fits just the small one would push the full one off the screen.
    const int widest = ScreenWidth() - (IsScreen() ? kWideWidth : kNarrowWidth);
    // The inner max matters on a screen narrower than the window: std::clamp needs an upper bound
    // that is not below the lower one.
    const int x = std::clamp(m_x, 0, std::max(widest, 0));
    const int y = std::clamp(m_y, 0, std::max(ScreenHeight() - kLowest, 0));
    m_x = m_layout->x = x;
    m_y = m_layout->y = y;
}

// Places everything for one of two forms: docked, with just the frame and title buttons, or full,
// in a wide or narrow width. It is called again after a change of form, width or height.
void UINavigationWnd::Relayout() {
    const int sw = ScreenWidth(), sh = ScreenHeight();
    // Works from the window's current width, so it has to be called after Resize.
    const auto placeTitleButtons = [this](int tip) {
        if (m_helpBtn) m_helpBtn->Move(m_w - 42, 3);
        if (m_closeBtn) m_closeBtn->Move(m_w - 14, 3);
        if (m_miniBtn) {
            m_miniBtn->Move(m_w - 28, 3);
            m_miniBtn->SetToolTip(MsgStr(tip));
        }
    };
    if (g_navi.m_docked) {
        Resize(kCompactWidth, kCompactHeight);
        int x = m_x, y = m_y;
        // Near the right or lower edge, where the full window would not fit, the small one is put
        // right against that edge. Anywhere else it stays where the full window was.
        if (x >= sw - kWideWidth) x = sw - kCompactWidth;
        if (y >= sh - kLowest) y = sh - kCompactHeight;
        // The qualified call runs the base class's Move even if a derived one overrides it.
        UIWindow::Move(std::max(x, 0), std::max(y, 0));
        Hide(m_resizer);
        placeTitleButtons(kNormalTipMsg);
        for (UIBitmapButton* button : m_buttons) Hide(button);
        ShowListPage();
        for (UIWindow* control : {static_cast<UIWindow*>(m_scopeCombo), static_cast<UIWindow*>(m_scrollCheck),
                                  static_cast<UIWindow*>(m_serviceCheck), static_cast<UIWindow*>(m_planeCheck),
                                  static_cast<UIWindow*>(m_searchEdit)})
            Hide(control);
        Invalidate();
        return;
    }
    const int width = IsScreen() ? kWideWidth : kNarrowWidth;
    m_layout->w = width;
    // The full height lives in the layout record, and the docked branch above leaves that alone,
    // so undocking brings the former height back.
    m_layout->h = std::clamp(m_layout->h, kLowest, kTallest);
    if (m_searchEdit) m_searchEdit->Resize(IsScreen() ? 226 : 94, 18);
    Resize(width, m_layout->h);
    // After Resize, since the limits depend on the new size.
    UIWindow::Move(std::clamp(m_x, 0, std::max(sw - m_w, 0)), std::clamp(m_y, 0, std::max(sh - m_h, 0)));
    if (m_resultList) m_resultList->Resize(kListWidth, m_h - kListInset);
    if (m_routeList) m_routeList->Resize(kListWidth, m_h - kListInset);
    if (m_resizer) m_resizer->Move(m_w - 14, m_h - 14);
    placeTitleButtons(kCompactTipMsg);
    const int w = m_w, h = m_h;
    // In the order of ButtonIndex. The route and list buttons are hidden here because only one of
    // them is shown at a time, which ShowListPage decides.
    const std::pair<int, int> places[6] = {{w - 66, 18},       {w - 77, h - 37}, {kHidden, kHidden},
                                           {kHidden, kHidden}, {w - 224, h - 22}, {w - 31, 18}};
    for (int i = 0; i < 6; ++i)
        if (m_buttons[i]) m_buttons[i]->Move(places[i].first, places[i].second);
    // Must follow the loop above, which has just hidden the route and list buttons.
    ShowListPage();
    if (m_scopeCombo) m_scopeCombo->Move(6, 18);
    if (m_serviceCheck) m_serviceCheck->Move(w - 136, h - 37);
    if (m_scrollCheck) m_scrollCheck->Move(w - 186, h - 37);
    if (m_planeCheck) m_planeCheck->Move(w - 136, h - 21);
    if (m_searchEdit) m_searchEdit->Move(65, 18);
    Invalidate();
}

// Shows one list together with the button that leads to the other: page 1 shows the route and the
// list button, any other page the results and the route button. Both pairs are hidden first, so a
// docked window ends up with neither.
void UINavigationWnd::ShowListPage() {
    Hide(m_resultList);
    Hide(m_routeList);
    Hide(m_buttons[kRouteBtn]);
    Hide(m_buttons[kListBtn]);
    if (!g_navi.m_docked) {
        const int x = m_w - kListX;
        UIListBoxNavi* list = g_navi.m_listPage == 1 ? m_routeList : m_resultList;
        UIBitmapButton* button = g_navi.m_listPage == 1 ? m_buttons[kListBtn] : m_buttons[kRouteBtn];
        if (list) list->Move(x, kListTop);
        if (button) button->Move(x, m_h - 41);
    }
    Invalidate();
}

void UINavigationWnd::SetHeight(int h) {
    // The height is kept between kLowest and kTallest. In a docked window it is stored but not
    // seen until the full form returns.
    m_layout->h = h <= kLowest - 1 ? kLowest : std::min(h, kTallest);
    Relayout();
}

// --- What the route finder calls ---

void UINavigationWnd::UpdateAll() {
    if (m_searchEdit) m_searchEdit->SetText(g_navi.m_targetText.c_str());
    if (m_scopeCombo) m_scopeCombo->SetCurSel(g_navi.m_searchScope);
    FillResultList();
    FillRouteList();
    // State 0 becomes 1 once the window is up; a state of 2 is left alone, so running guidance
    // goes on.
    if (g_navi.m_guideState == 0) g_navi.m_guideState = 1;
    UpdateTitle(g_navi.m_guideState);
    Relayout();
    g_navi.PrepareTargetView();
    Invalidate();
}

void UINavigationWnd::UpdateTitle(int state) {
    // Only a docked window in state 2 names its target in the status line; the full window shows
    // the target in its lists.
    if (g_navi.m_docked && state == 2) {
        std::string target;
        const bool known = g_navi.GetTargetText(target, 260) && !target.empty();
        m_status = known ? ">>" + target : std::string(MsgStr(kNoTargetMsg));
        m_title = MsgStr(kGuidingTitleMsg);
    } else {
        m_title = MsgStr(g_navi.m_docked ? kSearchingTitleMsg : kTitleMsg);
        m_status = MsgStr(kStatusMsg);
    }
    Invalidate();
}

void UINavigationWnd::AddLine(UIListBoxNavi* list, const std::string& text) {
    // The text travels as a bare pointer. SendMsg handles the message before it returns, so the
    // string is still alive when the list gets it.
    SendMsg(this, kMsgAddLine, list == m_resultList ? kResultListId : kRouteListId,
            reinterpret_cast<intptr_t>(text.c_str()));
}

void UINavigationWnd::FillResultList() {
    if (!m_resultList) return;
    m_resultList->ResetContent();
    const int n = g_navi.ResultCount();
    if (n > 0) {
        AddLine(m_resultList, Format(2222, {n}));
        m_resultList->SetFlagBase(1);
    }
    for (int i = 0; i < n; ++i) {
        const NAVI_SEARCH_RESULT r = g_navi.GetResult(i);
        const std::string map = NameOf(CNavi::ResultMap(r));
        std::string line;
        switch (r.kind) {
        case 2:
            if (r.object) line = Format(2223, {map, ObjectOf(r)->m_name});
            break;
        case 3:
            if (r.object) {
                const CNavi_Object* mob = ObjectOf(r);
                // Monsters carry a grade for their number on the map; with none the shorter
                // message is used.
                const int density = DensityMsg(mob->GetCount());
                line = density ? Format(2447, {map, mob->m_name, std::string(MsgStr(density))})
                               : Format(2224, {map, mob->m_name});
            }
            break;
        case 1: line = Format(2225, {map}); break;
        case 0:
            // A result with a text of its own shows it in front of the map and cell.
            line = r.text.empty() ? Format(2421, {map, r.x, r.y}) : Format(2422, {r.text, map, r.x, r.y});
            break;
        default: break;
        }
        // The line is added even when it stayed empty: leaving it out would shift the following
        // lines, and ChooseLine would pick the wrong result.
        AddLine(m_resultList, line);
    }
    m_resultList->Invalidate();
}

void UINavigationWnd::FillRouteList() {
    if (!m_routeList) return;
    m_routeList->ResetContent();
    m_routeList->ClearLineFlags();
    const NAVI_SEARCH_RESULT target = g_navi.m_target;
    // The route is listed only while guidance runs and has a target; otherwise the list stays
    // empty and has no marks.
    if (g_navi.m_guideState != 2 || !target.object) {
        m_routeList->Invalidate();
        return;
    }
    const int n = g_navi.RouteLength();
    AddLine(m_routeList, MsgStr(2226));
    AddLine(m_routeList, Format(2227, {g_navi.GetRouteCost(), n}));
    const CNavi_Map* targetMap = CNavi::ResultMap(target);
    const std::string shown = targetMap ? targetMap->m_displayName : std::string();
    switch (target.kind) {
    case 2: {
        AddLine(m_routeList, Format(2228, {shown, NameOf(targetMap)}));
        const CNavi_Object* npc = ObjectOf(target);
        AddLine(m_routeList, Format(2229, {npc->m_name, npc->m_x, npc->m_y}));
        break;
    }
    case 3: {
        AddLine(m_routeList, Format(2228, {shown, NameOf(targetMap)}));
        const CNavi_Object* mob = ObjectOf(target);
        // The grade message depends on one type, kBossMonster; other monsters share the second
        // message.
        const char* grade = MsgStr(mob->GetType() == navi::kBossMonster ? 2230 : 2231);
        AddLine(m_routeList, Format(2232, {mob->m_name, grade}));
        break;
    }
    case 0:
        AddLine(m_routeList, Format(2228, {shown, NameOf(targetMap)}));
        AddLine(m_routeList, Format(2233, {g_navi.m_goalX, g_navi.m_goalY}));
        break;
    case 1: AddLine(m_routeList, Format(2228, {shown, NameOf(targetMap)})); break;
    default: m_routeList->Invalidate(); return;
    }
    AddLine(m_routeList, MsgStr(2234));
    // The number of heading lines above the first leg. Title, cost, map, detail and the line just
    // added make 5; a map goal has no detail line and so 4. A heading line added or removed must
    // change these numbers, or clicks and marks hit the wrong leg.
    m_routeList->SetFlagBase(target.kind == 1 ? 4 : 5);

    int32_t px = 0, py = 0;
    // The first leg starts at the player's present cell.
    shell::Need<INaviNeighbours>().GetPlayerCell(px, py);
    int32_t fromX = px, fromY = py;
    for (int i = 0; i < n; ++i) {
        const CNavi_Link* link = g_navi.GetRouteLink(i);
        if (!link) continue;
        // A scroll at the start is used on the spot, so its line names the scroll and its
        // destination instead of a walk between two cells.
        if (i == 0 && link->GetType() == navi::kScroll) {
            const char* dest = link->GetDestMapName();
            AddLine(m_routeList, Format(2235, {i, link->m_name, std::string(dest ? dest : "")}));
        } else {
            AddLine(m_routeList, Format(2236, {i, NameOf(link->GetMap()), fromX, fromY, link->m_x, link->m_y}));
        }
        // The next leg starts where this link leads. With the player at 50, 60 and a link at 100,
        // 20 that leads to 30, 40, the first line goes from 50, 60 to 100, 20 and the second
        // starts at 30, 40.
        fromX = link->m_destX;
        fromY = link->m_destY;
    }
    if (n == 0) {
        fromX = px;
        fromY = py;
    }
    const std::string goalMap = g_navi.GetGoalMapName();
    // A cell or an NPC has a goal cell to print. For a map or a monster the goal coordinates are
    // -1, so just the map is named.
    if (target.kind == 0 || target.kind == 2)
        AddLine(m_routeList, Format(2237, {n, goalMap, fromX, fromY, g_navi.m_goalX, g_navi.m_goalY}));
    else
        AddLine(m_routeList, Format(2238, {n, goalMap}));
    if (g_navi.GetStep() != -1) m_routeList->SetLineFlag(g_navi.GetStep(), 1);
    else if (g_navi.IsFinalLeg()) m_routeList->SetLineFlag(n, 1);
    m_routeList->Invalidate();
}

// --- Mouse and messages ---

void UINavigationWnd::OnLBtnUp(int x, int y) {
    // A field of 127 by 127 pixels, both borders included. The click is sent as a command and so
    // goes the same way as a button, replay recording included; the frame gets the event
    // afterwards in any case.
    if (x >= 8 && x <= 134 && y >= 39 && y <= 165) SendMsg(this, kMsgCommand, kPictureId);
    UIFrameWnd::OnLBtnUp(x, y);
}

void UINavigationWnd::StartGuidance() {
    Invalidate();
    // The shown goal has to be accepted as target first, because the route is computed to that
    // target. Any code other than 0 skips the computation and goes straight to the message.
    int code = g_navi.ConfirmShownGoal();
    if (code == 0) {
        code = g_navi.ComputeRoute(g_navi.m_target.x, g_navi.m_target.y);
        if (code >= 0) {
            // Sent as a command, so the switch to the route page is recorded like a click on the
            // button.
            SendMsg(this, kMsgCommand, kRouteId);
            FillRouteList();
            if (g_navi.m_worldMap) g_navi.m_worldMap->SyncRouteMarks();
        }
    }
    // Reached on success and failure alike; the code selects what is reported.
    g_navi.ShowRouteMessage(code, 1);
}

void UINavigationWnd::Close() {
    if (g_navi.m_guideState == 2) {
        const int answer = m_neighbours.askYesNo ? m_neighbours.askYesNo(MsgStr(kCloseAskMsg)) : 0;
        // Any answer but yes leaves the window open and the guidance running.
        if (answer != kAnswerYes) return;
        g_navi.m_guideState = 0;
    }
    g_worldViewData.ClearMapMarks();
    g_worldViewData.ClearMonsterMarks();
    g_worldViewData.ClearFound();
    g_navi.ResetRoute(true);
    g_navi.m_docked = 0;
    g_navi.m_quiet = 0;
    IWindowServices* services = GetWindowServices();
    // With a world map of this class open, the window is not closed: it stays docked and the map's
    // search controls are brought up to date. The search state and the marks have been cleared by
    // then in both cases.
    if (auto* worldMap = dynamic_cast<UIQoMapWnd*>(g_navi.m_worldMap)) {
        g_navi.m_docked = 1;
        worldMap->UpdateSearchControls();
        return;
    }
    // The position is saved while the window still exists.
    SaveLayout();
    if (services) services->CloseWindowById(kWindowId);  // queued for deletion, the pointer cleared
}

void UINavigationWnd::ChooseLine(UIListBoxNavi* list, intptr_t b, intptr_t c, intptr_t d) {
    if (!list) return;
    // In playback nobody clicks the list, so the line comes from the recorded message; live it is
    // the list's own selection. The record below stores that line as its second value, which is
    // where playback looks for it.
    const int index = ReplayPlaying() ? int(b) : list->m_curSel;
    if (index == -1) return;
    RecordReplayMsg(list->m_id, index, c, d);
    const int entry = index - std::max(list->GetFlagBase(), 0);
    if (entry < 0) return;
    if (list == m_resultList) {
        if (!g_navi.ShowResult(entry)) return;
        if (g_navi.m_worldMap) g_navi.m_worldMap->SyncTargetMap();
    } else {
        // One entry more than there are links, for the final walk to the goal: with 3 links,
        // entries 0 to 3 are accepted.
        if (entry >= g_navi.RouteLength() + 1) return;
        g_navi.ShowRouteStep(entry);
    }
    Invalidate();
}

void UINavigationWnd::OnCommand(UIWindow* sender, int id, intptr_t b, intptr_t c, intptr_t d) {
    IWindowServices* services = GetWindowServices();
    switch (id) {
    case kStartId: StartGuidance(); break;
    case kRouteId:
        g_navi.m_listPage = 1;
        ShowListPage();
        break;
    case kListId:
        g_navi.m_listPage = 0;
        ShowListPage();
        break;
    case kFolderId: ListDataFiles(); break;
    case kCloseId: Close(); break;
    case kCompactId:
        // The button switches between the docked and the full form. The title depends on the form
        // too, so it is renewed after the layout.
        g_navi.m_docked = g_navi.m_docked ? 0 : 1;
        Relayout();
        UpdateTitle(g_navi.m_guideState);
        if (g_navi.m_docked)
            if (auto* worldMap = dynamic_cast<UIQoMapWnd*>(g_navi.m_worldMap)) worldMap->UpdateSearchControls();
        break;
    case kCheckId:
        // `b` carries the box's new state.
        if (sender && sender == m_serviceCheck) g_navi.m_useZelk = b != 0;
        else if (sender && sender == m_scrollCheck) g_navi.m_useScroll = b != 0;
        else if (sender && sender == m_planeCheck) g_navi.m_usePlane = b != 0;
        break;
    case kScreenId:
        // Switches between the wide and the narrow form; Relayout takes the width from this flag.
        m_layout->isScreen = m_layout->isScreen ? 0 : 1;
        Relayout();
        Invalidate();
        break;
    case kSearchId:
        // An empty search box starts no search and leaves the earlier results in place.
        if (m_searchEdit && m_searchEdit->GetText()[0] != '\0') {
            g_navi.m_targetText = m_searchEdit->GetText();
            g_navi.RunSearch();
            // Brings the result page to the front, whichever page was shown before.
            SendMsg(this, kMsgCommand, kListId);
            if (g_navi.m_worldMap) g_navi.m_worldMap->SyncSearchMarks();
        }
        break;
    case kHelpId:
        if (services) {
            // Asked before the window is closed, as the answer would be lost afterwards. The same
            // button thus opens the help or closes it.
            const bool open = services->FindWindowById(kHelpWindowId) != nullptr;
            services->CloseWindowById(kHelpWindowId);
            if (!open) services->OpenWindowById(kHelpWindowId);
        }
        break;
    case kPictureId:
        if (!g_navi.m_docked && IsScreen()) {
            const int kind = g_navi.m_shown.kind;
            if (kind != 0 && kind != 1 && kind != 6) {
                // A click swaps modes 1 and 2 and leaves other modes as they are. Shown goals of
                // kind 0, 1 or 6 have no second picture mode to swap to.
                if (g_navi.m_pictureMode == 1) g_navi.m_pictureMode = 2;
                else if (g_navi.m_pictureMode == 2) g_navi.m_pictureMode = 1;
            }
            Invalidate();
        }
        break;
    default: break;
    }
    (void)c;
    (void)d;
}

intptr_t UINavigationWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgEnter:
        // Enter in a filled search box acts as the search button; with an empty box the frame
        // handles the message.
        if (sender && sender == m_searchEdit && m_searchEdit->GetText()[0] != '\0') {
            SendMsg(this, kMsgCommand, kSearchId);
            return 0;
        }
        break;
    case kMsgCommand:
        // The two lists return before the recording call below, because ChooseLine records the
        // choice itself with the line it worked out; otherwise a click would be recorded twice.
        if (a == kResultListId) {
            ChooseLine(m_resultList, b, c, d);
            return 0;
        }
        if (a == kRouteListId) {
            ChooseLine(m_routeList, b, c, d);
            return 0;
        }
        RecordReplayMsg(a, b, c, d);
        OnCommand(sender, int(a), b, c, d);
        return 0;
    case kMsgResize:
        // Only the new height is taken over; the width is fixed by the form.
        if (a == UIResizer::kBottomRight) SetHeight(int(c));
        return 0;
    case kMsgAddLine: {
        const char* text = reinterpret_cast<const char*>(b);
        UIListBoxNavi* list = a == kResultListId ? m_resultList : a == kRouteListId ? m_routeList : nullptr;
        if (list) list->AddItem(text ? text : "");
        return 0;
    }
    case kMsgLayout: {
        // Has to be noted before `m_layout` is replaced, as the comparison would fail afterwards.
        const bool first = m_layout == &m_ownLayout;
        // The window keeps using the caller's record and writes to it in SaveLayout and Relayout,
        // so the record must outlive the window. Without one the current record stays.
        if (a) m_layout = reinterpret_cast<NAVIGATIONWNDINFO*>(a);
        // A stored position may come from a larger screen, so it is checked against the present
        // one before the move.
        m_layout->Clamp(ScreenWidth(), ScreenHeight());
        UIWindow::Move(m_layout->x, m_layout->y);
        Invalidate();
        // The manager brings a new window up to date once it has its record.
        if (first) UpdateAll();
        return 0;
    }
    case kMsgChoice:
        if (sender && sender == m_scopeCombo) {
            if (a >= 0 && a < 4) g_navi.m_searchScope = int(a);
            // In playback nobody has used the box itself, so its displayed choice is set from the
            // message.
            if (ReplayPlaying()) m_scopeCombo->SendMsg(this, UIComboBoxDefWnd::kMsgSetChoice, a);
            Invalidate();
            return 0;
        }
        // A choice from any other sender is taken as one from the data file list; playback ignores
        // it.
        if (!ReplayPlaying()) LoadDataFile(int(a));
        return 0;
    default: break;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

// --- Registration ---

void RegisterNavigationWnd(NavigationWndNeighbours neighbours) {
    // The lambda holds its own copy of the neighbours, so windows can be created long after this
    // call has returned.
    RegisterWindowConstructor(UINavigationWnd::kWindowId,
                              [neighbours](int) -> UIWindow* { return new UINavigationWnd(neighbours); });
    RegisterWindowConstructor(UINavigationHelpWnd::kWindowId, [](int) -> UIWindow* { return new UINavigationHelpWnd; });
}

// Must name the same two ids that RegisterNavigationWnd registers.
void UnregisterNavigationWnd() {
    UnregisterWindowConstructor(UINavigationWnd::kWindowId);
    UnregisterWindowConstructor(UINavigationHelpWnd::kWindowId);
}
