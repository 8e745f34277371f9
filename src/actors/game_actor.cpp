// The actor's data: construction and destruction, the companion AI
// records, the guild and its emblem, and the body styles.
#include "actors/game_actor.h"

#include <algorithm>
#include <cstring>

#include "actors/actor_game_mode.h"
#include "actors/actor_neighbours.h"
#include "actors/game_actor_neighbours.h"
#include "actors/ai/mercenary_ai.h"
#include "game/mode_messages.h"
#include "ui/gauges/ui_gauges.h"

namespace {
// Message sent to the attached effects when their owner is destroyed.
constexpr int kDetachFromOwner = 49;
// A job whose emblem is shown even without a version.
constexpr int kEmblemAlwaysJob = 722;
// Service types that show no emblem balloons.
constexpr int kNoEmblemServices[] = {3, 8, 9};
// How far in the past a new actor's progress times are set.
constexpr int kProgressEndedMs = 5000, kProgressStartedMs = 10000;

// The host dies with its actor.
void CloseAI(CMercenaryAI*& ai)
{
    delete ai;
    ai = nullptr;
}
} // namespace

bool IsPlayerJob(int job) { return shell::Need<IGameActorNeighbours>().IsPcJob(job); }

CGameActor::CGameActor()
{
    IGameActorNeighbours& neighbours = shell::Need<IGameActorNeighbours>();
    const uint32_t now = shell::Need<IActorNeighbours>().NowMs();
    m_position[0] = m_position[1] = m_position[2] = 0;
    m_baseAction = m_action = m_motion = 0;
    m_rotation = 0;
    m_playMode = m_state = 0;
    m_motionDelay = m_liveMotionDelay = 1.0f;
    m_shadowVisible = m_pickable = 1;
    // Written directly, not through SetId, so the game mode is not told of an actor that has no id
    // yet.
    m_id = uint32_t(-1);
    m_lastServerTime = neighbours.GetServerTime();
    m_lastProcessTime = m_motionStartTime = now;
    m_screenX = m_screenY = 0;
    m_holdMotion = 0;
    // Unsigned arithmetic: with a clock below 5000 this wraps, but subtracting it from `now` still
    // gives 5000.
    m_progressEndTime = now - kProgressEndedMs;
    m_progressStartTime = now - kProgressStartedMs;
    // A virtual call in a constructor runs this class's version, not a derived one.
    SetAltJobFlag(0);
    m_color = 0xFFFFFFFFu;
    m_visible = 1;
    m_screenSpace = 0;
}

CGameActor::~CGameActor()
{
    CloseAI(m_homunAI);
    CloseAI(m_merAI);
    IGameActorNeighbours& neighbours = shell::Need<IGameActorNeighbours>();
    // Takes the pointer by reference to clear the member itself, and is generic because the
    // windows have different types. They are queued for deletion, not deleted here.
    auto queueDelete = [&neighbours](auto*& window) {
        if (window) neighbours.QueueWindowDelete(window);
        window = nullptr;
    };
    for (UIWindow** window : {&m_chatBalloon, &m_nameBalloon, &m_nameBalloon2, &m_nameBalloon3, &m_wordWnd})
        queueDelete(*window);
    queueDelete(m_progressBar);
    queueDelete(m_hpGauge);
    if (m_emblemWnd && neighbours.IsPvpMap()) neighbours.QueueWindowDelete(m_emblemWnd);
    m_emblemWnd = nullptr;
    // The effects are not deleted here; each is told that its owner goes, while the pointer to
    // this actor can still be passed.
    for (CGameObject* effect : m_attached)
        if (effect) effect->SendMsg(this, kDetachFromOwner);
    m_attached.clear();
}

// The id is stored unsigned, so it is cast to compare with the signed player id.
bool CGameActor::IsMe() const { return int32_t(m_id) == shell::Need<IActorNeighbours>().GetPlayerId(); }

void CGameActor::SetId(uint32_t id)
{
    if (id == m_id) return;
    m_id = id;
    // Told after the new id is stored, so the game mode reads it from the actor. Setting the same
    // id again sends nothing.
    if (IActorGameMode* gameMode = ActorGameMode()) gameMode->ActorIdChanged(*this);
}

