#pragma once
// Actions read without any sprite images beside their own: the effects'
// sprite particles read writer-made actions this way.
#include <string>

#include "files/formats/act_res.h"

class NoSpriteImages final : public IActSpriteImages {
public:
    bool FindImage(const std::string&, int32_t, int32_t, ActImageSize*) override { return false; }
};
