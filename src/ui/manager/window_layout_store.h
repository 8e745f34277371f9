#pragma once
// Keeping the window layout block and the interface settings beside it in
// the settings store, under the program key's "\UIRectInfo": 273 numbers in
// one fixed order, read once at start-up and written once at exit.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class UIWindowMgr;

struct LayoutValue {
    enum class Kind : uint8_t {
        Int,    // a signed 32-bit field
        Flag,   // an 8-bit field: loads the low byte, saves 0 or 1
        Float,  // a float stored by its bit pattern
    };
    std::string name;
    Kind kind = Kind::Int;
    void* field = nullptr;
    // What a missing or unreadable value loads as; none leaves the field.
    std::optional<int32_t> ifUnreadable;
};

// The store key of the layout below a program key ("Software\...").
std::string WindowLayoutKey(const std::string& programKey);

// Every stored value of the manager's layout, in load and save order.
std::vector<LayoutValue> WindowLayoutValues(UIWindowMgr& mgr);
