#pragma once
// The login windows' constructors by id: the list window (2), the log-in
// window (3) and the PIN windows (199, 200), each built over the client.
namespace login {

class ILoginWindowClient;

void RegisterLoginWindows(ILoginWindowClient& client);
void UnregisterLoginWindows();

} // namespace login
