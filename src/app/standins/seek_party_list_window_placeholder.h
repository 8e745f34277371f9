#pragma once
// Stands for the party booking list window: it is never open, so no entry
// matches its search and no alarm plays; the first such call says once
// that the window is not built.
#include "data/tables/table_neighbours.h"
#include "shell/stand_in.h"

class SeekPartyListWindowPlaceholder final : public ISeekPartyListWindow, public StandIn {
public:
    SeekPartyListWindowPlaceholder() : StandIn("the party booking list window") {}
    bool IsOpen() override { return false; }
    bool MatchesSearch(const PARTY_BOOKING_ENTRY&) override {
        Reached();
        return false;
    }
    void PlayAlarm() override { Reached(); }
};
