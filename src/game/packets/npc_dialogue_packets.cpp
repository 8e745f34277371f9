// Scripted conversations with non-player characters and the server's
// selection lists: the dialogue text with its next and close states, the
// menu, number and text input, the illustration, the warp destinations, the
// lists of things to make, repair, refine or cast, the monster information
// and the book reader. Each opens its window by id and talks to it with
// window messages; what the windows do with them is theirs.
#include <string>
#include <utility>
#include <vector>

#include "game/game_mode.h"
#include "game/packet_reader.h"
#include "game/packets/packet_texts.h"
#include "net/net_alerts.h"
#include "session/session.h"
#include "text/language.h"
#include "text/language_globals.h"
#include "ui/manager/window_id.h"

namespace {

using game::PacketReader;

constexpr int kMsgNext = 25, kMsgSay = 26, kMsgAddItem = 27, kMsgNpcId = 28, kMsgAddEntry = 31, kMsgClose = 32,
              kMsgArrowExtra = 34, kMsgClear = 75, kMsgEndTalk = 63, kMsgWarpSkill = 59, kMsgMonster = 79,
              kMsgBook = 94;
constexpr int kModeIllustration = 100;
constexpr int kEmptyListMsg = 424;
constexpr int kRepairedMsg = 813, kRepairFailedMsg = 814;
constexpr uint32_t kRed = 0x0000FF, kYellow = 0xFFFF00;
// The dialogue's text buffer holds 2048 bytes of text and the zero (2045
// after the charset escape); the menu's holds 2047 and the zero.
constexpr size_t kSayBytes = 2048, kMenuBytes = 2047;
// A warp destination field is 16 bytes; a name takes at most 15 of them.
constexpr int kWarpNameBytes = 15;
constexpr int kEscapeServiceType = 10;
constexpr uint16_t kEscapeLanguage = 31;
constexpr int kBookLines = 250;
constexpr int kIgnoredMonsterJobs[] = {1285, 1286, 1287, 1829, 1830};

// A dialogue or menu text: the bytes after the 8-byte header, cut at the
// buffer's size on a character boundary (logged once).
std::string TalkText(const uint8_t* packet, int length, size_t maxBytes) {
    std::string text = game::PacketTail(packet, length, 8);
    if (text.size() <= maxBytes) return text;
    static bool s_logged = false;
    if (!s_logged) NetLog("an NPC text longer than its buffer was cut");
    s_logged = true;
    return game::CutText(std::move(text), maxBytes);
}

// The list entries of a selection list: (length - header) / size of them.
int EntryCount(int length, int header, int size) { return length < header ? 0 : (length - header) / size; }

} // namespace

