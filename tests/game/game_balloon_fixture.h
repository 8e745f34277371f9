#pragma once
// A game mode on an entered map with windows that can be made: fixed-width
// fonts, recording window services and pictures, and actors the test puts
// into the world.
#include "../ui/fake_balloon_pictures.h"
#include "../ui/fake_window_services.h"
#include "../ui/fixed_width_fonts.h"
#include "game/plain_test_actor.h"
#include "game_services_fixture.h"

namespace gametest {

class GameBalloonTest : public GameServicesTest {
protected:
    GameBalloonTest() { shell::Install<IWindowServices>(&services); }
    ~GameBalloonTest() override {
        Leave();
        shell::Install<IWindowServices>(nullptr);
    }

    // An actor in the world at a screen anchor, its name known.
    NpcActorPlaceholder* AddActor(int32_t id, int job, const std::string& name, int screenX = 400,
                                  int screenY = 300) {
        auto* actor = new NpcActorPlaceholder;
        actor->m_id = uint32_t(id);
        actor->m_job = job;
        actor->m_screenX = screenX;
        actor->m_screenY = screenY;
        mode->World()->AddActor(actor);
        if (!name.empty()) Name(id, name);
        return actor;
    }
    void Name(int32_t id, const std::string& name) {
        mode->m_actorInfoCache[id] = {name, "", "", ""};
        mode->m_actorNameCache[id] = name;
    }

    FixedWidthFonts fonts;
    FakeWindowServices services;
    FakeBalloonPictures pictures;
};

} // namespace gametest
