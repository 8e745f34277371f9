/*
 * Plays a movie file through the FFmpeg functions of the loaded table. The opener checks the file,
 * gets the table and builds a CFfmpegMovie, whose Open sets up the video decoder, an optional
 * sound track and a first decoded frame. The caller then polls Wait, which shows the held frame
 * once the movie clock reaches its time and decodes the next one. One packet loop, DecodeNext,
 * reads both streams, so sound is queued as a side effect of looking for pictures. Pausing and
 * jumping only shift the values the clock is computed from.
 */
#include "app/movie/ffmpeg_movie.h"

#include "platform/core/fs.h"
#include "app/movie/ffmpeg_api.h"

#include <cstdio>
#include <optional>
#include <vector>

namespace {

// Frees what FFmpeg made, through the loaded library.
struct AvDeleter {
    // Not owned: the table must outlive every pointer that carries this deleter.
    const FfmpegApi* av;
    void operator()(AVFormatContext* c) const { av->avformat_close_input(&c); }
    void operator()(AVCodecContext* c) const { av->avcodec_free_context(&c); }
    void operator()(AVFrame* f) const { av->av_frame_free(&f); }
    void operator()(AVPacket* p) const { av->av_packet_free(&p); }
    void operator()(SwsContext* s) const { av->sws_freeContext(s); }
    void operator()(SwrContext* s) const { av->swr_free(&s); }
};
template <class T>
using AvPtr = std::unique_ptr<T, AvDeleter>;

// The sound track as 16-bit samples at its own rate, mono or stereo.
class MovieSoundTrack {
public:
    explicit MovieSoundTrack(const FfmpegApi& av) : m_av(av) {}
    bool Open(AVFormatContext* format, int stream, IMovieSound& sound);
    int Stream() const { return m_stream; }
    void Decode(const AVPacket* packet);  // null: the end
    void Pause(bool pause) {
        if (m_output) m_output->SetPaused(pause);
    }
    void Clear() {
        m_av.avcodec_flush_buffers(m_codec.get());
        m_queue->Clear();
    }

private:
    // Declared first because the initialisers below read it, and members are initialised in
    // declaration order.
    const FfmpegApi& m_av;
    int m_stream = -1;
    AvPtr<AVCodecContext> m_codec{nullptr, {&m_av}};
    AvPtr<SwrContext> m_resample{nullptr, {&m_av}};
    AvPtr<AVFrame> m_frame{m_av.av_frame_alloc(), {&m_av}};
    // Shared by this object, which pushes samples, and the source handed to the output stream.
    std::shared_ptr<MovieSampleQueue> m_queue;
    std::vector<int16_t> m_samples;
    std::unique_ptr<platform::AudioStream> m_output;
};

// False means no sound. The caller then destroys the whole object, so a half-made state needs no
// undoing here.
bool MovieSoundTrack::Open(AVFormatContext* format, int stream, IMovieSound& sound) {
    const AVCodecParameters* params = format->streams[stream]->codecpar;
    const AVCodec* decoder = m_av.avcodec_find_decoder(params->codec_id);
    if (!decoder || !m_frame) return false;
    m_codec.reset(m_av.avcodec_alloc_context3(decoder));
    if (!m_codec || m_av.avcodec_parameters_to_context(m_codec.get(), params) < 0 ||
        m_av.avcodec_open2(m_codec.get(), decoder, nullptr) < 0 || m_codec->sample_rate <= 0 ||
        m_codec->ch_layout.nb_channels <= 0)
        return false;
    // More than two channels are mixed down: six give 2, one stays 1. The sample rate is the same
    // on both sides.
    const int channels = m_codec->ch_layout.nb_channels == 1 ? 1 : 2;
    AVChannelLayout layout;
    m_av.av_channel_layout_default(&layout, channels);
    SwrContext* resample = nullptr;
    if (m_av.swr_alloc_set_opts2(&resample, &layout, AV_SAMPLE_FMT_S16, m_codec->sample_rate, &m_codec->ch_layout,
                            m_codec->sample_fmt, m_codec->sample_rate, 0, nullptr) < 0)
        return false;
    // Owned before swr_init, so that a failing init still frees it.
    m_resample.reset(resample);
    if (m_av.swr_init(resample) < 0) return false;
    m_queue = std::make_shared<MovieSampleQueue>(m_codec->sample_rate, channels);
    m_output = sound.OpenMovieStream(std::make_unique<MovieSampleSource>(m_queue));
    if (!m_output) return false;  // sound is off: the movie plays silent
    m_stream = stream;
    return true;
}

void MovieSoundTrack::Decode(const AVPacket* packet) {
    // A rejected packet is skipped, but the null one goes on regardless, since the queue must
    // still be finished.
    if (m_av.avcodec_send_packet(m_codec.get(), packet) < 0 && packet) return;
    while (m_av.avcodec_receive_frame(m_codec.get(), m_frame.get()) == 0) {
        // An upper bound per channel: room for 1024 stereo samples means 2048 values. swr_convert
        // returns how many were really made.
        const int room = m_av.swr_get_out_samples(m_resample.get(), m_frame->nb_samples);
        if (room <= 0) continue;
        m_samples.resize(size_t(room) * size_t(m_queue->Channels()));
        uint8_t* out[1] = {reinterpret_cast<uint8_t*>(m_samples.data())};
        const int made = m_av.swr_convert(m_resample.get(), out, room, const_cast<const uint8_t**>(m_frame->extended_data),
                                     m_frame->nb_samples);
        if (made > 0) m_queue->Push(m_samples.data(), size_t(made));
    }
    if (!packet) m_queue->Finish();
}

// Keeps one picture decoded ahead: m_frame waits for its time while the earlier one is on the
// screen.
class CFfmpegMovie final : public IMovie {
public:
    CFfmpegMovie(const FfmpegApi& av, IMovieScreen& screen, std::function<uint64_t()> nowUs)
        : m_av(av), m_screen(screen), m_nowUs(std::move(nowUs)) {}

