// The world map's two passes: the surface (names, labels, outline boxes, the
// party tooltip and the preview's texts on the colour key) and the overlay
// of textured quads (the world picture, the marks, the party faces, the
// dungeon pictures, the hover fills, the service arrows and the airships).
#include <algorithm>
#include <cstdlib>

#include "files/formats/act_res.h"
#include "files/formats/spr_res.h"
#include "navigation/world_map_wnd.h"
#include "render/screen_prims.h"
#include "render/tex_mgr.h"
#include "render/texture.h"
#include "session/session.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"

namespace {

// The colour constants below hold RGB without alpha. The surface pass ORs this in, so 0x23AEE8
// becomes 0xFF23AEE8, while the overlay pass passes complete ARGB values whose top byte sets the
// strength.
constexpr uint32_t kOpaque = 0xFF000000;
constexpr uint32_t kOwnMapBox = 0x23AEE8, kOtherMapBox = 0x7EE2F7;
constexpr uint32_t kOwnName = 0x8080F0, kOtherName = 0xFFFFFF, kWhite = 0xFFFFFF;
constexpr uint32_t kStemOutline = 0x5C5C5C, kDisplayName = 0x00D2FF;
constexpr uint32_t kTitleLine = 0xF7DFC6;
constexpr int kTipFont = 12;
constexpr const char* kRouteLine = QV_UI_FOLDER "worldview_interface\\wv_Airf2.bmp";
constexpr const char* kRouteEnd = QV_UI_FOLDER "worldview_interface\\wv_End.bmp";
constexpr const char* kFoundPicture = QV_UI_FOLDER "worldview_interface\\wv_Select.bmp";
constexpr const char* kOwnFace = QV_UI_FOLDER "worldview_interface\\wv_face1.bmp";
constexpr const char* kOtherFace = QV_UI_FOLDER "worldview_interface\\wv_face.bmp";
constexpr const char* kDungeonPos = QV_UI_FOLDER "worldview_interface\\wv_dunPos.bmp";
constexpr const char* kDungeonSelect = QV_UI_FOLDER "worldview_interface\\wv_dunSelect.bmp";

// The result indexes the font size arrays and sizes the party faces, so a stored level outside 0
// to 3 is pulled to the nearest end instead of reading past an array.
int Level() { return std::clamp(g_worldViewData.m_sizeLevel, 0, 3); }

// The rectangle a dungeon's name and pictures go to: its first map's, else
// its own.
const WORLDVIEW_RECT& DungeonRect(const WORLDVIEW_AREA& area) {
    // Returns a reference into the area or its first map, so it must not outlive the world data.
    return area.m_maps.empty() ? area.rect : area.m_maps.front()->rect;
}

// Works in float so that odd sizes keep their half pixel: left 10 and right 15 give 12.5.
MapPoint CentreOf(const WORLDVIEW_RECT& r) {
    return {float(r.left) + float(r.right - r.left) / 2, float(r.top) + float(r.bottom - r.top) / 2};
}

// DrawOverlay uses this to recognise the hovered dungeon, because the hover mark holds a copy of
// the rectangle and no pointer to the map.
bool SameSides(const WORLDVIEW_RECT& a, const WORLDVIEW_RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

void Line(IWorldMapCanvas& canvas, MapPoint from, MapPoint to, float halfWidth, const std::string& texture,
          uint32_t argb) {
    MapPoint corners[4];
    move_map::LineCorners(from, to, halfWidth, corners);
    canvas.Quad(corners, texture, false, argb);
}

// Stays one pixel inside the rectangle so that its edge remains visible. With left 10 and right 30
// the fill starts at 11 and is 18 wide.
void FillInset(IWorldMapCanvas& canvas, const WORLDVIEW_RECT& r, uint32_t argb) {
    canvas.FillRect(r.left + 1, r.top + 1, r.right - r.left - 2, r.bottom - r.top - 2, argb);
}

void PictureOver(IWorldMapCanvas& canvas, const WORLDVIEW_RECT& r, const char* texture, uint32_t argb) {
    canvas.TexturedRect(r.left, r.top, r.right - r.left, r.bottom - r.top, argb, texture);
}

// --- The running client's canvas ---

class RendererCanvas final : public IWorldMapCanvas {
public:
    explicit RendererCanvas(UIQoMapWnd& window) : m_window(window) {}

    // Corners go through in the order the caller gives them, so the caller's order decides how the
    // texture lies on the quad.
    void Quad(const MapPoint (&c)[4], const std::string& texture, bool flag, uint32_t argb) override {
        DrawTexturedQuad(c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y, c[3].x, c[3].y, Texture(texture, flag),
                         argb);
    }
    void FillRect(int x, int y, int w, int h, uint32_t argb) override { DrawFilledRect(x, y, w, h, argb); }
    void TexturedRect(int x, int y, int w, int h, uint32_t argb, const std::string& texture) override {
        DrawTexturedRect(x, y, w, h, argb, Texture(texture, false));
    }
    // The picture may be null when it could not be loaded or no texture manager exists yet; the
    // map is then drawn without a background.
    void WorldPicture(CTexture* texture, int x, int y, int w, int h) override {
        if (texture) texture->DrawSurfaceStretch(x, y, w, h);
    }
    // The default texture counts as a failure here, so a caller that places a picture by its size
    // skips it instead of using the size of an unrelated image. On failure w and h may have been
    // written and must not be used.
    bool TextureSize(const std::string& texture, int& w, int& h) override {
        CTexture* t = Texture(texture, false);
        if (!t || t == &g_defaultTexture) return false;
        w = t->m_imageWidth;
        h = t->m_imageHeight;
        return w > 0 && h > 0;
    }
    // Draws one frame of action 0 with its bottom centre at (x, bottom) and reports the covered
    // rectangle. Both sprite and action must be non-null, since neither is checked. On false
    // nothing has been drawn and rect is unchanged.
    bool SpriteFrame(CSprRes* sprite, CActRes* action, int frame, float scale, float x, float bottom,
                     int32_t (&rect)[4]) override {
        if (frame < 0 || frame >= action->GetMotionCount(0)) return false;
        const CActMotion& first = action->GetMotion(0, 0);
        const CActMotion& motion = action->GetMotion(0, frame);
        // Frame 0 is needed as well as the wanted frame, because its height decides the shift
        // below. Only the front layer of each is used.
        if (first.layers.empty() || motion.layers.empty()) return false;
        const CActLayer& firstLayer = first.layers.front();
        const CSprImage* firstImage = sprite->GetImage(firstLayer.imageKind, firstLayer.imageIndex);
        const CActLayer& layer = motion.layers.front();
        const CSprImage* image = sprite->GetImage(layer.imageKind, layer.imageIndex);
        if (!firstImage || !image) return false;
        // Lifted when the sprite would reach above the screen's top.
        const float top0 = bottom - (float(firstImage->DrawHeight()) * scale + 23);
        // The shift is measured on frame 0, so it stays the same while frames of different heights
        // play. top0 is negative when there is no room and subtracting it moves the sprite down:
        // bottom 50, height 60 and scale 1 give top0 -33, so the bottom becomes 83 and the top 23.
        const float lift = top0 < 1 ? top0 : 0;
        const float w = float(image->DrawWidth()) * scale, h = float(image->DrawHeight()) * scale;
        // A fresh layer replaces the frame's own offsets, which would otherwise move the sprite
        // away from the given point. Half the width to the left and the full height up make that
        // point the bottom centre.
        CActLayer placed;
        placed.x = -image->DrawWidth() / 2;
        placed.y = -image->DrawHeight();
        placed.imageKind = layer.imageKind;
        placed.imageIndex = layer.imageIndex;
        const int ix = int(x), iy = int(bottom - lift);
        // The sprite's palette is passed just for palette images; other image kinds get null.
        m_window.DrawSpriteOverlay(ix, iy, image, &placed, scale, 0.0f, 0xFFFFFFFF,
                                   layer.imageKind == CSprRes::kPaletteImage ? sprite->m_palette : nullptr);
        // Left, top, right, bottom, with the scale and the shift included. Width 40 at x 100 gives
        // 80 to 120.
        rect[0] = int32_t(x - w / 2);
        rect[1] = int32_t(bottom - h - lift);
        rect[2] = int32_t(x + w / 2);
        rect[3] = int32_t(bottom - lift);
        return true;
    }
    // Without window services this gives null, which the caller has to check before passing it to
    // SpriteFrame.
    CSprRes* Sprite(const std::string& name) override {
        IWindowServices* services = GetWindowServices();
        return services ? services->GetSprite(name.c_str()) : nullptr;
    }
    CActRes* Action(const std::string& name) override {
        IWindowServices* services = GetWindowServices();
        return services ? services->GetAction(name.c_str()) : nullptr;
    }
    void SurfaceBox(int x, int y, int w, int h, uint32_t colour) override {
        m_window.DrawRoundBox(x, y, w, h, colour | kOpaque);
    }
    void SurfaceText(int x, int y, const std::string& text, uint32_t colour, uint32_t outline, int height,
                     bool bold) override {
        m_window.TextOutWithOutline(x, y, text.c_str(), 0, colour | kOpaque, outline | kOpaque, 0, height, bold);
    }
    std::string MapDisplayName(const std::string& mapFile) override { return g_session.GetMapDisplayName(mapFile); }
    // Without window services the clock stands at 0, so the animations get no elapsed time from
    // it.
    uint32_t NowMs() override {
        IWindowServices* services = GetWindowServices();
        return services ? services->NowMs() : 0;
    }

private:
    // Never asks the manager for an empty name, and works before the manager exists; both cases
    // yield the default texture.
    static CTexture* Texture(const std::string& name, bool flag) {
        if (name.empty() || !g_texMgr) return &g_defaultTexture;
        return g_texMgr->GetTexture(name.c_str(), flag);
    }
    UIQoMapWnd& m_window;
};

} // namespace

// The canvas keeps a reference to the window, so it must be dropped before the window is
// destroyed.
std::unique_ptr<IWorldMapCanvas> MakeRendererCanvas(UIQoMapWnd& window) {
    return std::make_unique<RendererCanvas>(window);
}

// --- Surface pass ---

void UIQoMapWnd::OnDraw() {
    // Later steps paint over earlier ones, so their order matters. The whole surface goes back to
    // the key colour first; otherwise names and boxes of the previous paint would remain.
    ClearDC(kColorKey);
    const WORLDVIEW_WORLD* world = g_worldViewData.GetCurrentWorld();
    if (world) DrawDungeonNames(*world);
    const std::string currentMap = m_worldName ? m_worldName() : std::string();
    for (const WORLDVIEW_MARK& mark : m_partyMarks) {
        // Marks exist for the members' maps in whichever world they lie, and rectangles of another
        // world would land on unrelated places of this picture.
        if (mark.m_world != g_worldViewData.m_currentWorld) continue;
        const WORLDVIEW_RECT& r = mark.mapRect;
        DrawRoundBox(r.left, r.top, r.right - r.left, r.bottom - r.top,
                     (mark.m_mapName == currentMap ? kOwnMapBox : kOtherMapBox) | kOpaque);
    }
    // The monster check box controls this step alone; dungeon names and party boxes are drawn
    // either way.
    if (world && m_showMonsters) DrawLabels(*world);
    DrawPartyTip();
    DrawHoverMap();
    // Wipes whatever the steps above drew where the service arrows' sprite stands, using the
    // rectangle DrawOverlay has m_moveMapService fill in. The title bar comes afterwards so that
    // this clearing cannot cut into it.
    ClearDCRect(kColorKey, m_spriteRect[0], m_spriteRect[1], m_spriteRect[2], m_spriteRect[3]);
    DrawTitleBar(false, "");
    FillBox(0, 16, m_w, 2, kTitleLine | kOpaque);
}

// Draws the first line of a dungeon's text; DrawLabels adds the second one below it when labels
// are switched on.
void UIQoMapWnd::DrawDungeonNames(const WORLDVIEW_WORLD& world) {
    const int height = g_worldViewData.m_dungeonFontSize[size_t(Level())];
    for (const auto& area : world.m_areas) {
        if (!area->IsDungeon() || area->m_name.empty()) continue;
        const WORLDVIEW_RECT& r = DungeonRect(*area);
        // Centres the name without first computing the middle. With left 100, right 200 and a text
        // width of 60, (60 - 300) / 2 is -120, so x is 120 and the text ends at 180, leaving 20
        // pixels on both sides.
        const int x = std::abs((GetTextWidth(area->m_name.c_str(), 0, 0, height, false) - r.left - r.right) / 2);
        // The shadow goes one pixel right and down and has to be drawn before the name, or it
        // would cover it.
        TextOutWithColor(x + 1, r.top + 3, area->m_name.c_str(), 0, 0, height, g_worldViewData.m_dungeonFontShadow | kOpaque,
                         false);
        TextOutWithColor(x, r.top + 2, area->m_name.c_str(), 0, 0, height, g_worldViewData.m_dungeonFontColor | kOpaque, false);
    }
}

// Handles dungeons and field maps differently: a dungeon gets one extra line for the area, a field
// area gets a box and up to two labels for each of its maps.
void UIQoMapWnd::DrawLabels(const WORLDVIEW_WORLD& world) {
    const CWorldViewData& v = g_worldViewData;
    const size_t level = size_t(Level());
    const int first = v.m_mobFontSize[level], second = v.m_mobLvFontSize[level], dungeon = v.m_dungeonFontSize[level];
    bool atTop = false;  // neighbouring field maps take turns
    // Same centring as in DrawDungeonNames. Height and boldness must match those used for drawing,
    // because both change the measured width.
    auto centred = [this](const std::string& text, const WORLDVIEW_RECT& r, int height, bool bold) {
        return std::abs((GetTextWidth(text.c_str(), 0, 0, height, bold) - r.left - r.right) / 2);
    };
    for (const auto& area : world.m_areas) {
        if (area->IsDungeon()) {
            const WORLDVIEW_RECT& r = DungeonRect(*area);
            if (area->m_name2.empty()) continue;
            // One text height below the name that DrawDungeonNames puts at r.top + 2, so the two
            // lines do not overlap.
            const int x = centred(area->m_name2, r, dungeon, false), y = r.top + dungeon + 2;
            TextOutWithColor(x + 1, y + 1, area->m_name2.c_str(), 0, 0, dungeon, v.m_dungeonFontShadow | kOpaque, false);
            TextOutWithColor(x, y, area->m_name2.c_str(), 0, 0, dungeon, v.m_dungeonFontColor | kOpaque, false);
            continue;
        }
        for (const auto& map : area->m_maps) {
            // Skipped before the turn changes, so an unlabelled map has no box and does not
            // disturb the alternation. The turn also carries over from one area to the next.
            if (map->m_label1.empty()) continue;
            const WORLDVIEW_RECT& r = map->rect;
            DrawBox(r.left, r.top, r.right - r.left, r.bottom - r.top, v.m_boxLineColor | kOpaque);
            int labelY = 0, secondY = 0;
            // The second label goes on the inner side of the first. For a map from 100 to 160 with
            // font heights 12 and 10, the lower turn puts the labels at 145 and 132, the upper
            // turn at 103 and 118.
            if (!atTop) {
                labelY = r.bottom - first - 3;
                secondY = labelY - second - 3;
            } else {
                labelY = r.top + 3;
                secondY = r.top + first + 6;
            }
            atTop = !atTop;
            const int x = centred(map->m_label1, r, first, false);
            const char* label = map->m_label1.c_str();
            // Two copies, one down-right and one up-left, form the outline; the label itself goes
            // on top.
            TextOutWithColor(x + 1, labelY + 1, label, 0, 0, first, v.m_mobOutline | kOpaque, false);
            TextOutWithColor(x - 1, labelY - 1, label, 0, 0, first, v.m_mobOutline | kOpaque, false);
            TextOutWithColor(x, labelY, label, 0, 0, first, v.m_mobColor | kOpaque, false);
            if (!map->m_label2.empty()) {
                const int x2 = centred(map->m_label2, r, second, true);
                TextOutWithOutline(x2, secondY, map->m_label2.c_str(), 0, v.m_mobLvColor | kOpaque, v.m_mobLvOutline | kOpaque, 0, second,
                                   true);
            }
        }
    }
}

// Lists the names of the hovered party mark beside the map preview and leaves its rectangle in
// m_partyTipRect, where DrawOverlay finds it for the shade.
void UIQoMapWnd::DrawPartyTip() {
    // Reset before the early return, so that no shade is left behind once the pointer leaves the
    // mark.
    m_partyTipRect.reset();
    // The preview rectangle comes from DrawHoverMap, which OnDraw runs after this method, so the
    // tooltip is placed by the one an earlier paint stored.
    if (!m_hoverPartyMark || !m_previewRect || m_hoverPartyMark->m_texts.empty()) return;
    const WORLDVIEW_MARK& mark = *m_hoverPartyMark;
    const WorldMapBox& preview = *m_previewRect;
    const int h = GetTextHeight(" ", 0, 0, kTipFont, true);
    int w = 0;
    for (const std::string& text : mark.m_texts) w = std::max(w, GetTextWidth(text.c_str(), 0, 0, kTipFont, true));
    // The box leaves 5 pixels beside the widest name and 3 between lines. Two names, the wider 60
    // and both 12 high, give a box of 70 by 37.
    const int m = w + 10, u = (h + 3) * int(mark.m_texts.size()) + 7;
    // The tooltip goes to the outer side of the preview, away from the marked map. In preview,
    // third holds the right edge.
    const bool rightSide = !(preview.third < mark.mapRect.right);
    int x = rightSide ? preview.third + 10 : preview.x - 10 - m;
    int y = preview.y;
    // No room at the right edge: the box moves to the left of the marked map. As m is w + 10,
    // subtracting w + 20 leaves a gap of 10 pixels.
    if (x + m > m_w) x = mark.mapRect.left - w - 20;
    else if (rightSide) y = preview.y + 17;
    if (y + u > m_h) y = m_h - u + 10;
    const std::string own = g_session.GetPlayerName();
    int i = 0;
    for (const std::string& text : mark.m_texts) {
        TextOutWithOutline(x + 5, y + 5 + i * (h + 3), text.c_str(), 0, (text == own ? kOwnName : kOtherName) | kOpaque,
                           kOpaque, 0, kTipFont, true);
        ++i;
    }
    // Here third and fourth hold width and height, whereas in m_previewRect they hold the right
    // and bottom edges. DrawOverlay relies on this difference.
    m_partyTipRect = std::make_unique<WorldMapBox>(WorldMapBox{x, y, m, u, 1});
    DrawRoundBox(x, y, m, u, kWhite | kOpaque);
}

// Outlines the hovered map, reserves the square for its preview and writes the two names on it.
// The picture itself follows in DrawOverlay, which takes the position and texture name stored
// here.
void UIQoMapWnd::DrawHoverMap() {
    if (!m_hoverMap) return;
    const WORLDVIEW_MARK& hover = *m_hoverMap;
    const uint32_t colour = g_worldViewData.m_dungeonSelectTextColor | kOpaque;
    const WORLDVIEW_RECT& area = hover.areaRect;
    const WORLDVIEW_RECT& map = hover.mapRect;
    // Areas numbered below kFirstField get a box round the whole area in addition to the one round
    // the hovered map.
    if (hover.m_area < WORLDVIEW_AREA::kFirstField)
        DrawRoundBox(area.left, area.top, area.right - area.left, area.bottom - area.top, colour);
    DrawRoundBox(map.left, map.top, map.right - map.left, map.bottom - map.top, colour);
    // The preview sits 10 pixels right of the map and changes to the left side when it would cross
    // the window's right edge; at the lower edge it is pushed up until it just fits.
    const int x = map.right + 10 + kPreviewSize > m_w ? map.left - 140 : map.right + 10;
    const int y = map.top + 10 + kPreviewSize > m_h ? m_h - kPreviewSize : map.top + 10;
    m_previewRect = std::make_unique<WorldMapBox>(WorldMapBox{x, y, x + kPreviewSize, y + kPreviewSize, 1});
    // Removes names and labels drawn earlier from the square. It has to precede the two texts,
    // which would otherwise be erased with them.
    ClearDCRect(kColorKey, x, y, x + kPreviewSize, y + kPreviewSize);
    const std::string stem = MapStem(hover.m_mapName);
    TextOutWithOutline(x + 3, y + 115, stem.c_str(), 0, kWhite | kOpaque, kStemOutline | kOpaque, 0, kTipFont, true);
    // The preview picture is found by the map's name without its extension: a map named abc.rsw
    // uses abc.bmp in the map folder.
    m_previewTexture = std::string(QV_UI_FOLDER "map\\") + stem + ".bmp";
    const std::string display = g_session.GetMapDisplayName(hover.m_mapName);
    TextOutWithOutline(x + 3, y + 3, display.c_str(), 0, kDisplayName | kOpaque, kOpaque, 0, kTipFont, true);
}

// --- Overlay pass ---

void UIQoMapWnd::DrawOverlay(IWorldMapCanvas& canvas) {
    CWorldViewData& v = g_worldViewData;
    // 1. The world picture under the title bar.
    if (!v.m_worlds.empty()) {
        // Written back to the shared data, since GetCurrentWorld and the world checks below use
        // the same index. With two worlds an index of 5 becomes 1. The list must not be empty
        // here, as the upper limit would then be -1 and clamp needs an ordered range.
        v.m_currentWorld = std::clamp<int32_t>(v.m_currentWorld, 0, int32_t(v.m_worlds.size()) - 1);
        WORLDVIEW_WORLD& world = *v.m_worlds[size_t(v.m_currentWorld)];
        // Loaded when first needed and kept in the world, so later paints reuse it. A failed load
        // leaves null and is tried again at the next paint.
        if (!world.m_picture.texture && g_texMgr)
            world.m_picture.texture = g_texMgr->GetTexture((std::string(QV_UI_FOLDER) + world.m_pictureName).c_str(),
                                                           false);
        canvas.WorldPicture(world.m_picture.texture, 0, CWorldViewData::kTitleBar, m_w, m_h - CWorldViewData::kTitleBar);
    }
    // 2. Search results.
    for (int i = 0; i < v.GetMonsterMarkCount(); ++i) {
        int icon = 0;
        const WORLDVIEW_RECT* r = v.GetMonsterMarkRect(&icon, i, true);
        // The icon number indexes both the colour and the picture table, so it is checked before
        // either is read.
        if (!r || icon < 0 || icon >= CWorldViewData::kIcons) continue;
        FillInset(canvas, *r, v.m_searchColor[size_t(icon)]);
        canvas.TexturedRect(r->left + 1, r->top + 1, r->right - r->left - 2, r->bottom - r->top - 2, 0xFFFFFFFF,
                            v.m_searchIcon[size_t(icon)]);
    }
    // 3. The route's maps, joined within this world, the goal's flag last.
    const std::string goal = g_navi.GetGoalMapName();
    const int routeMarks = v.GetMapMarkCount();
    for (int i = 0; i < routeMarks; ++i) {
        const WORLDVIEW_RECT* r = v.GetMapMarkRect(i, true);
        if (!r) continue;
        FillInset(canvas, *r, v.m_runColor);
        // A line needs rectangles for both neighbours. Where the previous map has none, the chain
        // is interrupted and starts again at this map.
        if (i > 0)
            if (const WORLDVIEW_RECT* before = v.GetMapMarkRect(i - 1, true))
                Line(canvas, CentreOf(*before), CentreOf(*r), 5, kRouteLine, 0x99FFFFFF);
        const WORLDVIEW_MARK* mark = v.GetMapMark(i, true);
        int tw = 0, th = 0;
        // The goal's name has no extension while marks carry one, hence the added suffix.
        // TextureSize stands last so that it runs when the other conditions hold; it fills tw and
        // th for the placement.
        if (i == routeMarks - 1 && mark && !goal.empty() && mark->m_mapName == goal + ".rsw" &&
            canvas.TextureSize(kRouteEnd, tw, th)) {
            // The flag's lower right corner goes to the map's centre. With the centre at (110, 60)
            // and a picture of 20 by 30, it covers 90 to 110 across and 30 to 60 down.
            const int cx = r->left + 1 + (r->right - r->left - 2) / 2, cy = r->top + 1 + (r->bottom - r->top - 2) / 2;
            canvas.TexturedRect(cx - tw, cy - th, tw, th, 0xCCFFFFFF, kRouteEnd);
        }
    }
    // 4. The target map.
    if (!v.m_found.m_mapName.empty() && v.m_found.m_world == v.m_currentWorld)
        PictureOver(canvas, v.m_found.mapRect, kFoundPicture, 0xEEFFFFFF);
    // 5. Faces where the party stands.
    const std::string currentMap = m_worldName ? m_worldName() : std::string();
    // Half the side of a face, growing with the map's size level: 8 at level 0 gives 16 pixels, 14
    // at level 3 gives 28.
    const float s = float(2 * Level() + 8);
    for (const WORLDVIEW_MARK& mark : m_partyMarks) {
        if (mark.m_world != v.m_currentWorld) continue;
        const MapPoint c = CentreOf(mark.mapRect);
        canvas.TexturedRect(int(c.x - s), int(c.y - s), int(2 * s), int(2 * s), 0xEEFFFFFF,
                            mark.m_mapName == currentMap ? kOwnFace : kOtherFace);
    }
    // 6. Dungeons, bright while hovered.
    if (const WORLDVIEW_WORLD* world = v.GetCurrentWorld())
        for (const auto& area : world->m_areas) {
            if (!area->IsDungeon()) continue;
            const WORLDVIEW_RECT& tested = DungeonRect(*area);
            const bool hovered = m_hoverMap && SameSides(m_hoverMap->mapRect, tested);
            const uint32_t colour = hovered ? 0xFFFFFFFF : v.m_dungeonAlpha;
            // A dungeon with maps has two places: its first map's rectangle and its own position
            // on the world. The line joins them and goes first, so both pictures cover its ends. A
            // dungeon without maps gets a single picture at its own rectangle.
            if (!area->m_maps.empty()) {
                MapPoint to = CentreOf(area->rect);
                to.y += 1;
                Line(canvas, CentreOf(tested), to, 1, "",
                     hovered ? (v.m_dungeonSelectColor | 0xFF000000) : v.m_dungeonColor);
                PictureOver(canvas, area->rect, kDungeonPos, colour);
            }
            PictureOver(canvas, tested, kDungeonSelect, colour);
        }
    // 7. The hovered map, its preview and the party tooltip's shade.
    if (m_hoverMap && m_previewRect) {
        const WORLDVIEW_RECT& r = m_hoverMap->mapRect;
        canvas.FillRect(r.left, r.top, r.right - r.left, r.bottom - r.top, v.m_selectBoxColor);
        if (!m_previewTexture.empty()) {
            // A half-transparent dark square lies under the preview, so it still stands out where
            // the picture is missing or has transparent parts.
            canvas.FillRect(m_previewRect->x, m_previewRect->y, kPreviewSize, kPreviewSize, 0x88000000);
            canvas.TexturedRect(m_previewRect->x, m_previewRect->y, kPreviewSize, kPreviewSize, 0xFFFFFFFF,
                                m_previewTexture);
        }
    }
    // third and fourth are used as width and height here, as DrawPartyTip stored them.
    if (m_partyTipRect)
        canvas.FillRect(m_partyTipRect->x, m_partyTipRect->y, m_partyTipRect->third, m_partyTipRect->fourth, 0x66000000);
    // 8. The clock.
    const uint32_t now = canvas.NowMs();
    // Makes the first step zero. Without it the time before the window's first paint would count
    // as one large animation step.
    if (m_firstDraw) {
        m_lastDrawTime = now;
        m_firstDraw = false;
    }
    // Seconds since the previous overlay pass: 5016 after 5000 gives 0.016.
    const float dt = float(now - m_lastDrawTime) / 1000.0f;
    m_lastDrawTime = now;
    // 9, 10. Service arrows and airships of the hovered map.
    const WORLDVIEW_MARK* hover = m_hoverMap.get();
    // hover is null while no map is under the pointer. Update runs before Draw so that the arrows
    // shown belong to the current hover, and Draw receives m_spriteRect for the next surface pass.
    m_moveMapService->Update(hover, dt, v);
    m_moveMapService->Draw(canvas, hover, v.m_sizeLevel, m_spriteRect);
    // Route 1 goes first, so route 0 lies on top where they overlap. A route whose UpdateRoute
    // returns false is neither advanced nor drawn.
    for (CFlyingShipRouteInfo* route : {&m_shipRoute1, &m_shipRoute0})
        if (route->UpdateRoute(hover, v)) {
            if (route->Animate(dt)) Invalidate();
            route->Draw(canvas, hover);
        }
}
