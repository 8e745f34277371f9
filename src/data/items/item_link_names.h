#pragma once
// Item-link names from the item tables: the names the markup line breaker
// (text/text_markup.h) asks for.
#include "text/text_markup.h"

class ItemTableNames final : public IItemNameSource {
public:
    std::string GetIdentifiedItemName(int itemId) override;
};
