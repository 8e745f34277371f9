// The end of the login: the character server's requests of states 5 to 11
// and 31, the zone server's address, the entry and its acceptance, and the
// chosen character copied into the session.
#include <cstdio>
#include <cstring>
#include <ctime>

#include "login/char_packets.h"
#include "login/login_messages.h"
#include "login/login_mode.h"
#include "net/server_handover.h"
#include "platform/core/clock.h"
#include "platform/core/safe_write.h"
#include "session/session.h"
#include "ui/manager/window_id.h"

namespace {

// A character record's offsets that the creation request reads.
constexpr size_t kNameAt = 78, kHairColorAt = 74, kHairStyleAt = 58;

// Copies at most toSize - 1 characters into a zeroed buffer, so the result ends in a zero: a
// 20-character name in a 16-byte target keeps 15. The source needs no terminator within fromSize,
// but toSize must be at least 1.
void CopyBounded(char* to, size_t toSize, const char* from, size_t fromSize) {
    std::memset(to, 0, toSize);
    std::memcpy(to, from, std::min(strnlen(from, fromSize), toSize - 1));
}

} // namespace

// Identifies the player by the account id, the two login codes and the sex, which the session must
// already hold.
void CLoginMode::SendCharServerEnter() {
    Send(login::BuildCharServerEnter(uint32_t(g_session.m_aid), uint32_t(g_session.m_loginCode1),
                                     uint32_t(g_session.m_loginCode2), uint8_t(g_session.GetSex())));
}

void CLoginMode::SendSelectChar() { Send(login::BuildSelectChar(g_session.m_selectedSlot)); }

void CLoginMode::SendMakeChar() {
    const uint8_t* record = g_session.m_newCharRecord;
    uint16_t hairColor, hairStyle;
    // The record is raw bytes, so the 16-bit values are copied out rather than read through a cast
    // pointer, which could be misaligned.
    std::memcpy(&hairColor, record + kHairColorAt, 2);
    std::memcpy(&hairStyle, record + kHairStyleAt, 2);
    // The name field covers 24 bytes from offset 78, so the record must reach at least offset 102.
    Send(login::BuildMakeChar(reinterpret_cast<const char*>(record + kNameAt), 24, g_session.m_selectedSlot,
                              hairColor, hairStyle));
}

// Services 1, 10 and 12 use the long form of the request. An empty slot sends character id 0. For
// service 0 a typed text of fewer than 6 characters sets byte 6 of the packet to zero; 5
// characters do so, 6 do not.
void CLoginMode::SendDeleteChar() {
    const CHARACTER_INFO* info = CharacterInSlot(g_session.m_selectedSlot);
    const int service = m_client.ServiceType();
    const bool longForm = service == 1 || service == 10 || service == 12;
    login::Packet packet = login::BuildDeleteChar(info ? info->charId : 0, m_extraText, sizeof m_extraText, longForm);
    if (service == 0 && strnlen(m_extraText, sizeof m_extraText) < 6) packet[6] = 0;
    Send(packet);
}

void CLoginMode::SendMapChoice() {
    // Only the first map in the list is ever asked for; with no maps nothing is sent.
    if (m_mapStates.empty()) return;
    Send(login::BuildMapChoice(g_session.m_selectedSlot, uint8_t(m_mapStates.front().index)));
}

// Takes the zone server's address and moves the login on to it. An unreadable packet is ignored,
// and a refused map name ends in ConnectFailed before the session is touched. After that the
// character, map and address are stored, the current connection is dropped, and only then is the
// zone state requested.
void CLoginMode::OnZoneAddress(const uint8_t* p, size_t n) {
    const auto zone = login::ReadZoneAddress(p, n);
    if (!zone) return;
    // The map name becomes a file name: anything but a plain name is refused
    // as a zone server that cannot be reached.
    const auto map = login::SafeMapStem(std::string_view(zone->mapName, sizeof zone->mapName));
    if (!map) return ConnectFailed();
    g_session.m_gid = int32_t(zone->charId);
    SendMsg(login_msg::kCopyCharacterToSession, g_session.m_selectedSlot);
    if (m_windows.HasWindow(window_ids::kSelectCharWnd)) m_windows.CloseWindow(window_ids::kSelectCharWnd);
    CopyBounded(g_session.m_curMap, sizeof g_session.m_curMap, map->c_str(), map->size());
    std::snprintf(m_zoneAddr.ip, sizeof m_zoneAddr.ip, "%u.%u.%u.%u", zone->ip[0], zone->ip[1], zone->ip[2],
                  zone->ip[3]);
    m_zoneAddr.port = zone->port;
    // The session gets its own copy of the dotted text, so m_zoneAddr must be filled first.
    std::memcpy(g_session.m_zoneServerIp, m_zoneAddr.ip, sizeof g_session.m_zoneServerIp);
    g_session.m_zoneServerPort = zone->port;
    Disconnect();
    RequestState(kZoneServer);
}

// The entry packet is built first and handed to EnterZoneServer together with the address. A
// failed entry goes to ConnectFailed and opens no wait window.
void CLoginMode::EnterZone() {
    g_session.m_openWnd137OnEntry = 0;
    ShowBackground();
    m_client.ResetCashCategory();
    login::Packet enter = login::BuildZoneEnter(uint32_t(g_session.m_aid), uint32_t(g_session.m_gid),
                                                uint32_t(g_session.m_loginCode1), m_clock.NowMs(),
                                                uint8_t(g_session.GetSex()));
    m_connectResult = EnterZoneServer(m_connection, m_zoneAddr, enter.data(), int(enter.size()), false) ? 1 : 0;
    if (!m_connectResult) return ConnectFailed();
    OpenWaitWindow(122);
}

