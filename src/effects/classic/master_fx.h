#pragma once
// Runs a draw-effect sequence on the effect's master for the current frame.
class CQvnEffect;
struct MasterFxSequence;

void RunMasterFxSequence(CQvnEffect& effect, const MasterFxSequence& sequence);
