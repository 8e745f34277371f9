#pragma once
// Makes a text usable as part of a file name (log and screenshot names):
// each of " * / : < > ? \ | becomes '_'; every other byte stays.
#include <string>

void SanitizeFileName(std::string& text);
