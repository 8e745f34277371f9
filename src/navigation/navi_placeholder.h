#pragma once
// Placeholder for the navigation route finder until it is built: the
// requests it is given are kept, none is followed.
#include <cstdint>
#include <string>
#include <vector>

struct NAVI_REQUEST {
    std::string m_mapName;
    int32_t m_type = 0;
    int32_t m_flags = 0;
    uint8_t m_flagByte = 0;
    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_id = 0;
};

// Starts navigation to a cell of a map.
class INavigator {
public:
    virtual ~INavigator() = default;
    virtual void NavigateTo(NAVI_REQUEST request) = 0;
};

class CNavi final : public INavigator {
public:
    void NavigateTo(NAVI_REQUEST request) override { m_requests.push_back(std::move(request)); }

    std::vector<NAVI_REQUEST> m_requests;
};
