/*
 * Shows an item's description window, a comparison beside it, the same pair for cards, and the
 * card and monster picture windows. An item arrives by kMsgShowItem and goes through ShowItem,
 * which keeps a copy, sets the height, places the buttons and fills the viewer; OnDraw then paints
 * from that copy. The two main windows pull their comparison along through FollowMaster; all four
 * share one class and are told apart by m_ownId. The picture windows share a base that routes the
 * show message to each one's own Show. Register the constructors before any window is opened by
 * id.
 */
#include "windows/quest/item_collection_wnds.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>

#include "data/items/item_tables.h"
#include "files/file_mgr.h"
#include "files/formats/act_res.h"
#include "files/formats/bitmap_res.h"
#include "files/formats/spr_res.h"
#include "platform/core/log.h"
#include "render/act_dc_motion.h"
#include "render/dc_bitmap.h"
#include "render/spr_dc_sprite.h"
#include "render/text/language_values.h"
#include "render/text/text_dc.h"
#include "session/session.h"
#include "shell/log_once.h"
#include "shell/ui_messages.h"
#include "text/language.h"
#include "text/checked_format.h"
#include "text/language_globals.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_resizer.h"
#include "ui/controls/ui_sprite_button.h"
#include "ui/controls/ui_text_viewer.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_layout.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"

namespace {

using namespace item_collection;

constexpr uint32_t kColourKey = 0xFFFF00FF, kWhite = 0xFFFFFFFF, kCompareFill = 0xFFF7DFC6;
constexpr uint32_t kOutline = 0xFFC0C0C0, kCompareOutline = 0xFFDFBD9D, kGreyName = 0x808080;
constexpr int kViewerX = 91, kViewerY = 31, kViewerRoomW = 98, kViewerRoomH = 40;
constexpr int kGripSize = 16, kGripRoom = 17;
constexpr int kButtonX = 6, kButtonY = 6, kHiddenY = -94, kParked = -100;
constexpr int kPictureX = 10, kPictureY = 11, kNameX = 90, kNameY = 10, kFontHeight = 12;
constexpr int kCellX = 4, kCellFromBottom = 26;
constexpr int kLineHeight = 18, kViewerLinesShown = 4;
constexpr int kDescWidth = 26, kDescWidthService6 = 24, kTimeWidth = 32;
constexpr int kChipColumn = 2, kChipRow = 2;
constexpr uint32_t kAnimStepMs = 100;
constexpr int kMsgParamItem = 64;
constexpr int kTitleDragX = 60, kTitleStrip = 16;
constexpr int kBalloonAbove = 50;
constexpr int kMsgNameText = 527, kMsgTimeFormat = 1255, kMsgTimeStrftime = 1260;
constexpr int kMsgReadTip = 1294, kMsgReadAloudTip = 1295;
constexpr int kEscapeServiceType = 10, kNarrowService = 6;
constexpr int kNoBookColour = 255;
constexpr char kNoBook[] = "책이 없습니다";
constexpr char kReadSprite[] = "book\\\xC3\xA5\xC0\xD0\xB1\xE2.spr";  // "reading"
constexpr char kCollectionFolder[] = QV_UI_FOLDER "collection\\";

uint32_t ChipColour() {
    uint8_t red = 0, green = 0, blue = 0;
    GetSkinMgr().GetColorChip(kChipColumn, kChipRow, red, green, blue);
    return 0xFF000000u | uint32_t(blue) << 16 | uint32_t(green) << 8 | red;
}

// Without window services the clock reads 0. PlaceButtons and OnProcess lift that to 1, because an
// m_animStart of 0 means no animation.
uint32_t NowMs() {
    IWindowServices* services = GetWindowServices();
    return services ? services->NowMs() : 0;
}

// Decides whether a request is for the item already shown. Id text, refining level and slots
// count; items that differ elsewhere, such as in amount or time limit, are taken as the same.
bool SameItem(const ITEM_INFO& a, const ITEM_INFO& b) {
    return a.m_itemName == b.m_itemName && a.m_refiningLevel == b.m_refiningLevel &&
           std::equal(std::begin(a.m_slot), std::end(a.m_slot), std::begin(b.m_slot));
}

// A card in a slot is only an id, so a record is made for it; it is marked identified, or OnDraw
// would paint its name grey.
ITEM_INFO CardRecord(int32_t cardId) {
    ITEM_INFO card;
    card.SetItemId(cardId);
    card.m_isIdentified = 1;
    return card;
}

// An id text of 1234 gives book\1234.txt. For service type 10 the language folder goes in front,
// but only if a language object exists.
std::string FileNameOfBook(const std::string& idText) {
    std::string name = "book\\" + idText + ".txt";
    if (g_serviceType == kEscapeServiceType && g_language) name = g_language->GetLanguageFolder() + name;
    return name;
}

void SayNoBook() {
    g_windowMgr.DispatchUiMessage(ui_msg::kShowChat, 0, 0);
    g_windowMgr.DispatchUiMessage(ui_msg::kChatLine, reinterpret_cast<intptr_t>(kNoBook), kNoBookColour);
}

} // namespace

