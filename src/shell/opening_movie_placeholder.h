#pragma once
// Stands in for the opening movie until it is built: playing it shows
// nothing and ends at once, so it never takes keys or pauses.
#include "shell/window_neighbours.h"

class OpeningMoviePlaceholder final : public IOpeningMovie {
public:
    void PlayOpeningMovie(int mode) override;
    bool IsMoviePlaying() override { return m_playing; }
    void PauseMovie(bool pause) override { (void)pause; }
    void MovieKey(const KeyInput& key) override;

private:
    bool m_playing = false;  // never set: no movie plays yet
};