// --- Virtual operations with their base behaviour ---
void CGameActor::SetAction(int action, int motionKind, int playMode)
{
    CRenderObject::SetAction(action, motionKind, playMode);
    // Each new action forgets the hit motion and the slide, so code that wants either must set it
    // after calling SetAction.
    m_hitMotion = -1.0f;
    m_slideMove = 0;
}

void CGameActor::RegisterCellPos()
{
    IActorGameMode* gameMode = ActorGameMode();
    if (!gameMode) return;
    int32_t x = 0, y = 0;
    // Only the first and third coordinates choose the cell; the second plays no part.
    gameMode->WorldToCell(m_position[0], m_position[2], x, y);
    // The id passes through int32_t, so 0xFFFFFFFF travels as -1 even where intptr_t has 64 bits.
    gameMode->SendMsg(mode_msg::kMarkActorCell, intptr_t(int32_t(m_id)), x, y);
}

void CGameActor::UnregisterCellPos()
{
    if (IActorGameMode* gameMode = ActorGameMode()) gameMode->SendMsg(mode_msg::kUnmarkActorCell, intptr_t(int32_t(m_id)), 0, 0);
}

// These look setters do nothing in the base, so the body style methods below change no sprite
// unless a derived class overrides SetBodySprite.
void CGameActor::SetJobLook(int, int, int) {}
void CGameActor::SetLook(int, int, int, int, int, int, int, int, int, int) {}
void CGameActor::SetLookPacked(int, int, int, int, int, int, int, int, int, int, uint32_t) {}
void CGameActor::SetBodySprite(int) {}
void CGameActor::SetHeadSprite(int) {}
void CGameActor::SetWeaponSprite(int) {}
void CGameActor::SetWeaponPairSprite(int) {}
void CGameActor::SetAccessory1Sprite(int) {}
void CGameActor::SetAccessory2Sprite(int) {}
void CGameActor::SetAccessory3Sprite(int) {}
void CGameActor::SetShieldSprite(int) {}
void CGameActor::SetLookValue9(int) {}
void CGameActor::UpdateImfName() {}
void CGameActor::UpdateHeadPaletteName() {}
void CGameActor::UpdateBodyPaletteName() {}
void CGameActor::SetBodyPalette(int) {}
void CGameActor::SetHeadPalette(int) {}
int CGameActor::GetWeapon() { return -1; }
void CGameActor::SetMarkValue(int) {}
void CGameActor::SetMarkValues(int, int) {}
void CGameActor::SetRobe(int, int) {}

void CGameActor::SetAttackMotionSpeed(int value)
{
    constexpr int kFullSpeed = 432;
    // Values above 432 count as full speed: 216 gives 0.5 and 864 gives 1.0. There is no lower
    // limit. The float casts keep the division from dropping the fraction.
    m_nextSpeedFactor = m_attackSpeedFactor = float(std::min(value, kFullSpeed)) / float(kFullSpeed);
}

double CGameActor::GetNpcLocationRadius() { return shell::Need<IGameActorNeighbours>().GetNpcLocationRadius(GetJob()); }

void CGameActor::SetAltJobFlag(int flag) { m_altJobFlag = flag; }

// --- Companion AI records ---
bool CGameActor::IsHomunAIActive() const { return m_homunAI && m_homunAI->HasLuaState(); }
// False both without a host and with one whose script failed, because Fail closes the state but
// leaves the host.
bool CGameActor::IsMerAIActive() const { return m_merAI && m_merAI->HasLuaState(); }

// Hands out the live record, not a copy, so writes through it change the actor.
int32_t* CGameActor::GetAIMsg(int kind) { return kind == 0 ? m_homunMsg : kind == 1 ? m_merMsg : nullptr; }
int32_t* CGameActor::GetAIResMsg(int kind) { return kind == 0 ? m_homunResMsg : kind == 1 ? m_merResMsg : nullptr; }

void CGameActor::SetAIMsg(const int32_t* record, int kind)
{
    // Copies all six values, so `record` must point to at least 24 readable bytes. A kind other
    // than 0 or 1 is ignored.
    if (int32_t* target = GetAIMsg(kind)) std::memcpy(target, record, sizeof(AIMsg));
}