void CGameMode::RegisterNpcDialogueHandlers() {
    m_pump.On(0x00B4, [this](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        m_actionLocked = 1;
        m_npcId = r.I32(4);
        const std::string escape =
            m_client.ServiceType() == kEscapeServiceType ? game::CharsetEscape(kEscapeLanguage) : std::string();
        const std::string text = escape + TalkText(p, n, kSayBytes - escape.size());
        m_windows.OpenWindow(window_ids::kNpcDialogueWnd);
        m_windows.SendWindowMsg(window_ids::kNpcDialogueWnd, kMsgSay, intptr_t(text.c_str()), m_npcId);
    });
    m_pump.On(0x00B5, [this](const uint8_t* p, int n) {
        m_actionLocked = 1;
        m_npcId = PacketReader(p, n).I32(2);
        m_windows.OpenWindow(window_ids::kNpcDialogueWnd);
        m_windows.SendWindowMsg(window_ids::kNpcDialogueWnd, kMsgNext);
    });
    m_pump.On(0x00B6, [this](const uint8_t* p, int n) {
        if (m_windows.HasWindow(window_ids::kNpcDialogueWnd)) {
            m_windows.SendWindowMsg(window_ids::kNpcDialogueWnd, kMsgClose);
            m_windows.SendWindowMsg(window_ids::kNpcDialogueWnd, kMsgEndTalk);
            return;
        }
        m_actionLocked = 0;
        m_npcId = PacketReader(p, n).I32(2);
        for (int id : {window_ids::kNpcDialogueWnd, window_ids::kNpcChoiceWnd, window_ids::kDialogueChildWnd}) m_windows.CloseWindow(id);
    });
    m_pump.On(0x00B7, [this](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        m_actionLocked = 1;
        const std::string text = TalkText(p, n, kMenuBytes);
        m_windows.CloseWindow(window_ids::kNpcChoiceWnd);
        m_windows.OpenWindow(window_ids::kNpcChoiceWnd);
        size_t start = 0;
        while (start <= text.size()) {
            size_t end = text.find(':', start);
            if (end == std::string::npos) end = text.size();
            const std::string item = text.substr(start, end - start);
            if (!item.empty()) m_windows.SendWindowMsg(window_ids::kNpcChoiceWnd, kMsgAddItem, intptr_t(item.c_str()));
            start = end + 1;
        }
        m_windows.SendWindowMsg(window_ids::kNpcChoiceWnd, kMsgNpcId, r.I32(4));
        if (m_windows.HasWindow(window_ids::kNpcDialogueWnd)) m_windows.SendWindowMsg(window_ids::kNpcDialogueWnd, kMsgClose);
    });
    m_pump.On(0x0142, [this](const uint8_t* p, int n) {
        const uint32_t id = PacketReader(p, n).U32(2);
        if (!FindPacketActor(id, true)) return;
        m_windows.OpenWindow(window_ids::kNpcNumberInputWnd);
        m_windows.SendWindowMsg(window_ids::kNpcNumberInputWnd, kMsgNpcId, int32_t(id));
    });
    m_pump.On(0x01D4, [this](const uint8_t* p, int n) {
        const uint32_t id = PacketReader(p, n).U32(2);
        if (id != 0 && !FindPacketActor(id, true)) return;
        m_windows.OpenWindow(window_ids::kNpcTextInputWnd);
        m_windows.SendWindowMsg(window_ids::kNpcTextInputWnd, kMsgNpcId, int32_t(id));
    });
    m_pump.On(0x0145, [this](const uint8_t* p, int n) { OnIllustrationPacket(p, n, 16); });
    m_pump.On(0x01B3, [this](const uint8_t* p, int n) { OnIllustrationPacket(p, n, 64); });
    m_pump.On(0x011C, [this](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        m_windows.CloseWindow(window_ids::kChooseWarpWnd);
        m_windows.OpenWindow(window_ids::kChooseWarpWnd);
        m_windows.SendWindowMsg(window_ids::kChooseWarpWnd, kMsgWarpSkill, r.I16(2));
        for (int i = 0; i < 4; ++i) {
            const std::string name = r.Text(4 + 16 * i, kWarpNameBytes);
            if (!name.empty()) m_windows.SendWindowMsg(window_ids::kChooseWarpWnd, kMsgAddItem, intptr_t(name.c_str()));
        }
        static const char kCancel[] = "cancel";
        m_windows.SendWindowMsg(window_ids::kChooseWarpWnd, kMsgAddItem, intptr_t(kCancel));
    });
    m_pump.On(0x018C, [this](const uint8_t* p, int n) {
        const int job = PacketReader(p, n).I16(2);
        for (int ignored : kIgnoredMonsterJobs)
            if (job == ignored) return;
        m_windows.OpenWindow(window_ids::kMonsterInfoWnd);
        m_windows.SendWindowMsg(window_ids::kMonsterInfoWnd, kMsgMonster, intptr_t(p));
    });
    RegisterSelectionListHandlers();
    m_pump.On(0x0294, [this](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        OpenBook(r.U32(2), r.U32(6));
    });
}

