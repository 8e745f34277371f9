/*
 * Fills, scrolls and draws five pick-one lists and turns the choice into a mode message. Rows come
 * in through SendMsg: kMsgAdd puts them into m_items (the spell list keeps its ids in m_skillIds
 * beside it), UpdateScroll fits m_firstRow and the bar to them, and OnDraw paints the visible
 * part. A click sets m_selected; kMsgCommand then leads to the virtual OnCommand, which sends the
 * answer and closes the window. The derived windows replace SendMsg and OnCommand but share
 * HandleListMsg, so scrolling works alike in them. GetSnapshotData writes the list as tagged
 * records, and the windows that handle kMsgRestore read it back.
 */
#include "windows/quest/item_process_list_wnds.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "data/lua/skill_info.h"
#include "game/mode_messages.h"
#include "replay/tagged_record.h"
#include "session/session.h"
#include "session/session_windows.h"
#include "shell/neighbour_slot.h"
#include "text/msg_str.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/window_services.h"

namespace {

// Texts of the titles.
constexpr int kIdentifyTitle = 521, kCompositionTitle = 522, kPetEggTitle = 599, kSpellTitle = 697;
// Snapshot tags: the identify list (also the pet egg and spell lists'), the
// composition list and the arrow list.
constexpr UIItemIdentifyWnd::ListSnapshotTags kIdentifyTags{22300, 22303, 0x0177};
constexpr UIItemIdentifyWnd::ListSnapshotTags kCompositionTags{22350, 22353, 0x017B};
constexpr uint16_t kArrowSnap = 22100, kArrowSnapItem = 22103, kArrowSnapKind = 22102;
// The most entries a rebuilt list packet can carry in its 16-bit length.
constexpr size_t kMaxPacketEntries = (0xFFFF - 4) / 2;

constexpr uint32_t kBlack = 0x000000;
constexpr int kFontKind = 0, kFontHeight = 12;

// Without window services the answer is false, so input is then treated as live.
bool ReplayPlaying() {
    IWindowServices* services = GetWindowServices();
    return services && services->IsReplayPlaying();
}

// Copying the bytes lets p stand at an odd address inside a packet; the value is read in the
// host's byte order.
uint16_t ReadU16(const void* p) {
    uint16_t value = 0;
    std::memcpy(&value, p, sizeof value);
    return value;
}

} // namespace

// --- The shared list ---

void UIItemIdentifyWnd::OnCreate(int cx, int cy) {
    m_title = MsgStr(kIdentifyTitle);
    m_firstRow = 0;
    // -1 stands for no selection throughout; OnCommand does nothing on OK while it holds.
    m_selected = -1;
    m_columns = 1;
    // Four rows of 32 pixels from y 34 end at y 162, which is also where HitTestEntry stops.
    m_visibleRows = 4;
    m_canScroll = 0;
    m_scrollBar = new UIScrollBar;
    m_scrollBar->CreateAt(cx - 15, kListTop, UIScrollBar::kVertical, cy - 55);
    AddChild(m_scrollBar);
    // Comes after the bar is made, so that the bar gets its range for the still empty list.
    UpdateScroll();
    AddPictureButton(*this, "btn_ok", kOk, cx - 92, cy - 24);
    AddPictureButton(*this, "btn_cancel", kCancel, cx - 46, cy - 24);
    m_defaultId = kOk;
}

// Rounds up so that a partly filled last row counts: 7 entries in 2 columns give (7 + 1) / 2 = 4
// rows. Zero columns answer 0 instead of dividing by zero.
int UIItemIdentifyWnd::RowCount() const {
    const int entries = static_cast<int>(m_items.size());
    return m_columns > 0 ? (entries + m_columns - 1) / m_columns : 0;
}

