// Kinds that leave a history behind a moving head. The chains (70, 100,
// 101, 102) keep it in each layer: m_param[0] is the head and every frame
// the 21 entries move one place down, so that the chain renderers draw
// links through the recent values. The echo trails (116, 87, 127, 47) use
// layers 1..3 as fading copies of layer 0, refreshed at a fixed interval.
#include <algorithm>
#include <cstdint>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kind_parts.h"
#include "effects/prim/prim_kinds.h"
#include "effects/prim/prim_layer_steps.h"
#include "effects/prim/prim_neighbours.h"
#include "effects/prim/prim_owner.h"
#include "platform/core/project_rand.h"
#include "shell/neighbour_slot.h"

namespace {

constexpr int kHistory = 20;  // entries 0..20 of m_param and m_bytes

int16_t Lowered(int16_t alpha, int step) { return int16_t(std::max(0, alpha - step)); }

// The launcher's history length trunc(m_vec[1].y), kept within the 21
// entries whatever value it wrote.
int HistoryLength(const PrimLayer& layer)
{
    const float n = layer.m_vec[1].y;
    if (!(n > 0)) return 0;
    return n >= float(kHistory) ? kHistory : int(n);
}

// Entries 1..n take the values of 0..n-1; entry 0 keeps its own.
void ShiftHistory(PrimLayer& layer, int n, bool withBytes)
{
    for (int j = n - 1; j >= 0; --j) {
        layer.m_param[j + 1] = layer.m_param[j];
        if (withBytes) layer.m_bytes[j + 1] = layer.m_bytes[j];
    }
}

// The layer's counter advanced; false while it is still held back.
bool Counted(PrimLayer& layer) { return ++layer.m_count > 0; }

bool ProcessBounceChain(CEffectPrim& prim)
{
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1 || !Counted(layer)) continue;
        if (layer.m_count > 35) layer.m_alpha = Lowered(layer.m_alpha, 5);
        layer.m_param[0] += 8;
        if (layer.m_param[0] > 180) {
            ++layer.m_bytes[0];
            layer.m_param[0] -= 180;
        }
        ShiftHistory(layer, kHistory, true);
    }
    return true;
}

bool ProcessArcChain(CEffectPrim& prim)
{
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1 || !Counted(layer)) continue;
        if (layer.m_count > 35) layer.m_alpha = Lowered(layer.m_alpha, 5);
        layer.m_param[0] = std::min(layer.m_param[0] + 6, 180.0f);
        ShiftHistory(layer, HistoryLength(layer), true);
        // The chain starts where its owner effect is now.
        if (prim.m_owner) layer.m_vec[0] = prim.m_owner->m_pos;
    }
    return true;
}

bool ProcessJitterArcChain(CEffectPrim& prim)
{
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1 || !Counted(layer)) continue;
        layer.m_radius += 0.4f;
        int alpha = layer.m_alpha;
        if (layer.m_radius > 15) alpha -= 2;
        if (layer.m_count <= 25) alpha += 5 + qv::Rand() % 4;
        layer.m_alpha = int16_t(std::max(0, alpha));
        if (layer.m_count != 1) continue;
        // The whole arc at once: 180, 180, 171, ... 9.
        const int n = HistoryLength(layer);
        for (int k = 0; k < 21; ++k) {
            layer.m_param[0] += 9;
            if (layer.m_param[0] > 180)
                layer.m_param[0] = 180;
            else
                ShiftHistory(layer, n, true);
        }
    }
    return true;
}

bool ProcessJitterLineChain(CEffectPrim& prim)
{
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1 || !Counted(layer)) continue;
        layer.m_radius += 0.6f;
        int alpha = layer.m_alpha;
        if (layer.m_count <= 10) alpha += 15 + qv::Rand() % 6;
        if (layer.m_count > 20) alpha -= 5;
        layer.m_alpha = int16_t(std::max(0, alpha));
        const int n = HistoryLength(layer);
        if (layer.m_count == 1) {
            // The wave's phases spread at once in 18-degree steps.
            for (int k = 0; k < 21; ++k) {
                layer.m_param[0] += 18;
                if (layer.m_param[0] >= 360)
                    layer.m_param[0] -= 360;
                else
                    ShiftHistory(layer, n, false);
            }
            continue;
        }
        for (int i = 0; i <= n; ++i) {
            float& p = layer.m_param[i];
            p += 8;
            if (p >= 360)
                p -= 360;
            else if (p < 0)
                p += 360;
        }
    }
    return true;
}

// Echo layer `to` takes over the state of layer `from`, `step` fainter.
void CopyEcho(CEffectPrim& prim, int to, int from, int step)
{
    PrimLayer& a = prim.m_layer[to];
    const PrimLayer& b = prim.m_layer[from];
    a.m_radius = b.m_radius;
    a.m_param[8] = b.m_param[8];
    a.m_arcSpan = b.m_arcSpan;
    a.m_vec[0] = b.m_vec[0];
    a.m_bytes[0] = b.m_bytes[0];
    a.m_alpha = Lowered(b.m_alpha, step);
}

// Echoes 3 from 2, 2 from 1 and 1 from 0 as far as the counter reached.
void CopyEchoes(CEffectPrim& prim, int c, int firstStep)
{
    if (c > 3) CopyEcho(prim, 3, 2, 25);
    if (c > 2) CopyEcho(prim, 2, 1, 25);
    if (c > 1) CopyEcho(prim, 1, 0, firstStep);
}

// The camera turn and the owner's position; layer 0, which leads the
// echoes, when it is on.
PrimLayer* FaceAndFollow(CEffectPrim& prim)
{
    layered::FaceCamera(prim);
    layered::FollowOwner(prim);
    return prim.m_layer[0].m_active == 1 ? &prim.m_layer[0] : nullptr;
}

