#include "text/file_queries.h"

#include "files/data_path.h"

namespace text {

bool DataFileExists(const char* name) { return FileExists(name); }

// The resource manager answers from the same places (a resource it holds was
// loaded from one of them).
bool ResourceExists(const char* name) { return FileExists(name); }

} // namespace text
