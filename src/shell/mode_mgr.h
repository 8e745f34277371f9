#pragma once
// The mode loop: create the mode asked for, enter it with a world file name,
// run it until it ends, leave and delete it, then go on with the next one.
#include <memory>

class CMode;

class CModeMgr {
public:
    static constexpr int kLoginMode = 0;
    static constexpr int kGameMode = 1;
    static constexpr int kWorldNameSize = 40;  // world names keep at most 39 characters

    // Makes the mode object of a type (0 login, 1 game); start-up installs it.
    using ModeFactory = std::unique_ptr<CMode> (*)(int modeType);
    void SetModeFactory(ModeFactory factory) { m_factory = factory; }

    // Runs modes until the loop is stopped or the window is closed.
    void Run(int modeType, const char* worldName);
    // The current mode stops after its frame; `modeType` runs next with `worldName`.
    void ChangeMode(int modeType, const char* worldName);
    // The current mode stops after its frame and no other mode follows.
    void Quit();

    CMode* GetLoginMode() const { return m_curModeType == kLoginMode ? m_curMode : nullptr; }
    CMode* GetGameMode() const { return m_curModeType == kGameMode ? m_curMode : nullptr; }

    int m_isLooping = 1;
    CMode* m_curMode = nullptr;
    char m_curWorldName[kWorldNameSize] = {};
    char m_nextWorldName[kWorldNameSize] = {};
    int m_curModeType = 0;
    int m_nextModeType = 0;
    // --- log-in failure at exit ---
    // Set while the last log-in failed (a refusal of the account server, or
    // no connection to a server): a program that ends so ends with a failure
    // exit code. A later accepted log-in clears it.
    int m_loginFailed = 0;
    // --- end of log-in failure at exit ---

private:
    ModeFactory m_factory = nullptr;
};

extern CModeMgr g_modeMgr;
