#include "sample_map_names.h"

#include "sample_map.h"
#include "sample_second_map.h"
#include "table_writer.h"

namespace sampleworld {

std::vector<std::pair<std::string, std::string>> SampleMapNames() {
    return {{std::string(kSampleMapName) + ".rsw", "Tarnwick Meadow"},
            {std::string(kSecondMapName) + ".rsw", "Tarnwick Hollow"},  // the warp's second map
            {"tarnwick03.rsw", "Tarnwick Mill"},  // known to the navigation tables and the world view only
            {"tarnwick04.rsw", "Reed Caves"},  // the caves beside the hollow, on the world map only
            // The sky barge's landings, on the world map only.
            {"ostiva.rsw", "Ostiva Quay"},
            {"pelk.rsw", "Pelk Landing"},
            {"ke_fild12.rsw", "Kestrel Field"}};
}

std::vector<SampleFile> SampleMapNameTables() {
    std::vector<std::vector<std::string>> rows;
    for (const auto& [world, name] : SampleMapNames()) rows.push_back({world, name});
    return {{"data/mapNameTable.txt", tables::WriteFieldTable(rows)}};
}

}  // namespace sampleworld
