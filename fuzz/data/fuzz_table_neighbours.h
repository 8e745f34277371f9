#pragma once
// Quiet neighbours for the table packet fuzzers.
#include "data/tables/table_neighbours.h"

class FuzzTableNeighbours final : public IDataText,
                                  public ITableWindows,
                                  public IWordMask,
                                  public IGuildSession,
                                  public ISeekPartyListWindow,
                                  public IWavePlayer {
public:
    FuzzTableNeighbours()
    {
        SetDataNeighbour<IDataText>(this);
        SetTableNeighbour<ITableWindows>(this);
        SetTableNeighbour<IWordMask>(this);
        SetTableNeighbour<IGuildSession>(this);
        SetTableNeighbour<ISeekPartyListWindow>(this);
        SetTableNeighbour<IWavePlayer>(this);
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