// Must run after m_items or m_firstRow changes. It brings m_firstRow back into 0..spare, where
// spare is the number of rows that do not fit: 10 rows with 4 visible leave 6. Callers may
// therefore set m_firstRow out of range first and let this correct it.
void UIItemIdentifyWnd::UpdateScroll() {
    const int rows = RowCount();
    const int spare = rows - m_visibleRows;
    if (spare < 0) {
        m_canScroll = 0;
        m_firstRow = 0;
        if (m_scrollBar) m_scrollBar->SetRange(0, m_visibleRows, rows);
    } else {
        // A list that fits exactly has spare 0: it takes this branch but still cannot scroll.
        m_canScroll = spare > 0 ? 1 : 0;
        if (m_scrollBar) m_scrollBar->SetRange(spare, m_visibleRows, rows);
        m_firstRow = std::clamp(m_firstRow, 0, spare);
        if (m_scrollBar) m_scrollBar->SetPos(m_firstRow);
    }
    if (m_scrollBar) m_scrollBar->Invalidate();
}

// The answer is the distance really moved, after clamping. With 10 rows, 4 visible and the first
// row at 5, a request for 3 stops at 6 and answers 1.
int UIItemIdentifyWnd::ScrollBy(int rows) {
    const int before = m_firstRow;
    m_firstRow += rows;
    UpdateScroll();
    if (m_firstRow != before) Invalidate();
    return m_firstRow - before;
}

// Takes the scroll position into account: with m_firstRow 2 and one column, y 100 is (100 - 34) /
// 32 = 2 rows down, so entry 4. With more columns it answers the first entry of the row, since x
// is tested against the side limits and not against a column. Places below the last entry answer
// -1.
int UIItemIdentifyWnd::HitTestEntry(int x, int y) const {
    if (x > m_w - 14 || x <= 3 || y <= kListTop - 1 || y >= kRowHeight * m_visibleRows + kListTop) return -1;
    const int entry = (m_firstRow + (y - kListTop) / kRowHeight) * m_columns;
    return entry < static_cast<int>(m_items.size()) ? entry : -1;
}

