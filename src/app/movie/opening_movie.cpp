/*
 * Plays the opening movie in a blocking loop and keeps the player's choice to skip it in the
 * settings. The loop pumps messages, lets the movie show what is due, then paces itself. Keys
 * change the playing state and the skip flag, and the flag is stored once the loop ends.
 */
#include "app/movie/opening_movie.h"

#include "platform/core/settings.h"
#include "platform/window/keys.h"
#include "shell/registry_settings.h"

namespace {
constexpr platform::KeyCode kKeypad7 = platform::keys::kNumpad0 + 7;
constexpr platform::KeyCode kKeyR = 'R';
constexpr int64_t kWaitMicroseconds = 500;
} // namespace

COpeningMovie::COpeningMovie(platform::SettingsStore& settings, std::function<std::string()> productKey,
                             IMovieOpener& opener, IMovieMessages& messages, IPaceClock& clock)
    : m_settings(settings), m_productKey(std::move(productKey)), m_opener(opener), m_messages(messages),
      m_pacer(clock) {}

std::string COpeningMovie::SettingsKey() const { return std::string(kLocalMachineRoot) + "\\" + m_productKey(); }

void COpeningMovie::PlayOpeningMovie(int skipAllowed) {
    // Without a stored number the flag keeps its present value, 0 in a new object.
    if (std::optional<uint32_t> stored = m_settings.GetNumber(SettingsKey(), kSkipMovieValue)) m_skipFlag = *stored;
    if (m_skipFlag == 1 && skipAllowed == 1) return;
    m_movie = m_opener.Open(kOpeningMovieFile);
    if (!m_movie) return;
    m_playing = true;
    while (m_playing) {
        if (!m_messages.PumpMessages()) break;
        // A key handled while messages were pumped may have ended the movie, so no further frame
        // is shown.
        if (!m_playing) break;
        if (!m_movie->Wait()) break;
        m_pacer.PaceMicroseconds(kWaitMicroseconds);
    }
    // Cleared before the movie is released: OnKeyDown uses m_movie unchecked whenever m_playing is
    // true.
    m_playing = false;
    m_movie.reset();
    WriteBinkMode();
}

bool COpeningMovie::OnKeyDown(platform::KeyCode key) {
    if (!m_playing) return true;
    if (key == kKeypad7) {
        m_movie->GoToFrame(kMovieJumpFrame);
        m_skipFlag = 1;
    } else {
        m_playing = false;
        // R stores 0, so the movie plays again at the next start; other keys here store 1.
        m_skipFlag = key == kKeyR ? 0 : 1;
    }
    return false;
}

void COpeningMovie::MovieKey(const KeyInput& key) { OnKeyDown(key.key); }

void COpeningMovie::PauseMovie(bool pause) {
    if (m_movie) m_movie->Pause(pause);
}

void COpeningMovie::WriteBinkMode() {
    m_settings.SetNumber(SettingsKey(), kSkipMovieValue, m_skipFlag);
    m_settings.Save();
}
