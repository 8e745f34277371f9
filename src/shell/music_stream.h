#pragma once
// The music stream as the fades see it. The fade thread and the main thread
// both call these; the sound manager behind them makes them safe to call
// from either. Callers hold a pointer that is null when there is no sound
// manager: a null stream has volume 0 and ignores the other calls.
class IMusicStream {
public:
    virtual ~IMusicStream() = default;
    virtual int GetStreamVolume() = 0;           // 0..127
    virtual void SetStreamVolume(int volume) = 0; // clamped to 0..127
    virtual void PauseStream(int pause) = 0;      // 1 pauses, 0 resumes
};