void UIItemIdentifyWnd::OnLBtnDown(int x, int y) {
    if (y <= 16) {  // the title bar drags the window
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    // During playback the selection arrives with the recorded command, so a click must not change
    // it.
    if (ReplayPlaying()) return;
    const int selected = HitTestEntry(x, y);
    // A click on an empty part of the list gives -1 here and so clears the selection.
    if (selected != m_selected) {
        m_selected = selected;
        Invalidate();
    }
}

// The first call selects the row under the pointer, and the command then confirms it as the OK
// button would. On an empty part of the list the selection becomes -1 and OnCommand ignores the
// OK.
void UIItemIdentifyWnd::OnLBtnDblClk(int x, int y) {
    OnLBtnDown(x, y);
    SendMsg(this, kMsgCommand, kOk);
}

void UIItemIdentifyWnd::OnWheel(int delta) {
    if (!m_canScroll) return;
    // One row less than a page, at most 3, so a row stays in view from one step to the next; 4
    // visible rows give 3. A negative delta moves down the list.
    const int step = std::min(m_visibleRows - 1, 3);
    SendMsg(this, kMsgLine, delta < 0 ? step : -step);
}

// Windows that were never given a layout record have a null m_layout and save nothing.
void UIItemIdentifyWnd::SaveLayout() {
    if (m_layout) m_layout->Set(m_x, m_y, m_w, m_h);
}

// The record is kept by pointer, not copied, because SaveLayout writes the window's place back
// into it. It must therefore outlive its use here. A null record leaves the window where it is.
void UIItemIdentifyWnd::ApplyLayout(ITEMIDENTIFYWNDINFO* record) {
    m_layout = record;
    if (!record) return;
    IWindowServices* services = GetWindowServices();
    // Without services the check falls back to a 640 x 480 screen.
    const int sw = services ? services->GetScreenWidth() : 640, sh = services ? services->GetScreenHeight() : 480;
    if (!record->IsValid(sw, sh)) record->SetDefault(sw, sh);
    Move(record->x, record->y);
}

// Runs ahead of each window's own switch. A true answer means that result is the value SendMsg has
// to return; on false, result is left as it was.
bool UIItemIdentifyWnd::HandleListMsg(int message, intptr_t a, intptr_t& result) {
    switch (message) {
    case kMsgLine: result = ScrollBy(static_cast<int>(a)); return true;
    // A page is one row less than the visible rows, so the row at the edge stays in sight: with 4
    // visible rows it moves by 3.
    case kMsgPageUp: result = ScrollBy(-(m_visibleRows - 1)); return true;
    case kMsgPageDown: result = ScrollBy(m_visibleRows - 1); return true;
    case kMsgListDone:
        UpdateScroll();
        Invalidate();
        result = 0;
        return true;
    // The selection goes with the entries, as its index would otherwise point into the next list.
    // The scroll bar keeps its old range until kMsgListDone or another UpdateScroll.
    case kMsgClear:
        m_items.clear();
        m_selected = -1;
        result = 0;
        return true;
    default: return false;
    }
}

void UIItemIdentifyWnd::AddInventoryEntry(int32_t inventoryIndex) {
    const ITEM_INFO item = g_session.FindInventoryItem(inventoryIndex);
    if (item.m_itemIndex == 0) return;  // not held: left out
    m_items.push_back(item);
    // Sent through the virtual SendMsg after each entry, so the range and the picture stay right
    // even if no closing kMsgListDone follows.
    SendMsg(this, kMsgListDone);
}

intptr_t UIItemIdentifyWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                    intptr_t d) {
    intptr_t result = 0;
    if (HandleListMsg(message, a, result)) return result;
    switch (message) {
    case kMsgCommand: Command(a, b); return 0;
    case kMsgAdd: AddInventoryEntry(static_cast<int32_t>(b)); return 0;
    case kMsgLayout: ApplyLayout(reinterpret_cast<ITEMIDENTIFYWNDINFO*>(a)); return 0;
    case kMsgRestore:
        // b is the size in bytes. A negative one is raised to 0 first, since the cast would turn
        // it into a huge unsigned size.
        RestoreListPacket(reinterpret_cast<const uint8_t*>(a), static_cast<size_t>(std::max<intptr_t>(b, 0)),
                          kIdentifyTags);
        return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// Null when nothing is selected or the index is past the end. The pointer leads into m_items, so
// it holds only until the list changes.
const ITEM_INFO* UIItemIdentifyWnd::SelectedEntry() const {
    if (m_selected < 0 || m_selected >= static_cast<int>(m_items.size())) return nullptr;
    return &m_items[static_cast<size_t>(m_selected)];
}

// Closes by id and not by pointer, so m_listWindowId must be the id the window is registered
// under; the derived constructors set it for that reason.
void UIItemIdentifyWnd::Close() {
    if (IWindowServices* services = GetWindowServices()) services->CloseWindowById(m_listWindowId);
}

// The answer goes out before the window closes. Both values are passed as plain numbers, so
// nothing in m_items has to survive the close.
void UIItemIdentifyWnd::AnswerAndClose(int modeMessage, intptr_t a, intptr_t b) {
    if (IWindowServices* services = GetWindowServices()) services->SendModeMsg(modeMessage, a, b);
    Close();
}

// The press goes into a recording with the selection, which playback
// takes back from the second value.
void UIItemIdentifyWnd::Command(intptr_t button, intptr_t playedSelection) {
    // Recorded first, so the recording holds the selection as it stood when the button was
    // pressed.
    RecordReplayMsg(button, m_selected, 0, 0);
    if (ReplayPlaying()) m_selected = static_cast<int>(playedSelection);
    OnCommand(static_cast<int>(button));
}

void UIItemIdentifyWnd::OnCommand(int button) {
    if (button == kOk) {
        if (m_selected < 0) return;
        if (const ITEM_INFO* entry = SelectedEntry())
            if (IWindowServices* services = GetWindowServices())
                services->SendModeMsg(mode_msg::kIdentify, entry->m_itemIndex, 0);
        Close();
    } else if (button == kCancel) {
        // An index of -1 tells the mode that the player cancelled.
        AnswerAndClose(mode_msg::kIdentify, -1, 0);
    }
}

void UIItemIdentifyWnd::DrawFrame(bool titleBase) {
    // The body box is given what DrawTitleBar returns, so the title bar is drawn first.
    DrawBodyBox(DrawTitleBar(titleBase, m_title.c_str()));
    DrawButtonBar(2, m_w, 1);
}

// rowY is the row's offset from the first visible row, without the list top. The box starts at
// rowY + 31, 3 pixels above the icon and the name.
void UIItemIdentifyWnd::DrawSelectionBox(int rowY) {
    uint8_t r = 0, g = 0, b = 0;
    GetSkinMgr().GetColorChip(6, 2, r, g, b);
    // Packs the colour with red in the lowest byte and an opaque top byte: r 0x10, g 0x20, b 0x30
    // become 0xFF302010.
    FillBox(5, rowY + 31, m_w - 24, 30, 0xFF000000u | r | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16);
}

void UIItemIdentifyWnd::DrawItemRows() {
    for (int row = 0; row < m_visibleRows; ++row) {
        // Turns a screen row into a list index, the same way as HitTestEntry, so the box is drawn
        // on the row that was clicked. With m_firstRow 3, the top row shows entry 3.
        const int entry = (m_firstRow + row) * m_columns;
        if (entry >= static_cast<int>(m_items.size())) break;
        const int y = kRowHeight * row;
        if (entry == m_selected) DrawSelectionBox(y);
        const ITEM_INFO& item = m_items[static_cast<size_t>(entry)];
        DrawItemInfoIcon(8, y + 34, item, false);
        const std::string name = item.GetDisplayName();
        TextOutWithColor(40, y + 34, name.c_str(), 0, kFontKind, kFontHeight, kBlack, false);
    }
}

void UIItemIdentifyWnd::OnDraw() {
    DrawFrame(false);
    DrawItemRows();
}

// Builds the packet out of the indices in m_items, so names and other item fields are not stored.
// Three entries make 4 + 2 * 3 = 10 bytes, and 10 is also the length written at offset 2. Entries
// past kMaxPacketEntries (32765) are left out, since the length field could not count them.
std::vector<uint8_t> UIItemIdentifyWnd::MakeListPacketSnapshot(const ListSnapshotTags& tags) const {
    const size_t count = std::min(m_items.size(), kMaxPacketEntries);
    std::vector<uint8_t> packet(4 + 2 * count);
    const auto put16 = [&packet](size_t at, uint32_t value) {
        // The low byte goes first, and an index above 0xFFFF loses its upper bits.
        packet[at] = static_cast<uint8_t>(value);
        packet[at + 1] = static_cast<uint8_t>(value >> 8);
    };
    put16(0, tags.packetId);
    put16(2, static_cast<uint32_t>(packet.size()));
    for (size_t i = 0; i < count; ++i) put16(4 + 2 * i, static_cast<uint32_t>(m_items[i].m_itemIndex));
    std::vector<uint8_t> list;
    AppendTaggedRecord(list, tags.open, nullptr, 0);
    AppendTaggedRecord(list, tags.packet, packet.data(), static_cast<uint32_t>(packet.size()));
    AppendTaggedRecord(list, static_cast<uint16_t>(tags.open + 1), nullptr, 0);
    return list;
}

std::vector<uint8_t> UIItemIdentifyWnd::GetSnapshotData() {
    return MakeListPacketSnapshot(kIdentifyTags);
}

// Does not touch m_items itself: the packet found between the tags is handed to the installed
// handler. A record shorter than 4 bytes cannot hold the id and length fields and is passed over.
void UIItemIdentifyWnd::RestoreListPacket(const uint8_t* list, size_t size, const ListSnapshotTags& tags) {
    ReadTaggedRecordList(list, size, tags.open, [&](const TaggedRecord& record) {
        // Only the window's own list packet goes to the handlers: a replay
        // file cannot make a restore run any other packet's handler.
        if (record.header.tag != tags.packet || record.header.length < 4 || record.header.length > 0xFFFF) return;
        if (ReadU16(record.data) != tags.packetId) return;
        if (!shell::Has<IItemListPacketHandler>()) return;  // windows made outside the client
        shell::Need<IItemListPacketHandler>().HandleListPacket(record.data, static_cast<int>(record.header.length));
    });
}

// --- Composition ---

void UIItemCompositionWnd::OnCreate(int cx, int cy) {
    UIItemIdentifyWnd::OnCreate(cx, cy);
    // Set after the base call, which puts the identify title there.
    m_title = MsgStr(kCompositionTitle);
    m_cardIndex = 0;
}

intptr_t UIItemCompositionWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                       intptr_t d) {
    if (message == kMsgCardIndex) {
        m_cardIndex = static_cast<int32_t>(a);
        const ITEM_INFO card = m_cardIndex != 0 ? g_session.FindInventoryItem(m_cardIndex) : ITEM_INFO{};
        // Index 0 means no card and is not looked up. If the inventory does not hold the card, the
        // title stays as it was.
        if (card.m_itemIndex != 0)
            m_title = std::string(MsgStr(kCompositionTitle)) + " (" + card.GetDisplayName() + ")";
        return 0;
    }
    // Taken before the base sees it, because the base would look for the identify list's tags and
    // find none of this window's records.
    if (message == kMsgRestore) {
        RestoreListPacket(reinterpret_cast<const uint8_t*>(a), static_cast<size_t>(std::max<intptr_t>(b, 0)),
                          kCompositionTags);
        return 0;
    }
    return UIItemIdentifyWnd::SendMsg(sender, message, a, b, c, d);
}

// The answer names both the chosen equipment and the card; -1 for both means cancelled.
void UIItemCompositionWnd::OnCommand(int button) {
    if (button == kOk) {
        if (m_selected < 0) return;
        if (const ITEM_INFO* entry = SelectedEntry())
            AnswerAndClose(mode_msg::kCardComposition, entry->m_itemIndex, m_cardIndex);
        else
            AnswerAndClose(mode_msg::kCardComposition, -1, -1);
    } else if (button == kCancel) {
        AnswerAndClose(mode_msg::kCardComposition, -1, -1);
    }
}

std::vector<uint8_t> UIItemCompositionWnd::GetSnapshotData() {
    return MakeListPacketSnapshot(kCompositionTags);
}

// --- Pet eggs ---

void UIPetEggListWnd::OnDraw() {
    // Set at each draw, because the base OnCreate has put the identify title there and this class
    // does not replace OnCreate.
    m_title = MsgStr(kPetEggTitle);
    UIItemIdentifyWnd::OnDraw();
}

// Messages not named here answer 0 and do not reach the base, so kMsgLayout never gives this
// window a layout record.
intptr_t UIPetEggListWnd::SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t, intptr_t) {
    intptr_t result = 0;
    if (HandleListMsg(message, a, result)) return result;
    if (message == kMsgCommand) {
        Command(a, b);
    } else if (message == kMsgAdd) {
        AddInventoryEntry(static_cast<int32_t>(b));
    }
    return 0;
}

