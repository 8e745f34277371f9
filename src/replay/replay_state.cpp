/*
 * Maps each requested state to a stored one, with the global playback flag set beside it.
 */
#include "replay/replay_state.h"

bool g_replayPlaying = false;

void CReplayState::SetState(int state)
{
    switch (state) {
    case kIdle: case kRecording: case kRecordingMapChange:
        m_state = static_cast<uint32_t>(state);
        g_replayPlaying = false;
        break;
    case kLoaded: case kPlaying: case kPlayingMapChange:
        m_state = static_cast<uint32_t>(state);
        g_replayPlaying = true;
        break;
    case kLoadedRequest:
        m_state = kLoaded;
        break;
    // After a 4 during playback, m_state is 1 but g_replayPlaying stays true until a later 1, 2 or
    // 3 clears it.
    default:  // 4 and anything unknown
        m_state = kIdle;
        break;
    }
}

void CReplayState::ResetPlayClockUnlessMapChange()
{
    if (m_state != kRecordingMapChange && m_state != kPlayingMapChange)
        m_playClock = 0;
}
