#include "sample_buying_store.h"

#include "buying_store_list_writer.h"

namespace sampleworld {

std::vector<SampleFile> SampleBuyingStoreList() {
    // The Apple Tart and the Ember Card: goods a player buys up.
    return {{"data/BuyingStoreItemList.txt", tables::WriteBuyingStoreItemList({7001, 7401})}};
}

}  // namespace sampleworld
