#pragma once
// Writer-made clip layers the clip players' tests share.
#include <string>
#include <utility>
#include <vector>

#include "clips/str_keys.h"
#include "clips/str_writer.h"

// A set key on `frame` and the last key `length` frames later.
inline clips::StrLayer SpanLayer(int frame, int length, std::vector<std::string> images = {"spark"})
{
    clips::StrKey first;
    first.frame = frame;
    clips::StrKey last = first;
    last.frame = frame + length;
    return clips::MakeLayer(std::move(images), {first, last});
}

// Layer 0 (played, never drawn) from frame 0 to `length`, then the layers.
inline clips::StrFile TimedClip(int length, const std::vector<clips::StrLayer>& layers)
{
    clips::StrKey start;
    clips::StrKey end;
    end.frame = length;
    clips::StrFile file;
    file.layers.push_back(clips::MakeLayer({"timer"}, {start, end}));
    file.layers.insert(file.layers.end(), layers.begin(), layers.end());
    return file;
}
