// qv-testserver: runs a scripted loopback server for manual client runs.
//   qv-testserver [--port N] [--seconds N] SCRIPT
// Prints the port it listens on, serves one client and prints the ids of
// the packets it received.
#include <cstdio>
#include <cstring>
#include <string>

#include "net/net_config.h"
#include "platform/core/fs.h"
#include "testserver/test_server.h"

int main(int argc, char** argv) {
    uint32_t port = 0;
    uint32_t seconds = 60;
    const char* scriptPath = nullptr;
    for (int i = 1; i < argc; ++i) {
        if ((std::strcmp(argv[i], "--port") == 0 || std::strcmp(argv[i], "--seconds") == 0) && i + 1 < argc) {
            auto v = ParseU32(argv[i + 1]);
            if (!v || (argv[i][2] == 'p' && *v > 0xFFFF)) {
                std::fprintf(stderr, "bad number for %s: %s\n", argv[i], argv[i + 1]);
                return 2;
            }
            (argv[i][2] == 'p' ? port : seconds) = *v;
            ++i;
        } else if (scriptPath == nullptr && argv[i][0] != '-') {
            scriptPath = argv[i];
        } else {
            std::fprintf(stderr, "usage: %s [--port N] [--seconds N] SCRIPT\n", argv[0]);
            return 2;
        }
    }
    if (scriptPath == nullptr) {
        std::fprintf(stderr, "usage: %s [--port N] [--seconds N] SCRIPT\n", argv[0]);
        return 2;
    }
    auto text = platform::ReadTextFile(scriptPath);
    if (!text) {
        std::fprintf(stderr, "cannot read %s\n", scriptPath);
        return 1;
    }
    std::string error;
    auto script = testserver::ParseScript(*text, &error);
    if (!script) {
        std::fprintf(stderr, "%s: %s\n", scriptPath, error.c_str());
        return 1;
    }
    testserver::TestServer server(*script);
    if (!server.Start(static_cast<uint16_t>(port))) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }
    std::printf("listening on 127.0.0.1:%u\n", server.Port());
    std::fflush(stdout);
    const bool left = server.RunUntilClientLeaves(seconds * 1000u);
    for (const auto& p : server.Received()) std::printf("received 0x%04X (%zu bytes)\n", p.id, p.bytes.size());
    if (server.ProtocolError()) std::printf("the client's stream broke\n");
    return left ? 0 : 3;
}
