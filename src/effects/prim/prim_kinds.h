#pragma once
// The one table of the primitive kinds 0..171: each kind's step and drawing.
// A kind not built yet says what it draws; its primitives draw nothing,
// end by their lifetime and log that once per kind. A kind that is
// built has a null step or drawing only where it has none of its own.
#include <span>

namespace prim_kind {

// The primitive kinds by what each draws; the number is the kind's row in
// the table and what launchers pass. Each family file's row of a kind ends
// in "// kind <n>", so one search for "kind 23" finds the step and the
// drawing of kind 23 (scripts/check-prim-kinds.py keeps the numbers true).
enum PrimKind : int {
    kScreenSprite = 0,            // a textured quad in screen space (with the status icon's clock)
    kScreenOrbit = 1,
    kScreenDiamond = 2,
    kScreenWedge = 3,
    kScreenRing = 4,
    kFlyingSprite = 5,
    kBouncingSprite = 6,
    kSpiralSprite = 7,
    kCirclingSprite = 8,
    kFlyingPyramid = 9,
    kSpiralRibbon = 10,
    kSecondSpiralRibbon = 11,     // the same ribbon, a second kind
    kFlyingRing = 12,
    kConeBand = 13,
    kSphere = 14,
    kSinglePanel = 15,
    kCrossPanels = 16,
    kLifetimeOnly = 17,           // kind 17 draws nothing: it only lives its lifetime
    kHiddenConeBand = 18,         // a cone band's motion, drawn by nothing
    kSecondScreenWedge = 19,      // the screen wedge, a second kind
    kSinkingStreak = 20,          // a streak sinking 5 units a frame
    kAnchoredFlyingSprite = 21,
    kAnchoredPanel = 22,
    kGrowingDomes = 23,
    kBreathingDomes = 24,
    kPulsingGrowingDomes = 25,
    kTurningGroundSquare = 26,
    kCirclingMotes = 27,
    kAnimatedGroundSquare = 28,
    kEmberCloud = 29,
    kBurstColumns = 30,
    kSinkingDomes = 31,
    kOrbitingWisp = 32,
    kFloatingMotes = 33,
    kSwirlColumns = 34,
    kSparkleCluster = 35,
    kFastBurstColumns = 36,
    kOpenBox = 37,
    kActorLink = 38,
    kTwinGroundSquares = 39,
    kFallingFlake = 40,
    kDelayedColumns = 41,
    kBoomerangOrb = 42,
    kOrbitSquare = 43,
    kCard = 44,
    kSparkSpray = 45,
    kFixedSprite = 46,
    kBobbingOrbEcho = 47,
    kPulsingWalls = 48,
    kRisingPuffs = 49,
    kWobblingDomes = 50,
    kPlacedSprite = 51,
    kFireflies = 52,
    kLobbedOrb = 53,
    kQuickFlash = 54,
    kSlowFlash = 55,
    kScrollingFlash = 56,
    kSwellingColumns = 57,
    kSlowGlow = 58,
    kSparkFountain = 59,
    kWaveWalls = 60,
    kTileSphere = 61,
    kRaisedRings = 62,
    kRepeatingRings = 63,
    kTintedBox = 64,
    kShrinkingCylinders = 65,
    kPentagonColumn = 66,
    kFadingGroundSquare = 67,
    kSquareBurst = 68,
    kTubeToPoint = 69,
    kBounceChain = 70,
    kBrighteningGlow = 71,
    kCyclingGlow = 72,
    kPulseLayers = 73,
    kDimGlow = 74,
    kFins = 75,
    kBladeFans = 76,
    kSpinBand = 77,
    kFallingDrops = 78,
    kScrollingStrip = 79,
    kRisingMoteCloud = 80,
    kSpike = 81,
    kVariantPlate = 82,
    kIllegal = 83,                // kind 83 is no kind: the primitive ends
    kHoveringSprite = 84,
    kRisingSprite = 85,
    kDartVolley = 86,
    kTumblingToken = 87,
    kSpreadingSquares = 88,
    kBloom = 89,
    kTracedBorder = 90,
    kWideningBand = 91,
    kOutwardFlier = 92,
    kRainbow = 93,
    kLobbedMote = 94,
    kRisingPlate = 95,
    kRisingMote = 96,
    kSeedingOrb = 97,
    kFlashDiamond = 98,
    kSecondSparkleCluster = 99,   // the sparkle cluster, a second kind
    kArcChain = 100,
    kJitterArcChain = 101,
    kJitterLineChain = 102,
    kSquareStack = 103,
    kFacingSphere = 104,
    kFacingCone = 105,
    kFacingSphereBand = 106,
    kThrobbingCylinders = 107,
    kPulsingDomes = 108,
    kArchMote = 109,
    kOffsetWaveWalls = 110,       // rings of wave walls, offset
    kSparkTrio = 111,
    kMagicCircle = 112,
    kShrinkingDomes = 113,
    kCube = 114,
    kSparkBurst = 115,
    kGhostProjectile = 116,
    kPulsingPyramid = 117,
    kSpinningDomes = 118,
    kTrailDart = 119,
    kStraightDarts = 120,
    kAnchoredDomes = 121,
    kHomingDart = 122,
    kWanderingMote = 123,
    kFadingRiser = 124,
    kSeekerDart = 125,
    kFaintTrailDart = 126,
    kTimedTumblingToken = 127,
    kAnimatedPlate = 128,
    kBreathingConeBand = 129,
    kSmokePuffs = 130,
    kBlueSquareBurst = 131,
    kPanelRipples = 132,
    kPlateStream = 133,
    kPlateComets = 134,
    kBoltFan = 135,
    kHelixColumns = 136,
    kLightPillars = 137,
    kWanderingGlow = 138,
    kBreathingCrown = 139,
    kFrameFade = 140,
    kShrinkingStreak = 141,
    kPanelPillar = 142,
    kPulsingSquare = 143,
    kBreathingWall = 144,
    kSparkingGlow = 145,
    kDriftingRings = 146,
    kBurstSquares = 147,
    kCrossFadeSquare = 148,
    kTurningWall = 149,
    kRisingMotes = 150,
    kCirclingEmitter = 151,
    kGhostCopies = 152,
    kFadingCopies = 153,
    kBladeFlash = 154,
    kSteeringHeads = 155,
    kBobbingGlow = 156,
    kFallingGlows = 157,
    kRaisedWall = 158,
    kConvergingNeedles = 159,
    kMarkGlow = 160,
    kSpinningSquares = 161,
    kRayFan = 162,
    kTaperedRays = 163,
    kChevronBeam = 164,
    kBentBeams = 165,
    kFlowingBand = 166,
    kFlyingCopies = 167,
    kOwnerPose = 168,
    kBasedBurstColumns = 169,
    kRoamingHeads = 170,
    kPulsingOrbitPoint = 171,
};

} // namespace prim_kind

