#pragma once
// Quiet neighbours for the table packet fuzzers, and the packet a fuzz
// input stands for.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/tables/table_neighbours.h"

// The packet whose id the input's first byte picks from `ids` and whose
// bytes after the id are the input's bytes from `bodyStart` on.
template <size_t N>
std::vector<uint8_t> FuzzPacket(const uint16_t (&ids)[N], const uint8_t* data, size_t size,
                                size_t bodyStart)
{
    const uint16_t id = ids[data[0] % N];
    std::vector<uint8_t> packet = {static_cast<uint8_t>(id & 0xFF), static_cast<uint8_t>(id >> 8)};
    packet.insert(packet.end(), data + std::min(bodyStart, size), data + size);
    return packet;
}

class FuzzTableNeighbours final : public IDataText,
                                  public ITableWindows,
                                  public IWordMask,
                                  public IGuildSession,
                                  public ISeekPartyListWindow,
                                  public IWavePlayer {
public:
    FuzzTableNeighbours()
    {
        shell::Install<IDataText>(this);
        shell::Install<ITableWindows>(this);
        shell::Install<IWordMask>(this);
        shell::Install<IGuildSession>(this);
        shell::Install<ISeekPartyListWindow>(this);
        shell::Install<IWavePlayer>(this);
    }
    std::string MsgStr(int) override { return "job"; }
    int ServiceType() override { return 0; }
    unsigned CodePage() override { return 949; }
    void RefreshGuildWindows() override {}
    void RefreshClanWindow() override {}
    void AddChatLine(const std::string&, uint32_t, int) override {}
    std::string MaskBadWords(const std::string& text) override { return text; }
    std::string PlayerName() override { return "Ilvaro"; }
    int32_t TakePendingGuildMoney() override { return 100; }
    bool IsOpen() override { return listOpen; }
    bool MatchesSearch(const PARTY_BOOKING_ENTRY&) override { return true; }
    void PlayAlarm() override {}
    void PlayWave(const std::string&, float, float, float, float, float, float) override {}

    bool listOpen = false;
};
