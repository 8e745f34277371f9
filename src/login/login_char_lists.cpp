// The character server's lists, creation and deletion results, blocked
// characters and the selectable maps of a character.
#include <algorithm>
#include <cstring>

#include "login/char_packets.h"
#include "login/login_mode.h"
#include "session/session.h"
#include "text/checked_format.h"

namespace {

// Every packet id of the character and zone servers that the login mode reads.
constexpr uint16_t kCharServerIds[] = {
    0x6b, 0x448, 0x82d, 0x99d, 0x9a0, 0x28b, 0x8e3, 0x6c, 0x6d, 0x6e, 0x6f, 0x70, 0x74, 0x2ca, 0x20d,
    0x28e, 0x290, 0x8fd, 0x8d5, 0x828, 0x82a, 0x82c, 0x8b9, 0x8bb, 0x8bd, 0x8bf, 0x8c4, 0x8c6, 0x840,
    0x71, 0x73, 0x2eb,
};
// A paged list of at most 42 records comes in pages of 3, then one short page.
constexpr uint32_t kMaxPages = login::kMaxChars / 3 + 1;
constexpr size_t kBlockedEntrySize = 24;
// A 4-byte state followed by the 16-byte map name.
constexpr size_t kMapStateSize = 20;

// Uses the session's clock when one is set, else the system's. Seconds are cut to 32 bits, the
// width of deleteTime.
uint32_t NowSeconds() {
    const int64_t ms = g_session.m_wallClockMs ? g_session.m_wallClockMs() : SystemWallClockMs();
    return uint32_t(ms / 1000);
}

// Turns a server result code into a message id; a code outside the table gives `other`.
int BoxByCode(int code, std::initializer_list<std::pair<int, int>> table, int other) {
    for (const auto& [c, text] : table)
        if (c == code) return text;
    return other;
}

} // namespace

// A new packet needs both an entry in kCharServerIds and a case in OnCharServerPacket: without the
// entry, this function does not route it there.
void CLoginMode::RegisterCharServerHandlers() {
    for (uint16_t id : kCharServerIds)
        m_pump.On(id, [this](const uint8_t* p, int n) { OnCharServerPacket(p, n); });
}

