/*
 * Builds addresses and byte streams for the network tests and records what the network layer
 * reports. MakeAddr, Seq and Join make inputs, while a CapturedAlerts object gathers error boxes
 * and log lines for later checks.
 */
#pragma once
// Helpers shared by the network tests.
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "net/connection.h"
#include "net/net_alerts.h"

inline SERVER_ADDR MakeAddr(const char* ip, uint16_t port) {
    // Zeroing first and copying one byte less than the field keeps the text terminated; a longer
    // address is cut.
    SERVER_ADDR a{};
    std::strncpy(a.ip, ip, sizeof a.ip - 1);
    a.port = port;
    return a;
}

inline std::vector<uint8_t> Seq(size_t n, uint8_t start = 0) {
    std::vector<uint8_t> v(n);
    // Values wrap at 256: Seq(3, 0xFF) gives FF, 00, 01.
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(start + i);
    return v;
}

// The parts one after another, as one stream.
inline std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Collects what the network layer reports while it lives.
class CapturedAlerts {
public:
    CapturedAlerts() {
        // Both hooks hold this object's address, so the destructor must clear them before it goes.
        SetNetErrorBox([this](const char* t) { boxes.emplace_back(t); });
        SetNetLog([this](const std::string& l) { log.push_back(l); });
    }
    ~CapturedAlerts() {
        SetNetErrorBox(nullptr);
        SetNetLog(nullptr);
    }
    std::string AllLog() const {
        std::string s;
        for (const auto& l : log) s += l + "\n";
        return s;
    }
    std::vector<std::string> boxes;
    std::vector<std::string> log;
};
