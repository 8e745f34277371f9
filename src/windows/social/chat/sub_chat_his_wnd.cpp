/*
 * Runs a separate chat window: a caption tab above one history box, with delete, attach and filter
 * buttons and a corner grip, which can be moved, resized, renamed or joined back to the main chat
 * window. Its name, size and place are kept in the record found under m_index, and moves, resizes
 * and renames write through to it. A second record, handed in by the layout message, takes the
 * place and size on SaveLayout. The child controls report through SendMsg, which calls the
 * matching method. Deleting a window renumbers the others, so an index does not stay with one
 * window for good.
 */
#include "windows/social/chat/sub_chat_his_wnd.h"

#include <algorithm>
#include <cstring>

#include "data/lua/sub_chat_wnd_info.h"
#include "render/screen_prims.h"
#include "render/text/language_values.h"
#include "session/session.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_chat_his_box.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_resizer.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_layout.h"
#include "ui/window/text_walk.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"
#include "windows/social/chat/chat_typed_lines.h"
#include "windows/social/chat/new_chat_wnd.h"

namespace {

constexpr char kPictures[] = QV_UI_FOLDER "basic_interface\\";
constexpr char kMessageCaption[] = "\xB8\xDE\xBD\xC3\xC1\xF6";  // "message" in the Korean tables
// Controls that are not in use are moved here, outside the window's area, rather than destroyed.
constexpr int kParked = -100;
// The same numbers as the page messages of UINewChatWnd; the two must stay equal.
constexpr int kMsgPageBack = 3, kMsgPageForward = 4;
constexpr int kTooWideMsg = 1577;
constexpr uint32_t kWhite = 0xFFFFFFFF, kGrey = 0xFF8E8E8E, kBlack = 0xFF000000, kShade = 0x66000000;

IWindowServices* Services() { return GetWindowServices(); }

// The caption width that holds until OnCreate finds a record and measures its name.
int DefaultCaptionWidth() {
    switch (g_serviceType) {
    case 1:
    case 7:
    case 11: return 110;
    case 18: return 90;
    default: return 71;
    }
}

// Looks up without inserting, so an index that has no record gives null and callers skip their
// write. The pointer goes into the list itself and must not be kept past an erase.
SUBCHATWND_INFO* EntryAt(int index) {
    auto& list = GetSubChatWndList();
    auto it = list.find(index);
    return it == list.end() ? nullptr : &it->second;
}

} // namespace

UISubChatHisWnd::UISubChatHisWnd(UIWindowMgr& mgr, int index, int windowId)
    : m_mgr(mgr), m_index(index), m_captionWidth(DefaultCaptionWidth()) {
    m_id = windowId;
}

int UISubChatHisWnd::SteppedWidth(int w) { return SteppedSize(w, kMinWidth, kMaxWidth, kStep); }

int UISubChatHisWnd::SteppedHeight(int h) { return SteppedSize(h, kMinHeight, kMaxHeight, kStep); }

// Text width plus 10, but at least 25: a 40 wide text gives 50, a 12 wide one gives 25 instead of
// 22.
int UISubChatHisWnd::CaptionWidthOf(const std::string& caption) {
    return std::max(GetTextWidth(caption.c_str(), int(caption.size()), 0, 12, false) + 10, 25);
}

// There is no separate flag: the edit line counts as active while its x is not negative, so
// parking it is what ends a rename.
bool UISubChatHisWnd::IsRenaming() const { return m_renameEdit && m_renameEdit->m_x >= 0; }

