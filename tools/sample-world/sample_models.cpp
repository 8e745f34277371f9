#include "sample_models.h"

#include "models/glb_writer.h"

namespace sampleworld {

std::vector<SampleFile> SampleModels() {
    const std::vector<uint8_t> flag = models::WriteGlb(models::GuildFlagModel());
    return {{"data/model/3dmob/guildflag90_1.gr2", std::string(flag.begin(), flag.end())}};
}

}  // namespace sampleworld
