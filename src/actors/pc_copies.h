#pragma once
// Copies of a player character that skill effects leave behind or around
// it: a fading after-image (CBlurPC), a look-alike that stays a while, then
// fades and ends with an effect (CHalluPC), and one that fades at once and
// is drawn without its shadow (CHalluPC2). A copy takes the look, place,
// action and flags of its source; the colour word's alpha byte falls by
// m_alphaStep per fade step and the copy leaves the world once the alpha
// is below the step.
#include <cstdint>

#include "actors/pc.h"

class CPcCopy : public CPc {
public:
    // Messages of the copies; every other id is a player character's.
    enum Msg {
        kMsgTint = 0,         // p1..p3: red, green, blue at alpha 180; fade 8 a step
        kMsgMaskAlpha = 1,    // p1: alpha mask (bitwise), p2: fade per step
        kMsgValue = 2,        // p1: a value kept
        kMsgFreezeMotion = 3,
    };
    static constexpr uint32_t kDefaultAlphaStep = 0x10000000u;  // 16 of the alpha byte
    static constexpr uint32_t kTintAlphaStep = 0x08000000u;

    explicit CPcCopy(const CPc& source);
    int SendMsg(CGameObject* sender, int message, intptr_t par1 = 0, intptr_t par2 = 0, intptr_t par3 = 0,
                intptr_t par4 = 0) override;

    float m_value2 = 0;
    uint32_t m_alphaStep = kDefaultAlphaStep;

protected:
    // One fade step; false when the alpha is already below the step.
    bool Fade();
    // Nothing is drawn for a copy whose source hides (effect-state bits 1,
    // 2 and 6).
    bool IsHidden() const;
    // Not drawn: only the screen place of the foot point is kept.
    void KeepScreenPos(const SpriteView& view);
    // The tint message's red, green and blue.
    virtual void Tint(intptr_t red, intptr_t green, intptr_t blue) { SetColor(180, int(red), int(green), int(blue)); }
    void RenderWithShadowStep(const C3dMatrix& matrix);
};

class CBlurPC final : public CPcCopy {
public:
    using CPcCopy::CPcCopy;
    bool OnProcess() override { return Fade(); }
    void Render(const C3dMatrix& matrix) override { RenderWithShadowStep(matrix); }
};

class CHalluPC final : public CPcCopy {
public:
    static constexpr int kEndEffect = 793;
    static constexpr int kEndEffectFrame = 110, kFadeAfterFrame = 105, kFadeEvery = 4;
    using CPcCopy::CPcCopy;
    bool OnProcess() override;
    void Render(const C3dMatrix& matrix) override { RenderWithShadowStep(matrix); }
    int m_frameCount = 0;
};

class CHalluPC2 final : public CPcCopy {
public:
    using CPcCopy::CPcCopy;
    bool OnProcess() override
    {
        ++m_frameCount;
        return Fade();
    }
    void Render(const C3dMatrix& matrix) override;
    int m_frameCount = 0;

protected:
    // Always the same red, whatever the message says.
    void Tint(intptr_t, intptr_t, intptr_t) override { SetColor(180, 255, 55, 55); }
};
