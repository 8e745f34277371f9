#pragma once
// "Log this key once": the first reach of a key answers true and the
// caller writes its line; later reaches of the same key answer false. The
// keys are a dense range 0..count-1, one flag each, and, where asked, up
// to `strays` other values remembered as they come; once that many others
// are remembered, further ones stay quiet. The memory is fixed when the
// object is made, however long the session runs, and a key is answered
// true once even when many threads reach it at the same time.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class LogOnce {
public:
    explicit LogOnce(size_t count, size_t strays = 0);
    ~LogOnce();
    LogOnce(LogOnce&&) noexcept;
    LogOnce& operator=(LogOnce&&) noexcept;

    // True on the first reach of `key`; false on a later one, and for a
    // key outside the range once the strays are full (or none are kept).
    bool First(int64_t key);

private:
    struct Strays;
    std::vector<std::atomic<bool>> m_flags;
    std::unique_ptr<Strays> m_strays;  // null: no strays kept
};
