/*
 * Answers route finder calls with fixed results and appends their arguments to public members,
 * which tests read afterwards. m_snapshot runs the other way: a test fills it and GetSnapshotData
 * hands it back. Nothing here clears the records, so they build up in the shared g_routeFinder
 * from call to call.
 */
#pragma once
// A route finder that keeps what the game mode asks of it.
#include <cstdint>
#include <vector>

#include "game/route_finder.h"

namespace gametest {

class FakeRouteFinder final : public game::IRouteFinder {
public:
    bool NavigateTo(NAVI_REQUEST request) override {
        m_requests.push_back(std::move(request));
        return true;
    }
    void DrawRoute(const C3dMatrix&) override { ++m_draws; }
    void ResumeGuidance() override { ++m_resumes; }
    void ResetRoute(bool clearResults) override { m_resets.push_back(clearResults); }
    bool LoadResults(const uint8_t* bytes, size_t size) override {
        m_loaded.emplace_back(bytes, bytes + size);
        return size > 0;
    }

    std::vector<uint8_t> GetSnapshotData() const override { return m_snapshot; }
    int ApplySnapshot(const uint8_t* data, size_t size) override {
        // Empty input is recorded too, before -1 reports it as refused; three bytes would return
        // 3.
        m_applied.emplace_back(data, data + size);
        return size > 0 ? int(size) : -1;
    }

    std::vector<NAVI_REQUEST> m_requests;
    int m_draws = 0;
    int m_resumes = 0;
    std::vector<bool> m_resets;
    std::vector<std::vector<uint8_t>> m_loaded;
    std::vector<uint8_t> m_snapshot;
    std::vector<std::vector<uint8_t>> m_applied;
};

// The one the game tests install.
inline FakeRouteFinder g_routeFinder;

}  // namespace gametest