// --- Pure helpers ---

int item_collection::CellCount(const ITEM_INFO& item) {
    if (item.IsSpecialIdRange()) return 0;
    if (item.HasCardSlotType() && !item.IsMakerMarked()) return 4;
    return std::clamp(int(item.GetSlotCount()), 0, 4);
}

// Finds the cell under a point of the window, or -1. With a height of 200 the row starts at y 175,
// since 174 still answers -1. Both side edges are excluded, so a point exactly on the boundary
// between two cells belongs to neither.
int item_collection::CellAt(int x, int y, int height) {
    if (y <= height - kCellFromBottom) return -1;
    for (int k = 0; k < 4; ++k)
        if (kCellWidth * k < x - 3 && x - 3 < kCellWidth * k + kCellWidth) return k;
    return -1;
}

// Up to four lines fit the smallest height; each further line adds 18 pixels, so six lines add 6 *
// 18 - 4 * 18 = 36. The clamp stops the growth at kMaxHeight.
int item_collection::HeightFor(bool cardRow, int lines) {
    int height = cardRow ? kCardRowMinHeight : kMinHeight;
    if (lines > kViewerLinesShown) height += lines * kLineHeight - kViewerLinesShown * kLineHeight;
    return std::clamp(height, cardRow ? kCardRowMinHeight : kMinHeight, kMaxHeight);
}

// Accepts 1 to 64 bytes of letters, digits, underscore, hyphen, dot or bytes from 0x80 up, which
// lets non-ASCII names through. Slashes, colons and two dots in a row are refused, so the name
// cannot lead to another folder. The cast to unsigned char is needed because isalnum is undefined
// for negative values.
bool item_collection::IsSpriteName(const std::string& name) {
    if (name.empty() || name.size() > 64 || name.find("..") != std::string::npos) return false;
    return std::all_of(name.begin(), name.end(), [](char ch) {
        const auto u = static_cast<unsigned char>(ch);
        return std::isalnum(u) || ch == '_' || ch == '-' || ch == '.' || u >= 0x80;
    });
}

// --- Window 12 and its subclasses ---

int UIItemCollectionWnd::ComparisonId() const {
    if (m_ownId == kWindowId) return kCompareWndId;
    if (m_ownId == kCardWndId) return kCardCompareWndId;
    return 0;
}

// Subclasses call this first and then put their own id into m_ownId, since it sets the id of
// window 12. Closing, layout and the choice of a comparison window go by that field later.
void UIItemCollectionWnd::OnCreate(int cx, int cy) {
    m_ownId = kWindowId;
    m_textViewer = new UITextViewer;
    m_textViewer->Create(cx - kViewerRoomW, cy - kViewerRoomH);
    m_textViewer->Move(kViewerX, kViewerY);
    m_textViewer->m_bgColor = ChipColour();
    AddChild(m_textViewer);
    m_closeButton = AddCloseButton("ESC");
    m_viewButton = new UIBitmapButton;
    m_viewButton->SetBitmapName(QV_UI_FOLDER "btn_view.bmp", UIBitmapButton::kNormal);
    m_viewButton->SetBitmapName(QV_UI_FOLDER "btn_view_a.bmp", UIBitmapButton::kHover);
    m_viewButton->SetBitmapName(QV_UI_FOLDER "btn_view_b.bmp", UIBitmapButton::kPressed);
    m_viewButton->Create(std::max(m_viewButton->m_bitmapWidth, 1), std::max(m_viewButton->m_bitmapHeight, 1));
    m_viewButton->Move(kButtonX, kButtonY);
    m_viewButton->m_id = kViewId;
    AddChild(m_viewButton);
    for (int k = 0; k < 2; ++k) {
        auto* button = new UISpriteButton;
        button->SetSprActName(kReadSprite);
        button->Create(std::max(button->GetFrameWidth(0, 0), 1), std::max(button->GetFrameHeight(0, 0), 1));
        button->m_id = k == 0 ? kReadId : kReadAloudId;
        button->SetToolTip(MsgStr(k == 0 ? kMsgReadTip : kMsgReadAloudTip));
        button->Move(kParked, kParked);
        AddChild(button);
        m_bookButtons[k] = button;
    }
    m_resizer = new UIResizer;
    m_resizer->SetBitmap(QV_UI_FOLDER "btn_resize.bmp");
    m_resizer->Create(kGripSize, kGripSize);
    m_resizer->SetType(UIResizer::kBottomRight);
    m_resizer->SetColors(kColourKey, kColourKey);
    m_resizer->Move(cx - kGripRoom, cy - kGripRoom);
    AddChild(m_resizer);
}

