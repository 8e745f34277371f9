#pragma once
// The one table of the primitive kinds 0..171: each kind's step and drawing.
// A kind not built yet says what it draws; its primitives draw nothing,
// end by their lifetime and log that once per kind. A kind that is
// built has a null step or drawing only where it has none of its own.
#include <span>

class CEffectPrim;
struct C3dMatrix;

struct PrimKindRow {
    // One step of the kind's own; false ends the primitive. Null: none.
    bool (*process)(CEffectPrim& prim) = nullptr;
    // Queues the kind's triangles. Null: it draws nothing.
    void (*render)(CEffectPrim& prim, const C3dMatrix& view) = nullptr;
    // What the kind draws while it is not built; null once it is.
    const char* issue = nullptr;
    // Jumps to its owner's position every frame, ticks or not.
    bool followsOwner = false;
};

// The row of a kind 0..171, or null for any other kind (83 is no kind
// either: it has a row saying so).
const PrimKindRow* FindPrimKind(int kind);
// Kind 83 and every kind outside 0..171: illegal, the primitive ends.
bool IsIllegalPrimKind(int kind);
// The first reach of a pending or illegal kind writes one log line; later
// reaches stay quiet.
void ReportPrimKindOnce(int kind);

// A built kind's row as the file of its family lists it; the table takes
// every family's rows.
struct PrimKindEntry {
    int kind;
    PrimKindRow row;
};
// The flat pictures drawn in screen space (kinds 0-4, 19).
std::span<const PrimKindEntry> ScreenPrimKinds();
// The rings, cone bands, spheres and ribbons (kinds 10-14, 18).
std::span<const PrimKindEntry> RoundPrimKinds();
// The flying sprite trails and pyramids (kinds 5-9, 21, 117).
std::span<const PrimKindEntry> FlyingSpritePrimKinds();
// The single and crossed panels and the screen rectangle (kinds 15, 16, 22).
std::span<const PrimKindEntry> PanelPrimKinds();
// The swelling columns and wave walls drawn as crown rings (kinds 57, 60).
std::span<const PrimKindEntry> CrownRingPrimKinds();
// The sparkle cluster, the fading ground square, the fins and the rising
// sprite (kinds 35, 67, 75, 85).
std::span<const PrimKindEntry> SparkleAndMarkPrimKinds();
// The squares drawn per layer, the floating motes, the pulse layers and
// the falling streak (kinds 20, 33, 73 and the square drawing of 42, 45,
// 47, 49, 53, 58, 59, 87, 97, 116, 123, 127).
std::span<const PrimKindEntry> LayerSquarePrimKinds();
// The crown ring drawings of the ring kinds whose steps are elsewhere
// (30, 34, 36, 62, 63, 65, 107, 139, 169) and the rolled bands and the
// rainbow (77, 91, 93).
std::span<const PrimKindEntry> CrownRingRendererPrimKinds();
// The dome and wave ring walls (kinds 23, 24, 25, 31, 41, 50, 108, 110,
// 113, 118, 121).
std::span<const PrimKindEntry> DomeWallPrimKinds();
