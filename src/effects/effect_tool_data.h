#pragma once
// The map's effect-tool data: a Lua file of the game data, one per map,
// that tunes the emitters, magic floors and floating signs the map placed.
// It runs in a Lua state of its own (no file, loader or os functions, the
// script budget's limits), never in the client's main state; the reader
// functions it defines (or the tool's helper files define there) are
// called in it, and reach the live effects through the five setters
// (SetEmitterInfo and its kin) by effect id, index and parameter.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/lua/neighbours.h"

class CLuaBridge;

// The map key of a world file name: when the last '@' stands at position 4
// or later, the three characters four to two before it go; then the name
// is cut at its first '.'. Nothing for a name shorter than 4 characters or
// longer than kMostWorldNameBytes, or a key that is empty or holds any
// byte other than A-Z, a-z, 0-9, '_', '@' and '-' (the key becomes a file
// name).
inline constexpr size_t kMostWorldNameBytes = 64;
std::optional<std::string> EffectToolMapKey(std::string_view worldFileName);
// "_" + key + "_" + suffix, without the first '@'.
std::string EffectToolName(const std::string& key, const char* suffix);

class CEffectToolData {
public:
    static constexpr const char* kFolder = "Lua Files\\EffectTool\\";

    CEffectToolData();
    ~CEffectToolData();
    CEffectToolData(const CEffectToolData&) = delete;
    CEffectToolData& operator=(const CEffectToolData&) = delete;

    // Runs the map's file unless an earlier entry ran it (its version value
    // or emitter table is there), then calls the readers of its format.
    // False when the name is refused or there is no file to read.
    bool Load(std::string_view worldFileName);

    // The data state (opened by the first Load); tests look into it.
    CLuaBridge& State() { return *m_state; }

private:
    bool Open();
    bool IsLoaded(const std::string& key);

    std::unique_ptr<CLuaBridge> m_state;
    bool m_refusalLogged = false;
};

// The setters' neighbour: one parameter of a live tool effect of the
// effect manager (nothing without one).
class EffectMgrParams final : public IEffectParams {
public:
    void SetEffectParam(EffectParamTable table, int effectId, int n, int parameter,
                        const std::vector<double>& values, const std::string& text) override;
};
