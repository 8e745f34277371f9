// Actor messages with records of random words, as packets fill them: each
// input is a run of messages, one byte of id (any id, handled or not)
// followed by 30 words of record. Record messages get the words' address,
// text messages the words as a terminated text, the others the first words
// as their values. Nothing may read outside the record, crash or leak.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>

#include "fake_actor_action_neighbours.h"
#include "actors/msg_effect.h"
#include "../../tests/effects/effect_probe.h"
#include "../../tests/effects/prim_scene_fixture.h"
#include "recording_actor_game_mode.h"
#include "effects/prim/status_icon_neighbours.h"
#include "ui/balloon/chatroom_info.h"
#include "shell/neighbour_slot.h"
#include "ui/manager/ui_window_mgr.h"

namespace {

constexpr size_t kWords = 30;
const std::set<int> kRecordMessages = {0,  3,  4,  5,   6,   11,  26,  27,  37,  38,  39,  43, 93,
                                       94, 96, 97, 111, 120, 122, 123, 129, 130, 132, 133};
const std::set<int> kTextMessages = {7, 55, 141};
constexpr int kRoomTitle = 32;

// The user shows no status: the status icon column an effect message may
// start has nothing to draw.
class NoStatusIcons final : public IStatusIconGame {
public:
    std::vector<ActiveStatus> ActiveStatuses() override { return {}; }
    std::string StatusIconName(int, int) override { return {}; }
    bool HasCooltimer(int) override { return false; }
    void DrawCooltimer(int, int, int) override {}
    void FlushCooltimers(bool) override {}
    bool AreCooltimersHidden() override { return false; }
};

struct Neighbours {
    Neighbours()
    {
        g_windowMgr.SetScreenSize(800, 600);
        // The classic effects' routines ask the scene (a lock-on mark its
        // ground height) and the status icons, as the client always has them.
        shell::Install<IPrimScene>(&scene);
        shell::Install<IStatusIconGame>(&statusIcons);
    }
    FakePrimScene scene;
    NoStatusIcons statusIcons;
    EffectProbeScope effects;
    FakeActorNeighbours res;
    FakeGameActorNeighbours session;
    RecordingActorGameMode mode{40, 40};
    FakeActorActionNeighbours actions;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Neighbours* neighbours = new Neighbours;
    Neighbours& n = *neighbours;
    {
        TestActor actor;
        actor.m_id = 41;
        actor.m_job = 1002;
        constexpr size_t kChunk = 1 + kWords * 4;
        for (size_t at = 0; at + kChunk <= size; at += kChunk) {
            const int message = data[at];
            // One word more than a record holds, always 0: the text's end.
            int32_t words[kWords + 1] = {};
            std::memcpy(words, data + at + 1, kWords * 4);
            n.session.serverTime = uint32_t(words[3]);
            intptr_t par1 = words[0];
            CHATROOM_INFO room;
            if (kRecordMessages.count(message) || kTextMessages.count(message))
                par1 = reinterpret_cast<intptr_t>(words);
            if (message == kRoomTitle) {
                room.title = reinterpret_cast<const char*>(words);
                par1 = reinterpret_cast<intptr_t>(&room);
            }
            actor.SendMsg(nullptr, message, par1, words[1], words[2], words[3]);
            actor.OnProcess();
            n.res.StepWorld();
        }
    }
    n.res.ClearWorld();
    // What the neighbours recorded goes with the input, so no input sees the
    // last one's records (and the leak check sees no growth).
    n.res.requested.clear();
    n.res.waves.clear();
    n.mode.msgEffects.clear();
    n.mode.messages.clear();
    n.mode.packets.clear();
    n.actions.skillUses.clear();
    n.actions.groundAsked.clear();
    n.actions.placed.clear();
    n.effects.log = ProbeLog{};
    n.scene.clips.clear();
    g_windowMgr.PurgeDeletedWindows();
    g_windowMgr.DestroyAllWindows();
    return 0;
}