void UIPetEggListWnd::OnCommand(int button) {
    if (button == kOk) {
        const ITEM_INFO* entry = SelectedEntry();
        if (!entry) return;
        // The egg is in use from now on: the item window hides it.
        ITEM_INFO egg = *entry;
        egg.m_hideFlag = 1;
        // The changed copy goes back into the session before the refresh, so the item windows
        // redraw with the flag already set.
        g_session.SetInventoryItem(egg);
        g_session.m_petEggIndex = egg.m_itemIndex;
        if (ISessionWindows* windows = g_session.Windows()) windows->RefreshItemWindows();
        AnswerAndClose(mode_msg::kPetEggChoice, egg.m_itemIndex, 0);
    } else if (button == kCancel) {
        Close();  // the server hears nothing
    }
}

// --- Arrow making and other making kinds ---

void UIMakingArrowListWnd::OnDraw() {
    m_title = "LIST";
    UIItemIdentifyWnd::OnDraw();
}

// kMsgLayout has another meaning here: a is the list kind, not a pointer to a layout record.
// Passing such a message to the base would make it treat the number as an address.
intptr_t UIMakingArrowListWnd::SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t, intptr_t) {
    intptr_t result = 0;
    if (HandleListMsg(message, a, result)) return result;
    switch (message) {
    case kMsgCommand: Command(a, b); break;
    case kMsgAdd: {
        // a points to a 16-bit id and is read before the call returns, so the sender may pass a
        // local variable. The id is kept as decimal text in m_itemName, which is also what the row
        // shows: 1750 becomes "1750", and OnCommand turns it back into a number.
        if (!a) break;
        ITEM_INFO item;
        item.m_itemName = std::to_string(ReadU16(reinterpret_cast<const void*>(a)));
        item.m_isIdentified = 1;
        m_items.push_back(item);
        UpdateScroll();
        break;
    }
    case kMsgLayout: m_listKind = static_cast<uint16_t>(a); break;
    case kMsgRestore: {
        // Replays the records as the messages that first filled the window. Rows are added to
        // those already there; a caller that wants a fresh list sends kMsgClear first.
        const auto* list = reinterpret_cast<const uint8_t*>(a);
        ReadTaggedRecordList(list, static_cast<size_t>(std::max<intptr_t>(b, 0)), kArrowSnap,
                             [this](const TaggedRecord& record) {
                                 if (record.header.tag == kArrowSnapKind) {
                                     uint16_t kind = 0;
                                     if (record.CopyTo(&kind, sizeof kind)) SendMsg(this, kMsgLayout, kind);
                                 } else if (record.header.tag == kArrowSnapItem) {
                                     uint32_t id = 0;
                                     if (!record.CopyTo(&id, sizeof id)) return;
                                     const uint16_t id16 = static_cast<uint16_t>(id);
                                     SendMsg(this, kMsgAdd, reinterpret_cast<intptr_t>(&id16));
                                 }
                             });
        break;
    }
    default: break;
    }
    return 0;
}

