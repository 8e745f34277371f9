// Scripted conversations with non-player characters and the server's
// selection lists: the dialogue text with its next and close states, the
// menu, number and text input, the illustration, the warp destinations, the
// lists of things to make, repair, refine or cast, the monster information
// and the book reader. Each opens its window by id and talks to it with
// window messages; what the windows do with them is theirs.
#include <string>
#include <utility>
#include <vector>

#include "game/packets/npc_dialogue_packets.h"

#include "game/game_chat_neighbours.h"
#include "game/game_neighbours.h"
#include "game/mode_messages.h"
#include "game/packet_reader.h"
#include "game/packets/packet_texts.h"
#include "net/net_alerts.h"
#include "session/session.h"
#include "text/language.h"
#include "text/language_globals.h"
#include "ui/manager/window_id.h"

namespace {

using game::PacketReader;

// The meaning of a number depends on the window that gets it: 27 carries a text pointer to the
// choice and warp windows but a plain number to the spell list, and 34 carries either an item
// value or the constant 2.
constexpr int kMsgNext = 25, kMsgSay = 26, kMsgAddItem = 27, kMsgNpcId = 28, kMsgAddEntry = 31, kMsgClose = 32,
              kMsgArrowExtra = 34, kMsgClear = 75, kMsgEndTalk = 63, kMsgWarpSkill = 59, kMsgMonster = 79,
              kMsgBook = 94;
constexpr int kEmptyListMsg = 424;
constexpr int kRepairedMsg = 813, kRepairFailedMsg = 814;
constexpr uint32_t kRed = 0x0000FF, kYellow = 0xFFFF00;
// The dialogue's text buffer holds 2048 bytes of text and the zero (2045
// after the charset escape); the menu's holds 2047 and the zero.
constexpr size_t kSayBytes = 2048, kMenuBytes = 2047;
// A warp destination field is 16 bytes; a name takes at most 15 of them.
constexpr int kWarpNameBytes = 15;
// Decides two separate things: the charset escape put before dialogue text, and the language
// folder put before a book's path.
constexpr int kEscapeServiceType = 10;
constexpr uint16_t kEscapeLanguage = 31;
constexpr int kBookLines = 250;
constexpr int kIgnoredMonsterJobs[] = {1285, 1286, 1287, 1829, 1830};

// A dialogue or menu text: the bytes after the 8-byte header, cut at the
// buffer's size on a character boundary (logged once).
std::string TalkText(const uint8_t* packet, int length, size_t maxBytes) {
    // The tail starts at offset 8, so a packet of 8 bytes or fewer gives an empty text.
    std::string text = game::PacketTail(packet, length, 8);
    if (text.size() <= maxBytes) return text;
    // One flag serves the dialogue and the menu for the whole run, so a long menu after a long
    // dialogue is cut without a second log line.
    static bool s_logged = false;
    if (!s_logged) NetLog("an NPC text longer than its buffer was cut");
    s_logged = true;
    return game::CutText(std::move(text), maxBytes);
}

// The list entries of a selection list: (length - header) / size of them.
int EntryCount(int length, int header, int size) { return length < header ? 0 : (length - header) / size; }

} // namespace

