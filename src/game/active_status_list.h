#pragma once
// The user's active statuses, one record for each status icon: the status
// id, its end time (multimedia ms; 0 and 999999 without a limit) and three
// further values: the status's own value, its whole length and the time it
// had left when it started (ms). The list lives as long as the client; the state icons,
// their tooltip and the replay read it in order.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

struct ActiveStatus {
    int id = 0;
    uint32_t endTick = 0;
    std::array<int32_t, 3> values{};
};

// The statuses a map change ends, one record per change.
inline constexpr int kMapBoundStatuses[] = {200, 201};

// Removes the first record of a map-bound status (the later ones move up);
// false when there is none.
inline bool RemoveFirstMapBoundStatus(std::vector<ActiveStatus>& records) {
    const auto found = std::find_if(records.begin(), records.end(), [](const ActiveStatus& r) {
        return std::find(std::begin(kMapBoundStatuses), std::end(kMapBoundStatuses), r.id) !=
               std::end(kMapBoundStatuses);
    });
    if (found == records.end()) return false;
    records.erase(found);
    return true;
}

// Removes every record of a status; the others keep their order.
inline void RemoveStatusRecords(std::vector<ActiveStatus>& records, int id) {
    records.erase(std::remove_if(records.begin(), records.end(), [id](const ActiveStatus& r) { return r.id == id; }),
                  records.end());
}

class CActiveStatusList {
public:
    const std::vector<ActiveStatus>& Records() const { return m_records; }
    void Add(const ActiveStatus& record) { m_records.push_back(record); }
    void RemoveAll(int id) { RemoveStatusRecords(m_records, id); }
    bool RemoveFirstMapBound() { return RemoveFirstMapBoundStatus(m_records); }
    void Clear() { m_records.clear(); }

private:
    std::vector<ActiveStatus> m_records;
};
