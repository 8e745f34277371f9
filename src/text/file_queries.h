#pragma once
// The two questions the text layer asks of the file layer when it looks for
// localized files.
namespace text {

// A data file in the data folder or an opened archive.
bool DataFileExists(const char* name);
// A resource that the resource manager holds or can load.
bool ResourceExists(const char* name);

} // namespace text