namespace game {

void NpcDialoguePackets::Register(CPacketPump& pump) {
    static constexpr PacketRoute<NpcDialoguePackets> kRoutes[] = {
        {0x00B4, &NpcDialoguePackets::OnDialogueText},        // 0x00B4
        {0x00B5, &NpcDialoguePackets::OnDialogueNext},        // 0x00B5
        {0x00B6, &NpcDialoguePackets::OnDialogueClose},       // 0x00B6
        {0x00B7, &NpcDialoguePackets::OnDialogueMenu},        // 0x00B7
        {0x0142, &NpcDialoguePackets::OnNumberInput},         // 0x0142
        {0x01D4, &NpcDialoguePackets::OnTextInput},           // 0x01D4
        {0x0145, &NpcDialoguePackets::OnIllustration},        // 0x0145
        {0x01B3, &NpcDialoguePackets::OnLongIllustration},    // 0x01B3
        {0x011C, &NpcDialoguePackets::OnWarpChoices},         // 0x011C
        {0x018C, &NpcDialoguePackets::OnMonsterInfo},         // 0x018C
        {0x018D, &NpcDialoguePackets::OnMakeTargetList},      // 0x018D
        {0x01FC, &NpcDialoguePackets::OnRepairList},          // 0x01FC
        {0x0221, &NpcDialoguePackets::OnRefineList},          // 0x0221
        {0x01FE, &NpcDialoguePackets::OnRepairResult},        // 0x01FE
        {0x01AD, &NpcDialoguePackets::OnArrowList},           // 0x01AD
        {0x025A, &NpcDialoguePackets::OnArrowListFirstValue}, // 0x025A
        {0x01CD, &NpcDialoguePackets::OnSpellList},           // 0x01CD
        {0x0442, &NpcDialoguePackets::OnSpellLevelList},      // 0x0442
        {0x0294, &NpcDialoguePackets::OnOpenBook},            // 0x0294
    };
    // The routes get the context, not this object: RegisterPacketGroups registers through a
    // temporary that is gone when its statement ends. Whatever a handler must remember between
    // packets therefore belongs in m_context.state, not in a member of this class.
    RegisterRoutes(pump, m_context, kRoutes);
}

void NpcDialoguePackets::OnDialogueText(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    // The text, next and menu handlers all set this lock; in this class only OnDialogueClose
    // clears it, and only when no dialogue window is open.
    m_context.state.m_actionLocked = 1;
    m_context.state.m_npcId = r.I32(4);
    const std::string escape =
        m_context.client.ServiceType() == kEscapeServiceType ? game::CharsetEscape(kEscapeLanguage) : std::string();
    // The escape takes its share of the buffer first. With "|" and two hex digits, 2048 - 3 leaves
    // 2045 bytes for the packet's text, so the joined string still fits.
    const std::string text = escape + TalkText(p, n, kSayBytes - escape.size());
    m_context.windows.OpenWindow(window_ids::kNpcDialogueWnd);
    // The pointer is to a local string and is dead once this handler returns.
    m_context.windows.SendWindowMsg(window_ids::kNpcDialogueWnd, kMsgSay, intptr_t(text.c_str()), m_context.state.m_npcId);
}

void NpcDialoguePackets::OnDialogueNext(const uint8_t* p, int n) {
    m_context.state.m_actionLocked = 1;
    // The id is at offset 2 here and in the close packet, but at offset 4 in the text and menu
    // packets.
    m_context.state.m_npcId = PacketReader(p, n).I32(2);
    m_context.windows.OpenWindow(window_ids::kNpcDialogueWnd);
    m_context.windows.SendWindowMsg(window_ids::kNpcDialogueWnd, kMsgNext);
}

void NpcDialoguePackets::OnDialogueClose(const uint8_t* p, int n) {
    IGameWindows& windows = m_context.windows;
    // With the dialogue window open, closing is left to that window: it gets the close and
    // end-of-talk messages, and the lock and the stored id stay as they are. Only without the
    // window does the handler release the lock, store the packet's id and close the conversation's
    // windows itself.
    if (windows.HasWindow(window_ids::kNpcDialogueWnd)) {
        windows.SendWindowMsg(window_ids::kNpcDialogueWnd, kMsgClose);
        windows.SendWindowMsg(window_ids::kNpcDialogueWnd, kMsgEndTalk);
        return;
    }
    m_context.state.m_actionLocked = 0;
    m_context.state.m_npcId = PacketReader(p, n).I32(2);
    for (int id : {window_ids::kNpcDialogueWnd, window_ids::kNpcChoiceWnd, window_ids::kDialogueChildWnd})
        windows.CloseWindow(id);
}

// Splits the text at each ":" into the choice window's items. The speaker's id goes to that window
// only; m_npcId is not written here, unlike in the text and next handlers.
void NpcDialoguePackets::OnDialogueMenu(const uint8_t* p, int n) {
    IGameWindows& windows = m_context.windows;
    const PacketReader r(p, n);
    m_context.state.m_actionLocked = 1;
    const std::string text = TalkText(p, n, kMenuBytes);
    // Closed before it is opened, so that the items are not added to a menu still showing from an
    // earlier packet.
    windows.CloseWindow(window_ids::kNpcChoiceWnd);
    windows.OpenWindow(window_ids::kNpcChoiceWnd);
    size_t start = 0;
    // The bound is <= because start may equal the size after a trailing ":", where substr still
    // gives a valid empty string. "Yes:No:" has 7 bytes: items at 0 and 4, an empty one at 7, then
    // start becomes 8 and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find(':', start);
        if (end == std::string::npos) end = text.size();
        const std::string item = text.substr(start, end - start);
        // Empty pieces are skipped, so "A::B" adds two items and the window is not told of the
        // gap.
        if (!item.empty()) windows.SendWindowMsg(window_ids::kNpcChoiceWnd, kMsgAddItem, intptr_t(item.c_str()));
        start = end + 1;
    }
    windows.SendWindowMsg(window_ids::kNpcChoiceWnd, kMsgNpcId, r.I32(4));
    // The dialogue gets only the close message, without the end-of-talk one that OnDialogueClose
    // adds, because the conversation goes on in the menu.
    if (windows.HasWindow(window_ids::kNpcDialogueWnd)) windows.SendWindowMsg(window_ids::kNpcDialogueWnd, kMsgClose);
}