void UICombinedCardItemCollectionWnd::OnCreate(int cx, int cy) {
    UIItemCollectionWnd::OnCreate(cx, cy);
    m_ownId = kWindowId;
}

void UIItemCollection_CoparisonWnd::OnCreate(int cx, int cy) {
    UIItemCollectionWnd::OnCreate(cx, cy);
    // Done after the base call, which would otherwise overwrite the id, and when the children
    // exist. The close button is disabled because the main window opens and closes its comparison.
    m_ownId = kWindowId;
    if (m_closeButton) m_closeButton->SetDisabled(true);
    if (m_textViewer) m_textViewer->m_bgColor = kCompareFill;
    if (m_resizer) m_resizer->SetBitmap(QV_BASIC_INTERFACE "btn_coparison_resize.bmp");
}

void UICombinedCardItemCollection_CoparisonWnd::OnCreate(int cx, int cy) {
    UIItemCollectionWnd::OnCreate(cx, cy);
    m_ownId = kWindowId;
    if (m_closeButton) m_closeButton->SetDisabled(true);
    if (m_textViewer) m_textViewer->m_bgColor = kCompareFill;
}

// Both ways of moving, by code and by drag, end in FollowMaster, so the comparison stays beside
// the window.
void UIItemCollectionWnd::Move(int x, int y) {
    UIFrameWnd::Move(x, y);
    FollowMaster();
}

void UIItemCollectionWnd::MoveFromDragOrigin(int dx, int dy) {
    UIFrameWnd::MoveFromDragOrigin(dx, dy);
    FollowMaster();
}

void UIItemCollectionWnd::FollowMaster() {
    const int id = ComparisonId();
    if (id == 0) return;
    UIWindow* comparison = g_windowMgr.FindWindowById(id);
    if (auto* beside = dynamic_cast<UIItemCollectionWnd*>(comparison)) {
        // Puts the comparison one own width to the left: at x 500 and width 280 it goes to 220.
        // UIWindow::Move is named outright to skip the override above, which would call
        // FollowMaster again.
        beside->UIWindow::Move(m_x - m_w, m_y);
    }
}

void UIItemCollectionWnd::SaveLayout() {
    // The place is kept; the size is the window's first one, so a window
    // grown by a long description keeps its place next time.
    if (m_layout) m_layout->Set(m_x, m_y, m_w, kMinHeight);
}

// The id decides which type the record has, since window 12 and the card window keep different
// ones; a wrong pairing would be a bad cast. The comparison windows answer the layout message
// themselves and do not come here. The record is kept for SaveLayout and must outlive the window.
void UIItemCollectionWnd::ApplyLayout(LayoutRect* record) {
    if (!record) return;
    const int sw = g_windowMgr.m_screenWidth, sh = g_windowMgr.m_screenHeight;
    bool valid = false;
    if (m_ownId == kWindowId) {
        auto* info = static_cast<ITEMCOLLECTIONWNDINFO*>(record);
        valid = info->IsValid(sw, sh);
        if (!valid) info->SetDefault(sw, sh);
    } else {
        auto* info = static_cast<COMBINEDCARDITEMCOLLECTIONWNDINFO*>(record);
        valid = info->IsValid(sw, sh);
        if (!valid) info->SetDefault(sw, sh);
    }
    m_layout = record;
    // A valid stored place is used as it is. A default is meant for a screen 640 wide: at 1280
    // wide, x moves right by 320 and y is doubled, scaled by the width and not by the height.
    if (valid) Move(record->x, record->y);
    else Move((sw - 640) / 2 + record->x, record->y * sw / 640);
}

void UIItemCollectionWnd::SetHeight(int height) {
    const int low = m_showCardRow ? kCardRowMinHeight : kMinHeight;
    height = std::clamp(height, low, kMaxHeight);
    // The viewer and the grip follow the card row even when the height
    // stays (a grown window showing an item with the row next).
    if (height != m_h) Resize(m_w, height);
    // The card row takes 29 pixels from both: 69 instead of 40 for the viewer, 46 instead of 17
    // for the grip.
    if (m_textViewer) m_textViewer->Resize(m_w - kViewerRoomW, height - (m_showCardRow ? 69 : kViewerRoomH));
    if (m_resizer) m_resizer->Move(m_w - kGripRoom, height - (m_showCardRow ? 46 : kGripRoom));
    Invalidate();
}

