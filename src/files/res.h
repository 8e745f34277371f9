#pragma once
// Base class of every loaded data resource (sprites, actions, bitmaps,
// models, ...). Resources are cloned from a registered prototype, loaded and
// owned by the resource manager (res_mgr.h), and shared by all their users.
#include <atomic>
#include <cstdint>

#include "files/name_key.h"
#include "platform/core/clock.h"

class CRes {
public:
    CRes() = default;
    virtual ~CRes() = default;
    CRes(const CRes&) = delete;
    CRes& operator=(const CRes&) = delete;

    // A new, empty object of the same class.
    virtual CRes* Clone() = 0;
    // Loads the resource from the file at `path` (through CFile); false on
    // failure.
    virtual bool Load(const char* path) = 0;
    // Frees the loaded data; called before the resource is deleted.
    virtual void Reset() {}
    // Tells the player that `name` could not be loaded.
    virtual void OnLoadError(const char* name);

    // Holders that keep a resource across frames lock it, so purges leave it
    // alone. Both return the new count; Unlock also marks it used now.
    int32_t Lock();
    int32_t Unlock();

    // The lower-cased path the resource was loaded from.
    const char* GetName() const { return m_nameKey.c_str(); }
    void SetNameAndType(const char* path, int32_t typeIndex);

    std::atomic<int32_t> m_lockCount{0};
    std::atomic<uint32_t> m_lastUse{0}; // milliseconds of ResNowMs
    int32_t m_typeIndex = 0;
    CNameKey m_nameKey;
};

// The clock that stamps resource use; the system clock unless a test sets
// its own (null restores the system clock).
void SetResClock(platform::IClock* clock);
uint32_t ResNowMs();
