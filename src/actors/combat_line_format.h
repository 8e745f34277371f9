#pragma once
// Fills a message text with names and numbers, checking its conversions
// first: the texts come from the message file, so a conversion that asks for
// more arguments, or another kind, than the caller gives never reads them.
#include <initializer_list>
#include <string>

struct FormatArg {
    FormatArg(const std::string& value) : isText(true), text(value) {}  // NOLINT: a text argument
    FormatArg(const char* value) : isText(true), text(value ? value : "") {}  // NOLINT
    FormatArg(int value) : isText(false), number(value) {}  // NOLINT: a number argument

    bool isText;
    std::string text;
    long long number = 0;
};

// `fmt` with its conversions filled from `args` in order: %s takes a text
// (left-aligned by "-" or not), %d and %i a number (flags "-+ 0"); a width
// and a precision of up to three digits each; %% is a percent sign. Extra
// arguments are left unused. A text with any other conversion, or with more
// conversions than arguments or of another kind, comes back unchanged.
std::string FormatChecked(const std::string& fmt, std::initializer_list<FormatArg> args);
