#pragma once
// Item-link names from the item tables.
#include "text/text_markup.h"

class ItemTableNames final : public IItemNameSource {
public:
    std::string GetIdentifiedItemName(int itemId) override;
};