void UIMakingArrowListWnd::OnCommand(int button) {
    // The kind picks the mode message for both buttons. Kinds other than kArrowKind send the kind
    // along as the second value, for OK and cancel alike.
    const bool arrows = m_listKind == kArrowKind;
    if (button == kOk) {
        const ITEM_INFO* entry = SelectedEntry();
        if (!entry) return;
        const intptr_t id = std::strtol(entry->m_itemName.c_str(), nullptr, 10);
        if (arrows) AnswerAndClose(mode_msg::kMakeArrow, id, 0);
        else AnswerAndClose(mode_msg::kMakeItem, id, m_listKind);
    } else if (button == kCancel) {
        if (arrows) AnswerAndClose(mode_msg::kMakeArrow, -1, 0);
        else AnswerAndClose(mode_msg::kMakeItem, -1, m_listKind);
    }
}

// Ids are written with 32 bits and the restore narrows them to 16, which loses nothing for rows
// added by kMsgAdd. The kind follows the rows; the restore tells records apart by tag, so their
// order does not matter to it.
std::vector<uint8_t> UIMakingArrowListWnd::GetSnapshotData() {
    std::vector<uint8_t> list;
    AppendTaggedRecord(list, kArrowSnap, nullptr, 0);
    for (const ITEM_INFO& item : m_items) {
        const uint32_t id = static_cast<uint32_t>(std::strtoul(item.m_itemName.c_str(), nullptr, 10));
        AppendTaggedRecord(list, kArrowSnapItem, &id, sizeof id);
    }
    AppendTaggedRecord(list, kArrowSnapKind, &m_listKind, sizeof m_listKind);
    AppendTaggedRecord(list, kArrowSnap + 1, nullptr, 0);
    return list;
}

