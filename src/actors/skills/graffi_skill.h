#pragma once
// The graffiti unit: a text written on the ground. The text is drawn once
// with the glyph sheet into a 384 x 384 texture, which is laid over the
// 18 x 18 cells around the text's cell, turned as the user's character was
// turned when the text was written.
#include <cstdint>
#include <vector>

#include "actors/skills/skill.h"

class CTexture;

// One letter of the text in the texture: the glyph's cell on the sheet and
// where it lands (it is stretched to `width` x 32).
struct GRAFFITI_GLYPH {
    int glyph;
    int x, y;
    int width;
};

class CGraffiSkill : public CSkill {
public:
    enum GraffitiMessage { kMsgKey = 22, kMsgSize = 115, kMsgText = 117 };
    static constexpr int kTextureSize = 384;
    static constexpr int kTextBytes = 255;  // the longest text kept
    static constexpr const char* kGlyphSheet = "effect\\alpabet.bmp";

    CGraffiSkill();
    ~CGraffiSkill() override;

    bool OnProcess() override { return true; }
    void Render(const C3dMatrix& view) override;

    // 22: the unit's key; 115: swallowed; 117: the text (p1, zero-ended),
    // and its cell (p2, p3); the others go to the actor.
    int SendGraffitiMsg(CGameObject* sender, int message, intptr_t p1, intptr_t p2, intptr_t p3);
    void BuildTextTexture();
    void ReleaseTextTexture();

    // Where each letter of a text lands in the texture.
    static std::vector<GRAFFITI_GLYPH> LayOutText(const char* text);
    // The texture's pixels (ARGB, rows top-down) with the glyphs copied from
    // a sheet of `sheetWidth` x `sheetHeight` pixels; black on the sheet is
    // see-through. Every copy stays inside the texture.
    static std::vector<uint32_t> PaintText(const std::vector<GRAFFITI_GLYPH>& glyphs, const uint32_t* sheet,
                                           int sheetWidth, int sheetHeight);

    int32_t m_cellX = 0, m_cellY = 0;
    int32_t m_sizeValue = 0;
    CTexture* m_textTexture = nullptr;
    char m_text[kTextBytes + 1] = {};
    float m_rotation = 0;
};