void NpcDialoguePackets::OnNumberInput(const uint8_t* p, int n) {
    const uint32_t id = PacketReader(p, n).U32(2);
    // An id that matches no actor drops the request before any window opens.
    if (!m_context.mode.FindPacketActor(id, true)) return;
    m_context.windows.OpenWindow(window_ids::kNpcNumberInputWnd);
    m_context.windows.SendWindowMsg(window_ids::kNpcNumberInputWnd, kMsgNpcId, int32_t(id));
}

void NpcDialoguePackets::OnTextInput(const uint8_t* p, int n) {
    const uint32_t id = PacketReader(p, n).U32(2);
    // Id 0 is let through without an actor, unlike in the number input; any other id must be
    // found.
    if (id != 0 && !m_context.mode.FindPacketActor(id, true)) return;
    m_context.windows.OpenWindow(window_ids::kNpcTextInputWnd);
    m_context.windows.SendWindowMsg(window_ids::kNpcTextInputWnd, kMsgNpcId, int32_t(id));
}

// The name field's size also fixes where the position byte lies: 2 + 16 = 18 here, and 2 + 64 = 66
// in the long form.
void NpcDialoguePackets::OnIllustration(const uint8_t* p, int n) { OnIllustrationPacket(p, n, 16); }

void NpcDialoguePackets::OnLongIllustration(const uint8_t* p, int n) { OnIllustrationPacket(p, n, 64); }

void NpcDialoguePackets::OnWarpChoices(const uint8_t* p, int n) {
    IGameWindows& windows = m_context.windows;
    const PacketReader r(p, n);
    windows.CloseWindow(window_ids::kChooseWarpWnd);
    windows.OpenWindow(window_ids::kChooseWarpWnd);
    windows.SendWindowMsg(window_ids::kChooseWarpWnd, kMsgWarpSkill, r.I16(2));
    // Four fixed fields start at 4, 20, 36 and 52. Reading 15 of each 16 bytes keeps a name
    // without a zero from running into the next field.
    for (int i = 0; i < 4; ++i) {
        const std::string name = r.Text(4 + 16 * i, kWarpNameBytes);
        if (!name.empty()) windows.SendWindowMsg(window_ids::kChooseWarpWnd, kMsgAddItem, intptr_t(name.c_str()));
    }
    // Added after the destinations, so its place in the list depends on how many names were not
    // empty: with two names it is the third item.
    static const char kCancel[] = "cancel";
    windows.SendWindowMsg(window_ids::kChooseWarpWnd, kMsgAddItem, intptr_t(kCancel));
}

