#pragma once
// Shared by the client-information sources.
#include <cstdint>

class XMLElement;

namespace clientinfo {

// The interface folder "유저인터페이스\" as the data names it (code page 949).
inline constexpr char kInterfaceFolder[] = "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\";

// A decimal number as the file writes it: leading blanks, a sign, digits up
// to the first other character; 0 without digits. Values beyond the range
// stop at its ends.
int64_t ParseDecimal(const char* text);
int ParseInt(const char* text);

// The text of a child element, or null when there is no such child.
const char* ChildText(XMLElement* element, const char* name);

} // namespace clientinfo
