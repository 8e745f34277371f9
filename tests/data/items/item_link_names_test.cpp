// Item-link names from the item tables.
#include "data/items/item_link_names.h"

#include <gtest/gtest.h>

namespace {

TEST(ItemTableNamesTest, UnknownItemIsOneSpace) {
    ItemTableNames names;
    EXPECT_EQ(names.GetIdentifiedItemName(987654), " ");
}

} // namespace