void CGameMode::RegisterSelectionListHandlers() {
    m_pump.On(0x018D, [this](const uint8_t* p, int n) {
        const int count = EntryCount(n, 4, 8);
        if (!OpenSelectionList(window_ids::kMakeTargetListWnd, count, true)) return;
        const PacketReader r(p, n);
        for (int i = 0; i < count; ++i) m_windows.SendWindowMsg(window_ids::kMakeTargetListWnd, kMsgAddEntry, r.U16(4 + 8 * i));
    });
    m_pump.On(0x01FC, [this](const uint8_t* p, int n) {
        const int count = EntryCount(n, 4, 13);
        if (!OpenSelectionList(window_ids::kRepairWnd, count, true)) return;
        for (int i = 0; i < count; ++i) m_windows.SendWindowMsg(window_ids::kRepairWnd, kMsgAddEntry, intptr_t(p + 4 + 13 * i));
    });
    m_pump.On(0x0221, [this](const uint8_t* p, int n) {
        const int count = EntryCount(n, 4, 13);
        if (!OpenSelectionList(window_ids::kRefineWnd, count, false)) return;
        const PacketReader r(p, n);
        for (int i = 0; i < count; ++i)
            m_windows.SendWindowMsg(window_ids::kRefineWnd, kMsgAddEntry, r.U16(6 + 13 * i), r.I16(4 + 13 * i));
    });
    m_pump.On(0x01FE, [this](const uint8_t* p, int n) {
        const int result = PacketReader(p, n).U8(4);
        if (result == 0) ShowChatLine(m_client.MsgStr(kRepairedMsg), kYellow, false);
        else if (result == 1) ShowChatLine(m_client.MsgStr(kRepairFailedMsg), kRed, false);
    });
    // The arrow lists: 0x01AD sends every id by pointer and then 34 with 2;
    // 0x025A sends its first id by value first, then the others by pointer.
    for (const uint16_t id : {uint16_t(0x01AD), uint16_t(0x025A)})
        m_pump.On(id, [this, id](const uint8_t* p, int n) {
            const int count = EntryCount(n, 4, 2);
            m_windows.OpenWindow(window_ids::kArrowListWnd);
            m_windows.SendWindowMsg(window_ids::kArrowListWnd, kMsgClear);
            const bool firstByValue = id == 0x025A;
            if (firstByValue && count > 0) m_windows.SendWindowMsg(window_ids::kArrowListWnd, kMsgArrowExtra, PacketReader(p, n).U16(4));
            for (int i = firstByValue ? 1 : 0; i < count; ++i)
                m_windows.SendWindowMsg(window_ids::kArrowListWnd, kMsgAddEntry, intptr_t(p + 4 + 2 * i));
            if (!firstByValue) m_windows.SendWindowMsg(window_ids::kArrowListWnd, kMsgArrowExtra, 2);
        });
    m_pump.On(0x01CD, [this](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        std::vector<uint32_t> skills;
        for (int i = 0; i < 7; ++i)
            if (r.U32(2 + 4 * i) != 0) skills.push_back(r.U32(2 + 4 * i));
        if (skills.empty()) return;
        m_windows.OpenWindow(window_ids::kSpellListWnd);
        for (uint32_t skill : skills) m_windows.SendWindowMsg(window_ids::kSpellListWnd, kMsgAddEntry, intptr_t(skill));
    });
    m_pump.On(0x0442, [this](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        const int count = EntryCount(n, 8, 2);
        if (count == 0) return;
        m_windows.OpenWindow(window_ids::kSpellListWnd);
        m_windows.SendWindowMsg(window_ids::kSpellListWnd, kMsgAddItem, r.I32(4));
        for (int i = 0; i < count; ++i) m_windows.SendWindowMsg(window_ids::kSpellListWnd, kMsgAddEntry, r.I16(8 + 2 * i));
    });
}

// An empty list shows the modal notice instead of its window.
bool CGameMode::OpenSelectionList(int window, int count, bool closeFirst) {
    if (count == 0) {
        m_windows.MessageBox(m_client.MsgStr(kEmptyListMsg), game::kBoxOk);
        return false;
    }
    if (closeFirst) m_windows.CloseWindow(window);
    m_windows.OpenWindow(window);
    return true;
}

// The illustration beside the dialogue: a name of one file-name component
// (anything else shows none and is logged once); position 255 is -1.
void CGameMode::OnIllustrationPacket(const uint8_t* packet, int length, int nameBytes) {
    const PacketReader r(packet, length);
    std::string name = r.Text(2, nameBytes);
    if (!game::IsPlainFileName(name)) {
        if (!m_refusedIllustLogged) NetLog("an illustration whose name is not a plain file name was refused");
        m_refusedIllustLogged = true;
        name.clear();
    }
    const int position = r.U8(2 + nameBytes);
    SendMsg(kModeIllustration, intptr_t(name.c_str()), position == 255 ? -1 : position);
}

void CGameMode::OpenBook(uint32_t bookId, uint32_t page) {
    const std::string idText = std::to_string(bookId);
    std::string name = "book\\" + idText + ".txt";
    if (m_client.ServiceType() == kEscapeServiceType && g_language) name = g_language->GetLanguageFolder() + name;
    if (!m_chat.ReadDataFile(name)) {
        ShowChatLine("책이 없습니다", kRed);
        return;
    }
    m_windows.OpenWindow(window_ids::kBookWnd);
    m_windows.SendWindowMsg(window_ids::kBookWnd, kMsgBook, intptr_t(idText.c_str()), kBookLines, intptr_t(page));
}
