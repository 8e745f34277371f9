#pragma once
// Two HUD windows as the session pokes them, for tests: the
// basic-information window (id 0) and the equipment window (id 10). They
// only record what they are asked.
#include <vector>

class UIBasicInfoWndPlaceholder {
public:
    static constexpr int kWindowId = 0;
    // Re-lays the window out as the given kind; here the kind is recorded.
    void ApplyLayout(int kind) { m_appliedLayouts.push_back(kind); }
    int LayoutKind() const { return m_layoutKind; }

    int m_layoutKind = 0;
    std::vector<int> m_appliedLayouts;
};

class UIEquipWndPlaceholder {
public:
    static constexpr int kWindowId = 10;
    static constexpr int kRereadMsg = 60;
    // UI message 60 makes the window re-read the session's equipment and
    // cart type; here it is counted.
    void SendMsg(int message)
    {
        if (message == kRereadMsg)
            ++m_rereads;
    }

    int m_rereads = 0;
};
