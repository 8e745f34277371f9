// The select window's creation, selection, buttons and packets.
#include "login/char_select_wnd.h"
#include "login/login_messages.h"
#include "text/checked_format.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "login/char_window_parts.h"
#include "login/character_info.h"
#include "session/session.h"
#include "ui/controls/ui_button.h"
#include "ui/manager/ui_message_box.h"
#include "ui/controls/ui_static_bitmap.h"
#include "ui/controls/ui_static_text.h"
#include "ui/manager/window_id.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"

namespace {


// These are UI message numbers. Select, previous, next and delete arrive in SendMsg, select is
// also sent to the slot boxes, and kMsgRecord hands a CHARACTER_INFO pointer to the rename window.
constexpr int kMsgSelect = 13, kMsgPrev = 20, kMsgNext = 21, kMsgDelete = 33, kMsgRecord = 34;
// These travel as the argument of the login mode's kButton message, sent only after the checks in
// OnOk and OnDelete have passed.
constexpr int kSelectChar = 10002, kDeleteChar = 10010;
constexpr int kYesNo = 2, kYes = 150, kEmailOk = 147;
constexpr int kRightClick = 189;
// The second-password label: its text, its place, the least x (clear of
// the deletion-reservation buttons) and its gap to the bar's buttons.
constexpr int kPinLabelText = 1899, kPinLabelX = 140, kPinLabelY = 338, kPinLabelLeast = 96, kPinLabelGap = 4;
// The boxes stand 163 pixels apart, the same step ReadCharacters uses to place the figures, so the
// two must change together.
constexpr int kBoxX[] = {56, 219, 382}, kBoxY = 40;
// The paged list header's counts as the session keeps them.
constexpr int kNormal = 0, kPremium = 1, kBilling = 2, kCreatable = 3, kExisting = 4;

std::string Number(long long value) { return std::to_string(value); }

// Stores the low 16 bits of v with the low byte first, so 0x8d4 becomes D4 08. The vector must
// already reach at + 1, because nothing here grows it.
void PutU16(std::vector<uint8_t>& p, size_t at, uint32_t v) {
    p[at] = uint8_t(v);
    p[at + 1] = uint8_t(v >> 8);
}

// Writes the low half and then the high half, so 0x12345678 becomes 78 56 34 12.
void PutU32(std::vector<uint8_t>& p, size_t at, uint32_t v) {
    PutU16(p, at, v);
    PutU16(p, at + 2, v >> 16);
}

IWindowServices* Services() { return GetWindowServices(); }

// The length is bounded by the field's size, so a name that fills the whole field without a
// terminating zero is still read correctly.
std::string NameOf(const CHARACTER_INFO& info) { return std::string(info.name, strnlen(info.name, sizeof info.name)); }

} // namespace

// The window keeps only a reference to its neighbours, so they must outlive it. The real set-up
// happens in OnCreate; after that, input arrives through SendMsg, goes on to OnButton or Step, and
// ends in SelectColumn whenever the selection changes.
UISelectCharWnd::UISelectCharWnd(login::ICharWindowNeighbours& neighbours) : m_n(neighbours) {}

// The mode's answer is an integer that carries a pointer. Records are written through it (the hair
// style in FillCharPreview, the name after a rename), so callers share one record and not a copy.
// A negative slot gives null, which lets OnMoveHere pass an m_moveFrom of -1.
CHARACTER_INFO* UISelectCharWnd::CharacterAt(int slot) {
    if (slot < 0) return nullptr;
    return reinterpret_cast<CHARACTER_INFO*>(m_n.SendModeMsg(login_msg::kCharacterInSlot, slot));
}

// Uses find because operator[] would insert a null entry for an unknown id. The page buttons, for
// one, are missing when there is a single page.
UIBitmapButton* UISelectCharWnd::Button(int id) const {
    const auto it = m_buttons.find(id);
    return it == m_buttons.end() ? nullptr : it->second;
}

int UISelectCharWnd::SlotLimit(int index) const { return g_session.m_pageSlotCounts[index]; }

