#pragma once
// Placeholder for the replay recorder and player until it is built: only its
// state, as start-up sets it.
#include <cstdint>
#include <vector>

class UIWindow;

class CReplayMgr {
public:
    static CReplayMgr& Instance();
    // States 1..8; 4 is taken as 1 and 5 as 6, others outside 1..8 as 1.
    // States 6..8 mean a replay is being played.
    void SetState(int state);
    int GetState() const { return m_state; }
    bool IsPlaying() const { return m_state >= 6; }
    // Records the edit texts of a window whose OK or Make button was
    // clicked; records nothing until the recorder is built.
    void RecordEditTexts(UIWindow* window);
    // Chunk n of the open replay as bytes. PLACEHOLDER: the chunk layout
    // comes with the replay player; no chunk is read (empty).
    std::vector<uint8_t> ReadChunk(int n) const;

private:
    int m_state = 1;
};