// --- Spells ---

void UISpellListWnd::OnDraw() {
    m_title = MsgStr(kSpellTitle);
    DrawFrame(true);
    for (int row = 0; row < m_visibleRows; ++row) {
        const int entry = (m_firstRow + row) * m_columns;
        // Bounded by m_skillIds, since the entries in m_items are blank here.
        if (entry >= static_cast<int>(m_skillIds.size())) break;
        const int y = kRowHeight * row;
        if (entry == m_selected) DrawSelectionBox(y);
        const int32_t skill = m_skillIds[static_cast<size_t>(entry)];
        const std::string picture = CSession::MakeItemBmpName(GetSkillIdName(skill).c_str());
        // A skill without a picture still gets its name drawn.
        if (CBitmapRes* bitmap = UIPicture(picture.c_str())) DrawBitmap(8, y + 34, bitmap, true);
        const std::string name = GetSkillName(skill);
        TextOutWithColor(40, y + 38, name.c_str(), 0, kFontKind, kFontHeight, kBlack, false);
    }
}

intptr_t UISpellListWnd::SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t, intptr_t) {
    intptr_t result = 0;
    // kMsgClear is kept from the shared handler, which would empty m_items but not m_skillIds and
    // put the two out of step. It changes nothing here.
    if (message != kMsgClear && HandleListMsg(message, a, result)) return result;
    switch (message) {
    case kMsgCommand: OnCommand(static_cast<int>(a)); break;
    case kMsgListKind: m_listKind = static_cast<uint16_t>(a); break;
    case kMsgAdd:
        // Both vectors grow together, so that one index serves the selection, the scroll range and
        // the skill id.
        m_skillIds.push_back(static_cast<int32_t>(a));
        m_items.emplace_back();  // so that scrolling counts the row
        UpdateScroll();
        break;
    default: break;
    }
    return 0;
}

