#pragma once
// Loading FFmpeg when the first movie opens (the functions themselves are in
// ffmpeg_api.h, which needs FFmpeg's headers; this one does not).
#include <memory>
#include <string>

struct FfmpegApi;

// The file names of FFmpeg's libraries, by the major versions this client
// was built against (their interfaces differ between major versions).
struct FfmpegLibraryNames {
    std::string util, codec, format, scale, resample;
};
FfmpegLibraryNames BuiltFfmpegLibraryNames();

// Loads the libraries named and looks every function up. Null when one of
// them is missing or lacks a function; `*error` then says which.
std::unique_ptr<FfmpegApi> LoadFfmpegFrom(const FfmpegLibraryNames& names, std::string* error);

// The libraries the client was built against, loaded on the first call and
// kept; later calls give the same answer (and the same error) at once.
const FfmpegApi* LoadFfmpeg(std::string* error);

// How a movie opener gets at FFmpeg (LoadFfmpeg, or a test's own).
using FfmpegLoader = const FfmpegApi* (*)(std::string* error);
