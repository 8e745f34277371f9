#pragma once
// Placeholders for the effect manager and its memory pools until the effect
// framework is built: they exist, and hold no effects.
class CEffectMgr {
public:
    static bool CreateInstance();
    static void DestroyInstance();
    static CEffectMgr* GetInstance();
    void DeleteQueuedEffects() {}
};

class CEffectMemoryMgr {
public:
    static bool CreateInstance();
    static void DestroyInstance();
    static CEffectMemoryMgr* GetInstance();
};