    bool Open(const std::string& fileName, IMovieSound& sound);
    bool Wait() override;
    void GoToFrame(int frame) override;
    void Pause(bool pause) override;

private:
    // Decodes the next frame into m_frame; false at the end or on an error.
    bool DecodeNext();
    int64_t FrameTimeUs() const;
    void ShowFrame();
    uint64_t PlayedUs() const;

    const FfmpegApi& m_av;
    IMovieScreen& m_screen;
    std::function<uint64_t()> m_nowUs;
    AvPtr<AVFormatContext> m_format{nullptr, {&m_av}};
    AvPtr<AVCodecContext> m_codec{nullptr, {&m_av}};
    AvPtr<AVFrame> m_frame{m_av.av_frame_alloc(), {&m_av}};
    AvPtr<AVPacket> m_packet{m_av.av_packet_alloc(), {&m_av}};
    AvPtr<SwsContext> m_scale{nullptr, {&m_av}};
    std::optional<MovieSoundTrack> m_sound;  // only while it plays
    std::vector<uint32_t> m_pixels;
    int m_stream = -1;
    bool m_haveFrame = false;
    // Set when no further frame decodes; Wait then answers false until a jump finds a frame again.
    bool m_ended = false;
    // The movie clock: played time is now - start, frozen while paused.
    uint64_t m_startUs = 0;
    // Clock reading at the start of the pause, used only while m_paused is set.
    uint64_t m_pausedAtUs = 0;
    bool m_paused = false;
    int64_t m_offsetUs = 0;  // movie time at the start (after a jump)
};

bool CFfmpegMovie::Open(const std::string& fileName, IMovieSound& sound) {
    AVFormatContext* format = nullptr;
    // On failure FFmpeg frees the context itself, so ownership is taken only after success.
    if (m_av.avformat_open_input(&format, fileName.c_str(), nullptr, nullptr) < 0) return false;
    m_format.reset(format);
    if (m_av.avformat_find_stream_info(format, nullptr) < 0) return false;
    const AVCodec* decoder = nullptr;
    m_stream = m_av.av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (m_stream < 0 || !decoder) return false;
    m_codec.reset(m_av.avcodec_alloc_context3(decoder));
    if (!m_codec || m_av.avcodec_parameters_to_context(m_codec.get(), format->streams[m_stream]->codecpar) < 0)
        return false;
    if (m_av.avcodec_open2(m_codec.get(), decoder, nullptr) < 0) return false;
    if (!m_frame || !m_packet || m_codec->width <= 0 || m_codec->height <= 0) return false;
    // Naming the video stream as the related one prefers sound that belongs to the same program. A
    // track that cannot be opened is dropped and the movie goes on without it.
    const int audio = m_av.av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, m_stream, nullptr, 0);
    if (audio >= 0 && !m_sound.emplace(m_av).Open(format, audio, sound)) m_sound.reset();
    // A file whose first frame does not decode counts as one that won't open.
    if (!DecodeNext()) return false;
    // Read after the first decode, so the time spent opening does not count as played.
    m_startUs = m_nowUs();
    return true;
}

bool CFfmpegMovie::DecodeNext() {
    // Frames are taken first and a packet is fed only when the decoder asks for one (EAGAIN), as a
    // packet may yield no frame or several. After the null packet the decoder gives out the frames
    // it still holds, then its end code, which leaves through the second return.
    for (;;) {
        const int got = m_av.avcodec_receive_frame(m_codec.get(), m_frame.get());
        if (got == 0) return m_haveFrame = true;
        if (got != AVERROR(EAGAIN)) return m_haveFrame = false;
        const int read = m_av.av_read_frame(m_format.get(), m_packet.get());
        if (read < 0) {
            m_av.avcodec_send_packet(m_codec.get(), nullptr);  // drain the decoder
            if (m_sound) m_sound->Decode(nullptr);
        } else if (m_sound && m_packet->stream_index == m_sound->Stream()) {
            m_sound->Decode(m_packet.get());
            m_av.av_packet_unref(m_packet.get());
        } else {
            const bool ours = m_packet->stream_index == m_stream;
            const int sent = ours ? m_av.avcodec_send_packet(m_codec.get(), m_packet.get()) : 0;
            // The decoder holds its own reference to data it accepted, so the packet is released
            // whatever the result.
            m_av.av_packet_unref(m_packet.get());
            if (sent < 0 && sent != AVERROR(EAGAIN)) return m_haveFrame = false;
        }
    }
}

