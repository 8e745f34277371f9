#include "sample_navigation_window.h"

#include "sample_map.h"
#include "sample_second_map.h"

namespace sampleworld {

std::vector<SampleFile> SampleNavigationDataFiles() {
    // Places a player might keep: each line a map, a cell x/y and a label.
    std::string places;
    places += std::string(kSampleMapName) + "\t15/10\tthe lantern path\n";
    places += std::string(kSampleMapName) + " 5/15 Brannock's stall\n";
    places += std::string(kSecondMapName) + ",5/6,the hollow's mouth\n";
    return {{"Navigationdata/tarnwick_places.txt", places}};
}

}  // namespace sampleworld
