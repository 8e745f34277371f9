/*
 * Answers each image lookup with false and leaves the caller's ActImageSize untouched.
 */
#include "files/formats/act_sprite_images_placeholder.h"

bool ActSpriteImagesPlaceholder::FindImage(const std::string&, int32_t, int32_t, ActImageSize*) { return false; }