void UISubChatHisWnd::OnCreate(int cx, int cy) {
    const std::string base = kPictures;
    auto button = [&](const std::string& name, int command) {
        auto* made = new UIBitmapButton;
        made->SetBitmapName((name + "_a.bmp").c_str(), UIBitmapButton::kNormal);
        made->SetBitmapName((name + "_b.bmp").c_str(), UIBitmapButton::kHover);
        made->SetBitmapName((name + "_b.bmp").c_str(), UIBitmapButton::kPressed);
        // The size comes from the loaded picture; the lower bound of 1 keeps a button from being
        // created with a zero side.
        made->Create(std::max(made->m_bitmapWidth, 1), std::max(made->m_bitmapHeight, 1));
        made->m_id = command;
        AddChild(made);
        return made;
    };
    m_attachButton = button(base + "stickon", kCmdAttach);
    // These first positions are provisional, since PlaceTitleButtons sets the whole row again at
    // the end of OnCreate.
    m_attachButton->Move(m_captionWidth + 1, 4);
    m_filterButton = button(base + "battle_option2", kCmdFilter);
    m_filterButton->Move(m_captionWidth + 15, 5);
    m_deleteButton = button(base + "wnd_mini", kCmdDelete);

    m_historyBox = new UIChatHisBox;
    m_historyBox->CreateAt(0, 0, cx - 8, cy - 35, 0);
    AddChild(m_historyBox);
    m_historyBox->Move(5, 20);

    m_resizeGrip = AddCornerGrip(*this, 14, cx, cy);
    m_textAreaBox = {.x = m_x, .y = m_y + kCaptionHeight, .w = cx, .h = cy - kCaptionHeight, .color = kShade};

    // Without a record the default caption width stays. This has to come before PlaceTitleButtons
    // only by habit of order, as the row is measured from the right edge.
    if (const SUBCHATWND_INFO* entry = EntryAt(m_index)) {
        m_caption = entry->m_tabName;
        m_captionWidth = CaptionWidthOf(m_caption);
        m_options = entry->m_options;
    }
    m_renameEdit = new UIEditCtrl2;
    m_renameEdit->Create(100, 19);
    m_renameEdit->Move(kParked, kParked);
    AddChild(m_renameEdit);
    PlaceTitleButtons();
}

// Lays the buttons leftwards from the right edge, delete outermost, with 2 between them. In a
// window 300 wide with buttons 12 wide they land at x 286, 272 and 258.
void UISubChatHisWnd::PlaceTitleButtons() {
    int x = m_w;
    for (UIBitmapButton* button : {m_deleteButton, m_attachButton, m_filterButton}) {
        if (!button) continue;
        x -= button->m_w + 2;
        button->Move(x, 4);
    }
}

// --- Size and place ---

void UISubChatHisWnd::Resize(int cx, int cy) {
    UIFrameWnd::Resize(cx, cy);
    // The null tests let a resize arrive before OnCreate has made the children. The 8 and 35 taken
    // off match the size the box was created with.
    if (m_historyBox) m_historyBox->ResizeAndRewrap(cx - 8, cy - 35, true);
    if (m_resizeGrip) m_resizeGrip->Move(cx - 15, cy - 15);
    if (m_deleteButton) m_deleteButton->Move(m_captionWidth + 26, 5);
    m_textAreaBox.w = cx;
    m_textAreaBox.h = cy - kCaptionHeight;
    if (SUBCHATWND_INFO* entry = EntryAt(m_index)) {
        entry->m_width = cx;
        entry->m_height = cy;
    }
}

void UISubChatHisWnd::Move(int x, int y) {
    UIFrameWnd::Move(x, y);
    // Reads m_x and m_y back after the base call, so the shade and the record follow the position
    // the base class settled on.
    m_textAreaBox.x = m_x;
    m_textAreaBox.y = m_y + kCaptionHeight;
    if (SUBCHATWND_INFO* entry = EntryAt(m_index)) {
        entry->m_x = m_x;
        entry->m_y = m_y;
    }
}

void UISubChatHisWnd::SaveLayout() {
    // m_layout is null until the layout message has come, and until then nothing is saved.
    if (m_layout) m_layout->Set(m_x, m_y, m_w, m_h);
}

// --- Drawing ---

void UISubChatHisWnd::OnDraw() {
    const int n = int(m_caption.size());
    // Black text one pixel right of and below the white text drawn next gives the caption a
    // shadow, so this call must come first.
    TextOutWithColor(5, 4, m_caption.c_str(), n, 0, 12, kBlack, false);
    uint32_t colour = kWhite;
    TextOutWithColorCodes(4, 3, m_caption.c_str(), n, &colour, 0, 12);
    // The outline is a tab joined to a body, white on the top and left, grey on the right and
    // bottom. With a caption width of 71 the white top runs from x 2 to 67, grey steps down at 68,
    // 69 and 70, and the body's top edge goes on from 71 at y 16.
    FillBox(2, 0, m_captionWidth - 5, 1, kWhite);
    FillBox(1, 1, 1, 1, kWhite);
    FillBox(0, 2, 1, m_h - 4, kWhite);
    FillBox(m_captionWidth, 16, m_w - 3 - m_captionWidth, 1, kWhite);
    FillBox(m_captionWidth - 3, 0, 1, 1, kGrey);
    FillBox(m_captionWidth - 2, 1, 1, 1, kGrey);
    FillBox(m_captionWidth - 1, 2, 1, 15, kGrey);
    FillBox(m_w - 3, 16, 1, 1, kGrey);
    FillBox(m_w - 2, 17, 1, 1, kGrey);
    FillBox(m_w - 1, 18, 1, m_h - 20, kGrey);
    FillBox(1, m_h - 2, 1, 1, kGrey);
    FillBox(m_w - 2, m_h - 2, 1, 1, kGrey);
    FillBox(2, m_h - 1, m_w - 4, 1, kGrey);
}

