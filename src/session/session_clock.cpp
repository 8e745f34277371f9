// The server clock (an estimate of the zone server's tick from the local
// tick) and the skill use levels.
#include <chrono>
#include <ctime>

#include "platform/core/clock.h"
#include "session/session.h"

namespace {

// Models the server tick as the local tick minus m_serverTimeOffset, and stores skill levels in
// vectors that grow on demand. SetServerTime fixes the offset outright, SyncServerTime corrects it
// from later server ticks, and GetServerTime reads it less a fixed bias. Tick sums are unsigned
// 32-bit and may wrap. Level writes outside an id range are ignored, and such reads give 0.
constexpr uint32_t kServerTimeBias = 72;
constexpr uint32_t kSkewWindow = 144;
constexpr int kSkewSyncs = 4;

int32_t& LevelAt(std::vector<int32_t>& levels, size_t index)
{
    // Growing fills the gap with zeros, so writing index 5 first gives six entries. The reference
    // holds only until the vector grows again.
    if (levels.size() <= index)
        levels.resize(index + 1, 0);
    return levels[index];
}

int32_t LevelOr0(const std::vector<int32_t>& levels, size_t index)
{
    return index < levels.size() ? levels[index] : 0;
}

}  // namespace

int64_t SystemWallClockMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// A clock set in m_clock takes the place of the system clock for all tick readings of the session.
uint32_t CSession::NowTick() const { return (m_clock ? *m_clock : platform::SystemClock()).NowMs(); }

void CSession::SetServerTime(uint32_t tick)
{
    m_serverTimeOffset = int32_t(NowTick() - tick);
    m_serverTimeSkew = 0;
}

uint32_t CSession::GetServerTime() const
{
    return NowTick() - uint32_t(m_serverTimeOffset) - kServerTimeBias;
}

void CSession::SyncServerTime(uint32_t tick)
{
    const uint32_t start = NowTick();
    const uint32_t local = start - uint32_t(m_serverTimeOffset);
    // An estimate behind the server is corrected at once by taking a new offset.
    if (local < tick) {
        m_serverTimeOffset = int32_t(NowTick() - tick);
        m_serverTimeSkew = 0;
    } else if (local > tick + kSkewWindow) {
        // An estimate more than 144 ms ahead is tolerated for three syncs running, and any sync
        // within the window restarts the count. If it is 200 ms ahead each time, the fourth sync
        // moves it back to about 56 ms ahead.
        if (++m_serverTimeSkew < kSkewSyncs)
            return;
        // Pulled back by 144 ms plus the time this call took.
        m_serverTimeOffset = int32_t(uint32_t(m_serverTimeOffset) + kSkewWindow + (NowTick() - start));
        m_serverTimeSkew = 0;
    } else {
        m_serverTimeSkew = 0;
    }
}

uint32_t CSession::GetWallClockMs() const
{
    const int64_t nowMs = m_wallClockMs ? m_wallClockMs() : SystemWallClockMs();
    const std::time_t seconds = std::time_t(nowMs / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    const uint32_t year = uint32_t(utc.tm_year + 1900), month = uint32_t(utc.tm_mon + 1);
    const uint32_t millisecond = uint32_t(nowMs % 1000);
    // The sum wraps modulo 2^32. The nine added hours carry into the day by themselves: day 5 at
    // 20:00 counts as 149 hours, the same as day 6 at 05:00.
    return ((((uint32_t(utc.tm_mday) * 24 + uint32_t(utc.tm_hour) + 9) * 60 + uint32_t(utc.tm_min)) * 60 +
             uint32_t(utc.tm_sec)) * 1000) +
           (year % 256) * 2076028928u - month * 1616567296u + millisecond;
}

int CSession::SetSkillUseLevel(int id, int level)
{
    if (id >= 1 && id <= 5300)
        LevelAt(m_skillUseLevels, size_t(id)) = level;
    // The id comes back whether or not the level was stored, so it does not signal success.
    return id;
}

void CSession::SetHomunSkillUseLevel(int id, int level)
{
    if (id >= 8000 && id <= 8044)
        LevelAt(m_homunSkillUseLevels, size_t(id - 8000)) = level;
}

int CSession::GetHomunSkillUseLevel(int id) const
{
    return id >= 8000 && id <= 8044 ? LevelOr0(m_homunSkillUseLevels, size_t(id - 8000)) : 0;
}

void CSession::SetMerSkillUseLevel(int id, int level)
{
    if (id >= 8200 && id <= 8442)
        LevelAt(m_merSkillUseLevels, size_t(id - 8200)) = level;
}

int CSession::GetMerSkillUseLevel(int id) const
{
    return id >= 8200 && id <= 8442 ? LevelOr0(m_merSkillUseLevels, size_t(id - 8200)) : 0;
}

int CSession::GetSkillUseLevel(int id) const
{
    if (id >= 1 && id <= 5300)
        return LevelOr0(m_skillUseLevels, size_t(id));
    if (id >= 8000 && id <= 8044)
        return GetHomunSkillUseLevel(id);
    // Ids 10001 to 10016 use indexes 1 to 16 of their own table. Mercenary ids are not routed here
    // and give 0; they need GetMerSkillUseLevel.
    if (id >= 10001 && id <= 10016)
        return LevelOr0(m_skillUseLevels10000, size_t(id - 10000));
    return 0;
}

int CSession::GetSkillFollowUpEffect(int id) const
{
    // The unsigned cast turns a negative id into a huge one, so a single comparison rejects both
    // ends.
    return uint32_t(id) <= 5300 && size_t(id) < m_skillFollowEffects.size() ? m_skillFollowEffects[size_t(id)] : -1;
}

int CSession::GetSkillHitEffect(int id) const
{
    return uint32_t(id) <= 5300 && size_t(id) < m_skillHitEffects.size() ? m_skillHitEffects[size_t(id)] : -1;
}
