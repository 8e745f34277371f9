#pragma once
// The layers of an effect animation clip ("str" file), shared by every
// player of them: a layer's running values, its key frames as the clip
// holds them, how a key changes the values, and the screen quad a layer is
// drawn as (a 640 x 480 canvas whose middle lies on the clip's anchor).
#include <cstdint>

#include "files/formats/ezeffect_res.h"

class CRenderQuad;
class CTexture;

// The current values of one clip layer: its centre on the canvas, its
// texture rectangle (u, v, width, height; four more values carried along),
// its corners, image frame, rotation (1024 units a turn), colour and
// blending. A key frame holds the same 29 words after its start frame and
// type.
struct StrLayerState {
    float x = 0, y = 0;
    float uv[8] = {};
    float cx[4] = {};
    float cy[4] = {};
    float aniFrame = 0;
    int32_t aniType = 0;
    float aniDelta = 0;
    float angle = 0;
    float red = 0, green = 0, blue = 0, alpha = 0;
    int32_t srcBlend = 0, destBlend = 0;
    int32_t stagePreset = 0;
};

namespace strclip {

// A key frame: the frame it starts on, its type (0 sets, any other adds),
// then the layer values.
struct Key {
    int32_t frame = 0;
    int32_t type = 0;
    StrLayerState values;
};

constexpr float kAngleUnitsPerDegree = 2.8444444444444f;
constexpr float kCanvasMiddleX = 320, kCanvasMiddleY = 240;
// The depth every clip quad is drawn at (the float of bits 0x38021CC8).
constexpr float kQuadDepth = 3.1021220e-05f;
// Render flags of a clip quad: blended, with its own blend factors and preset.
constexpr unsigned kQuadFlags = 0x1 | 0x4;

// Key `index` of the layer (the caller keeps it below the key count).
Key KeyAt(const CEZeffectRes::Layer& layer, int index);
int32_t KeyFrameOf(const CEZeffectRes::Layer& layer, int index);
// The whole part of a value from a file, held inside the int range (a
// value beyond it, or not a number, would be undefined to convert).
int WholePart(float value);
// An adding key: position, texture rectangle, corners, colour and angle
// grow by the key's.
void AddKey(StrLayerState& state, const StrLayerState& key);
// The image frame after an adding key of `key`'s animation type, `elapsed`
// frames into it, on a layer of `images` images (at least one).
float StepImageFrame(float frame, const StrLayerState& key, int elapsed, int images);
// One clip frame of a layer's keys: `keyIndex` is the layer's current key
// (-1 once the layer has finished, which leaves it alone) and `finished`
// counts the layers that have finished. The layer's last key is played once
// and finishes it, so a layer of a single key ends with it. True when the
// layer's values were set or changed in this frame.
bool StepLayer(const CEZeffectRes::Layer& layer, int frame, int32_t& keyIndex, StrLayerState& state,
               int32_t& finished);
// The layers (of those kept) that have keys: only they finish, so a clip
// has ended when this many have.
int KeyedLayers(const CEZeffectRes& clip);
// The layer's colour as a vertex colour.
uint32_t Diffuse(const StrLayerState& state);
// A layer's rotation in degrees.
inline float AngleDegrees(const StrLayerState& state) { return state.angle / kAngleUnitsPerDegree; }

// Where a layer's quad lands: the clip's anchor on the screen, the scale at
// the anchored point's depth, that point's projected height and reciprocal
// depth, whether the view is upside down (the quad is then mirrored about
// the projected height), and the sine and cosine of the layer's rotation.
struct QuadPlace {
    float anchorX = 0, anchorY = 0;
    float scale = 1;
    float projectedY = 0;
    float rhw = 1;
    bool upsideDown = false;
    float sine = 0, cosine = 1;
};

// Fills the quad's corners, texture coordinates (scaled to the texture's
// image within its surface), colour, depth, texture, blends and preset.
void FillQuad(CRenderQuad& quad, const StrLayerState& state, const QuadPlace& place, CTexture* texture);

} // namespace strclip
