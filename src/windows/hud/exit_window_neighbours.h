#pragma once
// What the quit, restart, rebirth and escape windows ask of the game: the
// game mode's player-dead flag, whether a revive item is held, and the
// window manager's modal yes/no box. The client installs one at start.
class IExitWindowNeighbours {
public:
    virtual ~IExitWindowNeighbours() = default;
    // The game mode's player-dead flag (false outside the game).
    virtual bool IsPlayerDead() = 0;
    // The game mode's revive-item check.
    virtual bool HasReviveItem() = 0;
    // The modal yes/no box with that text, caption and size; its answer is
    // 150 for yes, 151 for no (148 when another modal box runs).
    virtual int AskYesNo(const char* text, const char* caption, int width, int height) = 0;
};
