#pragma once
// The game mode while it is the current mode, or null in any other mode
// (log-in, character selection) and between modes.
class CGameMode;

CGameMode* RunningGameMode();
