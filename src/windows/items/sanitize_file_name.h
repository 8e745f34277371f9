#pragma once
// Makes a text usable as part of a file name: each of " * / : < > ? \ |
// becomes '_'. Changed in place.
#include <string>

void SanitizeFileName(std::string& text);
