#pragma once
// Placeholder for the opening movie until it is built: no movie plays.
void PlayOpeningMovie(int mode);
bool IsOpeningMoviePlaying();
