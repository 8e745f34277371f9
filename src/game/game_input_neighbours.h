#pragma once
// What the game mode's input pass asks of the client: the mouse and the
// modifier keys read once per pass, the windows' mouse step, the frame's
// actor pick tree, the ray under the pointer, the path finder, the map's
// player-kill rules, the options the pass reads, and what the user's own
// character keeps of its walking. The client implements it over the shell's
// mouse, the window manager, the renderer and the session
// (src/app/adapters/game/client_game_input.h); tests script it.
#include <cstdint>
#include <optional>
#include <string>

#include "world/pick/pick_record.h"

class CPathFinder;
class CView;
struct C3dRay;

namespace game {

// Button states of one pass.
enum MouseButton { kButtonIdle = 0, kButtonPressed = 1, kButtonHeld = 2, kButtonReleased = 3, kButtonDouble = 4 };

// The mouse of one pass: the position, the wheel (> 0 turned up) and the
// two buttons, the primary one being the left unless the desktop swaps them.
struct MouseInput {
    int x = 0, y = 0;
    int wheel = 0;
    int primary = kButtonIdle, secondary = kButtonIdle;
};

struct ModifierKeys {
    bool shift = false, ctrl = false, alt = false;
};

// When another character counts as hostile on the current map.
struct MapRules {
    bool playerKill = false, playerKill2 = false;  // the world's two player-kill flags
    bool freeForAll = false, battleground = false;
    bool property7 = false, property8 = false;  // party and guild wars of the map type
    bool property16 = false;                    // the session's copy of map property 16
};

// The options the pass reads.
struct InputOptions {
    bool walkMark = false;          // the walk target is marked on the ground
    bool stateIconTooltip = false;  // the state icons show their tooltips
    bool monsterLabel = false;      // the aimed skill's level beside monsters
    bool itemLabel = false;         // the same beside ground items
    bool playerKill = false;        // every other player is hostile
    bool friendMenu = false;        // friends get no "add friend" entry
    bool adoption = false;          // the actor menu offers adoption
};

// What the user's own character keeps of its walking.
struct PlayerWalkState {
    bool hasDestination = false;
    int32_t destX = 0, destY = 0;       // the cell it last asked to walk to
    bool actsWhileLocked = false;       // it may act while the game is locked
    bool forbidsRepeatWalk = false;     // holding the button walks no more
};

class IGameInput {
public:
    virtual ~IGameInput() = default;
    // Reads the mouse device for this pass.
    virtual MouseInput ReadMouse() = 0;
    virtual ModifierKeys ReadModifiers() = 0;
    // The windows' mouse step: 0 over no window, 1 a window took the mouse,
    // 2 over a window clicks pass through.
    virtual int HandleWindowMouse() = 0;
    virtual void UpdateAllWindows() = 0;
    // The record under a screen point in the actor pick tree of the last
    // drawn frame; none when nothing was drawn there.
    virtual std::optional<PICK_RECORD> PickAt(int x, int y) = 0;
    // The ray from the camera through a screen point; false without a renderer.
    virtual bool PointerRay(const CView& view, int x, int y, C3dRay& ray) = 0;
    // The path finder set up with the map's attribute grid.
    virtual CPathFinder& PathFinder() = 0;
    virtual MapRules CurrentMapRules() = 0;
    virtual InputOptions Options() = 0;
    virtual bool IsReplayPlaying() = 0;
    // The 3D sound listener faces along the camera's turn (degrees).
    virtual void TurnSoundListener(float longitude) = 0;
    virtual PlayerWalkState PlayerWalk() = 0;
    // The team byte of a character on a battleground map.
    virtual int ActorTeam(int32_t id) = 0;
    // The whisper window's name field takes a name (an administrator
    // copying the names of the characters under the pointer).
    virtual void SetWhisperName(const std::string& name) = 0;
};

} // namespace game
