// A player character's step: the state's work, then the windows and
// decorations over it and the hits due.
#include "actors/pc.h"

bool CPc::OnProcess()
{
    const bool keep = ProcessState();
    UpdateBalloons();
    UpdateHpGauge();
    ProcessStatusGlows();
    ProcessDelayedMsgs();
    return keep;
}
