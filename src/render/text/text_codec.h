#pragma once
// Conversion between the client's code pages, UTF-8 (the platform's text) and
// UTF-16 (IME strings). A character that the target cannot hold becomes '?',
// as the system converters do when no default character is given; bytes that
// are not a character of the source page are passed over.
#include <string>
#include <string_view>

namespace text {

// The converter's name of a Windows code page ("CP949", ...); code page 0 is
// resolved first (code_page.h).
std::string IconvName(int codePage);

std::string Utf8ToCodePage(int codePage, std::string_view utf8);
std::string CodePageToUtf8(int codePage, std::string_view bytes);
std::string Utf16ToCodePage(int codePage, std::u16string_view utf16);
std::u16string CodePageToUtf16(int codePage, std::string_view bytes);
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

// Loads the converters of the data's code page (CP949) to and from UTF-8 and
// UTF-16 and keeps them loaded until the program ends: the system loads a
// converter through the program loader at its first use and may let it go
// again after its last.
void KeepDataConvertersLoaded();

// Makes the log (platform/core/log.h) write its lines in UTF-8: file names
// and other names are held as the data has them, in CP949, as the file layer
// reads names.
void InstallLogConversion();

} // namespace text