int64_t CFfmpegMovie::FrameTimeUs() const {
    const int64_t pts = m_frame->best_effort_timestamp;
    // A frame without a time counts as time 0 and is therefore due at once.
    if (pts == AV_NOPTS_VALUE) return 0;
    return m_av.av_rescale_q(pts, m_format->streams[m_stream]->time_base, AVRational{1, 1'000'000});
}

uint64_t CFfmpegMovie::PlayedUs() const {
    const uint64_t now = m_paused ? m_pausedAtUs : m_nowUs();
    // With a start of 5,000,000, an offset of 2,000,000 and a clock at 5,500,000, the played time
    // is 2,500,000.
    return now - m_startUs + static_cast<uint64_t>(m_offsetUs);
}

void CFfmpegMovie::ShowFrame() {
    const int w = m_frame->width, h = m_frame->height;
    // The call reuses or frees the context it is given, so ownership is released to it and the
    // result taken back. Width and height stay the same; only the pixel format changes.
    m_scale.reset(m_av.sws_getCachedContext(m_scale.release(), w, h, static_cast<AVPixelFormat>(m_frame->format), w, h,
                                       AV_PIX_FMT_BGRA, SWS_POINT, nullptr, nullptr, nullptr));
    if (!m_scale) return;
    m_pixels.assign(static_cast<size_t>(w) * h, 0);
    uint8_t* planes[4] = {reinterpret_cast<uint8_t*>(m_pixels.data()), nullptr, nullptr, nullptr};
    int pitches[4] = {w * 4, 0, 0, 0};
    m_av.sws_scale(m_scale.get(), m_frame->data, m_frame->linesize, 0, h, planes, pitches);
    // BGRA bytes in memory are 0xAARRGGBB words on this little-endian machine.
    m_screen.ShowFrame(m_pixels.data(), w, h);
}

// True means the movie goes on, not that a picture was shown. A call shows at most one frame, so a
// late caller catches up call by call without skipping any.
bool CFfmpegMovie::Wait() {
    if (m_ended) return false;
    if (m_paused) return true;
    if (FrameTimeUs() > static_cast<int64_t>(PlayedUs())) return true;
    ShowFrame();
    if (!DecodeNext()) m_ended = true;
    return !m_ended;
}

void CFfmpegMovie::GoToFrame(int frame) {
    const AVStream* stream = m_format->streams[m_stream];
    const AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : AVRational{25, 1};
    // Frame 50 at 25 frames a second lies at 2,000,000 microseconds; the next line turns that into
    // the stream's own units, which the seek expects.
    const int64_t targetUs = m_av.av_rescale_q(frame, av_inv_q(rate), AVRational{1, 1'000'000});
    const int64_t target = m_av.av_rescale_q(targetUs, AVRational{1, 1'000'000}, stream->time_base);
    // Lands on a key frame at or before the target, from which the loop below decodes forward.
    m_av.av_seek_frame(m_format.get(), m_stream, target, AVSEEK_FLAG_BACKWARD);
    // Drops frames from before the jump and lets a decoder already drained at the end accept
    // packets again.
    m_av.avcodec_flush_buffers(m_codec.get());
    if (m_sound) m_sound->Clear();
    // Decode up to the wanted frame; past the end the movie is over.
    while (DecodeNext() && FrameTimeUs() < targetUs) {
    }
    m_ended = !m_haveFrame;
    m_offsetUs = targetUs;
    // While paused the start is the pause moment, so the played time equals the target and
    // resuming shifts it as usual.
    m_startUs = m_paused ? m_pausedAtUs : m_nowUs();
}

void CFfmpegMovie::Pause(bool pause) {
    // A repeated pause would overwrite the pause moment, and a repeated resume would shift the
    // start twice.
    if (pause == m_paused) return;
    if (pause) {
        m_pausedAtUs = m_nowUs();
    } else {
        // Started at 7 s, paused at 10 s and resumed at 14 s, the start moves to 11 s and the
        // played time stays 3 s.
        m_startUs += m_nowUs() - m_pausedAtUs;
    }
    m_paused = pause;
    if (m_sound) m_sound->Pause(pause);
}

} // namespace

// Null when the file is missing, FFmpeg cannot be loaded or the movie does not open; only the
// loading failure is reported.
std::unique_ptr<IMovie> CFfmpegMovieOpener::Open(const std::string& fileName) {
    // No movie file, no need for the decoder's libraries.
    if (!platform::FileExists(fileName)) return nullptr;
    const FfmpegApi* av = m_loadFfmpeg(&m_loadError);
    if (!av) {
        std::fprintf(stderr, "quorvane: the movie \"%s\" cannot play: %s\n", fileName.c_str(), m_loadError.c_str());
        std::fflush(stderr);
        return nullptr;
    }
    auto movie = std::make_unique<CFfmpegMovie>(*av, m_screen, m_nowUs);
    if (!movie->Open(fileName, m_sound)) return nullptr;
    return movie;
}
