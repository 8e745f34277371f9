/*
 * Implements the locked queue between the movie decoder and the sound stream. Each method holds
 * the same mutex, so a read sees whole pushes.
 */
#include "app/movie/movie_sound.h"

#include <algorithm>

void MovieSampleQueue::Push(const int16_t* samples, size_t frames) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_samples.insert(m_samples.end(), samples, samples + frames * size_t(m_channels));
}

void MovieSampleQueue::Clear() {
    std::lock_guard<std::mutex> hold(m_lock);
    // Drops the waiting samples only; a queue already finished stays finished.
    m_samples.clear();
}

void MovieSampleQueue::Finish() {
    std::lock_guard<std::mutex> hold(m_lock);
    m_finished = true;
}

size_t MovieSampleQueue::Read(int16_t* out, size_t frames) {
    std::lock_guard<std::mutex> hold(m_lock);
    const size_t wanted = frames * size_t(m_channels);
    const size_t taken = std::min(wanted, m_samples.size());
    std::copy_n(m_samples.begin(), taken, out);
    m_samples.erase(m_samples.begin(), m_samples.begin() + std::ptrdiff_t(taken));
    // Stereo, 4 frames wanted, 6 samples queued: after Finish this returns 3 and leaves the rest
    // of `out` untouched; before it, two zeros are added and 4 returned.
    if (m_finished) return taken / size_t(m_channels);
    std::fill(out + taken, out + wanted, int16_t{0});
    return frames;
}