// In font escape mode the language's escape goes in front of the line. The text is sent as a
// pointer into a local string, valid only during the call.
void UIItemCollectionWnd::AddLine(const std::string& text, int width) {
    if (!m_textViewer) return;
    std::string shown = text;
    if (FontEscapeMode() && g_language) shown = std::string(g_language->GetFontEscape(false)) + shown;
    m_textViewer->SendMsg(this, UITextViewer::kMsgAddText, reinterpret_cast<intptr_t>(shown.c_str()), width);
}

void UIItemCollectionWnd::AddDescriptionLines() {
    const int width = g_serviceType == kNarrowService ? kDescWidthService6 : kDescWidth;
    for (const char* line : m_item.GetDescriptionLines())
        if (line) AddLine(line, width);
}

// "Usable until ..." with the limit in local time.
void UIItemCollectionWnd::AddTimeLimitLine() {
    // The value is read as unsigned 32 bits, so limits from 0x80000000 up do not turn into dates
    // before 1970.
    const std::time_t limit = std::time_t(uint32_t(m_item.m_packetValue));
    std::tm local{};
    char when[128] = {};
    // strftime answers 0 when the text does not fit and leaves the buffer undefined, so it is
    // emptied; the line then appears without a time.
    if (!localtime_r(&limit, &local) || std::strftime(when, sizeof when, MsgStr(kMsgTimeStrftime), &local) == 0)
        when[0] = '\0';
    const std::string line = text::CheckedFormat(MsgStr(kMsgTimeFormat), {std::string(when)});
    AddLine(line, FontEscapeMode() || g_serviceType != kNarrowService ? kTimeWidth : kDescWidthService6);
}

// The view button is for cards and hides when the item was opened from a slot. The read buttons
// need a book that is in the inventory with an amount above 0. Their animation starts or stops
// here too, through m_animStart.
void UIItemCollectionWnd::PlaceButtons(bool fromSlot) {
    const int32_t id = m_item.GetItemId();
    if (m_viewButton) {
        if (fromSlot) m_viewButton->Move(kButtonX, kParked);
        else m_viewButton->Move(kButtonX, IsCardId(id) ? kButtonY : kHiddenY);
    }
    const ITEM_INFO carried = g_session.FindInventoryItemById(id, false);
    const bool book = IsBookItem(id);
    const bool readable = carried.m_itemIndex != 0 && carried.m_num > 0 && book;
    for (int k = 0; k < 2; ++k) {
        UISpriteButton* button = m_bookButtons[k];
        if (!button) continue;
        // An item the player does not carry shows no read buttons (they
        // would stay from the book shown before).
        button->Move(kButtonX + k * button->m_w, readable ? kButtonY : kHiddenY);
    }
    m_animStart = readable ? std::max(NowMs(), 1u) : 0;
    if (m_bookButtons[1]) m_bookButtons[1]->m_animate = readable ? 1 : 0;
}

