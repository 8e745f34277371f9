/*
 * Streams a PCM source through one OpenAL source and a small ring of buffers. Start fills the
 * buffers and begins playing; Pump takes back the played ones and refills them through Queue.
 * Queue does not lock: Pump already holds m_mutex, and during Start nobody else has the stream.
 */
#include "platform/audio/openal_stream.h"

namespace platform {

std::unique_ptr<AlStream> AlStream::Start(std::unique_ptr<PcmSource> source, float gain) {
    if (!source || source->Rate() <= 0 || (source->Channels() != 1 && source->Channels() != 2)) return nullptr;
    std::unique_ptr<AlStream> s(new AlStream);
    s->m_format = source->Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    s->m_scratch.resize(kFramesPerBuffer * size_t(source->Channels()));
    s->m_source = std::move(source);
    alGetError();
    alGenSources(1, &s->m_al);
    if (alGetError() != AL_NO_ERROR) return nullptr;
    alGenBuffers(kBuffers, s->m_buffers);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteSources(1, &s->m_al);
        // A zero source tells the destructor that there is nothing to release.
        s->m_al = 0;
        return nullptr;
    }
    alSourcei(s->m_al, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s->m_al, AL_POSITION, 0, 0, 0);
    alSourcef(s->m_al, AL_ROLLOFF_FACTOR, 0);
    alSourcef(s->m_al, AL_GAIN, gain);
    // A short sound ends the loop early and leaves the remaining buffers unused.
    for (ALuint b : s->m_buffers)
        if (!s->Queue(b)) break;
    alSourcePlay(s->m_al);
    return s;
}

AlStream::~AlStream() {
    if (!m_al) return;
    alSourceStop(m_al);
    alSourcei(m_al, AL_BUFFER, 0);
    alDeleteSources(1, &m_al);
    alDeleteBuffers(kBuffers, m_buffers);
}

bool AlStream::Queue(ALuint buffer) {
    if (m_ended) return false;
    const size_t frames = m_source->Read(m_scratch.data(), kFramesPerBuffer);
    // A short read marks the end, yet its frames are still queued: 1000 stereo frames give 4000
    // bytes.
    if (frames < kFramesPerBuffer) m_ended = true;
    if (frames == 0) return false;
    const size_t bytes = frames * size_t(m_source->Channels()) * sizeof(int16_t);
    alBufferData(buffer, m_format, m_scratch.data(), ALsizei(bytes), m_source->Rate());
    alSourceQueueBuffers(m_al, 1, &buffer);
    return true;
}

void AlStream::SetGain(float gain) {
    std::lock_guard lock(m_mutex);
    alSourcef(m_al, AL_GAIN, gain);
}

void AlStream::SetPaused(bool paused) {
    std::lock_guard lock(m_mutex);
    m_paused = paused;
    // Only a playing source pauses and only a paused one resumes: playing a
    // stopped source would play its queue again. One that ran dry while
    // paused is started by Pump.
    ALint state = AL_STOPPED;
    alGetSourcei(m_al, AL_SOURCE_STATE, &state);
    if (paused && state == AL_PLAYING) alSourcePause(m_al);
    if (!paused && state == AL_PAUSED) alSourcePlay(m_al);
}

bool AlStream::IsDone() {
    std::lock_guard lock(m_mutex);
    ALint state = AL_STOPPED;
    alGetSourcei(m_al, AL_SOURCE_STATE, &state);
    // Both tests are needed: after the last read, queued buffers may still be playing, and a
    // source that merely ran dry is stopped without having ended.
    return m_ended && state != AL_PLAYING && state != AL_PAUSED;
}

void AlStream::Pump() {
    std::lock_guard lock(m_mutex);
    ALint processed = 0;
    alGetSourcei(m_al, AL_BUFFERS_PROCESSED, &processed);
    std::vector<ALuint> played(size_t(processed > 0 ? processed : 0));
    // Played buffers leave the queue before any restart, since playing a stopped source begins at
    // the front of its queue.
    if (!played.empty()) alSourceUnqueueBuffers(m_al, ALsizei(played.size()), played.data());
    for (ALuint b : played) Queue(b);
    // A queue that ran dry stopped the source: start it again on what is
    // queued now.
    ALint state = AL_STOPPED, waiting = 0;
    alGetSourcei(m_al, AL_SOURCE_STATE, &state);
    alGetSourcei(m_al, AL_BUFFERS_QUEUED, &waiting);
    if (!m_paused && waiting > 0 && (state == AL_STOPPED || state == AL_INITIAL)) alSourcePlay(m_al);
}

} // namespace platform
