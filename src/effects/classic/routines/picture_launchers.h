#pragma once
// Pictures that face the camera over the effect's master and open out: a
// half-moon picture or a skill icon, a frost picture, and two words spelled
// letter by letter.
#include <string_view>

class CQvnEffect;

// Acts in the step whose frame is `startFrame`. Mode 2 shows one fixed
// skill icon, mode 3 a small picture; a later start frame shows a random
// skill icon; the texture is shown only from frame 0 outside mode 2.
void LaunchIconPicture(CQvnEffect& effect, std::string_view texture, int startFrame, int mode);
// Frame 0.
void LaunchFrostPicture(CQvnEffect& effect, std::string_view texture);
// Frames 1 and 21, four letters each; the value is not read.
void LaunchSoulLetters(CQvnEffect& effect, int value);
