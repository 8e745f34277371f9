#pragma once
// Test neighbours of the game data tables: each records what the tables
// ask of it and answers as the test sets it.
#include <cstdint>
#include <string>
#include <vector>

#include "data/tables/table_neighbours.h"

namespace tabletest {

template <class N>
class ScopedTableNeighbour {
public:
    explicit ScopedTableNeighbour(N& n) : m_previous(shell::Install<N>(&n)) {}
    ~ScopedTableNeighbour() { shell::Install<N>(m_previous); }
    ScopedTableNeighbour(const ScopedTableNeighbour&) = delete;
    ScopedTableNeighbour& operator=(const ScopedTableNeighbour&) = delete;

private:
    N* m_previous;
};

struct ChatLine {
    std::string text;
    uint32_t colour;
    int type;
};

class FakeWindows final : public ITableWindows, public IWordMask {
public:
    FakeWindows() : m_windows(*this), m_mask(*this) {}
    void RefreshGuildWindows() override { ++guildRefreshes; }
    void RefreshClanWindow() override { ++clanRefreshes; }
    void AddChatLine(const std::string& text, uint32_t colour, int type) override
    {
        chat.push_back({text, colour, type});
    }
    // Masks the word "badword" with asterisks.
    std::string MaskBadWords(const std::string& text) override
    {
        std::string out = text;
        for (size_t at = out.find("badword"); at != std::string::npos; at = out.find("badword"))
            out.replace(at, 7, "*******");
        return out;
    }

    int guildRefreshes = 0;
    int clanRefreshes = 0;
    std::vector<ChatLine> chat;

private:
    ScopedTableNeighbour<ITableWindows> m_windows;
    ScopedTableNeighbour<IWordMask> m_mask;
};

class FakeGuildSession final : public IGuildSession {
public:
    FakeGuildSession() : m_installed(*this) {}
    std::string PlayerName() override { return player; }
    int32_t TakePendingGuildMoney() override
    {
        const int32_t amount = pending;
        pending = 0;
        return amount;
    }
    std::string player = "Ilvaro";
    int32_t pending = 0;

private:
    ScopedTableNeighbour<IGuildSession> m_installed;
};

// Little-endian packet bytes built field by field.
class PacketBuilder {
public:
    PacketBuilder& U8(uint8_t v)
    {
        bytes.push_back(v);
        return *this;
    }
    PacketBuilder& U16(uint16_t v) { return U8(v & 0xFF).U8(v >> 8); }
    PacketBuilder& I32(int32_t v)
    {
        const auto u = static_cast<uint32_t>(v);
        return U16(u & 0xFFFF).U16(u >> 16);
    }
    // A text in a field of `width` bytes, zero-padded (cut when longer).
    PacketBuilder& Text(const std::string& text, size_t width)
    {
        for (size_t i = 0; i < width; ++i)
            bytes.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
        return *this;
    }
    // Writes the total length into bytes 2 and 3 (variable-length packets).
    std::vector<uint8_t> WithLength()
    {
        std::vector<uint8_t> out = bytes;
        out[2] = out.size() & 0xFF;
        out[3] = (out.size() >> 8) & 0xFF;
        return out;
    }
    std::vector<uint8_t> bytes;
};

}  // namespace tabletest

#include <lua.hpp>

#include "data/lua/lua_bridge.h"

namespace tabletest {

// An open Lua bridge installed as the session's, with Lua source run in it.
class SessionBridge final : public ISessionLua {
public:
    SessionBridge() : m_installed(*this) { bridge.Open(); }
    CLuaBridge* LuaBridge() override { return &bridge; }
    bool Run(const std::string& source)
    {
        return luaL_dostring(bridge.GetState(), source.c_str()) == 0;
    }
    CLuaBridge bridge;

private:
    ScopedTableNeighbour<ISessionLua> m_installed;
};

}  // namespace tabletest
