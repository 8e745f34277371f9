#pragma once
// Placeholder for the companion AI host until it is built: an actor keeps
// one per companion kind and closes it when it goes.
class CMercenaryAI {
public:
    bool HasLuaState() const { return m_hasLuaState; }
    // Closes the script state; the host can be loaded again.
    void Close() { m_hasLuaState = false; }

    bool m_hasLuaState = false;
};
