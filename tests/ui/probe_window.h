#pragma once
// A top-level window that records what the manager does with it, and the
// registration of its constructor for the ids a test needs.
#include <string>
#include <vector>

#include "ui/manager/ui_window_registry.h"
#include "ui/window/ui_window.h"

struct ProbeLog {
    std::vector<std::string> calls;
    std::vector<intptr_t> layoutRecords;  // message 34's pointers, in order
    std::vector<int> commands;            // message 6's button ids
    int constructed = 0, destroyed = 0;
};

class ProbeWindow : public UIWindow {
public:
    ProbeWindow(ProbeLog& log, int registeredId) : m_log(log), m_registeredId(registeredId) { ++log.constructed; }
    ~ProbeWindow() override { ++m_log.destroyed; }
    void SaveLayout() override { Note("SaveLayout"); }
    void OnProcess() override { Note("OnProcess"); }
    void OnDraw() override {
        Note("OnDraw");
        ClearDC(m_fill);
    }
    intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t, intptr_t) override {
        if (message == 34) m_log.layoutRecords.push_back(a);
        if (message == 6) m_log.commands.push_back(static_cast<int>(a));
        return 0;
    }
    bool WantsInfoRedraw() override { return m_wantsInfoRedraw; }
    bool GetTransBox(UITransBox& box) override {
        if (!m_hasTransBox) return false;
        box = m_transBox;
        return true;
    }
    void Note(const char* what) {
        m_log.calls.push_back(std::to_string(m_registeredId) + ":" + what);
    }

    ProbeLog& m_log;
    int m_registeredId;
    uint32_t m_fill = 0xFF808080;
    bool m_wantsInfoRedraw = false;
    bool m_hasTransBox = false;
    UITransBox m_transBox;
};

// Registers probes for the ids while it lives.
class ProbeRegistration {
public:
    ProbeRegistration(ProbeLog& log, std::vector<int> ids) : m_ids(std::move(ids)) {
        for (int id : m_ids)
            RegisterWindowConstructor(id, [&log](int windowId) -> UIWindow* { return new ProbeWindow(log, windowId); });
    }
    ~ProbeRegistration() {
        for (int id : m_ids) UnregisterWindowConstructor(id);
    }

private:
    std::vector<int> m_ids;
};
