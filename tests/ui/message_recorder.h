#pragma once
// A parent window recording the messages its children send it.
#include <cstdint>
#include <vector>

#include "ui/window/ui_window.h"

class Recorder : public UIWindow {
public:
    struct Msg {
        UIWindow* sender;
        int message;
        intptr_t a, b;
        bool operator==(const Msg&) const = default;
    };
    std::vector<Msg> messages;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t, intptr_t) override {
        messages.push_back({sender, message, a, b});
        return 0;
    }
};
