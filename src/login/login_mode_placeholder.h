#pragma once
// Placeholder for the login mode until it is built: an empty world drawn
// each frame with the cursor (and a screenshot when asked for), no windows
// and no connection. It runs until the window is closed.
#include "shell/mode.h"

class CLoginMode : public CMode {
public:
    void OnInit(const char* worldName) override;
    int Run() override;
    void OnUpdate() override;
    // Leaving the mode frees the sprite atlases its screens filled.
    void OnExit() override;
};