// Sizes the per-slot arrays, so it must run before ReadCharacters fills them. The total is rounded
// up to whole pages: 10 slots give (10 + 2) / 3 = 4 pages and 12 entries.
void UISelectCharWnd::CountPages() {
    int slots = SlotLimit(kNormal) + SlotLimit(kPremium) + SlotLimit(kBilling);
    // A character in a slot beyond the session's counts still has to be reachable, so the highest
    // occupied slot can raise the total.
    for (int slot = 0; slot < 256; ++slot)
        if (CharacterAt(slot) && slot + 1 > slots) slots = slot + 1;
    // With no slots at all there is still one page, which keeps the modulo by m_pageCount in Step
    // valid.
    m_pageCount = slots <= 0 ? 1 : (slots + kColumns - 1) / kColumns;
    m_slotTotal = m_pageCount * kColumns;
    m_empty.assign(size_t(m_slotTotal), 1);
    m_previews.assign(size_t(m_slotTotal), CHAR_PREVIEW_INFO{});
}

// The order matters: the page count decides which children are built, and the remembered column
// decides which box starts selected. ShowInfo and PlaceButtons then need the children and the
// characters in place.
void UISelectCharWnd::OnCreate(int, int) {
    m_startTime = m_n.NowMs();
    m_defaultId = kOk;
    m_cancelId = kCancel;
    CountPages();
    const uint32_t remembered = m_n.ReadCurrentSlot().value_or(0);
    // Slot 7 becomes page 2, column 1. If that page no longer exists, the page falls back to 0 but
    // the column is kept.
    m_page = int(remembered / kColumns);
    m_column = int(remembered % kColumns);
    if (m_page >= m_pageCount) m_page = 0;
    g_session.m_selectedSlot = uint8_t(SelectedSlot());
    BuildChildren();
    PlaceBarButtons();
    if (!ReadCharacters()) return;
    ShowInfo();
    PlaceButtons();
}

void UISelectCharWnd::BuildChildren() {
    for (int i = 0; i < kColumns; ++i) {
        auto* box = new UISlotBitmap(i);
        box->SetBitmap(QV_UI_FOLDER "login_interface\\box_select.bmp");
        box->Create(box->m_w, box->m_h);
        box->Move(kBoxX[i], kBoxY);
        box->m_id = kSlotBox;
        // State 0 marks the selected box and 1 the others, the same values SelectColumn sends
        // later.
        box->m_state = i == m_column ? 0 : 1;
        AddChild(box);
        m_boxes[i] = box;
    }
    if (m_pageCount > 1) {
        m_buttons[kPagePrev] = AddPictureButton(*this, "scroll1left", kPagePrev, 44, 110);
        m_buttons[kPageNext] = AddPictureButton(*this, "scroll1right", kPageNext, 520, 110);
    }
    for (int i = 0; i < 12; ++i) {
        auto* text = new UIStaticText;
        text->Create(90, 15);
        // Two columns of six lines, in the order ShowInfo fills them: text 7 lands at x 69 + 144 =
        // 213, y 206 + 16 = 222.
        text->Move(69 + 144 * (i / 6), 206 + 16 * (i % 6));
        AddChild(text);
        m_info[i] = text;
    }
    const struct {
        int id;
        const char* picture;
    } placed[] = {{kOk, "btn_ok"},         {kMake, "btn_make"},    {kCancel, "btn_cancel"},
                  {kDelete, "btn_del"},    {kCharge, "btn_charge"}, {kCharge2, "btn_charge"},
                  {kPinSetUp, "btn_make"}, {kPinEdit, "btn_del"},   {kPinAsk, "btn_big_used"}};
    for (const auto& b : placed) {
        // These buttons start outside the window and disabled, so none can be seen or used until a
        // placing method gives it a position.
        UIBitmapButton* button = AddPictureButton(*this, b.picture, b.id, -100, -100);
        button->SetDisabled(true);
        m_buttons[b.id] = button;
    }
    login::ShowButtonAt(*m_buttons[kCancel], 530, 334, true);
    m_pinLabel = new UIStaticText;
    m_pinLabel->Create(50, 15);
    m_pinLabel->Move(kPinLabelX, kPinLabelY);
    m_pinLabel->SetText(m_n.MsgStr(kPinLabelText).c_str());
    AddChild(m_pinLabel);
    m_buttons[kReserveDelete] = AddPictureButton(*this, "btn_del_res", kReserveDelete, 5, 334);
    m_buttons[kCancelDelete] = AddPictureButton(*this, "btn_cancel_res", kCancelDelete, 50, 334);
}

