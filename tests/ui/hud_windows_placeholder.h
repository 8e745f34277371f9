#pragma once
// The equipment window (id 10) as the session pokes it, for tests: it only
// records what it is asked.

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