void NpcDialoguePackets::OnMonsterInfo(const uint8_t* p, int n) {
    const int job = PacketReader(p, n).I16(2);
    for (int ignored : kIgnoredMonsterJobs)
        if (job == ignored) return;
    m_context.windows.OpenWindow(window_ids::kMonsterInfoWnd);
    // The window gets the whole packet by pointer, not single fields, so it depends on the
    // packet's layout and on the buffer still being there when it reads.
    m_context.windows.SendWindowMsg(window_ids::kMonsterInfoWnd, kMsgMonster, intptr_t(p));
}

void NpcDialoguePackets::OnOpenBook(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    OpenBook(r.U32(2), r.U32(6));
}

void NpcDialoguePackets::OnMakeTargetList(const uint8_t* p, int n) {
    // Entries are 8 bytes, of which only the first two are used. A length of 25 gives (25 - 4) / 8
    // = 2 entries, at 4 and 12; the 5 bytes left over are ignored.
    const int count = EntryCount(n, 4, 8);
    if (!OpenSelectionList(window_ids::kMakeTargetListWnd, count, true)) return;
    const PacketReader r(p, n);
    for (int i = 0; i < count; ++i)
        m_context.windows.SendWindowMsg(window_ids::kMakeTargetListWnd, kMsgAddEntry, r.U16(4 + 8 * i));
}

void NpcDialoguePackets::OnRepairList(const uint8_t* p, int n) {
    const int count = EntryCount(n, 4, 13);
    // Must come before the loop: on an empty list the notice is already shown and there is no
    // window to fill.
    if (!OpenSelectionList(window_ids::kRepairWnd, count, true)) return;
    // Each entry is passed as a pointer into the packet. The rounded-down count keeps all 13 bytes
    // of the last entry inside the length.
    for (int i = 0; i < count; ++i)
        m_context.windows.SendWindowMsg(window_ids::kRepairWnd, kMsgAddEntry, intptr_t(p + 4 + 13 * i));
}

void NpcDialoguePackets::OnRefineList(const uint8_t* p, int n) {
    const int count = EntryCount(n, 4, 13);
    // The refine window is not closed first, unlike the make and repair lists.
    if (!OpenSelectionList(window_ids::kRefineWnd, count, false)) return;
    const PacketReader r(p, n);
    // Same 13-byte step as the repair list, but sent by value and in swapped order: the field at
    // entry offset 2 goes first, the one at offset 0 second.
    for (int i = 0; i < count; ++i)
        m_context.windows.SendWindowMsg(window_ids::kRefineWnd, kMsgAddEntry, r.U16(6 + 13 * i), r.I16(4 + 13 * i));
}

void NpcDialoguePackets::OnRepairResult(const uint8_t* p, int n) {
    // Results other than 0 and 1 show nothing.
    const int result = PacketReader(p, n).U8(4);
    if (result == 0) m_context.mode.ShowChatLine(m_context.client.MsgStr(kRepairedMsg), kYellow, false);
    else if (result == 1) m_context.mode.ShowChatLine(m_context.client.MsgStr(kRepairFailedMsg), kRed, false);
}

// The arrow lists: 0x01AD sends every id by pointer and then 34 with 2;
// 0x025A sends its first id by value first, then the others by pointer.
void NpcDialoguePackets::OnArrowList(const uint8_t* p, int n) { OnArrowListOf(false, p, n); }

void NpcDialoguePackets::OnArrowListFirstValue(const uint8_t* p, int n) { OnArrowListOf(true, p, n); }

// With a length of 10 there are three ids, at 4, 6 and 8. 0x025A sends 34 with the value at 4,
// then 31 with pointers to 6 and 8; 0x01AD sends 31 with pointers to all three, then 34 with 2. An
// empty list still opens the window and shows no notice.
void NpcDialoguePackets::OnArrowListOf(bool firstByValue, const uint8_t* p, int n) {
    IGameWindows& windows = m_context.windows;
    const int count = EntryCount(n, 4, 2);
    windows.OpenWindow(window_ids::kArrowListWnd);
    // The window is opened without being closed first, so old entries have to be cleared here.
    windows.SendWindowMsg(window_ids::kArrowListWnd, kMsgClear);
    if (firstByValue && count > 0) windows.SendWindowMsg(window_ids::kArrowListWnd, kMsgArrowExtra, PacketReader(p, n).U16(4));
    for (int i = firstByValue ? 1 : 0; i < count; ++i)
        windows.SendWindowMsg(window_ids::kArrowListWnd, kMsgAddEntry, intptr_t(p + 4 + 2 * i));
    if (!firstByValue) windows.SendWindowMsg(window_ids::kArrowListWnd, kMsgArrowExtra, 2);
}

