#pragma once
// Placeholder for the crash dump handler until it is built: installing it
// succeeds once and writes nothing; a second install fails, as the handler
// exists already.
bool InstallCrashHandler();
void RemoveCrashHandler();
