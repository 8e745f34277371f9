#pragma once
// The two questions the text layer asks of the file layer when it looks for
// localized files.
namespace text {

// A data file in the data folder or an opened archive.
bool DataFileExists(const char* name);
// A resource that the resource manager holds or can load.
bool ResourceExists(const char* name);

// The name to read a data table under: the language folder's copy when the
// active language object has one (CLanguage::LocalizePath, whose buffer
// the result may be), else `name`.
const char* LocalizedDataPath(const char* name);

} // namespace text
