/*
 * Turns item ids into rows of one decimal field and leaves the layout to WriteFieldTable; the
 * sample with a word in it calls that directly, since int ids cannot express it.
 */
#include "buying_store_list_writer.h"

#include "table_writer.h"

namespace tables {

std::string WriteBuyingStoreItemList(const std::vector<int>& itemIds)
{
    std::vector<std::vector<std::string>> rows;
    rows.reserve(itemIds.size());
    for (int id : itemIds) rows.push_back({std::to_string(id)});
    return WriteFieldTable(rows);
}

std::vector<std::string> SampleBuyingStoreItemLists()
{
    return {
        WriteBuyingStoreItemList({}),
        WriteBuyingStoreItemList({7001}),
        WriteBuyingStoreItemList({7001, 7101, 7401}),
        WriteFieldTable({{"7401"}, {"tart"}, {"7001"}}),
    };
}

}  // namespace tables