void CLoginMode::OnCharServerPacket(const uint8_t* p, int length) {
    // Shorter packets have no id to read. The test also stops a negative length from becoming a
    // huge size_t.
    if (length < 2) return;
    const size_t n = size_t(length);
    const uint16_t id = login::ReadU16(p);
    // Fixed parts of each packet, so that no handler reads past its end.
    const auto need = [&](size_t size) { return n >= size; };
    switch (id) {
    case 0x6b: if (need(24)) OnListWithBilling(p, n); return;
    case 0x448:
        if (!need(4)) return;
        StoreList(login::ReadCharRecords(p + 4, n - 4));
        RequestState(kCharChoice);
        return;
    case 0x82d: if (need(29)) OnPagedListHeader(p); return;
    case 0x9a0:
        if (!need(6)) return;
        // The server names the page count, so it is capped before one request per page goes out:
        // with 42 records the cap is 42 / 3 + 1 = 15, even if 1000 pages are claimed.
        for (uint32_t i = 0, pages = std::min(login::ReadU32(p + 2), kMaxPages); i < pages; ++i)
            Send(login::BuildPageRequest());
        return;
    case 0x99d: if (need(4)) OnListPage(p, n); return;
    case 0x28b: if (need(4)) OnUnifiedList(p, n); return;
    case 0x8e3: if (need(146)) OnRenamedRecord(p); return;
    case 0x6c:
        if (!need(3)) return;
        Disconnect();
        OkBox(BoxByCode(p[2], {{1, 208}, {111, 1865}}, 9));
        g_session.m_isGreetingPending = 0;
        RequestState(kLauncherLogin);
        return;
    case 0x6d: if (need(146)) OnCreated(p); return;
    case 0x6e:
        if (!need(3)) return;
        OkBox(BoxByCode(p[2], {{0, 10}, {1, 298}, {2, 1272}, {3, 1355}, {11, 1363}, {12, 2018}}, 11));
        RequestState(kCharChoice);
        return;
    case 0x6f: OnDeleted(); return;
    case 0x70:
        if (!need(3)) return;
        OkBox(BoxByCode(p[2], {{0, m_client.ServiceType() == 0 ? 303 : 301}, {1, 1356}, {2, 1928}}, 12));
        RequestState(kCharChoice);
        return;
    case 0x74:
        OkBox(9);
        Disconnect();
        g_session.m_isGreetingPending = 0;
        RequestState(kLauncherLogin);
        return;
    case 0x2ca:
        if (!need(3)) return;
        // Codes above 5 show no box but still change the state below. Codes 0 to 5 are all in the
        // table, so the fallback 0 is not used.
        if (p[2] <= 5) OkBox(BoxByCode(p[2], {{0, 1350}, {1, 1351}, {2, 1352}, {3, 1353}, {4, 1354}, {5, 1364}}, 0));
        RequestState(m_connection.IsConnected() ? kCharChoice : kLauncherLogin);
        return;
    case 0x20d: if (need(4)) OnBlockedChars(p, n); return;
    case 0x8d5:
        if (need(6) && int16_t(login::ReadU16(p + 4)) == 1) OkBox(2017);
        return;
    case 0x828: if (need(14)) OnDeletionReserved(p); return;
    case 0x82a: if (need(10)) OnDeletionDone(p); return;
    case 0x82c: if (need(10)) OnDeletionCancelled(p); return;
    case 0x840: if (need(4)) OnMapStates(p, n); return;
    case 0x28e: if (need(4)) OnRenameQuestion(login::ReadU16(p + 2)); return;
    case 0x290: if (need(4)) OnRenameResult(login::ReadU16(p + 2)); return;
    case 0x8fd: if (need(4)) OnRenameWindowResult(login::ReadU16(p + 2)); return;
    case 0x8b9: if (need(12)) OnPinState(p); return;
    case 0x8bb: case 0x8bd: case 0x8bf: case 0x8c4: if (need(8)) OnPinResult(id, p); return;
    // Shares its handler with the ids above but is let through at 4 bytes instead of 8, so
    // OnPinResult must go by the id before it reads further.
    case 0x8c6: if (need(4)) OnPinResult(id, p); return;
    case 0x71: OnZoneAddress(p, n); return;
    case 0x73: if (need(11)) OnZoneAccepted(p, n, false); return;
    case 0x2eb: if (need(13)) OnZoneAccepted(p, n, true); return;
    default: return;
    }
}

// Replaces the whole list and keeps the session's count in step. Map names are converted as
// records enter the list; the other handlers that add or replace records do the same, so the rest
// of the mode can rely on the converted form.
void CLoginMode::StoreList(std::vector<CHARACTER_INFO> records) {
    m_chars = std::move(records);
    for (CHARACTER_INFO& info : m_chars) login::ToWorldFileName(info.mapName);
    g_session.m_charCount = int32_t(m_chars.size());
}

void CLoginMode::OnListWithBilling(const uint8_t* p, size_t n) {
    m_billing = login::ReadBilling(p + 4);
    constexpr size_t kHeader = 27;
    // The dispatcher lets packets of 24 to 26 bytes through, enough for the billing part but not
    // for the 27-byte header. They count as an empty body, since the subtraction would wrap round.
    const size_t body = n < kHeader ? 0 : n - kHeader;
    StoreList(login::ReadCharRecords(p + kHeader, body));
    // The list is already stored here, so a bad size only adds the box. At 144 bytes a record, a
    // body of 300 bytes reports 2 characters.
    if (n < kHeader || body % login::kCharInfoSize != 0)
        OkBoxText(text::CheckedFormat("CHARACTER_INFO size error!! character num : %d  CHARACTER_INFO size : %d",
                                      {int(body / login::kCharInfoSize), int(login::kCharInfoSize)}));
    // The state stays: a second-password state or the time-out moves on.
}

// Starts a paged transfer: the old list goes and the receive counter returns to 0, so that
// OnListPage fills from the front.
void CLoginMode::OnPagedListHeader(const uint8_t* p) {
    for (int i = 0; i < 5; ++i) g_session.m_pageSlotCounts[i] = p[4 + i];
    m_chars.clear();
    g_session.m_charCount = 0;
    m_charsReceived = 0;
    m_billing = login::ReadBilling(p + 9);
}

