#pragma once
// The buying-store item list "BuyingStoreItemList.txt": the ids of the items
// a buying store may ask for, one '#'-ended field a line.
#include <string>
#include <vector>

namespace tables {

std::string WriteBuyingStoreItemList(const std::vector<int>& itemIds);

// A few lists of the sample items for tests and the fuzzer's seeds: empty,
// one id, every sample item, and one with a word that is not a number.
std::vector<std::string> SampleBuyingStoreItemLists();

}  // namespace tables
