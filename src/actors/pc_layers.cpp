// The eight sprite layers of a player character: each holds an action and
// a sprite resource, locked while held. Operator accounts always show the
// operator body and sword and no weapon glow.
#include <algorithm>
#include <string>

#include "actors/actor_neighbours.h"
#include "actors/pc.h"
#include "actors/pc_neighbours.h"
#include "files/formats/act_res.h"
#include "files/formats/spr_res.h"

namespace {

// "인간족\몸통\남\운영자_남" and the other operator files, by sex (0, 1),
// without their extension.
struct OperatorFiles {
    const char* body[2];
    const char* sword[2];
};
constexpr OperatorFiles kOperator = {
    {"\xc0\xce\xb0\xa3\xc1\xb7\\\xb8\xf6\xc5\xeb\\\xbf\xa9\\\xbf\xee\xbf\xb5\xc0\xda_\xbf\xa9",
     "\xc0\xce\xb0\xa3\xc1\xb7\\\xb8\xf6\xc5\xeb\\\xb3\xb2\\\xbf\xee\xbf\xb5\xc0\xda_\xb3\xb2"},
    {"\xc0\xce\xb0\xa3\xc1\xb7\\\xbf\xee\xbf\xb5\xc0\xda\\\xbf\xee\xbf\xb5\xc0\xda_\xbf\xa9_\xb0\xcb",
     "\xc0\xce\xb0\xa3\xc1\xb7\\\xbf\xee\xbf\xb5\xc0\xda\\\xbf\xee\xbf\xb5\xc0\xda_\xb3\xb2_\xb0\xcb"},
};
// "인간족\몸통\남\운영자2_남" and the rest of the second operator look.
constexpr OperatorFiles kHiddenOperator = {
    {"\xc0\xce\xb0\xa3\xc1\xb7\\\xb8\xf6\xc5\xeb\\\xbf\xa9\\\xbf\xee\xbf\xb5\xc0\xda" "2_\xbf\xa9",
     "\xc0\xce\xb0\xa3\xc1\xb7\\\xb8\xf6\xc5\xeb\\\xb3\xb2\\\xbf\xee\xbf\xb5\xc0\xda" "2_\xb3\xb2"},
    {"\xc0\xce\xb0\xa3\xc1\xb7\\\xbf\xee\xbf\xb5\xc0\xda\\\xbf\xee\xbf\xb5\xc0\xda" "2_\xbf\xa9_\xb0\xcb",
     "\xc0\xce\xb0\xa3\xc1\xb7\\\xbf\xee\xbf\xb5\xc0\xda\\\xbf\xee\xbf\xb5\xc0\xda" "2_\xb3\xb2_\xb0\xcb"},
};

// Guards every access to the layer arrays. Getters answer null or an empty string outside the
// range, and loading does nothing.
bool ValidLayer(int layer) { return layer >= 0 && layer < kPcLayerCount; }

} // namespace

bool CPc::IsOperatorLook() const { return shell::Need<IPcNeighbours>().IsYellowAid(m_id); }

// Every load of a layer goes through here, for both kinds of file. The old file is released first,
// so after any failure the layer is empty rather than showing its former look. Each held resource
// has exactly one lock, taken when it is stored and given back when it is replaced or released.
void CPc::ReplaceLayer(LayerSet& layers, int layer, const std::string& name, bool isAct)
{
    if (!ValidLayer(layer)) return;
    CRes*& slot = layers.res[size_t(layer)];
    // Unlocked before the new file is fetched, even when both are the same file.
    if (slot) slot->Unlock();
    slot = nullptr;
    layers.names[size_t(layer)].clear();

    std::string file = name;
    // The requested name is overruled here, so an operator keeps body and sword even when the
    // caller passes an empty name to clear the layer. Other layers keep the name they were given.
    if (IsOperatorLook()) {
        const OperatorFiles& files = IsHiddenOperatorAid(m_id) ? kHiddenOperator : kOperator;
        const char* extension = isAct ? ".Act" : ".Spr";
        // Masking the sex with 1 keeps the index inside the two-entry table.
        if (layer == kPcBody) file = std::string(files.body[m_sex & 1]) + extension;
        if (layer == kPcWeapon) file = std::string(files.sword[m_sex & 1]) + extension;
        // Returning after the release leaves the glow layer empty.
        if (layer == kPcWeaponGlow) return;
    }
    if (file.empty()) return;
    CRes* res = shell::Need<IActorNeighbours>().GetRes(file);
    // A file of the other kind under the name counts as missing.
    const bool rightKind = isAct ? dynamic_cast<CActRes*>(res) != nullptr : dynamic_cast<CSprRes*>(res) != nullptr;
    if (!res || !rightKind) return;
    res->Lock();
    slot = res;
    // Holds the file really loaded, which for an operator differs from the name asked for. A
    // failed load leaves it empty.
    layers.names[size_t(layer)] = file;
}

