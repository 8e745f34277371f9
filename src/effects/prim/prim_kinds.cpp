#include "effects/prim/prim_kinds.h"

#include <array>
#include <initializer_list>
#include <algorithm>
#include <string>
#include <utility>

#include "effects/prim/effect_prim.h"
#include "platform/core/log.h"
#include "shell/pending_routes.h"

namespace {

constexpr int kIllegalKind = 83;

// The kinds not built yet, grouped by what they draw.
struct PendingFamily {
    const char* issue;
    std::initializer_list<int> kinds;
};

const PendingFamily kPendingFamilies[] = {
    {"motes that float, squares drawn per layer and other small figures",
     {20, 33, 42, 45, 47, 49, 53, 58, 59, 73, 87, 97, 116, 123, 127}},
    {"rings of walls shaped as domes that grow, breathe or sink, or as waves", {23, 24, 25, 31, 41, 50, 108, 110, 113, 118, 121}},
    {"rings of even walls: cylinders, tubes and repeating bursts", {30, 34, 36, 62, 63, 65, 107, 169}},
    {"drifting motes, embers, sparks and bursts of nested squares",
     {27, 29, 52, 68, 80, 94, 96, 99, 109, 111, 115, 130, 131}},
    {"chains of arcs and echoing trails", {70, 100, 101, 102}},
    {"points that fly, orbit or link two places", {32, 38, 43, 69, 78, 92, 171}},
    {"spheres, cones, fans, boxes, cards, bands and other solid or flat figures",
     {26, 28, 37, 39, 44, 61, 64, 66, 76, 77, 79, 81, 88, 90, 91, 93, 103, 104, 105, 106, 114, 129,
      132}},
    {"glows, shaped plates, puffs and the magic circle",
     {48, 54, 55, 56, 71, 72, 74, 82, 89, 95, 98, 112, 128, 133, 134}},
    {"sprites that fall, rise, hover or stay put", {40, 46, 51, 84, 124}},
    {"strip ring walls and pillars of light", {137, 139, 144, 146, 149, 158}},
    {"glows turned to the camera", {136, 138, 140, 141, 145, 147, 154, 156, 157, 160}},
    {"rising motes, roaming glow heads, needles and the circling emitter",
     {150, 151, 155, 159, 170}},
    {"ground squares and pillars of panels", {142, 143, 148, 161}},
    {"fans of bolts, rays and beams", {135, 162, 163, 164, 165, 166}},
    {"copies of a sprite: ghosts, outlines and glows", {152, 153, 167, 168}},
    {"darts flying to a target", {86, 119, 120, 122, 125, 126}},
};

using KindTable = std::array<PrimKindRow, CEffectPrim::kKindCount>;

KindTable BuildKindTable()
{
    KindTable table{};
    for (const PendingFamily& family : kPendingFamilies)
        for (int kind : family.kinds) table[size_t(kind)].issue = family.issue;
    // Kind 17 has neither a step nor a drawing: it only lives its lifetime.
    for (int kind : {23, 28, 29, 30, 32, 35, 60, 68, 99, 104, 105, 106, 108, 109, 111, 130, 131, 132, 138, 139,
                     144, 145, 146, 147, 149, 151, 158, 161, 171})
        table[size_t(kind)].followsOwner = true;
    // The rows the built families list replace their pending ones.
    for (auto family : {ScreenPrimKinds(), RoundPrimKinds(), FlyingSpritePrimKinds(), PanelPrimKinds(),
                        CrownRingPrimKinds(), SparkleAndMarkPrimKinds(), LayerSquarePrimKinds(),
                        CrownRingRendererPrimKinds(), DomeWallPrimKinds()})
        for (const PrimKindEntry& entry : family) table[size_t(entry.kind)] = entry.row;
    return table;
}

const KindTable& KindRows()
{
    static const KindTable table = BuildKindTable();
    return table;
}

} // namespace

const PrimKindRow* FindPrimKind(int kind)
{
    if (kind < 0 || kind >= CEffectPrim::kKindCount) return nullptr;
    return &KindRows()[size_t(kind)];
}

bool IsIllegalPrimKind(int kind) { return kind == kIllegalKind || !FindPrimKind(kind); }

void ReportPrimKindOnce(int kind)
{
    // One flag per kind of the table; the illegal kinds outside it share a
    // few remembered values (past those, further ones stay quiet).
    static std::array<bool, CEffectPrim::kKindCount> reported{};
    static std::array<int, 16> strays{};
    static size_t strayCount = 0;
    if (FindPrimKind(kind)) {
        if (std::exchange(reported[size_t(kind)], true)) return;
    } else {
        const auto end = strays.begin() + std::ptrdiff_t(strayCount);
        if (std::find(strays.begin(), end, kind) != end || strayCount == strays.size()) return;
        strays[strayCount++] = kind;
    }
    if (IsIllegalPrimKind(kind)) {
        platform::LogLine("Illegal Effect PrimitiveId " + std::to_string(kind) + " (the primitive ends)");
        return;
    }
    const PrimKindRow* row = FindPrimKind(kind);
    if (row->issue)
        LogNotBuilt("effect primitive kind " + std::to_string(kind) + " (" + row->issue + ")");
}
