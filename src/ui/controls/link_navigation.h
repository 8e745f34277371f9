#pragma once
// Where the navigation links of the text viewer go: a route request to a
// cell of a map, or a search of the navigation data by name. The client
// installs the route finder's side at start.
#include <cstdint>
#include <string>

#include "shell/neighbour_slot.h"

struct LinkNaviRequest {
    std::string mapName;
    int32_t type = 0;
    int32_t flags = 0;
    uint8_t flagByte = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t id = 0;
};

class ILinkNavigation {
public:
    virtual ~ILinkNavigation() = default;
    virtual void NavigateTo(const LinkNaviRequest& request) = 0;
    // `text` is "$$DB " and the name; `kind` the target type.
    virtual void StartSearch(const std::string& text, int kind, int flag) = 0;
};

// Reached through shell::Need<ILinkNavigation>().
