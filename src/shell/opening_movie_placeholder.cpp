#include "shell/opening_movie_placeholder.h"

void PlayOpeningMovie(int) {}
bool IsOpeningMoviePlaying() { return false; }
