#pragma once
// The client's file layer, resource manager and client information as
// start-up sees them.
#include "shell/startup_neighbours.h"

// True once the client's resource types are registered, which happens
// during static initialisation, before anything asks for a resource.
bool ClientResourceTypesRegistered();

class ClientFiles final : public IFileLayer {
public:
    bool AddPak(const std::string& name, std::string* why) override;
    void LoadNameTable(const std::string& name) override;
    void ReleaseResources() override;
};

class ClientInfoSource final : public IClientInformation {
public:
    bool LoadClientInfo(const std::string& fileName, std::string* why) override;
    int ServiceType() override;
    int ServerType() override;
    std::string ProductRegKey() override;
    std::string ProductName() override;
    std::pair<std::string, std::string> LauncherFiles() override;
};
