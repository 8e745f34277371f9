#pragma once
// Statuses starting and ending on objects: the timed reports and the short
// on/off notice.
#include <array>
#include <cstdint>
#include <string>

#include "game/packet_context.h"

class CGameActor;

// While 1 (status 260 on the user) bodies are drawn as monsters.
extern int32_t g_monsterDisguiseView;

namespace game {

class StatusChangePackets {
public:
    // One timed report, whatever its layout.
    struct StatusChange {
        int32_t id = 0;
        int on = 0;  // 1 starts, 0 ends
        int type = 0;
        uint32_t remaining = 0;  // ms; 9999 without a limit
        std::array<int32_t, 3> values{};
        int extended = 0;  // carried, not used
        uint32_t total = 0;  // the whole length (ms)
    };

    explicit StatusChangePackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    void OnTimedStatus(const uint8_t* packet, int length);
    void OnTimedStatusTotal(const uint8_t* packet, int length);
    void OnStatusReport(const uint8_t* packet, int length);
    void OnStatusReportTotal(const uint8_t* packet, int length);
    void OnStatusOnOff(const uint8_t* packet, int length);

private:
    void ApplyStatusChange(const StatusChange& change);
    // The user's status display hears of a change of the id's statuses.
    void NotifyStatusChanged(int32_t id);
    CGameActor* UserActor() const;
    bool StartStatusReport(int32_t id, int type, int on, int32_t value1, int32_t value2, std::string& prefix);
    void EndStatusReport(int32_t id, int type, int on, int32_t value1, const std::string& prefix,
                         const std::string& line);
    void AddStatusIcon(const StatusChange& change);
    std::string TimedStatusOnLine(const StatusChange& change);
    static bool IsFormattedTimedStatus(int type);
    void StatusOnAction(const StatusChange& change, CGameActor* user);
    void StatusOffAction(int type, int32_t value1, CGameActor* user, bool shortNotice);

    PacketContext& m_context;
};

} // namespace game
