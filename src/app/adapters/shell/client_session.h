#pragma once
// The session (its options steer start-up and input), the process-wide
// managers and the replay state, as start-up and the window see them.
#include "shell/startup_neighbours.h"

class ClientSession final : public ISession, public IInputOptions {
public:
    void SessionInit() override;
    void SessionStartUp() override;
    WindowPlacement SavedWindowPlacement() override;
    bool IsMouseExclusive() override;
    void LoadMapInfoTable() override;
    void SaveOptionFile() override;
    bool IsLetterKeyShortcutOn() override;
    bool IsShortcutPaused() override;
    int ServiceType() override;
};

class ClientManagers final : public IManagers {
public:
    bool CreateManager(Manager m) override;
    bool ManagerExists(Manager m) override;
    bool LoadManagerTable(Manager m) override;
    void DestroyManager(Manager m) override;
};

class ClientReplay final : public IReplayState {
public:
    void SetReplayState(int state) override;
};