class CEffectPrim;
struct C3dMatrix;

struct PrimKindRow {
    // One step of the kind's own; false ends the primitive. Null: none.
    bool (*process)(CEffectPrim& prim) = nullptr;
    // Queues the kind's triangles. Null: it draws nothing.
    void (*render)(CEffectPrim& prim, const C3dMatrix& view) = nullptr;
    // Jumps to its owner's position every frame, ticks or not.
    bool followsOwner = false;
};

// The row of a kind 0..171, or null for any other kind (83 is no kind
// either: it has a row saying so).
const PrimKindRow* FindPrimKind(int kind);
// Kind 83 and every kind outside 0..171: illegal, the primitive ends.
bool IsIllegalPrimKind(int kind);
// The first reach of an illegal kind writes one log line; later reaches
// stay quiet, and a kind of the table writes none.
void ReportIllegalPrimKindOnce(int kind);

// A built kind's row as the file of its family lists it; the table takes
// every family's rows.
struct PrimKindEntry {
    prim_kind::PrimKind kind;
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
// The squares drawn per layer, the floating motes and the falling streak
// (kinds 20, 33, 123 and the square drawing of 42, 45, 53, 97).
std::span<const PrimKindEntry> LayerSquarePrimKinds();
// The rolled bands and the rainbow (77, 91, 93), drawings whose steps are
// elsewhere.
std::span<const PrimKindEntry> CrownRingRendererPrimKinds();
// The dome and wave ring walls (kinds 23, 24, 25, 31, 41, 50, 108, 110,
// 113, 118, 121).
std::span<const PrimKindEntry> DomeWallPrimKinds();
// The tilted bands: the pulse layers (kind 73).
std::span<const PrimKindEntry> TiltedBandPrimKinds();
// The cylinder rings: bursts, shrinking, throbbing, swirling, repeating and
// raised rings (kinds 30, 34, 36, 62, 63, 65, 107, 169).
std::span<const PrimKindEntry> CylinderRingPrimKinds();
// The strip ring walls and the light pillars (kinds 137, 139, 144, 146,
// 149, 158).
std::span<const PrimKindEntry> RingWallPrimKinds();
// The cube, the tilted square, the square stack and the nested squares,
// and the ground square's preset looks: the drawings of kinds whose steps
// come with their families (26, 28, 39, 68, 78, 88, 103, 114, 131, 147).
std::span<const PrimKindEntry> SquareRendererPrimKinds();
// The panel pillar and the pulsing, cross-fading and spinning ground
// squares (kinds 142, 143, 148, 161).
std::span<const PrimKindEntry> GroundSquarePrimKinds();
// The camera-facing glows (kinds 136, 138, 140, 141, 145, 154, 156, 157,
// 160; 147's step).
std::span<const PrimKindEntry> CameraGlowPrimKinds();
// The solid and flat figures: spheres, cones, fans, spikes, boxes, cards,
// panels, strips and columns (kinds 37, 44, 61, 64, 66, 76, 79, 81, 90,
// 104, 105, 106, 129, 132).
std::span<const PrimKindEntry> SolidShapePrimKinds();
// The drifting motes, embers, smoke puffs, sparks and fireflies (kinds 27,
// 29, 52, 80, 94, 96, 109, 111, 115, 130), drawn by the camera-turned
// squares and the twin squares.
std::span<const PrimKindEntry> DriftingMotePrimKinds();
// The sprites that fall, rise, hover or stay put (kinds 40, 46, 51, 84,
// 124), drawn as the sprite trail.
std::span<const PrimKindEntry> DriftingSpritePrimKinds();
// The copies of the primitive's act along its trail: ghosts, tinted
// copies, flying copies and the owner's pose (kinds 152, 153, 167, 168).
std::span<const PrimKindEntry> SpriteCopyPrimKinds();
// The sparkle halo (kind 99; the cluster of 35 lists with its step).
std::span<const PrimKindEntry> SparkleClusterPrimKinds();
// The glow orb, the halo orb and the twin squares (the drawings of kinds
// 32, 52, 171).
std::span<const PrimKindEntry> GlowOrbPrimKinds();
// The orbit square's drawing (kind 43); the camera-turned squares of the
// drifting motes are drawn through the motes' own rows.
std::span<const PrimKindEntry> TurnedSquarePrimKinds();
// The rising motes, the steering and roaming heads, the needles and the
// circling emitter (kinds 150, 151, 155, 159, 170).
std::span<const PrimKindEntry> RisingMotePrimKinds();
// The bolt fan, the ray fans and the scrolling beams (kinds 135, 162-166).
std::span<const PrimKindEntry> BoltBeamPrimKinds();
// The points that fly, orbit or link two places (kinds 32, 38, 43, 59, 69,
// 78, 92, 171) and the dart trail's spawner (the drawing of kind 120).
std::span<const PrimKindEntry> FlyingPointPrimKinds();
// The chains and echo trails: arcs, bounces and shaking lines with their
// history, the ghost projectile, the tumbling tokens and the bobbing orb
// with its echoes (kinds 47, 70, 87, 100, 101, 102, 116, 127).
std::span<const PrimKindEntry> ChainTrailPrimKinds();
// The darts: a volley, trailed, straight and homing darts (kinds 86, 119,
// 120, 122, 125, 126).
std::span<const PrimKindEntry> DartPrimKinds();
// The orbs that fly out, lob and return, and the spark spray (kinds 42,
// 45, 53, 97).
std::span<const PrimKindEntry> OrbFlightPrimKinds();
// The glows, flashes, puffs, plates, light walls, ground bars, strips and
// tile grids, and the magic circle on the ground cells (kinds 48, 49, 54,
// 55, 56, 58, 71, 72, 74, 82, 89, 95, 98, 112, 128, 133, 134).
std::span<const PrimKindEntry> GlowPlatePrimKinds();
