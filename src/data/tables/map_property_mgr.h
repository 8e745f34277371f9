#pragma once
// Small integer properties of map types: numbered keys with 32-bit values,
// filled from "MapInfoTable.scp" at start-up and from packet 0x099B. An
// absent map type or key reads 0.
#include <cstddef>
#include <cstdint>
#include <map>

#include "data/global_manager.h"

class CMapProperty {
public:
    virtual ~CMapProperty() = default;
    int32_t GetValue(int32_t key) const;
    void SetValue(int32_t key, int32_t value) { m_values[key] = value; }

private:
    std::map<int32_t, int32_t> m_values;
};

class CMapPropertyMgr : public GlobalManager<CMapPropertyMgr> {
public:
    virtual ~CMapPropertyMgr() = default;

    int32_t GetProperty(int32_t mapType, int32_t key) const;
    void SetProperty(int32_t mapType, int32_t key, int32_t value);
    // Removes every map type; nothing while no manager exists.
    static void Clear();

private:
    friend class GlobalManager<CMapPropertyMgr>;
    CMapPropertyMgr() { m_isCreated = true; }

    std::map<int32_t, CMapProperty> m_types;
};

// Stores the values of a "MapInfoTable.scp" file: 27 keys for each map
// type from 0, at most 30 map types; "//" and "/* */" comments.
void LoadMapInfoTableBytes(CMapPropertyMgr& mgr, const char* data, size_t length);

// Packet 0x099B (map type, flag word): stores its eleven flags under the
// packet's map type; returns false, storing nothing, when the packet is
// shorter than its 8 bytes. *mapType receives the packet's map type.
bool ApplyMapPropertyPacket(CMapPropertyMgr& mgr, const uint8_t* data, size_t length,
                            int32_t* mapType);