void CGameActor::SetAIResMsg(const int32_t* record, int kind)
{
    if (int32_t* target = GetAIResMsg(kind)) std::memcpy(target, record, sizeof(AIMsg));
}

// --- Guild and emblem ---
void CGameActor::SetGuildInfo(int32_t guildId, int32_t emblemVersion)
{
    // Zero or a negative id does not clear the guild; the earlier one stays.
    if (guildId <= 0) return;
    m_guildId = guildId;
    const int job = GetJob();
    // The guild id is already stored here, so an actor without an emblem version still belongs to
    // its guild. Job 722 goes on even with version 0.
    if (emblemVersion <= 0 && job != kEmblemAlwaysJob) return;
    IGameActorNeighbours& neighbours = shell::Need<IGameActorNeighbours>();
    // Apart from job 722, only player jobs and the jobs listed as emblem monsters keep an emblem
    // version.
    if (!IsPlayerJob(job) && !neighbours.IsEmblemMonsterJob(job) && job != kEmblemAlwaysJob) return;
    m_emblemVersion = emblemVersion;
    RequestEmblemIfMissing();
}

// The name comes from the session's one builder; an empty name (no file
// can be named) counts as a missing file.
void CGameActor::RequestEmblemIfMissing()
{
    IGameActorNeighbours& neighbours = shell::Need<IGameActorNeighbours>();
    const std::string name = neighbours.MakeEmblemFileName(m_guildId, m_emblemVersion);
    if (!name.empty() && neighbours.ResourceExists(name)) return;
    // Only the guild id is sent; the version served to build the file name looked for above.
    if (IActorGameMode* gameMode = ActorGameMode()) gameMode->SendMsg(mode_msg::kQueueEmblemRequest, m_guildId, 0, 0);
}

void CGameActor::ShowEmblem()
{
    IGameActorNeighbours& neighbours = shell::Need<IGameActorNeighbours>();
    if (!neighbours.IsPvpMap()) return;
    const int service = neighbours.GetServiceType();
    if (std::find(std::begin(kNoEmblemServices), std::end(kNoEmblemServices), service) != std::end(kNoEmblemServices))
        return;
    // Goes through the virtual getters, so a derived class can supply another guild or version
    // than the fields hold.
    if (IActorGameMode* gameMode = ActorGameMode()) gameMode->AttachEmblemWnd(*this, GetGuildId(), GetEmblemVersion());
}

// --- Body styles ---
void CGameActor::SetOverrideBodyStyle(int style)
{
    m_styleValue = 0;
    // Slot 3 comes first in GetBodyStyle. Only -1 empties it: a style of 0 draws the plain job
    // below but still counts as an override there.
    m_bodyStyle[3] = style;
    SetBodySprite(style > 0 ? style : GetJob());
    // Enters the current state again once the sprite has been chosen; flag 1 also ends a
    // knock-back.
    SetState(m_state, 1);
}

void CGameActor::SetBodyStyle(int style, int slot)
{
    m_styleValue = 0;
    // The user's own styles are kept behind the neighbour interface and other actors' in
    // m_bodyStyle. For those, a slot outside 0 to 2 stores nothing, so the override in slot 3
    // cannot be changed from here.
    if (IsMe())
        shell::Need<IGameActorNeighbours>().SetMyBodyStyleValue(style, slot);
    else if (slot >= 0 && slot <= 2)
        m_bodyStyle[slot] = style;
    SetBodySprite(style > 0 ? style : GetJob());
    SetState(m_state, 1);
}

int CGameActor::GetBodyStyle() const
{
    if (m_bodyStyle[3] != -1) return m_bodyStyle[3];
    if (IsMe()) {
        IGameActorNeighbours& neighbours = shell::Need<IGameActorNeighbours>();
        // When none of the user's three values is set, the search goes on to the actor's own slots
        // below.
        for (int kind = 2; kind >= 0; --kind) {
            const int value = neighbours.GetMyBodyStyleValue(kind);
            if (value != -1) return value;
        }
    }
    // The highest filled slot wins: with 10, 20 and -1 in slots 0 to 2 the result is 20.
    for (int slot = 2; slot >= 0; --slot)
        if (m_bodyStyle[slot] != -1) return m_bodyStyle[slot];
    return -1;
}