// Fills the previews, the id table and the empty flags from the mode's records. Returns false as
// soon as one character has no look for its job and the account's sex; the remaining slots are
// then left unread.
bool UISelectCharWnd::ReadCharacters() {
    const int sex = g_session.GetSex();
    m_charCount = 0;
    for (int slot = 0; slot < m_slotTotal; ++slot) {
        CHARACTER_INFO* info = CharacterAt(slot);
        if (!info) continue;
        if (m_n.IsJobLookMissing(info->job, sex)) {
            // Set before the message box and the quit request, so SendMsg ignores whatever reaches
            // the window from here on.
            m_refused = true;
            m_n.ErrorMsg(text::CheckedFormat(m_n.MsgStr(2420), {int(slot), 40001}), 0);
            m_n.SendModeMsg(login_msg::kQuit);
            return false;
        }
        ++m_charCount;
        m_slotCharIds[slot] = info->charId;
        // The figure's x depends on the column only: slot 4 is in column 1, so 163 + 124 = 287.
        // The call may also change the hair style in the mode's record.
        FillCharPreview(m_previews[size_t(slot)], *info, sex, (slot % kColumns) * 163 + 124, 157);
        m_empty[size_t(slot)] = 0;
    }
    return true;
}

// For an empty slot all twelve strings stay empty, and setting them clears what the previous
// character left behind.
void UISelectCharWnd::ShowInfo() {
    CHARACTER_INFO* info = CharacterAt(SelectedSlot());
    std::string texts[12];
    if (info) {
        texts[0] = NameOf(*info);
        texts[1] = g_session.GetJobName(info->job);
        texts[2] = Number(info->baseLevel);
        texts[3] = Number(info->baseExp);
        texts[4] = Number(info->hp);
        texts[5] = Number(info->sp);
        for (int i = 0; i < 6; ++i) texts[6 + i] = Number(info->stats[i]);
    }
    for (int i = 0; i < 12; ++i) m_info[i]->SetTextEllipsis(texts[i].c_str());
}

// Works in two passes: the first places or hides OK, Make and Delete according to the slot, the
// second sets the deletion buttons from deleteTime. The disabled flags left here are what OnOk,
// OnMake and OnDelete test, so this must run after each change of selection.
void UISelectCharWnd::PlaceButtons() {
    const int slot = SelectedSlot();
    const CHARACTER_INFO* info = CharacterAt(slot);
    UIBitmapButton& ok = *m_buttons[kOk];
    UIBitmapButton& make = *m_buttons[kMake];
    UIBitmapButton& del = *m_buttons[kDelete];
    if (info) {
        login::ShowButtonAt(ok, 525 - ok.m_w, 334, true);
        login::HideButton(make);
        login::ShowButtonAt(del, 5, 334, true);
    } else if (slot < SlotLimit(kExisting) && slot < SlotLimit(kCreatable)) {
        login::ShowButtonAt(make, 525 - make.m_w, 334, true);
        login::HideButton(ok);
        login::HideButton(del);
    } else {
        login::HideButton(ok);
        login::HideButton(make);
        login::HideButton(del);
    }
    UIBitmapButton& reserve = *m_buttons[kReserveDelete];
    UIBitmapButton& cancel = *m_buttons[kCancelDelete];
    // This pass comes second because it has the last word on whether Delete is enabled. Without a
    // reservation only reserving is possible; with one, only cancelling, until the time is
    // reached. For a deleteTime of 1000, Delete is disabled at 999 and enabled at 1000.
    if (!info) {
        reserve.SetDisabled(true);
        cancel.SetDisabled(true);
        del.SetDisabled(true);
    } else if (info->deleteTime == 0) {
        reserve.SetDisabled(false);
        cancel.SetDisabled(true);
        del.SetDisabled(true);
    } else {
        reserve.SetDisabled(true);
        cancel.SetDisabled(false);
        del.SetDisabled(m_n.UnixTime() < int64_t(info->deleteTime));
    }
}

// Right to left from Cancel, each by its own width.
void UISelectCharWnd::PlaceBarButtons() {
    const bool setUp = g_session.m_isSecondPwdSetUp != 0;
    ShowBarButton(kCharge, true);
    // The ask button is shown in either case, the other two only while the session's set-up flag
    // is on.
    for (int id : {kPinAsk, kPinEdit, kPinSetUp}) ShowBarButton(id, id == kPinAsk || setUp);
    PlacePinLabel();
}

