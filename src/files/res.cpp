/*
 * Keeps the lock count and last-use time by which the resource manager picks what to purge,
 * stamped from a replaceable clock.
 */
#include "files/res.h"

#include <string>

#include "files/file_error.h"

namespace {
std::atomic<platform::IClock*> g_resClock{nullptr};
}

void SetResClock(platform::IClock* clock) { g_resClock = clock; }

uint32_t ResNowMs() {
    platform::IClock* clock = g_resClock.load();
    return clock ? clock->NowMs() : platform::NowMs();
}

void CRes::OnLoadError(const char* name) {
    ShowFileError(std::string("ResourceError : Can't find file ") + (name ? name : "") + "\n");
}

int32_t CRes::Lock() { return ++m_lockCount; }

int32_t CRes::Unlock() {
    // Stamped before the count drops, so a resource seen unlocked already has its new time.
    m_lastUse = ResNowMs();
    return --m_lockCount;
}

void CRes::SetNameAndType(const char* path, int32_t typeIndex) {
    m_nameKey.Set(path ? path : "");
    m_typeIndex = typeIndex;
    m_lastUse = ResNowMs();
}
