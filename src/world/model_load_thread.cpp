// The model-loading thread: the map models farther than 200 units from the
// entry position are read (model files and their pictures) on a second
// thread, nearest first, while the user already plays. The thread never
// touches the texture cache, the device, the quad tree or the object lists:
// it only reads through the resource manager, which locks itself. Each
// model it has read goes into the next arrival slot, and only then is it
// counted; the main thread reads the count, then the slots below it, makes
// the objects (attaching the textures) and places them in the quad tree.
#include <algorithm>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_set>

#include "files/formats/rsm_res.h"
#include "files/reader_textures.h"
#include "world/c3d_object.h"
#include "world/world.h"
#include "world/world_neighbours.h"

void CWorld::StartModelThread()
{
    // Every slot exists before the thread starts: it writes them by index
    // and the array never moves under the main thread's reads.
    m_arrivedModels.assign(m_lazyModels.size(), ARRIVED_MODEL{});
    m_takenModelCount = 0;
    m_lazyModelCount.store(0);
    if (m_lazyModels.empty()) return;  // every model was near: nothing to read
    try {
        m_modelThread = std::thread([this] { LoadLazyModels(); });
    } catch (const std::system_error&) {
        // No thread to be had: the same work here, before the load returns.
        LoadLazyModels();
        m_lazyModels.clear();
    }
}

void CWorld::LoadLazyModels()
{
    // The texture cache is the main thread's: models read here keep the
    // names of their textures until they are placed.
    CDeferredReaderTextures deferred;
    // Nearest first; models at the same distance in record order.
    std::stable_sort(m_lazyModels.begin(), m_lazyModels.end(),
                     [](const LAZY_MODEL& a, const LAZY_MODEL& b) { return a.distance < b.distance; });
    std::unordered_set<const C3dModelRes*> seen;
    size_t slot = 0;
    for (const LAZY_MODEL& lazy : m_lazyModels) {
        C3dModelRes* model = FindModel(*lazy.record);
        if (!model) continue;  // a missing file or a model without nodes takes no slot
        // The pictures of a model read here are read and decoded here too:
        // the resource manager keeps them until the texture cache takes them.
        if (seen.insert(model).second && model->TexturesDeferred())
            for (const std::string& picture : model->TextureNames()) m_neighbours.GetRes(picture);
        m_arrivedModels[slot++] = ARRIVED_MODEL{lazy.record, model};
        m_lazyModelCount.fetch_add(1, std::memory_order_release);
        // Lets the main thread run between models.
        std::this_thread::yield();
    }
}

int32_t CWorld::TakeArrivedModels()
{
    // Read once: models arriving during this step wait for the next tick.
    const int32_t count = m_lazyModelCount.load(std::memory_order_acquire);
    for (int32_t i = 0; i < count && m_takenModelCount < m_arrivedModels.size(); ++i) {
        const ARRIVED_MODEL& arrived = m_arrivedModels[m_takenModelCount++];
        m_models.push_back(MakeObject(*arrived.record, *arrived.model));
    }
    return count;
}

void CWorld::WaitForModelThread()
{
    // No cancellation: the thread goes through its whole list.
    if (m_modelThread.joinable()) m_modelThread.join();
    m_lazyModels.clear();
    // What arrived and was not placed is never made.
    m_arrivedModels.clear();
    m_takenModelCount = 0;
    m_lazyModelCount.store(0);
}
