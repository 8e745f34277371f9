#include "app/sound/client_sound.h"

#include "shell/sound/sound_mgr.h"

#include <mutex>

namespace {

// Forwards the fades' calls to the manager while it exists. Destruction
// takes the same lock, so no call is inside the manager when it goes.
class GuardedMusicStream final : public IMusicStream {
public:
    void Attach(CSoundMgr* mgr) {
        std::lock_guard lock(m_mutex);
        m_mgr = mgr;
    }
    int GetStreamVolume() override {
        std::lock_guard lock(m_mutex);
        return m_mgr ? m_mgr->GetStreamVolume() : 0;
    }
    void SetStreamVolume(int volume) override {
        std::lock_guard lock(m_mutex);
        if (m_mgr) m_mgr->SetStreamVolume(volume);
    }
    void PauseStream(int pause) override {
        std::lock_guard lock(m_mutex);
        if (m_mgr) m_mgr->PauseStream(pause);
    }

private:
    std::mutex m_mutex;
    CSoundMgr* m_mgr = nullptr;
};

// Never destroyed: a fade thread may call it up to the very end.
GuardedMusicStream& Guarded() {
    static auto* stream = new GuardedMusicStream;
    return *stream;
}

} // namespace

bool ClientSound::CreateSoundMgr() {
    if (!::CreateSoundMgr(m_audio, m_files)) return false;
    Guarded().Attach(g_soundMgr);
    return true;
}

void ClientSound::DestroySoundMgr() {
    Guarded().Attach(nullptr);
    ::DestroySoundMgr();
}

IMusicStream* ClientSound::MusicStream() { return g_soundMgr ? &Guarded() : nullptr; }

IMusicStream& ClientSound::FadeStream() { return Guarded(); }

int ClientSound::GetMusicVolume() { return g_soundMgr ? g_soundMgr->MusicVolume() : 0; }