void CLoginMode::OnListPage(const uint8_t* p, size_t n) {
    const size_t body = n - 4;
    if (body % login::kCharInfoSize != 0) {
        OkBoxText(text::CheckedFormat("CHARACTER_INFO size error!! CHARACTER_INFO size : %d",
                                      {int(login::kCharInfoSize)}));
        return;
    }
    const size_t count = body / login::kCharInfoSize;
    const size_t total = size_t(m_charsReceived) + count;
    // Checked before anything changes, so a refused page leaves the list and the counter as they
    // were.
    if (total > login::kMaxChars) {
        OkBoxText(text::CheckedFormat("CHARACTER_INFO Cnt Over %d / %d", {int(total), int(login::kMaxChars)}));
        return;
    }
    // Cuts the list to what this transfer has brought so far. When a new transfer starts without a
    // header packet, the counter is 0 and the old records go instead of being joined by their own
    // copies.
    m_chars.resize(size_t(m_charsReceived));
    const uint32_t now = NowSeconds();
    for (CHARACTER_INFO& info : login::ReadCharRecords(p + 4, body)) {
        // The page gives the seconds left until deletion; the list keeps the moment itself. With
        // 3600 left at 1700000000 it becomes 1700003600. Zero means no deletion is pending and
        // must stay zero.
        if (info.deleteTime != 0) info.deleteTime += now;
        m_chars.push_back(info);
    }
    m_charsReceived = int(total);
    // A full page never ends the list. Seven records come as 3, 3 and 1; six need an empty third
    // page, which passes the checks above with a count of 0 and finishes the transfer.
    if (count == 3) return;  // more pages follow
    g_session.m_charCount = m_charsReceived;
    m_charsReceived = 0;
    // OnDeletionDone sets this flag and holds the state back; the completed list ends that wait.
    m_charDeleted = 0;
    for (CHARACTER_INFO& info : m_chars) login::ToWorldFileName(info.mapName);
    RequestState(kCharChoice);
}

void CLoginMode::OnUnifiedList(const uint8_t* p, size_t n) {
    constexpr size_t kHeader = 24;
    if (n >= kHeader) m_billing = login::ReadBilling(p + 4);
    const size_t count = login::RecordCount(n, kHeader);
    const size_t bytes = count * login::kCharInfoSize;
    // Records are counted back from the packet's end, not forward from the header: two of 144
    // bytes start 288 bytes before the end.
    StoreList(login::ReadCharRecords(p + n - bytes, bytes));
    RequestState(kUnifiedCharChoice);
}

void CLoginMode::OnRenamedRecord(const uint8_t* p) {
    CHARACTER_INFO record;
    std::memcpy(&record, p + 2, sizeof record);
    for (CHARACTER_INFO& info : m_chars) {
        if (info.slot != record.slot) continue;
        // The id compared is that of the record already in the slot. If it is not the character
        // being renamed, the packet is dropped with no change of state.
        if (info.charId != uint32_t(g_session.m_renameCharId)) return;
        info = record;
        login::ToWorldFileName(info.mapName);
        RequestState(kCharChoice);
        return;
    }
}

void CLoginMode::OnCreated(const uint8_t* p) {
    // The session gets the record as sent, even when the list is full; only the list's copy has
    // its map name converted.
    std::memcpy(g_session.m_newCharRecord, p + 2, login::kCharInfoSize);
    if (m_chars.size() < login::kMaxChars) {
        CHARACTER_INFO record;
        std::memcpy(&record, p + 2, sizeof record);
        login::ToWorldFileName(record.mapName);
        m_chars.push_back(record);
        g_session.m_charCount = int32_t(m_chars.size());
    }
    RequestState(kCharChoice);
}

// The packet names no character, so the one in the session's selected slot is removed. If that
// slot is not in the list, only the state changes.
void CLoginMode::OnDeleted() {
    const auto gone = std::find_if(m_chars.begin(), m_chars.end(),
                                   [](const CHARACTER_INFO& info) { return info.slot == g_session.m_selectedSlot; });
    if (gone != m_chars.end()) {
        m_chars.erase(gone);
        g_session.m_charCount = int32_t(m_chars.size());
    }
    RequestState(kCharChoice);
}