void UISpellListWnd::OnCommand(int button) {
    // Kind 0 answers with kAutoSpell, and other kinds with kChooseSpell and the kind. Cancel sends
    // skill 0 where the item lists send -1.
    const bool autoSpell = m_listKind == 0;
    if (button == kOk) {
        if (m_selected < 0 || m_selected >= static_cast<int>(m_skillIds.size())) return;
        const int32_t skill = m_skillIds[static_cast<size_t>(m_selected)];
        if (autoSpell) AnswerAndClose(mode_msg::kAutoSpell, skill, 0);
        else AnswerAndClose(mode_msg::kChooseSpell, skill, m_listKind);
    } else if (button == kCancel) {
        if (autoSpell) AnswerAndClose(mode_msg::kAutoSpell, 0, 0);
        else AnswerAndClose(mode_msg::kChooseSpell, 0, m_listKind);
    }
}

// --- Registration ---

void RegisterItemProcessListWindows() {
    // The ids here must match each class's m_listWindowId, or a window could not close itself.
    RegisterWindowConstructor(UIItemIdentifyWnd::kWindowId, [](int) -> UIWindow* { return new UIItemIdentifyWnd; });
    RegisterWindowConstructor(UIItemCompositionWnd::kWindowId,
                              [](int) -> UIWindow* { return new UIItemCompositionWnd; });
    RegisterWindowConstructor(UIPetEggListWnd::kWindowId, [](int) -> UIWindow* { return new UIPetEggListWnd; });
    RegisterWindowConstructor(UIMakingArrowListWnd::kWindowId,
                              [](int) -> UIWindow* { return new UIMakingArrowListWnd; });
    RegisterWindowConstructor(UISpellListWnd::kWindowId, [](int) -> UIWindow* { return new UISpellListWnd; });
}

// Keep these ids in step with the ones registered above; a window added there needs its id here
// too.
void UnregisterItemProcessListWindows() {
    for (const int id : {UIItemIdentifyWnd::kWindowId, UIItemCompositionWnd::kWindowId, UIPetEggListWnd::kWindowId,
                         UIMakingArrowListWnd::kWindowId, UISpellListWnd::kWindowId})
        UnregisterWindowConstructor(id);
}
