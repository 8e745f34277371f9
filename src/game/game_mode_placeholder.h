#pragma once
// Placeholders for the game mode and its time scheduler until they are
// built: the mode only pumps the window and rests 1 ms per pass.
#include "shell/mode.h"

class CGameMode : public CMode {
public:
    int Run() override;
    void OnUpdate() override;
};

class CTimeScheduler {
public:
    static bool CreateInstance();
    static void DestroyInstance();
    static CTimeScheduler* GetInstance();
};
