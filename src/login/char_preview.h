#pragma once
// A character's standing figure in the character windows: the preview record
// built from a character's look, and the one routine that draws it back to
// front (robe, body, head, three headgears) onto a canvas the window gives.
#include <cstdint>
#include <string>

struct CHARACTER_INFO;
class CActRes;
class CSprRes;
struct CActLayer;
struct CActMotion;
struct CSprImage;

// Layer numbers of a figure.
enum CharFigureLayer { kFigureBody = 0, kFigureHead = 1, kFigureGear3 = 2, kFigureGear2 = 3, kFigureGear1 = 4 };
constexpr int kFigureLayers = 5;

struct CHAR_PREVIEW_INFO {
    int32_t x = 0, y = 0;  // where the figure's origin is drawn in the window
    std::string actName[kFigureLayers];
    std::string sprName[kFigureLayers];
    std::string imfName;
    int32_t hairPalette = 0, clothesPalette = 0;
    std::string hairPaletteName, clothesPaletteName;
    int32_t spare = 0;
    int32_t action = 0, motion = 0;  // the first motion of the first action
    int32_t job = 0;
    uint32_t robe = 0;
};

// The names of a figure from a character's look (job, hair style and
// colour, clothes colour, headgears) for the account's sex, placed at
// (x, y). The head names may change the hair style; the value they leave is
// written back into the record. Jobs 4001 to 4007 wear at least clothes
// colour 1.
void FillCharPreview(CHAR_PREVIEW_INFO& preview, CHARACTER_INFO& record, int sex, int x, int y);

// Where a figure's resources come from.
class ICharFigureSource {
public:
    virtual ~ICharFigureSource() = default;
    // Null when the file cannot be read.
    virtual CActRes* Act(const std::string& name) = 0;
    virtual CSprRes* Spr(const std::string& name) = 0;
    virtual const uint32_t* Palette(const std::string& name) = 0;
    // The headgear's motion kept in step with the head's (null when the
    // headgear is not animated that way).
    virtual const CActMotion* OverlayMotion(const CActRes* head, const CActRes* headgear, int action, int motion,
                                            uint32_t start, int* motionOut) = 0;
    // The extra headgear layers named by a word.
    virtual CActRes* AccessoryAct(int sex, const std::string& word) = 0;
    virtual CSprRes* AccessorySpr(int sex, const std::string& word) = 0;
};

// What a figure is drawn on.
class ICharFigureCanvas {
public:
    virtual ~ICharFigureCanvas() = default;
    // The robe (garment) behind the figure at its origin.
    virtual void DrawRobe(int job, int sex, uint32_t robe, int x, int y) = 0;
    // One clip: its image placed by the clip from the origin (x, y).
    virtual void DrawClip(int x, int y, const CSprImage& image, const CActLayer& clip, const uint32_t* palette) = 0;
};

struct CharFigureStyle {
    int sex = 0;
    uint32_t startTime = 0;     // when the headgear animation started
    int accessory2Look = 0;     // looks 181 and 197 sit 7 pixels higher
    int accessory3Look = 0;
    bool extraHeadgears = false;  // the select window's three looks drawn twice
};

// The head's offset from the body, kept from figure to figure and frame to
// frame until the next body and head with matching attach points.
struct CharFigureAnchor {
    int dx = 0, dy = 0;
};

void DrawCharFigure(const CHAR_PREVIEW_INFO& preview, const CharFigureStyle& style, ICharFigureSource& source,
                    ICharFigureCanvas& canvas, CharFigureAnchor& anchor);
