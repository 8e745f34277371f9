#pragma once
// Shared libraries opened while the program runs, for the few large and
// rarely used ones (the movie decoder) that the program does not load at
// start: each one linked in is mapped and searched by every later symbol
// lookup, which makes every start slower.
#include <string>

namespace platform {

class SharedLibrary {
public:
    // Opens `fileName` (a library name such as "libfoo.so.3", searched where
    // the program's own libraries are found). False with `*error` saying
    // which library could not be loaded and why. An opened library stays
    // loaded until the process ends: what it hands out is never left dangling.
    bool Open(const std::string& fileName, std::string* error);
    bool IsOpen() const { return m_handle != nullptr; }
    const std::string& FileName() const { return m_fileName; }

    // The address of the function or object `name`; null with `*error`
    // naming the library and the missing symbol.
    void* Symbol(const char* name, std::string* error) const;

    // Points `function` at the symbol `name`; false as Symbol.
    template <class Function>
    bool Bind(Function& function, const char* name, std::string* error) const {
        function = reinterpret_cast<Function>(Symbol(name, error));
        return function != nullptr;
    }

private:
    void* m_handle = nullptr;
    std::string m_fileName;
};

} // namespace platform
