#pragma once
// Music fades: each fade runs on a thread of its own and moves the music
// stream's volume one step every 10 ms. A newer fade stops an older one at
// its next step and starts from the volume reached. The threads are counted
// atomically and are stopped and joined at shut-down, before the sound
// manager goes.
#include "shell/music_stream.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The shared state of the fade threads.
struct FadeThreadState {
    std::atomic<int> count{0};       // fade threads alive
    std::atomic<bool> stopping{false};  // shut-down: every fade ends at its next step
    std::function<void(uint32_t ms)> sleep;
};

// One fade to `target` (0: fade out, then pause the stream); the stream may
// be null (volume 0: nothing to do). Returns 0.
int FadeMusicThread(IMusicStream* stream, int target, FadeThreadState& state);

class MusicFades {
public:
    // Fade threads sleep with the given function (the real clock's by default).
    explicit MusicFades(std::function<void(uint32_t)> sleep = nullptr);
    ~MusicFades() { StopAll(); }
    MusicFades(const MusicFades&) = delete;
    MusicFades& operator=(const MusicFades&) = delete;

    void Start(IMusicStream* stream, int target);
    // Ends every fade at its next step and waits for the threads; later
    // fades may start again.
    void StopAll();
    int Running() const { return m_state.count.load(); }

private:
    struct Fade {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    void JoinFinished();

    FadeThreadState m_state;
    std::mutex m_lock;
    std::vector<Fade> m_fades;
};

// The process's fades.
MusicFades& GetMusicFades();