// Asking for the item already shown closes the window, which makes a repeated request a toggle;
// fromSlot turns that off. The steps depend on each other: the card row flag sets the lowest
// height, the viewer must be emptied before lines are added, and the lines can be counted only
// after that.
void UIItemCollectionWnd::ShowItem(const ITEM_INFO& item, bool fromSlot, bool noComparison) {
    if (m_shown && SameItem(item, m_item) && !fromSlot) {
        g_windowMgr.CloseWindowById(m_ownId);
        return;
    }
    m_shown = true;
    m_petLevel = m_petFullness = m_petIntimacy = -1;
    m_petName.clear();
    m_petAccessory = 0;
    m_petNameChanged = 0;
    m_item = item;
    m_showCardRow = m_item.m_isIdentified && !m_item.IsSpecialIdRange() && m_item.HasCardSlotType() &&
                    !m_item.IsMakerMarked();
    // Starts again from the smallest height, so a window grown for the last item shrinks and the
    // growth at the end is counted from a known size.
    SetHeight(m_showCardRow ? kCardRowMinHeight : kMinHeight);
    const char* resource = m_item.GetResourceName();
    m_pictureName = std::string(kCollectionFolder) + (resource ? resource : "") + ".bmp";
    PlaceButtons(fromSlot);
    if (m_textViewer) m_textViewer->ResetContent();
    if (m_item.m_packetValue != 0) AddTimeLimitLine();
    AddDescriptionLines();
    Invalidate();
    g_windowMgr.BringToTop(this);
    if (fromSlot)
        if (UIWindow* param = g_windowMgr.FindWindowById(window_ids::kItemParamWnd))
            param->SendMsg(this, kMsgParamItem, reinterpret_cast<intptr_t>(m_item.m_itemName.c_str()),
                           m_item.m_isIdentified);
    // Only window 12 handles the worn item; in the subclasses m_ownId differs, so showing an item
    // in the comparison does not start another.
    if (m_ownId == kWindowId) {
        const ITEM_INFO* worn = g_session.GetWornItemForLocation(m_item);
        if (g_session.m_itemWndCheck != 0 && worn && !noComparison) {
            // A copy is sent, so the record does not depend on the session's own while the window
            // opens. The layout message goes first to place the comparison; the 1 is fromSlot,
            // which keeps a repeated item from closing it.
            const ITEM_INFO compared = *worn;
            if (UIWindow* comparison = g_windowMgr.OpenWindowById(kCompareWndId)) {
                comparison->SendMsg(this, kMsgLayout, 0);
                comparison->SendMsg(this, kMsgShowItem, reinterpret_cast<intptr_t>(&compared), 1, 0);
            }
        } else {
            g_windowMgr.CloseWindowById(kCompareWndId);
        }
    }
    const int lines = m_textViewer ? m_textViewer->GetItemCount() : 0;
    if (lines > kViewerLinesShown) SetHeight(m_h + lines * kLineHeight - kViewerLinesShown * kLineHeight);
    FollowMaster();
}

// Replaces the lines ShowItem put in with the pet's values, then adds the description again below
// them. The height stays as it was.
void UIItemCollectionWnd::ShowPetLines() {
    if (!m_textViewer) return;
    m_textViewer->ResetContent();
    const auto line = [this](const std::string& text) { AddLine(text, kDescWidth); };
    if (!m_petName.empty()) line(m_petName);
    line(m_petNameChanged ? "이름 변경됨" : "이름 변경되지않음");
    line("레벨 : " + std::to_string(m_petLevel));
    line("만복도 : " + CSession::GetPetHungerText(m_petFullness));
    line("친밀도 : " + CSession::GetPetIntimacyText(m_petIntimacy));
    line(m_petAccessory ? "악세사리 : 장착됨" : "악세사리 : 장착안됨");
    AddDescriptionLines();
    PlaceButtons(false);
    Invalidate();
    g_windowMgr.BringToTop(this);
}

// The text is fetched only to learn whether it exists: the book window is sent the item id, not
// the data. Without the file a chat line says so and no window opens.
void UIItemCollectionWnd::ReadBook(int button) {
    uint32_t size = 0;
    const FileBlock data = GetFileMgr().GetData(FileNameOfBook(m_item.m_itemName), &size, false);
    if (!data) {
        SayNoBook();
        return;
    }
    if (UIWindow* bookWnd = g_windowMgr.OpenWindowById(kBookWndId))
        bookWnd->SendMsg(this, 94, reinterpret_cast<intptr_t>(m_item.m_itemName.c_str()), button, 0);
}

intptr_t UIItemCollectionWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                      intptr_t d) {
    switch (message) {
    case kMsgCommand:
        switch (a) {
        case kCloseId: g_windowMgr.CloseWindowById(m_ownId); return 0;
        case kViewId:
            if (UIWindow* illust = g_windowMgr.OpenWindowById(kIllustWndId))
                illust->SendMsg(this, UICardItemIllustWnd::kMsgShowCard,
                                reinterpret_cast<intptr_t>(m_item.m_itemName.c_str()), m_item.m_isIdentified);
            return 0;
        case kReadId:
        case kReadAloudId: ReadBook(int(a)); return 0;
        default: break;
        }
        break;
    // Only the bottom-right grip is obeyed and only the height, in c, is used; the width stays
    // fixed.
    case kMsgResize:
        if (a == UIResizer::kBottomRight) SetHeight(int(c));
        return 0;
    case kMsgShowItem:
        if (a) ShowItem(*reinterpret_cast<const ITEM_INFO*>(a), b != 0, c != 0);
        return 0;
    // The low 16 bits of each value count. The first three are signed, so 0xFFFF becomes -1, while
    // the accessory is unsigned.
    case kMsgPetLines:
        // From the pet information packet: level, fullness, intimacy, accessory.
        m_petLevel = int16_t(a);
        m_petFullness = int16_t(b);
        m_petIntimacy = int16_t(c);
        m_petAccessory = uint16_t(d);
        ShowPetLines();
        return 0;
    case kMsgLayout: ApplyLayout(reinterpret_cast<LayoutRect*>(a)); return 0;
    default: break;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

intptr_t UIItemCollection_CoparisonWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                                intptr_t d) {
    // The record in a is ignored: a comparison has no saved place and stands left of its master,
    // if that is open.
    if (message == kMsgLayout) {
        if (UIWindow* master = g_windowMgr.FindWindowById(UIItemCollectionWnd::kWindowId)) PlaceBeside(*master);
        return 0;
    }
    return UIItemCollectionWnd::SendMsg(sender, message, a, b, c, d);
}

void UIItemCollection_CoparisonWnd::PlaceBeside(UIWindow& master) { UIWindow::Move(master.m_x - master.m_w, master.m_y); }

intptr_t UICombinedCardItemCollection_CoparisonWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                                            intptr_t c, intptr_t d) {
    if (message == kMsgLayout) {
        if (UIWindow* master = g_windowMgr.FindWindowById(UICombinedCardItemCollectionWnd::kWindowId))
            UIWindow::Move(master->m_x - master->m_w, master->m_y);
        return 0;
    }
    return UIItemCollectionWnd::SendMsg(sender, message, a, b, c, d);
}

