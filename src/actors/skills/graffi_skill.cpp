/*
 * Turns a received text into a ground decal. The text message stores text and cell, then
 * BuildTextTexture lays the letters out, copies them from the glyph sheet into a pixel buffer and
 * makes a texture of it. Render only lays that texture over the cells, so layout and painting are
 * not repeated per frame. The object holds the texture until the next text or its own end, and
 * both go through ReleaseTextTexture.
 */
#include "actors/skills/graffi_skill.h"

#include <cmath>
#include <cstring>

#include "actors/actor_neighbours.h"
#include "actors/skills/skill_unit_neighbours.h"
#include "files/formats/bitmap_res.h"

namespace {

// A letter must end before kLineEnd, so a line holds ten wide letters: an eleventh would end at
// 352 and wraps.
constexpr int kGlyphCell = 32, kLineHeight = 36, kLineEnd = 352;
constexpr int kWideGlyph = 32, kNarrowGlyph = 16;
constexpr int kSheetColumns = 8;
constexpr int kDecalCells = 18, kDecalHalf = 9;
constexpr uint32_t kDecalColour = 0xFFFFFFFFu;
constexpr float kDegrees = 3.14159265358979f / 180.0f;

// The glyph of a byte and its width; -1 for a byte drawn as a gap.
int GlyphOf(unsigned char c, int& width)
{
    width = kWideGlyph;
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return 26 + (c - 'a');
    if (c >= '0' && c <= '9') return 54 + (c - '0');
    width = kNarrowGlyph;
    if (c == '?') return 53;
    if (c == '!') return 54;
    return -1;
}

} // namespace

CGraffiSkill::CGraffiSkill() : CSkill(0) {}

CGraffiSkill::~CGraffiSkill() { ReleaseTextTexture(); }

int CGraffiSkill::SendGraffitiMsg(CGameObject* sender, int message, intptr_t p1, intptr_t p2, intptr_t p3)
{
    switch (message) {
    case kMsgKey: m_unitKey = int32_t(p1); return 0;
    case kMsgSize: return 0;
    case kMsgText: {
        // At most 255 bytes and the zero, whatever the caller hands over.
        const char* text = reinterpret_cast<const char*>(p1);
        // A null text counts as empty. It still goes through BuildTextTexture, which then makes a
        // fully transparent texture.
        const size_t length = text ? strnlen(text, kTextBytes) : 0;
        std::memcpy(m_text, text ? text : "", length);
        m_text[length] = '\0';
        m_cellX = int32_t(p2);
        m_cellY = int32_t(p3);
        // Must follow the copy, because it reads m_text.
        BuildTextTexture();
        return 0;
    }
    default: return CGameActor::SendMsg(sender, message, p1, p2, p3);
    }
}

std::vector<GRAFFITI_GLYPH> CGraffiSkill::LayOutText(const char* text)
{
    std::vector<GRAFFITI_GLYPH> glyphs;
    const int length = int(strnlen(text, kTextBytes));
    // Longer texts start higher, in whole line steps: 20 bytes give 124 / 24 = 5 lines, so y 180,
    // and 200 bytes give -2 lines, so y -72. PaintText drops the rows above the texture.
    int x = 0, y = (144 - length) / 24 * kLineHeight;
    int previousWidth = length;  // a blank at the start moves by the text's length
    for (int i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == ' ') {
            int word = 0;
            // The coming word is measured at 32 for each byte, even for narrow glyphs.
            for (int j = i + 1; j < length && text[j] != ' '; ++j) word += kGlyphCell;
            if (x + word >= kLineEnd) {
                x = 0;
                y += kLineHeight;
            }
            // A blank is as wide as the glyph or gap before it, and it is added after a wrap too.
            // At x 256 a three-letter word reaches 352, so the line breaks and the word starts at
            // x 32.
            x += previousWidth;
            continue;
        }
        int width = 0;
        const int glyph = GlyphOf(c, width);
        previousWidth = width;
        if (glyph < 0) {
            x += width;
            continue;
        }
        // Breaks words too long for one line, which the check at the blank can't do.
        if (x + width >= kLineEnd) {
            x = 0;
            y += kLineHeight;
        }
        glyphs.push_back({glyph, x, y, width});
        x += width;
    }
    return glyphs;
}

