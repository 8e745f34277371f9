#pragma once
// Single camera-facing pictures: a boomerang that flies out to the target
// and back, a volley of spinners passing over the effect, weapons and
// potions falling from above (the landing shakes the camera), a sparkle,
// an aimed flash, icons bobbing over a head, torch and snow pictures at the
// target, flipbooks and status or card pictures over the master, and
// rising sparks. Each launches one primitive whose first layer is the
// picture; where the trail layers are on they carry its after-images.
class CQvnEffect;

// Out to the target and back; the texture is the picture.
void LaunchBoomerang(CQvnEffect& effect, const char* texture);
// Five spinners, on frames 0, 3, 6, 9 and 12, each from a random side.
void LaunchBoomerangVolley(CQvnEffect& effect, const char* texture);
// The picture falls from above the master (variant 0..4: its size, height
// and style; 4 falls spinning until it lands).
void LaunchFallingItem(CQvnEffect& effect, const char* texture, int variant);
// A turning sparkle over the master, with the heal wave.
void LaunchHealSparkle(CQvnEffect& effect);
// A flash at the target point, turned across the line to it.
void LaunchAimedShock(CQvnEffect& effect, const char* texture);
// An icon bobbing over the master's head (variant 0..9; 2, 5 and 8 draw a
// picture of their own set instead of the texture).
void LaunchOverheadIcon(CQvnEffect& effect, const char* texture, int variant);
// The red torch's flipbook at the target point.
void LaunchTorchAtTarget(CQvnEffect& effect, int variant);
// Four snow pictures at the target point.
void LaunchSnowDrift(CQvnEffect& effect, int variant);
// A flipbook over the master: dust (variant 0) or a red, green or violet
// torch (1..3); the effect's first launch argument sizes it.
void LaunchFlipbookSprite(CQvnEffect& effect, int variant);
// A status, card or glow picture over the master in the style's size,
// height and look; the effect's first launch argument sizes some styles.
void LaunchFacingSprite(CQvnEffect& effect, const char* texture, int style);
// Sparks rising from the master's feet (variant 0: two, 1: one, lower).
void LaunchRisingSparks(CQvnEffect& effect, const char* texture, int variant);

// The style 22 picture's height above the master: 0.29 x the vertical
// offset of the first clip of the master's first motion (0 without one).
float MasterClipHeight(const CQvnEffect& effect);
