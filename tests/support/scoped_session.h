#pragma once
// The session record as a test found it, put back when the test ends.
//
// Every test that writes g_session holds one of these (fixtures hold it as
// their first member, so that it outlives the mode, windows and actors that
// may still write the session while they go). It keeps each field group of
// the record (the table group's XML documents aside), the chat tables, the
// wall clock and memory query, the few loose fields and the lightmap switch,
// and puts them all back on
// destruction; the world and clock a test gave the session are taken back
// (a test program starts with neither). A test then sets only the fields it
// needs and resets nothing by hand.
#include <cstdint>
#include <cstring>
#include <functional>
#include <tuple>
#include <type_traits>

#include "session/session.h"

namespace support {

class ScopedSession {
public:
    ScopedSession()
        : m_fields(Fields(g_session)),
          m_tables(SaveTables()),
          m_chatTables(static_cast<const SessionChatTables&>(g_session)),
          m_memoryQuery(g_session.m_physicalMemoryQuery),
          m_wallClock(g_session.m_wallClockMs),
          m_loose{g_session.m_storeSearchPickedOwnerId, g_session.m_lastBanCountCharacterId},
          m_randomLoadingScreen(g_session.m_isRandomLoadingScreen),
          m_pendingWhispers(g_session.m_pendingWhisperCount),
          m_lightmapOn(g_lightmapOn) {}
    ScopedSession(const ScopedSession&) = delete;
    ScopedSession& operator=(const ScopedSession&) = delete;
    ~ScopedSession() {
        Fields(g_session) = m_fields;
        RestoreTables();
        static_cast<SessionChatTables&>(g_session) = m_chatTables;
        g_session.SetWorld(nullptr);
        g_session.SetClock(nullptr);
        g_session.m_physicalMemoryQuery = m_memoryQuery;
        g_session.m_wallClockMs = m_wallClock;
        g_session.m_storeSearchPickedOwnerId = m_loose[0];
        g_session.m_lastBanCountCharacterId = m_loose[1];
        g_session.m_isRandomLoadingScreen = m_randomLoadingScreen;
        g_session.m_pendingWhisperCount = m_pendingWhispers;
        g_lightmapOn = m_lightmapOn;
    }

private:
    using Groups = std::tuple<SessionSkillFields, SessionIdentityFields, SessionStatusFields, SessionListFields,
                              SessionOptionFields, SessionCompanionFields, SessionLateFields, SessionContractFields>;
    using GroupRefs = std::tuple<SessionSkillFields&, SessionIdentityFields&, SessionStatusFields&,
                                 SessionListFields&, SessionOptionFields&, SessionCompanionFields&,
                                 SessionLateFields&, SessionContractFields&>;
    static GroupRefs Fields(CSession& s) { return GroupRefs{s, s, s, s, s, s, s, s}; }
    // The table group but its XML documents, which cannot be copied: a test
    // that loads one clears it itself.
#define QV_SESSION_TABLE_FIELDS(X)                                                                              \
    X(m_cartItemCount) X(m_cartMaxCount) X(m_cartWeight) X(m_cartMaxWeight) X(m_shopMakeSlotCount)              \
    X(m_buyingStoreSlotCount) X(m_playerValue20) X(m_charNumForSettings) X(m_guildNoticeValue)                  \
    X(m_isShowWhisperWnd) X(m_isPlayWhisperOpenSound) X(m_isShowWhisperWnd_Friend) X(m_isItemSnap)              \
    X(m_worldWord) X(m_monsterSnapOn_Skill) X(m_monsterSnapOn_NoSkill) X(m_pingSamples) X(m_resSprNameTable)    \
    X(m_emotionTable) X(m_petId) X(m_petNameFlag) X(m_petName) X(m_petAccessory) X(m_petJob) X(m_petShownNumber) \
    X(m_petFullness) X(m_petActorValue) X(m_petIntimacy) X(m_petEquip) X(m_petPrevFullness) X(m_petEmotionTable)
    struct TableFields {
#define QV_DECLARE(name) std::remove_cvref_t<decltype(SessionTableFields::name)> name;
        QV_SESSION_TABLE_FIELDS(QV_DECLARE)
#undef QV_DECLARE
    };
    static void Copy(auto& to, const auto& from) {
        using T = std::remove_cvref_t<decltype(to)>;
        if constexpr (std::is_array_v<T>) {
            static_assert(std::is_trivially_copyable_v<T>);
            std::memcpy(&to, &from, sizeof(T));
        } else
            to = from;
    }
    static TableFields SaveTables() {
        TableFields saved;
#define QV_SAVE(name) Copy(saved.name, g_session.name);
        QV_SESSION_TABLE_FIELDS(QV_SAVE)
#undef QV_SAVE
        return saved;
    }
    void RestoreTables() const {
#define QV_RESTORE(name) Copy(g_session.name, m_tables.name);
        QV_SESSION_TABLE_FIELDS(QV_RESTORE)
#undef QV_RESTORE
    }
#undef QV_SESSION_TABLE_FIELDS

    Groups m_fields;
    TableFields m_tables;
    SessionChatTables m_chatTables;
    std::function<uint64_t()> m_memoryQuery;
    std::function<int64_t()> m_wallClock;
    int32_t m_loose[2];  // the picked store owner, the character of the last ban count
    bool m_randomLoadingScreen;
    uint8_t m_pendingWhispers;
    int m_lightmapOn;
};

} // namespace support