void SpinBack(PrimLayer& layer)
{
    layer.m_arcSpan = int16_t(layer.m_arcSpan - 15);
    if (layer.m_arcSpan < 0) layer.m_arcSpan = int16_t(layer.m_arcSpan + 360);
}

bool ProcessGhostProjectile(CEffectPrim& prim)
{
    PrimLayer* head = FaceAndFollow(prim);
    if (!head || !Counted(*head)) return true;
    const int c = head->m_count;
    if (c % 3 == 0) CopyEchoes(prim, c, 150);
    SpinBack(*head);
    if (c <= 5) head->m_alpha = int16_t(std::min(255, head->m_alpha + 45));
    if (c > 14) head->m_alpha = Lowered(head->m_alpha, 10);
    head->m_vec[0].x += CosDeg(head->m_angle) * head->m_param[1];
    head->m_vec[0].z += SinDeg(head->m_angle) * head->m_param[1];
    return true;
}

// The tumbling token's moves: it spins and its offset sinks or rises; it
// stands at the primitive's place plus that offset.
void MoveToken(PrimLayer& head)
{
    SpinBack(head);
    head.m_vec[2].y += head.m_param[1];
}
void PlaceToken(const CEffectPrim& prim, PrimLayer& head) { head.m_vec[0] = prim.m_pos + head.m_vec[2]; }

// Counts the token's frame and refreshes its echoes; the counter.
int StepToken(CEffectPrim& prim, PrimLayer& head)
{
    const int c = ++head.m_count;
    CopyEchoes(prim, c, 100);
    if (c <= 10) head.m_alpha = int16_t(head.m_alpha + 20);
    return c;
}

void ShakeCamera() { shell::Need<IClassicEffectGame>().SendModeMsg(IClassicEffectGame::kShakeCamera, 0, 0, 0); }

bool ProcessTumblingToken(CEffectPrim& prim)
{
    PrimLayer* head = FaceAndFollow(prim);
    if (!head) return true;
    const int c = StepToken(prim, *head);
    uint8_t& state = head->m_bytes[4];
    if (state == 4) {
        // Bouncing until it lies flat near the ground.
        MoveToken(*head);
        PlaceToken(prim, *head);
        if (head->m_vec[2].y >= -60 && head->m_arcSpan >= 250 && head->m_arcSpan <= 280) {
            state = 0;
            ShakeCamera();
        }
        return true;
    }
    if (c > 32) {
        if (state == 0 && c == 33) ShakeCamera();
        head->m_alpha = Lowered(head->m_alpha, 5);
        return true;
    }
    if (state == 0 || c <= 24) MoveToken(*head);
    PlaceToken(prim, *head);
    return true;
}

bool ProcessTumblingTokenTimed(CEffectPrim& prim)
{
    PrimLayer* head = FaceAndFollow(prim);
    if (!head) return true;
    const int c = StepToken(prim, *head);
    if (c >= head->m_bytes[4]) {
        head->m_alpha = Lowered(head->m_alpha, 10);
        return true;
    }
    MoveToken(*head);
    PlaceToken(prim, *head);
    return true;
}

bool ProcessBobbingOrbEcho(CEffectPrim& prim)
{
    PrimLayer* head = FaceAndFollow(prim);
    if (!head) return true;
    const int c = ++head->m_count;
    if (c % 6 == 0) {
        for (int b = 3; b >= 1; --b) {
            PrimLayer& echo = prim.m_layer[b];
            if (int8_t(echo.m_active) <= 0) continue;
            CopyEcho(prim, b, b - 1, 50);
            echo.m_radius = prim.m_layer[b - 1].m_radius + 0.5f;
            echo.m_param[7] = 0;
            echo.m_bytes[2] = 2;
        }
    }
    head->m_param[8] += 5;
    if (head->m_param[8] >= 360) head->m_param[8] -= 360;
    head->m_angle = int16_t(head->m_angle + 1);
    if (head->m_angle >= 360) head->m_angle = int16_t(head->m_angle - 360);
    const C3dVector& at = prim.m_pos;
    head->m_vec[0].x = at.x;
    head->m_vec[0].z = at.z;
    head->m_vec[2].y = at.y - 6;
    head->m_vec[0].y = at.y - 6 + 3 * SinDeg(head->m_angle);
    if (head->m_bytes[2] == 7) {
        head->m_arcSpan = int16_t(head->m_arcSpan + 10);
        if (head->m_arcSpan >= 360) head->m_arcSpan = int16_t(head->m_arcSpan - 360);
    }
    return true;
}

constexpr PrimKindEntry kChainTrailKinds[] = {
    {prim_kind::kBounceChain, {ProcessBounceChain, RenderBouncingChain}},  // kind 70
    {prim_kind::kArcChain, {ProcessArcChain, RenderArcChain}},  // kind 100
    {prim_kind::kJitterArcChain, {ProcessJitterArcChain, RenderJitterArcChain}},  // kind 101
    {prim_kind::kJitterLineChain, {ProcessJitterLineChain, RenderJitterLineChain}},  // kind 102
    {prim_kind::kGhostProjectile, {ProcessGhostProjectile, RenderLayerSquares}},  // kind 116
    {prim_kind::kTumblingToken, {ProcessTumblingToken, RenderLayerSquares}},  // kind 87
    {prim_kind::kTimedTumblingToken, {ProcessTumblingTokenTimed, RenderLayerSquares}},  // kind 127
    {prim_kind::kBobbingOrbEcho, {ProcessBobbingOrbEcho, RenderLayerSquares}},  // kind 47
};

} // namespace

std::span<const PrimKindEntry> ChainTrailPrimKinds() { return kChainTrailKinds; }
