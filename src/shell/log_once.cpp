/*
 * Answers whether a key is seen for the first time. Keys inside the range cost one atomic exchange
 * and no lock; others go through a mutex and a linear search of a short list.
 */
#include "shell/log_once.h"

#include <algorithm>
#include <mutex>

struct LogOnce::Strays {
    // Reserving up front means push_back never allocates later.
    explicit Strays(size_t most) : limit(most) { keys.reserve(most); }
    std::mutex lock;
    size_t limit;
    std::vector<int64_t> keys;  // never more than `limit`
};

LogOnce::LogOnce(size_t count, size_t strays)
    : m_flags(count), m_strays(strays ? std::make_unique<Strays>(strays) : nullptr)
{
}

LogOnce::~LogOnce() = default;
LogOnce::LogOnce(LogOnce&&) noexcept = default;
LogOnce& LogOnce::operator=(LogOnce&&) noexcept = default;

bool LogOnce::First(int64_t key)
{
    // The exchange returns the old value, so of several threads racing on one key exactly one sees
    // false and gets true back.
    if (key >= 0 && uint64_t(key) < m_flags.size())
        return !m_flags[size_t(key)].exchange(true, std::memory_order_relaxed);
    if (!m_strays) return false;
    std::lock_guard<std::mutex> guard(m_strays->lock);
    std::vector<int64_t>& keys = m_strays->keys;
    if (keys.size() >= m_strays->limit || std::find(keys.begin(), keys.end(), key) != keys.end()) return false;
    keys.push_back(key);
    return true;
}
