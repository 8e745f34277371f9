#pragma once
// The client's file layer, resource manager and client information as
// start-up sees them.
#include "shell/startup_neighbours.h"

#include <cstddef>

// The client's resource types, registered by the start-up object in two
// groups (its rows 5 and 7), in this order: "act", "rma", "gat", "bmp",
// "tga", "jpg", "ebm", "str", "gnd", "imf"; then "rsm", "rsx", "gr2", "pal",
// "spr", "wav", "rsw".
inline constexpr size_t kClientResourceTypeCount = 17;
void RegisterFirstResourceTypes();
void RegisterSecondResourceTypes();
// Registers both groups (when not done yet); true when exactly the
// client's types are known. For tests that load resources without the
// start-up object.
bool ClientResourceTypesRegistered();

class ClientFiles final : public IFileLayer {
public:
    bool AddPak(const std::string& name, std::string* why) override;
    bool CanRead(const std::string& name) override;
    void LoadNameTable(const std::string& name) override;
    void ReleaseResources() override;
};

class ClientInfoSource final : public IClientInformation {
public:
    ClientInfoRead LoadClientInfo(const std::string& fileName, std::string* why) override;
    int ServiceType() override;
    int ServerType() override;
    std::string ProductRegKey() override;
    std::string ProductName() override;
    std::pair<std::string, std::string> LauncherFiles() override;
};