// The length is not used here, so p must already hold a whole packet: the server time is at offset
// 2, the position starts at 6, and with the balloon byte 11 is read, which needs at least 12
// bytes.
void CLoginMode::OnZoneAccepted(const uint8_t* p, size_t, bool withBalloon) {
    g_session.SetServerTime(login::ReadU32(p + 2));
    const login::EntryPosition pos = login::UnpackPosition(p + 6);
    g_session.SetPlayerPos(pos.x, pos.y, pos.dir);
    if (withBalloon) g_session.m_nameBalloonValue = p[11];
    // The length is bounded by the field size, so a map name filling the whole field is still read
    // correctly.
    const std::string map(g_session.m_curMap, strnlen(g_session.m_curMap, sizeof g_session.m_curMap));
    m_client.ChangeMode(1, map + ".rsw");
    OpenWaitWindow(121);
    m_connection.SetBlock(false);
    if (m_client.IsPingLogOn()) {
        WritePingLog();
        m_client.ClearPingList();
    }
    if (withBalloon) {
        g_session.SetCartType(0);
        // The character list is emptied only for the balloon form of the packet; the other form
        // leaves it as it was.
        for (CHARACTER_INFO& info : m_chars) info = CHARACTER_INFO{};
    }
    m_pump.StopThisPump();
}

// Appends one entry per zone entry, and does nothing when the file cannot be opened.
void CLoginMode::WritePingLog() {
    std::FILE* file = platform::OpenStreamForWriting(m_client.PingLogPath(), platform::WriteMode::kAppend);
    if (!file) return;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // This text stands when the local time cannot be found. Both it and the formatted time end in
    // a newline, and the entry adds another, so a blank line follows.
    char when[64] = "?\n";
    if (localtime_r(&now, &local)) std::strftime(when, sizeof when, "%a %b %d %H:%M:%S %Y\n", &local);
    const std::string map(g_session.m_curMap, strnlen(g_session.m_curMap, sizeof g_session.m_curMap));
    std::fprintf(file, "\nserver:%s\nip:%s\nmap:%s.gat\ntime:%s\n", g_session.m_serverName.c_str(), m_zoneAddr.ip,
                 map.c_str(), when);
    std::fclose(file);
}

// Copies the character in the slot into the session's player fields. The slot number is stored and
// the character settings are loaded before the lookup, so both happen even for an empty slot,
// which leaves the other fields alone.
void CLoginMode::CopyCharacterToSession(intptr_t slot) {
    g_session.m_selectedSlotCopy = uint8_t(slot);
    m_client.LoadCharacterSettings();
    const CHARACTER_INFO* found = CharacterInSlot(slot);
    if (!found) return;
    // A copy by value, so the session calls below cannot change what is still to be read.
    const CHARACTER_INFO c = *found;
    CSession& s = g_session;
    s.m_charSlot = c.slot;
    s.SetJob(c.job);
    s.m_gid = int32_t(c.charId);
    s.m_sv0 = c.walkSpeed;
    s.m_level = c.baseLevel;
    s.m_skillPoint = c.skillPoints;
    s.m_statusPoint = c.statusPoints;
    for (int i = 0; i < 6; ++i) s.m_stat[i] = c.stats[i];
    s.m_exp = int32_t(c.baseExp);
    // The info windows are redrawn after each group of fields, so a new field belongs above the
    // redraw that should show it.
    s.RedrawPlayerInfoWnds();
    s.SetHp(int32_t(c.hp));
    s.SetMaxHp(int32_t(c.maxHp));
    s.SetSp(c.sp);
    s.SetMaxSp(c.maxSp);
    s.m_money = int32_t(c.money);
    s.m_jobExp = int32_t(c.jobExp);
    s.m_charServerWords[0] = int32_t(c.statusValues[0]);
    s.m_charServerWords[1] = int32_t(c.statusValues[1]);
    s.m_jobLevel = int32_t(c.jobLevel);
    s.m_charServerByte = c.sessionByte;
    s.RedrawPlayerInfoWnds();
    s.m_head = c.hairStyle;
    s.m_weapon = c.weapon;
    s.m_accessory1 = c.accessory1;
    s.m_shield = c.shield;
    // Jobs 4001 to 4007 never get a clothes colour below 1: job 4003 with colour 0 gets 1, with
    // colour 2 it keeps 2, and job 4008 keeps 0.
    s.m_bodyPalette = c.job >= 4001 && c.job <= 4007 && c.clothesColor < 1 ? 1 : c.clothesColor;
    s.m_headPalette = c.hairColor;
    s.m_accessory2 = c.accessory2;
    s.m_accessory3 = c.accessory3;
    s.m_robe = int32_t(c.robe);
    s.RedrawPlayerInfoWnds();
    s.m_bodyState = int32_t(c.bodyState);
    s.m_healthState = int32_t(c.healthState);
    s.m_effectState = int32_t(c.optionBits);
    s.RedrawPlayerInfoWnds();
}