bool UISubChatHisWnd::HasCustomTransBox(UITransBox& box) {
    box = m_textAreaBox;
    return true;
}

void UISubChatHisWnd::DrawCustomTransBox() {
    // Shades the tab and the body separately, which leaves the strip to the right of the caption
    // unshaded.
    DrawFilledRect(m_x + 1, m_y + 1, m_captionWidth - 2, 16, kShade);
    DrawFilledRect(m_x + 1, m_y + kCaptionHeight + 1, m_w - 2, m_h - 18, kShade);
}

// --- Mouse ---

void UISubChatHisWnd::RefreshFilterWindow(int how) {
    // Reaches the filter window only if it already exists; the filter button opens it instead. The
    // last argument is 0 from that button, 1 after a deletion and 2 after a press or a rename.
    if (UIWindow* filter = m_mgr.FindWindowById(window_ids::kBattleMsgFilterWnd))
        filter->SendMsg(this, kMsgCommand, kCmdFilter, m_index, 0, how);
}

void UISubChatHisWnd::OnLBtnDown(int x, int y) {
    if (!g_session.m_canDragWnd) return;
    RefreshFilterWindow(2);
    UIFrameWnd::OnLBtnDown(x, y);
}

void UISubChatHisWnd::OnMouseMove(int x, int y) {
    // Moves count only while this window holds the mouse capture, so plain hovering never reaches
    // the base class.
    IWindowServices* services = Services();
    if (services && services->GetCaptureWindow() == this) UIFrameWnd::OnMouseMove(x, y);
}

void UISubChatHisWnd::OnLBtnUp(int x, int y) {
    UIFrameWnd::OnLBtnUp(x, y);
    if (!g_session.m_canDragWnd || m_index == kNoEntry) return;
    UIWindow* chat = m_mgr.FindWindowById(window_ids::kChatWnd);
    if (!chat || !chat->m_show) return;
    // The lower left corner decides, edges included. A window at (10, 400) and 150 high has its
    // corner at (10, 550); a chat window at (0, 500) sized 600 by 124 contains it, so the drop
    // attaches.
    const int cornerX = m_x, cornerY = m_y + m_h;
    if (cornerX >= chat->m_x && cornerX <= chat->m_x + chat->m_w && cornerY >= chat->m_y &&
        cornerY <= chat->m_y + chat->m_h)
        chat->SendMsg(this, kMsgAttach);
}

void UISubChatHisWnd::OnLBtnDblClk(int x, int y) {
    // Only a double click strictly inside the caption tab starts a rename, and a window without a
    // record cannot be renamed.
    if (!g_session.m_canDragWnd || m_index == kNoEntry || !(x > 0 && x < m_captionWidth && y > 0 && y < 16)) return;
    // The edit line opens empty, not with the old caption; Enter on an empty line therefore keeps
    // the old name.
    m_renameEdit->SetText("");
    m_renameEdit->Resize(std::max(m_captionWidth - 10, 1), 14);
    m_renameEdit->Move(5, 2);
    if (IWindowServices* services = Services()) services->SetFocusWindow(m_renameEdit);
}

void UISubChatHisWnd::CommitRename() {
    const std::string text = m_renameEdit->GetText();
    const int oldWidth = m_captionWidth;
    if (!text.empty()) {
        const int width = GetTextWidth(text.c_str(), int(text.size()), 0, 12, false);
        // Keeps room for the buttons beside the tab. In a window 300 wide a text of 239 is taken
        // (249 < 250) and one of 240 brings the message box.
        if (width + 10 < m_w - 50) {
            m_caption = text;
            if (SUBCHATWND_INFO* entry = EntryAt(m_index)) entry->m_tabName = text;
            m_captionWidth = CaptionWidthOf(m_caption);
        } else if (IWindowServices* services = Services()) {
            services->ShowMessageBox(MsgStr(kTooWideMsg), kMessageCaption, 280, 120);
        }
    }
    m_renameEdit->SetText("");
    m_renameEdit->Move(kParked, kParked);
    Invalidate();
    PlaceTitleButtons();
    // Uses the wider of the old and new tab, because after a shorter name the end of the old tab
    // would otherwise stay on the surface.
    ClearDCRect(kColorKey, 0, 0, std::max(oldWidth, m_captionWidth) + 50, 26);
    RefreshFilterWindow(2);
}

// --- Deleting ---