// While the read buttons are shown, repaints when more than 100 ms have passed since the last
// step, and restarts the count from now. The unsigned difference also holds when the clock wraps.
void UIItemCollectionWnd::OnProcess() {
    UIFrameWnd::OnProcess();
    if (m_animStart == 0) return;
    const uint32_t now = NowMs();
    if (now - m_animStart <= kAnimStepMs) return;
    if (m_bookButtons[1]) m_bookButtons[1]->Invalidate();
    Invalidate();
    m_animStart = std::max(now, 1u);
}

void UIItemCollectionWnd::OnDraw() {
    ClearDC(kColourKey);
    const int h = m_showCardRow ? m_h - kCardRowHeight : m_h;
    const bool comparison = IsComparison();
    FillRoundBox(0, 0, m_w, h, kWhite);
    if (comparison) FillRoundBox(3, 3, m_w - 6, h - 6, kCompareFill);
    DrawRoundBox(3, 3, m_w - 6, h - 6, comparison ? kCompareOutline : kOutline);
    const char* background = comparison ? QV_BASIC_INTERFACE "collection_Coparison_bg.bmp"
                                        : QV_BASIC_INTERFACE "collection_bg.bmp";
    if (CBitmapRes* bitmap = UIPicture(background)) DrawBitmap(0, 0, bitmap, true);
    if (!m_shown) return;
    if (CBitmapRes* picture = UIPicture(m_pictureName.c_str())) DrawBitmap(kPictureX, kPictureY, picture, true);
    const std::string name = m_item.GetDisplayName();
    TextOutWithColor(kNameX, kNameY, name.c_str(), 0, 0, kFontHeight,
                     m_item.m_isIdentified ? m_item.GetNameColor() : kGreyName, false);
    if (!m_showCardRow) return;
    DrawSysBox(0, h, m_w, kCardRowHeight);
    const int cells = item_collection::CellCount(m_item);
    const int slots = m_item.GetSlotCount();
    const char* folder = m_ownId == kCompareWndId ? QV_BASIC_INTERFACE "coparison_" : QV_UI_FOLDER;
    // A filled cell shows the card's icon. An empty one depends on the slot count: with 2 slots
    // and 4 cells, cells 0 and 1 are drawn empty and cells 2 and 3 disabled.
    for (int k = 0; k < cells; ++k) {
        const int x = kCellX + kCellWidth * k, y = m_h - kCellFromBottom;
        if (m_item.m_slot[k] != 0) {
            DrawItemIcon(x, y, std::to_string(m_item.m_slot[k]).c_str(), true);
            continue;
        }
        const std::string cell = std::string(folder) + (k < slots ? "empty_card_slot.bmp" : "disable_card_slot.bmp");
        if (CBitmapRes* bitmap = UIPicture(cell.c_str())) DrawBitmap(x, y, bitmap, true);
    }
}

void UIItemCollectionWnd::OnLBtnDown(int x, int y) {
    // Only the strip right of x 60 and down to y 16 reaches the base class, so a press elsewhere
    // does not start a drag.
    if (x > kTitleDragX && y <= kTitleStrip) UIFrameWnd::OnLBtnDown(x, y);
}

void UIItemCollectionWnd::OnLBtnUp(int x, int y) {
    UIFrameWnd::OnLBtnUp(x, y);
    FollowMaster();
}

