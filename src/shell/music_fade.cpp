/*
 * Fades the music volume on background threads that share one FadeThreadState. Start launches a
 * thread and keeps it with a done flag; FadeMusicThread counts itself in, which tells an older
 * fade to leave, and steps the volume once it is alone. Finished threads are joined at the next
 * Start, the rest in StopAll.
 */
#include "shell/music_fade.h"

#include "platform/core/clock.h"

int FadeMusicThread(IMusicStream* stream, int target, FadeThreadState& state) {
    ++state.count;
    // Counts the thread out on every return path; otherwise a waiting fade would never see the
    // count come down to 1.
    struct Leave {
        FadeThreadState& state;
        ~Leave() { --state.count; }
    } leave{state};
    if (!stream || stream->GetStreamVolume() == 0) return 0;
    while (state.count.load() != 1) {
        if (state.stopping) return 0;
        state.sleep(5);
    }
    auto alone = [&] { return state.count.load() == 1 && !state.stopping; };
    if (target != 0) {
        stream->PauseStream(0);
        for (int v = 0; v < target && alone(); ++v) {
            stream->SetStreamVolume(v);
            state.sleep(10);
        }
        return 0;
    }
    int v = stream->GetStreamVolume();
    for (; v >= 1 && alone(); --v) {
        stream->SetStreamVolume(v);
        state.sleep(10);
    }
    // A fade-out from 3 sets 3, 2 and 1 and ends with v at 0, so the stream pauses; an interrupted
    // one ends with v at 1 or more and skips the pause.
    if (v < 1) stream->PauseStream(1);
    return 0;
}

MusicFades::MusicFades(std::function<void(uint32_t)> sleep) {
    m_state.sleep = sleep ? std::move(sleep) : [](uint32_t ms) { platform::SleepMs(ms); };
}

void MusicFades::JoinFinished() {
    for (auto it = m_fades.begin(); it != m_fades.end();) {
        if (it->done->load()) {
            it->thread.join();
            it = m_fades.erase(it);
        } else {
            ++it;
        }
    }
}

void MusicFades::Start(IMusicStream* stream, int target) {
    std::lock_guard<std::mutex> hold(m_lock);
    JoinFinished();
    auto done = std::make_shared<std::atomic<bool>>(false);
    m_fades.push_back({std::thread([this, stream, target, done] {
                           FadeMusicThread(stream, target, m_state);
                           *done = true;
                       }),
                       done});
}

void MusicFades::StopAll() {
    std::lock_guard<std::mutex> hold(m_lock);
    m_state.stopping = true;
    for (Fade& f : m_fades) f.thread.join();
    m_fades.clear();
    // Cleared only after the joins, or a thread still in its loop could miss the request.
    m_state.stopping = false;
}

MusicFades& GetMusicFades() {
    static MusicFades fades;
    return fades;
}
