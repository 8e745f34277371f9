#pragma once
// The opening movie: played once right before the mode loop unless the
// player chose to skip it; while it plays, the window procedure hands it
// every key and the focus changes.
#include "app/movie/movie_pacer.h"
#include "shell/window_neighbours.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class SettingsStore;
}

// One open movie, played in the background of the movie's message loop.
class IMovie {
public:
    virtual ~IMovie() = default;
    // True while the movie goes on and no frame is due yet; a due frame is
    // shown (and its sound queued) before it answers. False once it ended.
    virtual bool Wait() = 0;
    virtual void GoToFrame(int frame) = 0;
    virtual void Pause(bool pause) = 0;
};

// Opens movies by file name; null when the file cannot be opened or decoded.
class IMovieOpener {
public:
    virtual ~IMovieOpener() = default;
    virtual std::unique_ptr<IMovie> Open(const std::string& fileName) = 0;
};

// The movie's message loop: handles every waiting window message; false
// once the program was asked to quit.
class IMovieMessages {
public:
    virtual ~IMovieMessages() = default;
    virtual bool PumpMessages() = 0;
};

inline constexpr const char* kOpeningMovieFile = "openning.bik";
inline constexpr const char* kSkipMovieValue = "BINKMODE";
// The frame the keypad's 7 jumps to.
inline constexpr int kMovieJumpFrame = 1500;

class COpeningMovie final : public IOpeningMovie {
public:
    // `productKey` gives the settings key (below the local-machine root) the
    // skip flag lives under; it is asked when the movie is about to play.
    COpeningMovie(platform::SettingsStore& settings, std::function<std::string()> productKey, IMovieOpener& opener,
                  IMovieMessages& messages, IPaceClock& clock);

    // skipAllowed is 1 at start-up: then a stored skip flag of 1 skips it.
    void PlayOpeningMovie(int skipAllowed) override;
    bool IsMoviePlaying() override { return m_playing; }
    void PauseMovie(bool pause) override;
    void MovieKey(const KeyInput& key) override;

    // True when no movie plays (the key goes on), false when it took it.
    bool OnKeyDown(platform::KeyCode key);
    void WriteBinkMode();
    uint32_t SkipFlag() const { return m_skipFlag; }

private:
    std::string SettingsKey() const;

    platform::SettingsStore& m_settings;
    std::function<std::string()> m_productKey;
    IMovieOpener& m_opener;
    IMovieMessages& m_messages;
    CMoviePacer m_pacer;
    std::unique_ptr<IMovie> m_movie;
    bool m_playing = false;
    uint32_t m_skipFlag = 0;
};
