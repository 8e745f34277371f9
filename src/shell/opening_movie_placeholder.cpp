#include "shell/opening_movie_placeholder.h"

void OpeningMoviePlaceholder::PlayOpeningMovie(int mode) { (void)mode; }

// A key would stop the movie; none plays.
void OpeningMoviePlaceholder::MovieKey(const KeyInput& key) {
    (void)key;
    m_playing = false;
}
