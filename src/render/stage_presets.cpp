/*
 * Turns an effect's preset number into settings for two texture stages by copying one row of a
 * constant table into the caller's draw state. Stage 0 combines texture and diffuse colour. From
 * kind 5 on, stage 1 combines a texture with stage 0's result; below that it is switched off.
 */
#include "render/stage_presets.h"

namespace {

using platform::StageOp;
using platform::StageState;

constexpr uint8_t T = platform::kArgTexture;
constexpr uint8_t D = platform::kArgDiffuse;
constexpr uint8_t C = platform::kArgCurrent;
constexpr uint8_t Tc = platform::kArgTexture | platform::kArgComplement;
constexpr uint8_t Ta = platform::kArgTexture | platform::kArgAlphaReplicate;

// The kind is the index into the table, so the order of the rows is fixed. The fields ending in b
// belong to stage 1 and are copied only for kinds 5 and up.
struct Preset {
    bool keepStage0;
    StageOp colorOp0;
    uint8_t colorArg1, colorArg2;
    StageOp alphaOp0;  // SelectArg1 takes T, SelectArg2 takes D
    StageOp colorOp1;  // Disable: stage 1 off
    uint8_t colorArg1b, colorArg2b;
};

constexpr Preset kPresets[16] = {
    {true, StageOp::Disable, 0, 0, StageOp::Disable, StageOp::Disable, 0, 0},
    {false, StageOp::Modulate, T, D, StageOp::SelectArg1, StageOp::Disable, 0, 0},
    {false, StageOp::Modulate, T, D, StageOp::SelectArg1, StageOp::Disable, 0, 0},
    {false, StageOp::Add, T, D, StageOp::SelectArg2, StageOp::Disable, 0, 0},
    {false, StageOp::BlendTextureAlpha, T, D, StageOp::SelectArg2, StageOp::Disable, 0, 0},
    {false, StageOp::Modulate, T, D, StageOp::SelectArg2, StageOp::Modulate, T, C},
    {false, StageOp::Modulate, Tc, D, StageOp::SelectArg2, StageOp::Modulate, Tc, C},
    {false, StageOp::SelectArg1, T, D, StageOp::SelectArg1, StageOp::Modulate, Ta, C},
    {false, StageOp::Modulate, T, D, StageOp::SelectArg1, StageOp::Add, T, C},
    {false, StageOp::Modulate, T, D, StageOp::SelectArg2, StageOp::BlendTextureAlpha, T, C},
    {false, StageOp::Modulate, T, D, StageOp::SelectArg2, StageOp::BlendDiffuseAlpha, T, C},
    {false, StageOp::Modulate, T, D, StageOp::SelectArg2, StageOp::Add, T, C},
    {false, StageOp::Modulate, T, D, StageOp::SelectArg2, StageOp::Add, Tc, C},
    {false, StageOp::Add, T, D, StageOp::SelectArg1, StageOp::Modulate, T, C},
    {false, StageOp::Modulate, T, D, StageOp::SelectArg2, StageOp::Modulate2x, T, C},
    {false, StageOp::Modulate, T, D, StageOp::SelectArg2, StageOp::AddSigned, T, C},
};

} // namespace

void ApplyTextureStagePreset(platform::DrawState& state, int kind) {
    if (kind < 0 || kind > 15) return;
    const Preset& p = kPresets[kind];
    StageState& s0 = state.stage[0];
    StageState& s1 = state.stage[1];
    s0.texCoordIndex = 0;
    // Kind 0 leaves stage 0's operations and arguments as they were; the Disable values in its row
    // are never copied.
    if (!p.keepStage0) {
        s0.colorOp = p.colorOp0;
        s0.colorArg1 = p.colorArg1;
        s0.colorArg2 = p.colorArg2;
        s0.alphaOp = p.alphaOp0;
        s0.alphaArg1 = T;
        s0.alphaArg2 = D;
    }
    // The kind decides here, not colorOp1, so a row below 5 cannot switch stage 1 on. Stage 1
    // selects its own texture's alpha in place of the alpha from stage 0. Kind 7, for example,
    // takes the texture colour unchanged in stage 0 and multiplies it by the replicated texture
    // alpha here.
    if (kind >= 5) {
        s1.texCoordIndex = 1;
        s1.alphaOp = StageOp::SelectArg1;
        s1.alphaArg1 = T;
        s1.colorOp = p.colorOp1;
        s1.colorArg1 = p.colorArg1b;
        s1.colorArg2 = p.colorArg2b;
    } else {
        s1.colorOp = StageOp::Disable;
        s1.alphaOp = StageOp::Disable;
    }
}
