#pragma once
// A mode whose frame runs a test's script: the frame number counts from 1.
// While it lives it is the current mode.
#include <functional>

#include "shell/mode.h"
#include "shell/mode_mgr.h"

class ScriptedMode : public CMode {
public:
    explicit ScriptedMode(std::function<void(int frame)> script) : m_script(std::move(script)) {
        m_previous = g_modeMgr.m_curMode;
        g_modeMgr.m_curMode = this;
    }
    ~ScriptedMode() override { g_modeMgr.m_curMode = m_previous; }
    void OnUpdate() override { m_script(++m_frames); }

    int m_frames = 0;

private:
    std::function<void(int)> m_script;
    CMode* m_previous = nullptr;
};