void UIItemCollectionWnd::OnMouseHover(int x, int y) {
    const int cell = m_showCardRow ? item_collection::CellAt(x, y, m_h) : -1;
    if (cell < 0 || cell >= item_collection::CellCount(m_item) || m_item.m_slot[cell] == 0) {
        UIFrameWnd::OnMouseHover(x, y);
        return;
    }
    IWindowServices* services = GetWindowServices();
    if (!services) return;
    const char* name = GetItemTableEntry(m_item.m_slot[cell]).m_identifiedName;
    int sx = kCellX + kCellWidth * cell, sy = m_h - kBalloonAbove;
    ClientToScreen(&sx, &sy);
    const uint32_t colour = cell >= m_item.GetSlotCount() ? m_item.GetNameColor() : 0;
    services->ShowHelpBalloon(name ? name : "", sx, sy, colour);
}

// Opens the card in the clicked cell and, if a comparison is showing, the card in its same cell as
// well. For a cell beyond the slot count the message sets fromSlot, so the card window skips its
// toggle and hides the view button.
void UIItemCollectionWnd::OnRBtnDown(int x, int y) {
    const int cell = m_showCardRow ? item_collection::CellAt(x, y, m_h) : -1;
    if (cell < 0 || cell >= item_collection::CellCount(m_item) || m_item.m_slot[cell] == 0) return;
    const ITEM_INFO card = CardRecord(m_item.m_slot[cell]);
    if (UIWindow* cardWnd = g_windowMgr.OpenWindowById(kCardWndId))
        cardWnd->SendMsg(this, kMsgShowItem, reinterpret_cast<intptr_t>(&card), cell >= m_item.GetSlotCount(), 0);
    auto* comparison = dynamic_cast<UIItemCollectionWnd*>(g_windowMgr.FindWindowById(ComparisonId()));
    if (!comparison || !comparison->m_shown) return;
    const int32_t other = comparison->m_item.m_slot[cell];
    // Ids 254 and 255 are passed over like an empty cell, here and in the comparison's own
    // handler.
    if (other == 0 || other == 254 || other == 255) return;
    const ITEM_INFO otherCard = CardRecord(other);
    if (UIWindow* cardCompare = g_windowMgr.OpenWindowById(kCardCompareWndId))
        cardCompare->SendMsg(this, kMsgShowItem, reinterpret_cast<intptr_t>(&otherCard),
                             cell >= comparison->m_item.GetSlotCount(), 0);
}

// A right click on the comparison opens the card in the comparison card window, leaving the main
// card window alone.
void UIItemCollection_CoparisonWnd::OnRBtnDown(int x, int y) {
    const int cell = m_showCardRow ? item_collection::CellAt(x, y, m_h) : -1;
    if (cell < 0 || cell >= item_collection::CellCount(m_item)) return;
    const int32_t id = m_item.m_slot[cell];
    if (id == 0 || id == 254 || id == 255) return;
    const ITEM_INFO card = CardRecord(id);
    if (UIWindow* cardCompare = g_windowMgr.OpenWindowById(kCardCompareWndId))
        cardCompare->SendMsg(this, kMsgShowItem, reinterpret_cast<intptr_t>(&card), cell >= m_item.GetSlotCount(), 0);
}

// --- The card picture (47) and the monster picture (201) ---

void UIPictureViewerWnd::OnCreate(int, int) {
    m_title = MsgStr(kMsgNameText);
    AddCloseButton("");
}

