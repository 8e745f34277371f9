/*
 * Encodes generated pictures, and optionally a generated tone, into an AVI file through libavcodec
 * and libavformat. WriteMovie sets up both streams before the file header, then for each picture
 * fills a frame, encodes it and tops the sound up to the same moment. Drain moves finished packets
 * from either encoder to the shared muxer, using one reusable packet. Any failure clears a single
 * flag that skips the remaining work but still reaches the common cleanup.
 */
#include "movie/movie_writer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cmath>
#include <vector>

namespace tools {
namespace {

uint8_t Clamp(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// Full-range colours into limited-range YUV 4:2:0 (BT.601).
void FillFrame(AVFrame* f, int index, const std::function<uint32_t(int, int, int)>& pixel) {
    // The weights are scaled by 256, and adding 128 before the shift rounds. White gives (220 *
    // 255 + 128) >> 8 = 219, so luma 235; black gives 16. Rows are addressed by linesize because
    // FFmpeg may pad them beyond the width.
    for (int y = 0; y < f->height; ++y)
        for (int x = 0; x < f->width; ++x) {
            const uint32_t c = pixel(index, x, y);
            const int r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
            f->data[0][y * f->linesize[0] + x] = Clamp(16 + ((66 * r + 129 * g + 25 * b + 128) >> 8));
            // Chroma has half the resolution both ways, so the top-left pixel of each 2x2 block
            // supplies it without averaging. White gives 128 in both planes; pure red gives 240 in
            // the second.
            if (x % 2 || y % 2) continue;
            f->data[1][y / 2 * f->linesize[1] + x / 2] = Clamp(128 + ((-38 * r - 74 * g + 112 * b + 128) >> 8));
            f->data[2][y / 2 * f->linesize[2] + x / 2] = Clamp(128 + ((112 * r - 94 * g - 18 * b + 128) >> 8));
        }
}

// Call this after every frame sent, so that the encoder has room for the next one. It writes
// whatever packets are ready, which may be none.
bool Drain(AVCodecContext* codec, AVFormatContext* format, AVStream* stream, AVPacket* packet) {
    for (;;) {
        const int got = avcodec_receive_packet(codec, packet);
        // EAGAIN means the encoder wants more input and EOF that it is fully flushed; both end the
        // loop successfully.
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
        if (got < 0) return false;
        // Encoder timestamps count in the codec's time base, while the muxer may have picked
        // another one for the stream when writing the header.
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        // The muxer takes over the packet's reference and leaves it blank, so the same packet can
        // be used again.
        if (av_interleaved_write_frame(format, packet) < 0) return false;
    }
}

// The sound track's encoder, stream and the samples written so far.
struct SoundTrack {
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    int64_t written = 0;

    // The stream is not freed here because the format context owns it. Both calls accept null, so
    // a partly finished Open needs no special care.
    ~SoundTrack() {
        av_frame_free(&frame);
        avcodec_free_context(&codec);
    }
    // Must run before the file header is written, since the header describes all streams.
    bool Open(AVFormatContext* format, const MovieParams& params) {
        const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
        codec = encoder ? avcodec_alloc_context3(encoder) : nullptr;
        stream = avformat_new_stream(format, nullptr);
        frame = av_frame_alloc();
        if (!codec || !stream || !frame) return false;
        codec->sample_rate = params.soundRate;
        codec->sample_fmt = AV_SAMPLE_FMT_S16;
        av_channel_layout_default(&codec->ch_layout, params.soundChannels);
        codec->time_base = AVRational{1, params.soundRate};
        if (avcodec_open2(codec, encoder, nullptr) < 0 || avcodec_parameters_from_context(stream->codecpar, codec) < 0)
            return false;
        stream->time_base = codec->time_base;
        return true;
    }
    // Tone samples up to `until` (in samples).
    bool WriteUntil(int64_t until, AVFormatContext* format, AVPacket* packet) {
        while (written < until) {
            // Blocks hold at most 1024 samples. At 44100 Hz and 25 pictures a second, one picture
            // needs 1764 samples, sent as 1024 and then 740.
            const int count = int(std::min<int64_t>(1024, until - written));
            // Unref drops the previous buffer, which the encoder may still reference, and resets
            // the fields, so they are all set again before a new buffer is allocated.
            av_frame_unref(frame);
            frame->format = codec->sample_fmt;
            frame->nb_samples = count;
            frame->sample_rate = codec->sample_rate;
            if (av_channel_layout_copy(&frame->ch_layout, &codec->ch_layout) < 0 || av_frame_get_buffer(frame, 0) < 0)
                return false;
            auto* out = reinterpret_cast<int16_t*>(frame->data[0]);
            const int channels = codec->ch_layout.nb_channels;
            for (int i = 0; i < count; ++i) {
                // Time comes from the absolute sample position, so the sine continues smoothly
                // from one block to the next.
                const double t = double(written + i) / codec->sample_rate;
                const auto v = int16_t(std::lround(16000 * std::sin(2 * M_PI * 440 * t)));
                // The samples are interleaved: every channel gets the same value, side by side.
                for (int c = 0; c < channels; ++c) out[i * channels + c] = v;
            }
            // The time base is one sample, so the block's timestamp is the count written before
            // it.
            frame->pts = written;
            written += count;
            if (avcodec_send_frame(codec, frame) < 0 || !Drain(codec, format, stream, packet)) return false;
        }
        return true;
    }
};

} // namespace

bool WriteMovie(const std::string& path, const MovieParams& params,
                const std::function<uint32_t(int frame, int x, int y)>& pixel) {
    AVFormatContext* format = nullptr;
    if (avformat_alloc_output_context2(&format, nullptr, "avi", path.c_str()) < 0) return false;
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    AVCodecContext* codec = encoder ? avcodec_alloc_context3(encoder) : nullptr;
    AVStream* stream = avformat_new_stream(format, nullptr);
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    SoundTrack sound;
    // With no sound rate Open is not called, and the file has only the video stream.
    bool ok = codec && stream && frame && packet && (params.soundRate <= 0 || sound.Open(format, params));
    if (ok) {
        codec->width = params.width;
        codec->height = params.height;
        codec->pix_fmt = AV_PIX_FMT_YUV420P;
        codec->time_base = AVRational{1, params.framesPerSecond};
        codec->framerate = AVRational{params.framesPerSecond, 1};
        // A group of one picture makes every picture a key frame, decodable without its
        // neighbours.
        codec->gop_size = 1;
        codec->qmin = codec->qmax = 2;  // near-lossless: tests compare pixels
        // Some containers keep codec headers in the file header; the encoder has to know this
        // before it is opened.
        if (format->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        ok = avcodec_open2(codec, encoder, nullptr) >= 0 &&
             avcodec_parameters_from_context(stream->codecpar, codec) >= 0;
    }
    if (ok) {
        stream->time_base = codec->time_base;
        stream->avg_frame_rate = codec->framerate;
        ok = avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0 && avformat_write_header(format, nullptr) >= 0;
    }
    if (ok) {
        frame->format = codec->pix_fmt;
        frame->width = params.width;
        frame->height = params.height;
        ok = av_frame_get_buffer(frame, 0) >= 0;
    }
    for (int i = 0; ok && i < params.frames; ++i) {
        // The encoder may still hold the last picture's buffer; this copies it if so, so that
        // FillFrame does not alter a picture in use.
        ok = av_frame_make_writable(frame) >= 0;
        if (!ok) break;
        FillFrame(frame, i, pixel);
        frame->pts = i;
        ok = avcodec_send_frame(codec, frame) >= 0 && Drain(codec, format, stream, packet);
        // The target is computed from the start, so rounding does not build up. At 22050 Hz and 24
        // pictures a second it is 918, then 1837, and exactly 3675 after four pictures.
        if (ok && params.soundRate > 0)
            ok = sound.WriteUntil(int64_t(i + 1) * params.soundRate / params.framesPerSecond, format, packet);
    }
    // A null frame tells the encoder that input has ended, and Drain then collects what it held
    // back. This must precede the trailer.
    if (ok) ok = avcodec_send_frame(codec, nullptr) >= 0 && Drain(codec, format, stream, packet);
    if (ok) ok = av_write_trailer(format) >= 0;
    // Freeing the format context does not close the file, so it is closed first, while the pointer
    // is still reachable.
    if (format && format->pb) avio_closep(&format->pb);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    avformat_free_context(format);
    return ok;
}

} // namespace tools
