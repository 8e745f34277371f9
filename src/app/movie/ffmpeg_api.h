/*
 * Builds a table of FFmpeg function pointers from one macro list, the single place where a
 * function and its library are named. FfmpegApi expands the list into typed members, and the
 * loader expands it again to bind them, which keeps the two in step. The FFmpeg headers serve for
 * types, constants and version numbers; taking the type of a declared function does not make the
 * program link to it. Code that only passes the table around can include ffmpeg_loader.h, where
 * FfmpegApi is merely declared.
 */
#pragma once
// The FFmpeg functions the movie player calls, looked up in FFmpeg's
// libraries when the first movie opens instead of linked into the program:
// FFmpeg and the codec libraries it pulls in are most of what the program
// would otherwise map at every start, for a movie that plays at most once.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/mathematics.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "app/movie/ffmpeg_loader.h"

// Each function the player uses, with the library it comes from.
#define QV_FFMPEG_FUNCTIONS(X)                                                                                 \
    X(util, av_frame_alloc)                                                                                    \
    X(util, av_frame_free)                                                                                     \
    X(util, av_rescale_q)                                                                                      \
    X(util, av_channel_layout_default)                                                                         \
    X(codec, av_packet_alloc)                                                                                  \
    X(codec, av_packet_free)                                                                                   \
    X(codec, av_packet_unref)                                                                                  \
    X(codec, avcodec_find_decoder)                                                                             \
    X(codec, avcodec_alloc_context3)                                                                           \
    X(codec, avcodec_free_context)                                                                             \
    X(codec, avcodec_parameters_to_context)                                                                    \
    X(codec, avcodec_open2)                                                                                    \
    X(codec, avcodec_send_packet)                                                                              \
    X(codec, avcodec_receive_frame)                                                                            \
    X(codec, avcodec_flush_buffers)                                                                            \
    X(format, avformat_open_input)                                                                             \
    X(format, avformat_find_stream_info)                                                                       \
    X(format, avformat_close_input)                                                                            \
    X(format, av_find_best_stream)                                                                             \
    X(format, av_read_frame)                                                                                   \
    X(format, av_seek_frame)                                                                                   \
    X(scale, sws_getCachedContext)                                                                             \
    X(scale, sws_scale)                                                                                        \
    X(scale, sws_freeContext)                                                                                  \
    X(resample, swr_alloc_set_opts2)                                                                           \
    X(resample, swr_init)                                                                                      \
    X(resample, swr_get_out_samples)                                                                           \
    X(resample, swr_convert)                                                                                   \
    X(resample, swr_free)

// LoadFfmpegFrom hands this out only when every pointer is bound, so the player calls the members
// without testing them for null. A function added to the list becomes a member and a required
// symbol together: a library that lacks it makes the whole load fail, not just the calls that use
// it.
struct FfmpegApi {
// The member takes the function's own name, so the leading :: is needed to make decltype look at
// FFmpeg's global declaration and not at the member being declared. X(util, av_frame_alloc)
// becomes a pointer named av_frame_alloc that returns AVFrame*, null until bound; the library
// argument plays no part here.
#define QV_FFMPEG_POINTER(library, name) decltype(&::name) name = nullptr;
    QV_FFMPEG_FUNCTIONS(QV_FFMPEG_POINTER)
#undef QV_FFMPEG_POINTER
};
