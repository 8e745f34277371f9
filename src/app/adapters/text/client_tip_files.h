#pragma once
// Where the client's tip files come from: the service type of the client
// information, the working folder and the language's data files.
#include "text/tip_list.h"

class ClientTipFiles final : public ITipFiles {
public:
    int ServiceType() override;
    // The login mode, which asks for the interface language of service
    // type 19, is not built yet: until it is, the English interface counts
    // as chosen.
    bool ArabicInterfaceChosen() override { return false; }
    std::optional<std::string> ReadDiskText(const std::string& name) override;
    std::optional<std::string> ReadLocalized(const std::string& name) override;
};
