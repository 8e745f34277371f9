#pragma once
// Clips for the player's tests, made by the clip writer: a layer of set
// and adding keys over writer images, served by the recording clip screen.
#include <string>
#include <vector>

#include "classic_fixture.h"
#include "clips/str_keys.h"
#include "clips/str_writer.h"
#include "str_clip_files.h"

// Layer 0 (played, never drawn) and the given layers.
inline clips::StrFile ClipOf(const std::vector<clips::StrLayer>& layers)
{
    clips::StrFile file;
    clips::StrKey hidden;
    clips::StrKey hiddenEnd;
    hiddenEnd.frame = 1;
    file.layers.push_back(clips::MakeLayer({}, {hidden, hiddenEnd}));
    file.layers.insert(file.layers.end(), layers.begin(), layers.end());
    return file;
}

// An effect of `effectId` whose clip is `file`, served under the name the
// catalogue gives that id.
inline CQvnEffect* LaunchWithClip(ClassicEffectScope& scope, ProbeMaster& master, int effectId,
                                  const std::string& name, const clips::StrFile& file)
{
    scope.clipScreen.AddClip(name, clips::WriteStr(file));
    return scope.Launch(master, effectId);
}

// One frame as a behaviour plays it: the clip, then the frame count.
inline bool StepClip(CQvnEffect& effect)
{
    const bool playing = effect.ProcessStrAnimation(0, -80, 0);
    ++effect.m_frame;
    return playing;
}

// Runs the clip until it reports its end (at most `limit` frames); the
// number of frames it played.
inline int PlayToEnd(CQvnEffect& effect, int limit = 100000)
{
    int played = 0;
    while (played < limit && StepClip(effect)) ++played;
    return played;
}
