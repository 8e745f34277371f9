// The hover and target balloons are made on first need: 8 x 8 (they grow
// with their text), in the window manager's draw list.
#include "game/game_mode.h"
#include "game/game_name_services.h"

void CGameMode::CreateNameBalloon(UINameBalloonText*& slot) {
    if (!slot) slot = m_names.MakeNameBalloon();
}