// The second-password label is as wide as its whole text and ends before
// the bar's leftmost button: moved left towards the deletion-reservation
// buttons when the room at its place is short, then a size or two smaller,
// never a word cut off.
void UISelectCharWnd::PlacePinLabel() {
    if (!m_pinLabel) return;
    // Starts from the label's default right edge, 190. With a Cancel button the limit becomes the
    // point where the bar's row begins, and each placed button can pull it further left. Buttons
    // with a negative x, such as those still at -100, do not count.
    int right = kPinLabelX + 50;
    if (UIBitmapButton* cancel = Button(kCancel)) right = 397 - cancel->m_w;
    for (int id : {kCharge, kPinAsk, kPinEdit, kPinSetUp})
        if (UIBitmapButton* button = Button(id); button && button->m_x >= 0) right = std::min(right, button->m_x);
    right -= kPinLabelGap;
    const std::string text = m_n.MsgStr(kPinLabelText);
    // With right at 200, a text 80 wide goes to x 120 and just fits. One 110 wide is held at x 96,
    // would end at 206, and so is tried at the next smaller size. Height 10 is accepted whether it
    // fits or not, so the label is always placed.
    for (int height : {12, 11, 10}) {
        const int width = m_pinLabel->GetTextWidth(text.c_str(), 0, 0, height, false) + 2;
        const int x = std::max(kPinLabelLeast, std::min(kPinLabelX, right - width));
        if (x + width <= right || height == 10) {
            m_pinLabel->SetFont(0, height);
            m_pinLabel->Resize(std::max(width, 50), 15);
            m_pinLabel->Move(x, kPinLabelY);
            m_pinLabel->SetText(text.c_str());
            return;
        }
    }
}

// The position is found by subtracting widths from 397 in a fixed order up to the wanted button.
// Hidden buttons count as well, so each button keeps its place whichever others are shown.
void UISelectCharWnd::ShowBarButton(int id, bool shown) {
    UIBitmapButton* button = Button(id);
    if (!button) return;
    if (!shown) return login::HideButton(*button);
    int x = 397 - m_buttons[kCancel]->m_w;
    for (int left : {kCharge, kPinAsk, kPinEdit, kPinSetUp}) {
        x -= m_buttons[left]->m_w;
        if (left == id) break;
    }
    login::ShowButtonAt(*button, x, 334, true);
}

// The common end of every click and step: it updates the session, the boxes, the texts and the
// buttons, and stores the slot that OnCreate reads back next time. The menu is built after
// ShowInfo and PlaceButtons, and only on request.
void UISelectCharWnd::SelectColumn(int column, bool menu) {
    Invalidate();
    m_column = column;
    g_session.m_selectedSlot = uint8_t(SelectedSlot());
    // The boxes take their new state without redrawing themselves; each is
    // redrawn here, or the old box keeps its frame and the new one stays bare.
    for (int i = 0; i < kColumns; ++i) {
        m_boxes[i]->SendMsg(this, kMsgSelect, i == m_column ? 0 : 1);
        m_boxes[i]->Invalidate();
    }
    ShowInfo();
    PlaceButtons();
    if (menu) BuildMenu();
    m_n.WriteCurrentSlot(uint32_t(SelectedSlot()));
}

// Moves by one column and turns the page only when it passes an edge. From page 0, column 0, a
// step of -1 gives column 2 and, with 4 pages, page (0 + 3) % 4 = 3. An open menu is closed even
// when the step itself is then refused.
void UISelectCharWnd::Step(int delta) {
    if (m_n.IsSelectMenuOpen()) m_n.CloseSelectMenu();
    if (m_n.IsModalBoxOpen() || m_busy) return;
    int column = m_column + delta;
    if (column < 0 || column >= kColumns) {
        column = (column + kColumns) % kColumns;
        m_page = (m_page + (delta < 0 ? m_pageCount - 1 : 1)) % m_pageCount;
    }
    SelectColumn(column, false);
}

void UISelectCharWnd::BuildMenu() {
    const int slot = SelectedSlot();
    const CHARACTER_INFO* info = CharacterAt(slot);
    bool opened = false;
    // A slot already picked as the source of a move gets neither move entry. Other slots can
    // receive the pending move, if there is one, and can start a new one if their character has
    // moves left.
    if (m_moveFrom != slot && (slot < m_slotTotal || info)) {
        if (m_moveFrom >= 0) {
            m_n.AddSelectMenuEntry(46, m_n.MsgStr(2164), true);
            opened = true;
        }
        if (info && info->slotMovesLeft > 0) {
            m_n.AddSelectMenuEntry(45, m_n.MsgStr(2163), !opened);
            opened = true;
        }
    }
    // The last argument is true only for the first entry added, which is why opened is tracked
    // through the entries before this one.
    if (info && info->renamesLeft > 0) m_n.AddSelectMenuEntry(47, m_n.MsgStr(2165), !opened);
}