void CPc::LoadSprLayer(int layer, const std::string& name) { ReplaceLayer(m_sprLayers, layer, name, false); }
void CPc::LoadActLayer(int layer, const std::string& name) { ReplaceLayer(m_actLayers, layer, name, true); }

// The two halves load independently, so one may be missing; RenderLayer draws a layer only when it
// has both.
void CPc::LoadLayer(int layer, const std::string& actName, const std::string& sprName)
{
    LoadActLayer(layer, actName);
    LoadSprLayer(layer, sprName);
}

CSprRes* CPc::GetSprLayer(int layer) const
{
    // The plain cast is enough because ReplaceLayer checked the kind before storing the pointer.
    return ValidLayer(layer) ? static_cast<CSprRes*>(m_sprLayers.res[size_t(layer)]) : nullptr;
}

CActRes* CPc::GetActLayer(int layer) const
{
    return ValidLayer(layer) ? static_cast<CActRes*>(m_actLayers.res[size_t(layer)]) : nullptr;
}

std::string CPc::GetSprLayerName(int layer) const
{
    return ValidLayer(layer) ? m_sprLayers.names[size_t(layer)] : std::string();
}

std::string CPc::GetActLayerName(int layer) const
{
    return ValidLayer(layer) ? m_actLayers.names[size_t(layer)] : std::string();
}

// Unlocks each held file once and clears its pointer, so a second call finds nothing left to
// release. It does not go through ReplaceLayer, which would load the operator files again.
void CPc::ReleaseLayers()
{
    for (LayerSet* layers : {&m_sprLayers, &m_actLayers})
        for (size_t i = 0; i < layers->res.size(); ++i) {
            if (layers->res[i]) layers->res[i]->Unlock();
            layers->res[i] = nullptr;
            layers->names[i].clear();
        }
}

// The list has one entry per layer in layer order, empty where nothing is loaded, which is the
// form LoadSprLayers takes back.
std::vector<std::string> CPc::GetSprLayerNames() const
{
    std::vector<std::string> names;
    for (int layer = 0; layer < kPcLayerCount; ++layer) names.push_back(GetSprLayerName(layer));
    return names;
}

std::vector<std::string> CPc::GetActLayerNames() const
{
    std::vector<std::string> names;
    for (int layer = 0; layer < kPcLayerCount; ++layer) names.push_back(GetActLayerName(layer));
    return names;
}

void CPc::LoadSprLayers(const std::vector<std::string>& names)
{
    // A short list empties the remaining layers, and entries beyond the last layer are ignored.
    // For an operator account the body and sword are still put in.
    for (int layer = 0; layer < kPcLayerCount; ++layer)
        LoadSprLayer(layer, size_t(layer) < names.size() ? names[size_t(layer)] : std::string());
}

void CPc::LoadActLayers(const std::vector<std::string>& names)
{
    // Same rule as for the sprites. Both lists must be loaded for a layer to be drawn.
    for (int layer = 0; layer < kPcLayerCount; ++layer)
        LoadActLayer(layer, size_t(layer) < names.size() ? names[size_t(layer)] : std::string());
}
