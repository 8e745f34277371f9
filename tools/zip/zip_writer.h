#pragma once
// Writes zip archives for test fixtures: entries stored or deflated, under
// any name (including names a reader must refuse), optionally marked as
// Unix links.
#include <cstdint>
#include <string>
#include <vector>

namespace zipwriter {

struct Entry {
    std::string name;
    std::string data;
    bool deflated = true;
    bool unixLink = false;  // made on Unix with the link file type
};

bool WriteZip(const std::string& path, const std::vector<Entry>& entries);

} // namespace zipwriter