void NpcDialoguePackets::OnSpellList(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    // The seven slots, at 2 to 26 in steps of 4, are gathered before anything opens, so a packet
    // with only zero slots leaves the windows alone.
    std::vector<uint32_t> skills;
    for (int i = 0; i < 7; ++i)
        if (r.U32(2 + 4 * i) != 0) skills.push_back(r.U32(2 + 4 * i));
    if (skills.empty()) return;
    m_context.windows.OpenWindow(window_ids::kSpellListWnd);
    for (uint32_t skill : skills) m_context.windows.SendWindowMsg(window_ids::kSpellListWnd, kMsgAddEntry, intptr_t(skill));
}

void NpcDialoguePackets::OnSpellLevelList(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    // The header is 8 bytes because a 32-bit value at offset 4 comes before the 2-byte ids: a
    // length of 14 gives three, at 8, 10 and 12.
    const int count = EntryCount(n, 8, 2);
    // No entries means no window and no notice, unlike the lists that go through
    // OpenSelectionList.
    if (count == 0) return;
    m_context.windows.OpenWindow(window_ids::kSpellListWnd);
    m_context.windows.SendWindowMsg(window_ids::kSpellListWnd, kMsgAddItem, r.I32(4));
    for (int i = 0; i < count; ++i)
        m_context.windows.SendWindowMsg(window_ids::kSpellListWnd, kMsgAddEntry, r.I16(8 + 2 * i));
}

// An empty list shows the modal notice instead of its window.
bool NpcDialoguePackets::OpenSelectionList(int window, int count, bool closeFirst) {
    if (count == 0) {
        m_context.windows.MessageBox(m_context.client.MsgStr(kEmptyListMsg), game::kBoxOk);
        return false;
    }
    if (closeFirst) m_context.windows.CloseWindow(window);
    m_context.windows.OpenWindow(window);
    return true;
}

// The illustration beside the dialogue: a name of one file-name component
// (anything else shows none and is logged once; no name takes the picture
// away); position 255 is -1.
void NpcDialoguePackets::OnIllustrationPacket(const uint8_t* packet, int length, int nameBytes) {
    const PacketReader r(packet, length);
    std::string name = r.Text(2, nameBytes);
    if (!name.empty() && !game::IsPlainFileName(name)) {
        if (!m_context.state.m_refusedIllustLogged) NetLog("an illustration whose name is not a plain file name was refused");
        m_context.state.m_refusedIllustLogged = true;
        // The message below is still sent, with an empty name, so a refused name also removes a
        // picture already showing.
        name.clear();
    }
    const int position = r.U8(2 + nameBytes);
    m_context.mode.SendMsg(mode_msg::kIllustration, intptr_t(name.c_str()), position == 255 ? -1 : position);
}

void NpcDialoguePackets::OpenBook(uint32_t bookId, uint32_t page) {
    const std::string idText = std::to_string(bookId);
    std::string name = "book\\" + idText + ".txt";
    // The folder goes before the whole relative path: book 12 is "book\12.txt", or the language
    // folder followed by that.
    if (m_context.client.ServiceType() == kEscapeServiceType && g_language) name = g_language->GetLanguageFolder() + name;
    // The read only checks that the book exists; the window is given the id as text, not the path
    // or the contents.
    if (!m_context.chat.ReadDataFile(name)) {
        m_context.mode.ShowChatLine("책이 없습니다", kRed);
        return;
    }
    m_context.windows.OpenWindow(window_ids::kBookWnd);
    m_context.windows.SendWindowMsg(window_ids::kBookWnd, kMsgBook, intptr_t(idText.c_str()), kBookLines, intptr_t(page));
}

} // namespace game