std::vector<uint32_t> CGraffiSkill::PaintText(const std::vector<GRAFFITI_GLYPH>& glyphs, const uint32_t* sheet,
                                              int sheetWidth, int sheetHeight)
{
    std::vector<uint32_t> pixels(size_t(kTextureSize) * kTextureSize, 0);
    if (!sheet) return pixels;
    for (const GRAFFITI_GLYPH& g : glyphs) {
        const int sx0 = (g.glyph % kSheetColumns) * kGlyphCell, sy0 = (g.glyph / kSheetColumns) * kGlyphCell;
        for (int dy = 0; dy < kGlyphCell; ++dy) {
            const int ty = g.y + dy, sy = sy0 + dy;
            if (ty < 0 || ty >= kTextureSize || sy >= sheetHeight) continue;
            for (int dx = 0; dx < g.width; ++dx) {
                // Narrow glyphs are squeezed by skipping columns: at width 16, dx 5 reads sheet
                // column 10 of the cell. Rows are copied one to one.
                const int tx = g.x + dx, sx = sx0 + dx * kGlyphCell / g.width;
                if (tx < 0 || tx >= kTextureSize || sx >= sheetWidth) continue;
                // The sheet's alpha is dropped before the test, so black is recognised by its
                // colour alone.
                const uint32_t colour = sheet[size_t(sy) * size_t(sheetWidth) + size_t(sx)] & 0x00FFFFFFu;
                if (colour != 0) pixels[size_t(ty) * kTextureSize + size_t(tx)] = 0xFF000000u | colour;
            }
        }
    }
    return pixels;
}

void CGraffiSkill::BuildTextTexture()
{
    ReleaseTextTexture();
    const auto* sheet = dynamic_cast<const CBitmapRes*>(shell::Need<IActorNeighbours>().GetRes(kGlyphSheet));
    // PaintText indexes by width and height without knowing the buffer's length, so a sheet with
    // too few pixels is treated as missing.
    const bool hasSheet = sheet && sheet->m_width > 0 && sheet->m_height > 0 &&
                          sheet->m_pixels.size() >= size_t(sheet->m_width) * size_t(sheet->m_height);
    const std::vector<uint32_t> pixels = PaintText(LayOutText(m_text), hasSheet ? sheet->m_pixels.data() : nullptr,
                                                   hasSheet ? sheet->m_width : 0, hasSheet ? sheet->m_height : 0);
    ISkillUnitNeighbours& neighbours = shell::Need<ISkillUnitNeighbours>();
    m_textTexture = neighbours.MakeTexture(kTextureSize, kTextureSize, pixels.data());
    // Read once here, so the decal does not turn with the player later.
    m_rotation = neighbours.GetPlayerRotation();
}

// Clearing the pointer makes a repeated call harmless.
void CGraffiSkill::ReleaseTextTexture()
{
    if (m_textTexture) shell::Need<ISkillUnitNeighbours>().ReleaseTexture(m_textTexture);
    m_textTexture = nullptr;
}

void CGraffiSkill::Render(const C3dMatrix& view)
{
    if (!m_textTexture) return;
    ISkillUnitNeighbours& neighbours = shell::Need<ISkillUnitNeighbours>();
    const float a = m_rotation * kDegrees, c = std::cos(a), s = std::sin(a);
    // Turns a corner about the centre and maps -9..9 to 0..1, with u reversed: unturned, (-9, -9)
    // gives (1, 0) and (9, 9) gives (0, 1). Turned by 45 degrees, the outer corners fall outside
    // 0..1.
    const auto corner = [&](float x, float z, float uv[2]) {
        const float rx = x * c + z * s, rz = z * c - x * s;
        uv[0] = 1.0f - (rx + float(kDecalHalf)) / float(kDecalCells);
        uv[1] = (rz + float(kDecalHalf)) / float(kDecalCells);
    };
    for (int i = 0; i < kDecalCells; ++i) {
        for (int j = 0; j < kDecalCells; ++j) {
            const float x0 = float(i - kDecalHalf), z0 = float(j - kDecalHalf);
            float uv[4][2];
            corner(x0, z0, uv[0]);
            corner(x0 + 1, z0, uv[1]);
            corner(x0, z0 + 1, uv[2]);
            corner(x0 + 1, z0 + 1, uv[3]);
            // Covers the cells from 9 before the text's cell to 8 after it on both axes.
            neighbours.DrawCellDecal(view, m_cellX - kDecalHalf + i, m_cellY - kDecalHalf + j, kDecalColour,
                                     m_textTexture, uv);
        }
    }
}
