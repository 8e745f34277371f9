#pragma once
// The data tables' text neighbour as the client has it: the loaded message
// table, the service type of the client information and the code page of
// the selected language.
#include "data/lua/neighbours.h"

class MessageTableText final : public IDataText {
public:
    std::string MsgStr(int id) override;
    int ServiceType() override;
    unsigned CodePage() override;
};
