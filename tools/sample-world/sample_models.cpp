/*
 * Builds the flag, the scarecrow and its fall in memory and packs each as GLB bytes under its data
 * path.
 */
#include "sample_models.h"

#include "models/glb_writer.h"
#include "sample_actor_sprites.h"

namespace sampleworld {

namespace {

// The path's .gr2 ending does not tell the format: the content is whatever WriteGlb returns.
SampleFile Model(const std::string& path, const models::GlbModel& model) {
    const std::vector<uint8_t> bytes = models::WriteGlb(model);
    // Copying by range keeps zero bytes, which a C-string copy would stop at.
    return {path, std::string(bytes.begin(), bytes.end())};
}

}  // namespace

std::vector<SampleFile> SampleModels() {
    return {Model("data/model/3dmob/guildflag90_1.gr2", models::GuildFlagModel()),
            Model(std::string("data/model/3dmob/") + kSampleScarecrowModel, models::ScarecrowModel()),
            // Its row's death animation: the scarecrow tips over.
            Model("data/model/3dmob_bone/6_dead.gr2", models::ScarecrowFall("dead", 1.0f))};
}

}  // namespace sampleworld