// Not a pure test: on a match it also shows the message box, so callers just return. At most 42
// entries are looked at, however high the session's count is.
bool UISelectCharWnd::IsBlocked(const CHARACTER_INFO& info) {
    const int count = std::min<int>(g_session.m_blockedCharCount, 42);
    for (int i = 0; i < count; ++i) {
        const char* entry = g_session.m_blockedChars[i];
        uint32_t id = 0;
        // Each entry is a 4-byte character id followed by up to 20 bytes of text. The id is copied
        // out because a char buffer need not be aligned for a uint32_t.
        std::memcpy(&id, entry, sizeof id);
        if (id != info.charId) continue;
        const std::string text(entry + 4, strnlen(entry + 4, 20));
        m_n.ErrorMsg(text::CheckedFormat(m_n.MsgStr(823), {text}), 0);
        return true;
    }
    return false;
}

// Builds a 6-byte packet of a 16-bit id and a 32-bit value. The value is a character id for 0x827
// and 0x82b, and the session's m_aid for 0x8c5; it is not a slot number.
void UISelectCharWnd::SendSlotPacket(uint16_t id, uint32_t value) {
    std::vector<uint8_t> packet(6);
    PutU16(packet, 0, id);
    PutU32(packet, 2, value);
    m_n.SendPacket(packet);
}

// The button states decide what OK means: enter with the character, or open the creation window on
// a free slot. A character with a reserved deletion cannot be entered with.
void UISelectCharWnd::OnOk() {
    const int slot = SelectedSlot();
    CHARACTER_INFO* info = CharacterAt(slot);
    if (!m_buttons[kOk]->m_disabled) {
        // A remembered slot past the list sends nothing.
        if (!info || info->deleteTime != 0) return;
        g_session.SetPlayerName(NameOf(*info).c_str());
        if (IsBlocked(*info)) return;
        m_n.PlayButtonSound();
        m_n.SendModeMsg(login_msg::kButton, kSelectChar);
    } else if (!m_buttons[kMake]->m_disabled) {
        OnMake();
    }
}

void UISelectCharWnd::OnMake() {
    const int slot = SelectedSlot();
    if (m_buttons[kMake]->m_disabled || CharacterAt(slot) || slot >= SlotLimit(kExisting)) return;
    if (IWindowServices* services = Services()) services->OpenWindowById(window_ids::kMakeCharWnd);
}

// Also reached by kMsgDelete without a click, so the button's disabled flag is tested here; that
// flag is what enforces the reservation time.
void UISelectCharWnd::OnDelete() {
    CHARACTER_INFO* info = CharacterAt(SelectedSlot());
    if (m_buttons[kDelete]->m_disabled || !info) return;
    if (IsBlocked(*info)) return;
    if (m_n.ErrorMsg(m_n.MsgStr(19), kYesNo) != kYes) return;
    // Keeps Step from changing the selection while the e-mail box runs, since the delete request
    // names no slot. It is cleared after the window may have been queued for deletion, so that
    // call must not destroy the window at once.
    m_busy = 1;
    if (m_n.RunEmailAddressBox() == kEmailOk) {
        m_n.SendModeMsg(login_msg::kButton, kDeleteChar);
        if (IWindowServices* services = Services()) services->QueueWindowDelete(this);
    }
    m_busy = 0;
}

// The pending move ends here whatever the answer. Moving slot 1 to slot 5 with 2 moves left sends
// D4 08 01 00 05 00 02 00.
void UISelectCharWnd::OnMoveHere() {
    if (m_n.ErrorMsg(m_n.MsgStr(2016), kYesNo) == kYes) {
        if (const CHARACTER_INFO* moved = CharacterAt(m_moveFrom)) {
            std::vector<uint8_t> packet(8);
            PutU16(packet, 0, 0x8d4);
            PutU16(packet, 2, uint32_t(m_moveFrom));
            PutU16(packet, 4, uint32_t(SelectedSlot()));
            PutU16(packet, 6, moved->slotMovesLeft);
            m_n.SendPacket(packet);
        }
    }
    m_moveFrom = -1;
}

