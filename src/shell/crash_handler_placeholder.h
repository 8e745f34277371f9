#pragma once
// Stands in for the crash dump handler until it is built: installing it
// succeeds once and writes nothing; a second install fails, as the handler
// exists already.
#include "shell/startup_neighbours.h"

class CrashHandlerPlaceholder final : public ICrashHandler {
public:
    bool InstallCrashHandler() override;
    void RemoveCrashHandler() override;

private:
    bool m_installed = false;
};
