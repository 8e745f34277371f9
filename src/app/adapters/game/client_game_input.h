#pragma once
// The game mode's input pass in the client: the shell's mouse, the window
// procedure's modifier keys, the window manager's mouse step, the frame's
// pick tree, the renderer's pointer ray and the static path finder.
#include "game/game_input_neighbours.h"

class CActorPickNode;
class UIWindowMgr;

class ClientGameInput final : public game::IGameInput {
public:
    ClientGameInput(UIWindowMgr& mgr, const CActorPickNode& pickTree) : m_mgr(mgr), m_pickTree(pickTree) {}

    game::MouseInput ReadMouse() override;
    game::ModifierKeys ReadModifiers() override;
    int HandleWindowMouse() override;
    void UpdateAllWindows() override;
    std::optional<PICK_RECORD> PickAt(int x, int y) override;
    bool PointerRay(const CView& view, int x, int y, C3dRay& ray) override;
    CPathFinder& PathFinder() override;
    // Properties 7, 8 and 16 of the current map type come from the
    // map-property table. PLACEHOLDER: the world's two player-kill flags are
    // not kept yet (off).
    game::MapRules CurrentMapRules() override;
    // PLACEHOLDER: the walk-mark, label and player-kill options are not
    // saved options yet (off); the state-icon tooltip follows "/stateinfo".
    game::InputOptions Options() override;
    bool IsReplayPlaying() override;
    void TurnSoundListener(float longitude) override;
    // The destination the user's own character walks to. PLACEHOLDER: it
    // keeps no lock exemption and no refusal of repeated walks yet; holding
    // the button repeats the walk.
    game::PlayerWalkState PlayerWalk() override;
    // PLACEHOLDER: characters carry no team byte yet: all on the user's side.
    int ActorTeam(int32_t id) override;
    void SetWhisperName(const std::string& name) override;

private:
    UIWindowMgr& m_mgr;
    const CActorPickNode& m_pickTree;
};
