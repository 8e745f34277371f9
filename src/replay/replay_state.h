#pragma once
// The state of the one replay recorder and player, and the program-wide
// playback flag that goes with it. The game mode, the window manager and
// the windows read the flag; every timed display reads the play clock
// instead of the system time while it is set.
#include <cstdint>

// True while a replay is loaded or playing (states 6, 7 and 8). Only
// `CReplayState::SetState` changes it.
extern bool g_replayPlaying;

class CReplayState {
public:
    // Recorder and player states. 4 and 5 are never stored: they are
    // requests that store 1 and 6.
    enum : uint32_t {
        kIdle = 1,  // also after a failed or stopped recording and an ended replay
        kRecording = 2,
        kRecordingMapChange = 3,
        kStopRequest = 4,
        kLoadedRequest = 5,
        kLoaded = 6,  // a replay is loaded, its clock stopped (before play, paused, at its end)
        kPlaying = 7,
        kPlayingMapChange = 8,
    };

    // 1, 2 or 3 store the state and clear the playback flag; 6, 7 or 8 store
    // it and set the flag; 4 stores 1 and 5 stores 6, both leaving the flag
    // as it was; any other value stores 1 and leaves the flag as it was.
    void SetState(int state);
    // Zeroes the play clock at a game mode start, unless a map change is
    // under way (states 3 and 8).
    void ResetPlayClockUnlessMapChange();

    uint32_t m_state = kIdle;
    // Replay time reached by playback, in milliseconds.
    int32_t m_playClock = 0;
};
