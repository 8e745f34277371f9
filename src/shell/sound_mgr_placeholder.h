#pragma once
// Placeholder for the sound manager until it is built: the client runs
// silently. Creation always succeeds.
bool CreateSoundMgr();
void DestroySoundMgr();
