/*
 * Wraps the text to a fixed width, sizes a window to the resulting lines, paints everything into a
 * pixel buffer in memory and copies that to the window, then handles events until one of them
 * gives an answer. The order of the button list carries meaning throughout: it sets the places on
 * screen, the highlighted default and the answers for the keys. The button rectangles are set once
 * and serve both painting and mouse hits. The font must be open before anything is measured, since
 * the window's height depends on it.
 */
#include "platform/window/drawn_message_box.h"

#include <SDL.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/core/termination.h"

namespace platform {

namespace {

// Sizes are in pixels. The text gets 440 - 2 * 16 = 408 of the width.
constexpr int kWidth = 440, kMargin = 16, kTextSize = 14;
constexpr int kButtonWidth = 84, kButtonHeight = 26, kButtonGap = 8;
// Caps the window's height however long the text is.
constexpr int kMostLines = 24;
// Alpha, red, green and blue from the top byte down, matching the ARGB8888 surface made from the
// buffer.
constexpr uint32_t kBack = 0xFFF0F0F0, kInk = 0xFF101010, kButton = 0xFFD8D8D8, kFrame = 0xFF707070,
                   kDefault = 0xFF2E6EC8;

// `place` starts empty and is filled once the window's height is known.
struct Button {
    const char* label;
    MessageBoxResult result;
    SDL_Rect place;
};

// The first entry is the default answer and the last the one for dismissing the box, so reordering
// a list changes what Enter and Escape return.
std::vector<Button> ButtonsOf(MessageBoxButtons buttons) {
    switch (buttons) {
    case MessageBoxButtons::OkCancel: return {{"OK", MessageBoxResult::Ok, {}}, {"Cancel", MessageBoxResult::Cancel, {}}};
    case MessageBoxButtons::YesNo: return {{"Yes", MessageBoxResult::Yes, {}}, {"No", MessageBoxResult::No, {}}};
    case MessageBoxButtons::Ok: break;
    }
    return {{"OK", MessageBoxResult::Ok, {}}};
}

// The code points of UTF-8 text (a byte that starts no sequence stands for itself).
std::u32string Decode(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes follow, and the mask keeps its payload bits. For 0xC3
        // 0xA9, `extra` is 1, the lead gives 3, and 3 << 6 | 0x29 is 0xE9.
        const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        char32_t code = extra == 0 ? c : c & (0x3F >> extra);
        size_t k = 1;
        for (; k <= size_t(extra) && i + k < text.size(); ++k) {
            const unsigned char d = static_cast<unsigned char>(text[i + k]);
            if ((d & 0xC0) != 0x80) break;
            code = code << 6 | (d & 0x3F);
        }
        // A sequence cut short or broken falls back to its lead byte alone. Resetting k to 1 lets
        // the following bytes be decoded afresh.
        if (k != size_t(extra) + 1) code = c, k = 1;
        out.push_back(code);
        i += k;
    }
    return out;
}

// The desktop's sans font file, or empty.
std::string SansFontFile() {
    if (!FcInit()) return {};
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    if (!pattern) return {};
    // Both substitutions must come before the match, which expects a pattern completed with the
    // configured and default values.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    FcChar8* path = nullptr;
    // The path belongs to `match`, so it is copied before the pattern is destroyed.
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
        file = reinterpret_cast<const char*>(path);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}

// Owns the FreeType library and one face. The measuring and drawing methods use the face
// unchecked, so they may be called only after Open returned true.
class Font {
public:
    bool Open() {
        const std::string file = SansFontFile();
        if (file.empty() || FT_Init_FreeType(&m_library) != 0) return false;
        if (FT_New_Face(m_library, file.c_str(), 0, &m_face) != 0) return false;
        return FT_Set_Pixel_Sizes(m_face, 0, kTextSize) == 0;
    }
    // The face goes first, because closing the library frees its faces as well. The null tests
    // cover an Open that stopped halfway.
    ~Font() {
        if (m_face) FT_Done_Face(m_face);
        if (m_library) FT_Done_FreeType(m_library);
    }
    // FreeType gives these metrics in 64ths of a pixel, so a height of 1088 becomes 17.
    int LineHeight() const { return int(m_face->size->metrics.height >> 6); }
    int Ascent() const { return int(m_face->size->metrics.ascender >> 6); }
    // A glyph that cannot be loaded counts as 0 wide, just as Draw skips it without moving on, so
    // measured and drawn text agree.
    int Advance(char32_t c) {
        if (FT_Load_Char(m_face, c, FT_LOAD_DEFAULT) != 0) return 0;
        return int(m_face->glyph->advance.x >> 6);
    }
    int Width(const std::u32string& text) {
        int width = 0;
        for (char32_t c : text) width += Advance(c);
        return width;
    }
    // Draws `text` with its baseline at y, blending `ink` over the pixels.
    void Draw(std::vector<uint32_t>& pixels, int stride, int height, int x, int y, const std::u32string& text,
              uint32_t ink) {
        for (char32_t c : text) {
            if (FT_Load_Char(m_face, c, FT_LOAD_RENDER) != 0) continue;
            const FT_GlyphSlot g = m_face->glyph;
            for (unsigned row = 0; row < g->bitmap.rows; ++row)
                for (unsigned col = 0; col < g->bitmap.width; ++col) {
                    const int px = x + g->bitmap_left + int(col), py = y - g->bitmap_top + int(row);
                    // Glyphs may reach past the buffer's edges; those pixels are dropped rather
                    // than written outside it or into the next row.
                    if (px < 0 || py < 0 || px >= stride || py >= height) continue;
                    const unsigned a = g->bitmap.buffer[row * unsigned(std::abs(g->bitmap.pitch)) + col];
                    uint32_t& p = pixels[size_t(py) * size_t(stride) + size_t(px)];
                    uint32_t out = 0xFF000000u;
                    // Mixes each colour channel by the glyph's coverage and leaves the result
                    // opaque. Ink 16 over a background of 240 at coverage 128 gives (16 * 128 +
                    // 240 * 127) / 255 = 127.
                    for (int shift = 0; shift <= 16; shift += 8) {
                        const unsigned back = p >> shift & 0xFF, front = ink >> shift & 0xFF;
                        out |= ((front * a + back * (255 - a)) / 255) << shift;
                    }
                    p = out;
                }
            x += int(g->advance.x >> 6);
        }
    }

private:
    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
};

// The text in lines that fit `width`: paragraphs at line feeds, words
// whole where they fit, a word wider than a line broken where it must.
std::vector<std::u32string> Wrap(Font& font, const std::u32string& text, int width) {
    std::vector<std::u32string> lines;
    std::u32string line, word;
    // Moves the collected word into the current line, or starts a new line with it. Both variables
    // are shared with the loop below, which must flush before it ends a paragraph and once more
    // after the last character.
    const auto flushWord = [&] {
        if (word.empty()) return;
        // Words are joined by one space, so runs of blanks shrink to a single one.
        const std::u32string joined = line.empty() ? word : line + U" " + word;
        if (font.Width(joined) <= width) {
            line = joined;
        } else {
            if (!line.empty()) lines.push_back(line);
            line.clear();
            for (char32_t c : word) {
                // The test for an empty line lets one character through even if it is wider than
                // the line, so no empty lines are produced here.
                if (!line.empty() && font.Width(line + c) > width) lines.push_back(line), line.clear();
                line.push_back(c);
            }
        }
        word.clear();
    };
    for (char32_t c : text) {
        if (c == U'\n') {
            flushWord();
            // Pushed even when empty, which keeps blank lines between paragraphs; those at the end
            // are removed below.
            lines.push_back(line);
            line.clear();
        } else if (c == U' ' || c == U'\t' || c == U'\r') {
            flushWord();
        } else {
            word.push_back(c);
        }
    }
    flushWord();
    if (!line.empty()) lines.push_back(line);
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    if (lines.size() > size_t(kMostLines)) {
        lines.resize(kMostLines);
        lines.back() += U" ...";
    }
    return lines;
}

// Clips at the left, top and right edges, and the size test stops rows below the buffer's end.
void Fill(std::vector<uint32_t>& pixels, int stride, const SDL_Rect& r, uint32_t colour) {
    for (int y = std::max(r.y, 0); y < r.y + r.h; ++y)
        for (int x = std::max(r.x, 0); x < r.x + r.w && x < stride; ++x)
            if (size_t(y) * size_t(stride) + size_t(x) < pixels.size()) pixels[size_t(y) * size_t(stride) + size_t(x)] = colour;
}

// These deleters let unique_ptr release the SDL objects on every return path.
struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

} // namespace

