/*
 * Gathers the rows that the effect families hand over into one array indexed by kind number, and
 * answers lookups by kind from it. The array is built on the first lookup within range and is only
 * read afterwards. The test for illegal kinds goes through the same lookup, and the log report
 * goes through that test.
 */
#include "effects/prim/prim_kinds.h"

#include <array>
#include <initializer_list>
#include <string>

#include "effects/prim/effect_prim.h"
#include "platform/core/log.h"
#include "shell/log_once.h"

namespace {

using namespace prim_kind;

// Ties the last enumerator to the table size: 171 + 1 must equal kKindCount. A kind added at the
// end needs both changed, or the build stops.
static_assert(kPulsingOrbitPoint + 1 == CEffectPrim::kKindCount, "one name for every kind of the table");

using KindTable = std::array<PrimKindRow, CEffectPrim::kKindCount>;

KindTable BuildKindTable()
{
    // Value-initialised, so a kind that gets no entry keeps a null step and a null drawing.
    KindTable table{};
    // kLifetimeOnly has neither a step nor a drawing: it only lives its lifetime.
    for (PrimKind kind : {kGrowingDomes, kAnimatedGroundSquare, kEmberCloud, kBurstColumns, kOrbitingWisp,
        kSparkleCluster, kWaveWalls, kSquareBurst, kSecondSparkleCluster, kFacingSphere, kFacingCone,
        kFacingSphereBand, kPulsingDomes, kArchMote, kSparkTrio, kSmokePuffs, kBlueSquareBurst, kPanelRipples,
        kWanderingGlow, kBreathingCrown, kBreathingWall, kSparkingGlow, kDriftingRings, kBurstSquares, kTurningWall,
        kCirclingEmitter, kRaisedWall, kSpinningSquares, kPulsingOrbitPoint})
        table[kind].followsOwner = true;
    // Every family's rows.
    for (auto family : {ScreenPrimKinds(), RoundPrimKinds(), FlyingSpritePrimKinds(), PanelPrimKinds(),
                        CrownRingPrimKinds(), SparkleAndMarkPrimKinds(), LayerSquarePrimKinds(),
                        CrownRingRendererPrimKinds(), DomeWallPrimKinds(),
                        TiltedBandPrimKinds(),
                        CylinderRingPrimKinds(), RingWallPrimKinds(),
                        SquareRendererPrimKinds(), GroundSquarePrimKinds(),
                        CameraGlowPrimKinds(),
                        SolidShapePrimKinds(),
                        DriftingMotePrimKinds(),
                        DriftingSpritePrimKinds(), SpriteCopyPrimKinds(),
                        SparkleClusterPrimKinds(), GlowOrbPrimKinds(),
                        TurnedSquarePrimKinds(), RisingMotePrimKinds(),
                        BoltBeamPrimKinds(),
                        FlyingPointPrimKinds(), ChainTrailPrimKinds(),
                        DartPrimKinds(), OrbFlightPrimKinds(),
                        GlowPlatePrimKinds()})
        for (const PrimKindEntry& entry : family) table[entry.kind] = entry.row;
    return table;
}

const KindTable& KindRows()
{
    // A function-local static is built once, on first use, and lives until the program ends, so
    // row pointers handed out stay valid.
    static const KindTable table = BuildKindTable();
    return table;
}

} // namespace

const PrimKindRow* FindPrimKind(int kind)
{
    // Tested before the cast to size_t, which would turn -1 into a huge index; 171 passes, 172
    // gives null.
    if (kind < 0 || kind >= CEffectPrim::kKindCount) return nullptr;
    return &KindRows()[size_t(kind)];
}

// Kind 83 lies inside the table and so has a row; it must be named here, as the lookup alone would
// accept it.
bool IsIllegalPrimKind(int kind) { return kind == kIllegal || !FindPrimKind(kind); }

void ReportIllegalPrimKindOnce(int kind)
{
    // One flag per kind of the table; the illegal kinds outside it share a
    // few remembered values (past those, further ones stay quiet).
    static LogOnce reported(CEffectPrim::kKindCount, 16);
    // A legal kind leaves before First is asked.
    if (!IsIllegalPrimKind(kind) || !reported.First(kind)) return;
    platform::LogLine("Illegal Effect PrimitiveId " + std::to_string(kind) + " (the primitive ends)");
}
