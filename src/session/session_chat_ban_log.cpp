// The chat-ban log: bans this client gave, kept in memory and in the log
// file, which is written whole after every ban and take-back.
#include <cstring>
#include <ctime>

#include "data/lua/saved_file_writer.h"
#include "platform/core/fs.h"
#include "session/session.h"
#include "session/session_cp949_texts.h"
#include "session/session_world.h"

namespace {

// Records chat bans and answers questions about them, with names cut to fixed-size, terminated
// fields. New records go to the end of the list, and removal relies on that order when it searches
// from the newest back. LoadProhibitionLog has to run before the first change, because each write
// puts out the list as it stands in memory and older records not loaded would be lost.
void CopyName(char (&field)[kProhibitionNameBytes], const std::string& name) {
    const size_t length = std::min(name.size(), kProhibitionNameBytes - 1);
    std::memcpy(field, name.data(), length);
    field[length] = '\0';
}

}  // namespace

void CSession::LoadProhibitionLog() {
    // Cleared before the read, so a missing file leaves an empty list and not the earlier records.
    m_chatBanList.clear();
    const auto bytes = platform::ReadFile(kProhibitionLogFile);
    if (!bytes) return;
    m_chatBanList = ReadProhibitionLog(bytes->data(), bytes->size());
}

bool CSession::WriteChatBanLog() const {
    return WriteWorkingFolderFile(kProhibitionLogFile, WriteProhibitionLog(m_chatBanList));
}

void CSession::AddProhibitionLog(int32_t accountId, int32_t minutes) {
    // The actor must be in the world at this moment, since its name is read from there; otherwise
    // nothing is recorded.
    if (!m_world || !m_world->GetGameActorById(accountId)) return;
    PROHIBITION_LOG_INFO record;
    record.m_accountId = accountId;
    // A player's actor is known by its account id.
    record.m_characterId = accountId;
    record.m_minutes = minutes;
    CopyName(record.m_characterName, m_world->GetActorName(accountId));
    CopyName(record.m_serverName, m_serverName);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Year, month and day are packed so that later dates compare greater: year 2000, month 3, day
    // 5 gives 0x07D00305. The time below is packed the same way.
    record.m_date = uint32_t(local.tm_year + 1900) << 16 | uint32_t(local.tm_mon + 1) << 8 | uint32_t(local.tm_mday);
    record.m_time = uint32_t(local.tm_hour) << 16 | uint32_t(local.tm_min) << 8 | uint32_t(local.tm_sec);
    m_chatBanList.push_back(record);
    WriteChatBanLog();
}

CSession::BanRemoval CSession::RemoveProhibitionLog(int32_t accountId, int32_t minutes) {
    for (auto it = m_chatBanList.rbegin(); it != m_chatBanList.rend(); ++it) {
        if (it->m_accountId != accountId) continue;
        // The newest record of the account decides alone. A take-back shorter than that ban is
        // refused even if an older record would fit; an equal length removes it.
        if (minutes < it->m_minutes) return BanRemoval::Shorter;
        // A reverse iterator's base() points one element further on, so stepping once first yields
        // the matched record itself.
        m_chatBanList.erase(std::next(it).base());
        // Written at once, so the take-back holds after a restart.
        WriteChatBanLog();
        return BanRemoval::Removed;
    }
    return BanRemoval::NoRecord;
}

const char* CSession::ChatBanRemovalText(BanRemoval result) {
    switch (result) {
    case BanRemoval::NoRecord: return kChatBanNoRecord;
    case BanRemoval::Shorter: return kChatBanShorter;
    case BanRemoval::Removed: return kChatBanRemoved;
    }
    return kChatBanNoRecord;
}

const char* CSession::ChatBanCaption() { return kChatBanCaption; }

int CSession::CountProhibitionLogByActor(int32_t accountId) {
    // -1 says the actor is not there, while 0 says it is there without bans.
    if (!m_world || !m_world->GetGameActorById(accountId)) return -1;
    m_lastBanCountCharacterId = accountId;
    int count = 0;
    for (const PROHIBITION_LOG_INFO& record : m_chatBanList)
        if (m_serverName == record.m_serverName && record.m_characterId == m_lastBanCountCharacterId) ++count;
    return count;
}