MessageBoxResult ShowDrawnMessageBox(const std::string& text, const std::string& caption, MessageBoxButtons kind) {
    // Only on a desktop a person sees: the offscreen and dummy drivers of
    // tests and headless runs show nobody a box, and nobody would answer it.
    const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
    if (!driver || (std::strcmp(driver, "x11") != 0 && std::strcmp(driver, "wayland") != 0))
        return MessageBoxResult::Failed;
    Font font;
    if (!font.Open()) return MessageBoxResult::Failed;
    std::vector<Button> buttons = ButtonsOf(kind);
    const std::vector<std::u32string> lines = Wrap(font, Decode(text), kWidth - 2 * kMargin);
    const int lineHeight = font.LineHeight();
    // Three lines of 17 pixels give 16 + 51 + 16 + 26 + 16 = 125.
    const int height = kMargin + int(lines.size()) * lineHeight + kMargin + kButtonHeight + kMargin;
    std::unique_ptr<SDL_Window, WindowDeleter> window(SDL_CreateWindow(
        caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, height, SDL_WINDOW_SHOWN));
    if (!window) return MessageBoxResult::Failed;
    SDL_RaiseWindow(window.get());
    const Uint32 windowId = SDL_GetWindowID(window.get());

    // Places the buttons from the right, last one first: with two, the last starts at 440 - 16 -
    // 84 = 340 and the first at 340 - 92 = 248.
    int x = kWidth - kMargin - kButtonWidth;
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it, x -= kButtonWidth + kButtonGap)
        it->place = {x, height - kMargin - kButtonHeight, kButtonWidth, kButtonHeight};
    std::vector<uint32_t> pixels(size_t(kWidth) * size_t(height));
    // Repaints the whole box, so it can be called again whenever the window's contents are lost.
    const auto draw = [&] {
        std::fill(pixels.begin(), pixels.end(), kBack);
        int y = kMargin + font.Ascent();
        for (const std::u32string& line : lines) {
            font.Draw(pixels, kWidth, height, kMargin, y, line, kInk);
            y += lineHeight;
        }
        for (size_t i = 0; i < buttons.size(); ++i) {
            const SDL_Rect& r = buttons[i].place;
            // The second, smaller fill leaves a border one pixel wide, and its colour marks the
            // default button.
            Fill(pixels, kWidth, r, i == 0 ? kDefault : kFrame);
            Fill(pixels, kWidth, {r.x + 1, r.y + 1, r.w - 2, r.h - 2}, kButton);
            const std::u32string label = Decode(buttons[i].label);
            font.Draw(pixels, kWidth, height, r.x + (r.w - font.Width(label)) / 2,
                      r.y + (r.h - lineHeight) / 2 + font.Ascent(), label, kInk);
        }
        // Fetched for each repaint, as SDL invalidates a window's surface when the window changes
        // size.
        SDL_Surface* target = SDL_GetWindowSurface(window.get());
        // This surface borrows `pixels` without copying, so the buffer must outlive it; a row is 4
        // bytes per pixel.
        std::unique_ptr<SDL_Surface, SurfaceDeleter> source(SDL_CreateRGBSurfaceWithFormatFrom(
            pixels.data(), kWidth, height, 32, kWidth * 4, SDL_PIXELFORMAT_ARGB8888));
        if (!target || !source) return false;
        SDL_BlitSurface(source.get(), nullptr, target, nullptr);
        return SDL_UpdateWindowSurface(window.get()) == 0;
    };
    // A box that could not be painted is reported as failed instead of waiting unseen for an
    // answer.
    if (!draw()) return MessageBoxResult::Failed;

    // With a single button both are the same, so Escape on an OK box answers Ok.
    const MessageBoxResult first = buttons.front().result, last = buttons.back().result;
    for (;;) {
        if (TerminationRequested()) return last;
        SDL_Event e;
        // Waiting at most 50 ms brings the loop back to the termination check even when no events
        // arrive.
        if (!SDL_WaitEventTimeout(&e, 50)) continue;
        switch (e.type) {
        case SDL_QUIT: return last;
        case SDL_WINDOWEVENT:
            if (e.window.windowID != windowId) break;
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) return last;
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) draw();
            break;
        case SDL_KEYDOWN:
            if (e.key.windowID != windowId) break;
            if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER || e.key.keysym.sym == SDLK_SPACE)
                return first;
            if (e.key.keysym.sym == SDLK_ESCAPE) return last;
            break;
        // The answer comes on release, judged by where the pointer is then. Event positions and
        // button places are both relative to the window, so they compare directly.
        case SDL_MOUSEBUTTONUP:
            if (e.button.windowID != windowId || e.button.button != SDL_BUTTON_LEFT) break;
            for (const Button& b : buttons) {
                const SDL_Point at{e.button.x, e.button.y};
                if (SDL_PointInRect(&at, &b.place)) return b.result;
            }
            break;
        default: break;
        }
    }
}

} // namespace platform
