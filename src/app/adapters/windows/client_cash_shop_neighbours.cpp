/*
 * Carries the cash shop's requests to the running game mode, the process settings and the amount
 * box. Packets need a running game mode and are dropped without one, while the category is read
 * and written under one settings key whether or not a game runs.
 */
#include "app/adapters/windows/client_cash_shop_neighbours.h"

#include <string>
#include <vector>

#include "app/program_settings_key.h"
#include "game/game_mode.h"
#include "game/running_game_mode.h"
#include "platform/core/settings.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_id.h"

namespace {

constexpr char kSubKey[] = "\\TalCash", kValue[] = "CASH_CATEGORY";
constexpr int kMsgAmountMode = 13;

} // namespace

void ClientCashShopNeighbours::SendPacket(const uint8_t* bytes, int length) {
    CGameMode* game = RunningGameMode();
    // Lengths below 2, negative ones included, stop here before they can size the copy.
    if (!game || !bytes || length < 2) return;
    std::vector<uint8_t> packet(bytes, bytes + length);
    game->SendPacket(packet.data(), length);
}

std::optional<uint32_t> ClientCashShopNeighbours::ReadCategory() {
    return platform::ProcessSettings().GetNumber(ProgramSettingsKey() + kSubKey, kValue);
}

void ClientCashShopNeighbours::WriteCategory(uint32_t category) {
    platform::SettingsStore& store = platform::ProcessSettings();
    store.SetNumber(ProgramSettingsKey() + kSubKey, kValue, category);
    store.Save();  // a failure to save is ignored
}

void ClientCashShopNeighbours::AskAmount(int mode, int32_t first) {
    g_windowMgr.SetWindowVisible(window_ids::kItemCountWnd, 1);
    // The mode and first value go to the box after it is shown, and are dropped if the lookup
    // finds no box.
    if (UIWindow* box = g_windowMgr.FindWindowById(window_ids::kItemCountWnd))
        box->SendMsg(nullptr, kMsgAmountMode, mode, first);
}