// The record is looked up once, for the slot selected on entry; cases that change the selection
// must not rely on info afterwards.
void UISelectCharWnd::OnButton(int id, UIWindow* sender, intptr_t value) {
    IWindowServices* services = Services();
    CHARACTER_INFO* info = CharacterAt(SelectedSlot());
    switch (id) {
    case kOk: OnOk(); break;
    case kMake: OnMake(); break;
    case kCancel:
        if (m_n.ErrorMsg(m_n.MsgStr(17), kYesNo) == kYes) {
            m_n.SendModeMsg(login_msg::kQuit);
            if (services) services->QueueWindowDelete(this);
        }
        break;
    case kSlotBox:
        for (int i = 0; i < kColumns; ++i)
            if (sender == m_boxes[i]) m_column = i;
        SelectColumn(m_column, value == kRightClick);
        break;
    case kDelete: OnDelete(); break;
    case kPageNext:
    case kPagePrev:
        if (!m_busy) Step(id == kPageNext ? 1 : -1);
        break;
    case kCharge:
    case kCharge2: {
        std::string text;
        // The mode fills this local string through the pointer, so it has to finish with it before
        // SendModeMsg returns.
        m_n.SendModeMsg(login_msg::kBillingText, reinterpret_cast<intptr_t>(&text));
        m_n.ErrorMsg(text, 0);
        break;
    }
    case kRename:
        if (!services || !info) break;
        // An open rename window is closed first, so the new one receives the record of the
        // character selected now.
        if (services->FindWindowById(window_ids::kChangeNameWnd)) services->CloseWindowById(window_ids::kChangeNameWnd);
        if (UIWindow* rename = services->OpenWindowById(window_ids::kChangeNameWnd))
            rename->SendMsg(this, kMsgRecord, reinterpret_cast<intptr_t>(info));
        break;
    case kRenamed:
        // The selection may have moved on since the rename was asked for, so the name is copied
        // only if the selected character has the id the session holds.
        if (info && int32_t(info->charId) == g_session.m_renameCharId) {
            std::memcpy(info->name, g_session.m_renameName, sizeof info->name);
            ShowInfo();
        }
        break;
    case kReserveDelete:
        if (info) SendSlotPacket(0x827, info->charId);
        break;
    case kCancelDelete: {
        // Uses the id noted by ReadCharacters and not the record, so nothing is sent for a slot
        // that held no character then.
        const auto held = m_slotCharIds.find(SelectedSlot());
        if (held != m_slotCharIds.end()) SendSlotPacket(0x82b, held->second);
        break;
    }
    case kPinSetUp:
        if (UIWindow* pin = services ? services->OpenWindowById(window_ids::kPinEditWnd) : nullptr) {
            pin->SendMsg(this, kMsgCommand, 255);
            pin->SendMsg(this, kMsgCommand, 147, 1);
        }
        break;
    case kPinEdit:
        if (services) services->OpenWindowById(window_ids::kPinEditWnd);
        break;
    case kPinAsk: SendSlotPacket(0x8c5, uint32_t(g_session.m_aid)); break;
    case kMoveFrom: m_moveFrom = SelectedSlot(); break;
    case kMoveHere: OnMoveHere(); break;
    case 397:
    case 398:
    case 399:
        // Ids 397 to 399 stand for boxes 0 to 2. The press is handled first, so that m_moveFrom
        // takes the slot selected after it.
        m_boxes[id - 397]->OnLBtnDown(0, 0);
        m_moveFrom = SelectedSlot();
        break;
    default: break;
    }
}

// While a PIN window or the creation window is open, every message is dropped, including ones the
// base class would handle. This keeps the selection from changing underneath them.
intptr_t UISelectCharWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    if (m_refused) return 0;
    if (IWindowServices* services = Services())
        if (services->FindWindowById(window_ids::kPinInputWnd) || services->FindWindowById(window_ids::kPinEditWnd) ||
            services->FindWindowById(window_ids::kMakeCharWnd))
            return 0;
    switch (message) {
    case kMsgCommand: OnButton(int(a), sender, b); return 0;
    case kMsgSelect:
        if (a >= 0 && a < kColumns) m_column = int(a);
        return 0;
    case kMsgPrev: Step(-1); return 0;
    case kMsgNext: Step(1); return 0;
    case kMsgDelete: OnDelete(); return 0;
    case kMsgButtonShown:
        if (b == kPinAsk || b == kPinEdit || b == kPinSetUp || b == kCharge) {
            ShowBarButton(int(b), a != 0);
            // The label's right limit depends on which bar buttons are placed, so it is laid out
            // again after each change.
            PlacePinLabel();
        }
        return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// Asks for a redraw on every call, which lets the figures animate and the deletion date change
// colour without any input.
void UISelectCharWnd::OnProcess() {
    if (m_n.MouseButtonState() == 3 && m_n.IsSelectMenuOpen()) m_n.CloseSelectMenu();
    Invalidate();
}
