// The world's quad tree over the current map: built at load, joined by
// the models placed after it, torn down with the map.
#include "files/formats/gat_res.h"
#include "world/c3d_object.h"
#include "world/ground/ground_mesh.h"
#include "world/quad/obb_overlap.h"
#include "world/world.h"

void CWorld::BuildQuadTree() {
    DeleteQuadTree();
    // The maxima stop one unit short of the ground's edge.
    const float width = m_ground ? float(m_ground->m_width) * m_ground->m_tileSize : 0.0f;
    const float height = m_ground ? float(m_ground->m_height) * m_ground->m_tileSize : 0.0f;
    // The ground is centred on the origin: 200 tiles of size 5 span 1000, so x runs from -500 to
    // 499. Without a ground both maxima are -1, below the minima.
    m_quadRoot.m_min = {-0.5f * width, 0, -0.5f * height};
    m_quadRoot.m_max = {0.5f * width - 1, 0, 0.5f * height - 1};
    m_quadRoot.Subdivide(0);
    for (const auto& model : m_models) {
        const C3dOrientedBox box = model->GetOrientedBox();
        // A model goes into each child its box overlaps, so one on a border is listed more than
        // once.
        for (auto& child : m_quadRoot.m_children)
            if (ObbOverlapsBox(box, child->m_min, child->m_max)) child->InsertModel(model.get(), 1);
    }
    m_quadRoot.SetGround(m_ground.get(), 0);
    m_quadRoot.SetAttr(m_attr, 0);
    // Stored bounds replace the computed ones, so the height ranges below are skipped.
    if (m_storedQuadTree) {
        m_quadRoot.CopyBounds(0, *m_storedQuadTree);
        return;
    }
    m_quadRoot.m_dirty = 0;
    for (auto& child : m_quadRoot.m_children)
        if (child->m_dirty == 1) child->UpdateHeightRange(1);
}

void CWorld::DeleteQuadTree() { m_quadRoot.Destroy(); }

void CWorld::PlaceArrivedModels(int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        // The count of placed models doubles as the index of the next one, so models must stand in
        // m_models in arrival order. Both counters move even when no model has that index.
        const size_t index = size_t(m_placedModelCount);
        if (index < m_models.size()) {
            C3dObject* model = m_models[index].get();
            const C3dOrientedBox box = model->GetOrientedBox();
            for (auto& child : m_quadRoot.m_children)
                if (child && ObbOverlapsBox(box, child->m_min, child->m_max)) child->InsertModel(model, 1);
        }
        --m_lazyModelCount;
        ++m_placedModelCount;
    }
}