// The pointer leads into m_chars, so it must be used before the list is next changed. Null when no
// record has the id.
CHARACTER_INFO* CLoginMode::FindChar(uint32_t charId) {
    for (CHARACTER_INFO& info : m_chars)
        if (info.charId == charId) return &info;
    return nullptr;
}

void CLoginMode::OnDeletionReserved(const uint8_t* p) {
    const uint32_t result = login::ReadU32(p + 6);
    if (result == 1) {
        // The packet gives a delay in seconds, stored as a moment like the times in OnListPage. An
        // unknown id changes no record, but the state is still requested.
        if (CHARACTER_INFO* info = FindChar(login::ReadU32(p + 2)))
            info->deleteTime = NowSeconds() + login::ReadU32(p + 10);
        RequestState(kCharChoice);
        return;
    }
    // Result 2 is passed over silently; other failures show a box and leave the state alone.
    if (result == 2) return;
    OkBox(BoxByCode(int(result), {{3, 1817}, {4, 1818}, {5, 1819}}, 1816));
}

void CLoginMode::OnDeletionDone(const uint8_t* p) {
    const uint32_t result = login::ReadU32(p + 6);
    if (result == 1) m_charDeleted = 1;
    else OkBox(BoxByCode(int(result), {{2, 1820}, {3, 1817}, {4, 1821}, {5, 1822}, {6, 2369}, {7, 301}}, 1816));
    // After a success the record stays in the list and no state is requested here. The test reads
    // the member, not this result, so a failure arriving while an earlier success is still pending
    // does not request the state either.
    if (m_charDeleted != 1) RequestState(kCharChoice);
}

void CLoginMode::OnDeletionCancelled(const uint8_t* p) {
    const uint32_t result = login::ReadU32(p + 6);
    if (result == 1) {
        // Zero is the mark for no pending deletion.
        if (CHARACTER_INFO* info = FindChar(login::ReadU32(p + 2))) info->deleteTime = 0;
        RequestState(kCharChoice);
        return;
    }
    OkBox(result == 2 ? 1817 : 1816);
}

void CLoginMode::OnBlockedChars(const uint8_t* p, size_t n) {
    // Counts whole entries only, up to the limit: 100 bytes after the 4-byte head give 4 entries,
    // and the last 4 bytes are ignored.
    const size_t count = std::min((n - 4) / kBlockedEntrySize, login::kMaxChars);
    // Clears entries a longer earlier list may have left behind.
    std::memset(g_session.m_blockedChars, 0, sizeof g_session.m_blockedChars);
    for (size_t i = 0; i < count; ++i) {
        std::memcpy(g_session.m_blockedChars[i], p + 4 + i * kBlockedEntrySize, kBlockedEntrySize);
        g_session.m_blockedChars[i][kBlockedEntrySize - 1] = 0;  // the 20-byte text always ends
    }
    g_session.m_blockedCharCount = int32_t(count);
}

void CLoginMode::OnMapStates(const uint8_t* p, size_t n) {
    const size_t body = n - 4;
    // A mismatch keeps the previous map list. An empty body passes, clears the list and ends at
    // the box below.
    if (body % kMapStateSize != 0) {
        OkBoxText(text::CheckedFormat("mismatch MapState size(size = %d)", {int(kMapStateSize)}));
        RequestState(kCharChoice);
        return;
    }
    m_mapStates.clear();
    for (size_t i = 0; i < body / kMapStateSize; ++i) {
        const uint8_t* entry = p + 4 + i * kMapStateSize;
        if (login::ReadU32(entry) != 0) continue;
        login::MapState state;
        // The index counts the skipped entries too, so it still names the place in the server's
        // list: if entry 0 is skipped, entry 1 is stored first but keeps index 1.
        state.index = int(i);
        // The name may fill all 16 bytes with no closing zero, so it has to be read with its size,
        // as the check below does.
        std::memcpy(state.mapName, entry + 4, sizeof state.mapName);
        // A name that could not be a map file is never offered.
        if (!login::SafeMapStem(std::string_view(state.mapName, sizeof state.mapName))) continue;
        m_mapStates.push_back(state);
    }
    if (!m_mapStates.empty()) {
        RequestState(kMapChoice);
        return;
    }
    OkBox(1811);
    RequestState(kCharChoice);
}