intptr_t UIPictureViewerWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    if (message == kMsgShow) {
        Show(a, b);
        return 0;
    }
    if (message == kMsgCommand && a == kCloseId) {
        Close();
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

void UIPictureViewerWnd::Close() { g_windowMgr.CloseWindowById(m_windowId); }

void UIPictureViewerWnd::Refresh() {
    Invalidate();
    g_windowMgr.BringToTop(this);
}

// The same card again, or no card, closes the window.
void UICardItemIllustWnd::Show(intptr_t a, intptr_t b) {
    const std::string idText = a ? reinterpret_cast<const char*>(a) : "";
    const int32_t id = std::atoi(idText.c_str());
    if (!IsCardId(id) || idText == m_title) {
        Close();
        return;
    }
    const char* illust = GetCardInfo(id).m_illustName;
    m_pictureName = std::string(QV_UI_FOLDER "cardBmp\\") + (illust ? illust : "") + ".bmp";
    // m_title has two jobs: Show compares it to spot the same card asked for again, and OnDraw
    // turns it back into an id to look up the name.
    m_title = idText;
    m_identified = uint8_t(b != 0);
    Refresh();
}

void UICardItemIllustWnd::OnDraw() {
    ClearDC(kColourKey);
    const int bar = DrawTitleBar(false, "");
    if (!m_pictureName.empty())
        if (CBitmapRes* picture = UIPicture(m_pictureName.c_str())) DrawBitmap(0, bar > 0 ? bar : 17, picture, false);
    const char* name = GetItemTableEntry(std::atoi(m_title.c_str())).m_identifiedName;
    if (name) TextOutWithColor(10, 3, name, 0, 0, kFontHeight, 0, false);
}

void UIMonsterDisplayWnd::Show(intptr_t a, intptr_t) {
    const std::string name = a ? reinterpret_cast<const char*>(a) : "";
    // The name comes from a text the server sent: it becomes part of a
    // file name only when it is one plain name.
    if (!item_collection::IsSpriteName(name)) {
        static LogOnce said(1);
        if (said.First(0)) platform::LogLine("quorvane: a monster picture whose name is not a plain name was refused");
        m_pictureName.clear();
    } else {
        m_pictureName = name;
    }
    Refresh();
}

void UIMonsterDisplayWnd::OnDraw() {
    ClearDC(kColourKey);
    // Stays false on each early return, so m_drawn tells whether the last paint really reached
    // DrawMotionScaled.
    m_drawn = false;
    const int bar = DrawTitleBar(true, "");
    const int top = bar > 0 ? bar : 17;
    FillBox(0, top, m_w, m_h - 38, ChipColour());
    IWindowServices* services = GetWindowServices();
    if (!services || m_pictureName.empty()) return;
    CActRes* action = services->GetAction(("npc\\" + m_pictureName + ".act").c_str());
    CSprRes* sprite = services->GetSprite(("npc\\" + m_pictureName + ".spr").c_str());
    if (!action || !sprite) return;
    const CActMotion& motion = action->GetMotion(0, 0);
    // Centre on the layer reaching farthest left and farthest up.
    int mx = 0, my = 0, cx = 0, cy = 0;
    // mx and my end as the largest reach left and up, and cx and cy come from the layer that set
    // them. With layers at x -20 and -35, mx is 35 and cx is half the box width left over by the
    // second image. Layers at 0 or above move nothing.
    for (const CActLayer& layer : motion.layers) {
        const CSprImage* image = sprite->GetImage(layer.imageKind, layer.imageIndex);
        if (!image) continue;
        if (-layer.x > mx) {
            mx = -layer.x;
            cx = (kBoxWidth - image->DrawWidth()) / 2;
        }
        if (-layer.y > my) {
            my = -layer.y;
            cy = (kBoxHeight - image->DrawHeight()) / 2;
        }
    }
    const int boxX = (m_w - kBoxWidth) / 2, boxY = top;
    if (CDCBitmap* surface = GetSurface()) {
        const SprDcSprite view(*sprite);
        const ActDcMotion frame(motion);
        surface->DrawMotionScaled(boxX, boxY, kBoxWidth, kBoxHeight, &view, &frame, float(boxX + cx + mx),
                                  float(boxY + cy + my), 1.0f);
        m_drawn = true;
    }
}

void RegisterItemCollectionWnds() {
    RegisterWindowConstructor(UIItemCollectionWnd::kWindowId, [](int) -> UIWindow* { return new UIItemCollectionWnd; });
    RegisterWindowConstructor(UICombinedCardItemCollectionWnd::kWindowId,
                              [](int) -> UIWindow* { return new UICombinedCardItemCollectionWnd; });
    RegisterWindowConstructor(UIItemCollection_CoparisonWnd::kWindowId,
                              [](int) -> UIWindow* { return new UIItemCollection_CoparisonWnd; });
    RegisterWindowConstructor(UICombinedCardItemCollection_CoparisonWnd::kWindowId,
                              [](int) -> UIWindow* { return new UICombinedCardItemCollection_CoparisonWnd; });
    RegisterWindowConstructor(UICardItemIllustWnd::kWindowId, [](int) -> UIWindow* { return new UICardItemIllustWnd; });
    RegisterWindowConstructor(UIMonsterDisplayWnd::kWindowId, [](int) -> UIWindow* { return new UIMonsterDisplayWnd; });
}

// Keep this list in step with the registration above, or an id would stay registered.
void UnregisterItemCollectionWnds() {
    for (int id : {UIItemCollectionWnd::kWindowId, UICombinedCardItemCollectionWnd::kWindowId,
                   UIItemCollection_CoparisonWnd::kWindowId, UICombinedCardItemCollection_CoparisonWnd::kWindowId,
                   UICardItemIllustWnd::kWindowId, UIMonsterDisplayWnd::kWindowId})
        UnregisterWindowConstructor(id);
}