void UISubChatHisWnd::DeleteSelf() {
    // A window without a record is only hidden; it stays in existence and no other window is
    // renumbered.
    if (m_index == kNoEntry) {
        SetShow(false);
        return;
    }
    const int index = m_index;
    EraseSubChatWnd(GetSubChatWndList(), index);
    m_mgr.CloseSubChatWindow(index);
    if (UIWindow* filter = m_mgr.FindWindowById(window_ids::kBattleMsgFilterWnd))
        filter->SendMsg(this, kMsgCommand, kCmdFilter, index, 0, 1);
    // Comes after the filter window was told the old index, since from here on that number may
    // belong to another window.
    RenumberSubChatWindows(m_mgr);
}

// Closes gaps while keeping the order, as the map is walked by rising key: windows 0, 2 and 3
// become 0, 1 and 2. The records are not touched here, and EntryAt searches them by the new index,
// so their keys must follow the same numbering.
void RenumberSubChatWindows(UIWindowMgr& mgr) {
    std::map<int, UIWindow*> renumbered;
    for (const auto& [index, window] : mgr.m_subChatWindows) {
        const int key = int(renumbered.size());
        renumbered.emplace(key, window);
        if (auto* sub = dynamic_cast<UISubChatHisWnd*>(window)) sub->SetIndex(key);
    }
    mgr.m_subChatWindows = std::move(renumbered);
}

// --- Messages ---

intptr_t UISubChatHisWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgEnter:
        // Enter from another sender, or while the edit line is parked, goes on to the base class.
        if (sender == m_renameEdit && IsRenaming()) {
            CommitRename();
            return 0;
        }
        break;
    case kMsgPageBack:
    case kMsgPageForward:
        PageHistory(m_historyBox, this, message == kMsgPageBack);
        return 0;
    case kMsgCommand:
        switch (a) {
        case kCmdFilter:
            if (UIWindow* filter = m_mgr.OpenWindowById(window_ids::kBattleMsgFilterWnd))
                filter->SendMsg(this, kMsgCommand, kCmdFilter, m_index, 0, 0);
            return 0;
        case kCmdDelete: DeleteSelf(); return 0;
        case kCmdWhisperName: m_mgr.SetWhisperName(reinterpret_cast<const char*>(b)); return 0;
        case kCmdAttach:
            if (UIWindow* chat = m_mgr.FindWindowById(window_ids::kChatWnd)) chat->SendMsg(this, kMsgAttach);
            return 0;
        default: break;
        }
        break;
    case kMsgGripDrag:
        if (a == UIResizer::kBottomRight && g_session.m_canDragWnd) {
            const int w = SteppedWidth(int(b)), h = SteppedHeight(int(c));
            // Sizes move in steps, so many drag messages give the size the window already has and
            // cost no rewrap.
            if (w != m_w || h != m_h) {
                Resize(w, h);
                // Resize places the delete button by the caption width, so the row is set again
                // from the new right edge.
                PlaceTitleButtons();
                m_mgr.UpdateSnapRect(this);
            }
        }
        return 0;
    case kMsgLayout:
        if (auto* record = reinterpret_cast<SUBCHATWNDINFO*>(a)) {
            // Keeps the pointer, not a copy, because SaveLayout writes back through it; the record
            // must outlive its use here.
            m_layout = record;
            const int which = m_id == window_ids::kSubChatHis2Wnd ? 1 : 0;
            // A record that does not fit the screen is replaced by default values before use, with
            // a separate default for the second window.
            if (!record->IsValid(m_mgr.m_screenWidth, m_mgr.m_screenHeight))
                record->SetDefault(which, m_mgr.m_screenWidth, m_mgr.m_screenHeight);
            Move(record->x, record->y);
            Resize(record->w, record->h);
        }
        return 0;
    case kMsgAddLine:
        if (a && m_historyBox) {
            const char* text = reinterpret_cast<const char*>(a);
            const char* name = reinterpret_cast<const char*>(c);
            // The cut name is a local so that its characters stay alive through both calls below.
            // A missing name is passed on as null, not as an empty string.
            const std::string cut = name ? CutSpeakerName(name, std::strlen(name)) : std::string();
            m_historyBox->AddLine(text, uint32_t(b), name ? cut.c_str() : nullptr);
            m_historyBox->AddText(text, uint32_t(b), name ? cut.c_str() : nullptr);
            Invalidate();
        }
        return 0;
    case kMsgBoxDrawn:
        // The height test keeps the cleared height, m_h - 15, above zero.
        if (sender == m_historyBox && m_h > 16) ClearDCRect(kColorKey, m_historyBox->m_x, m_historyBox->m_y, m_w - 3, m_h - 15);
        return 0;
    default: break;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}
