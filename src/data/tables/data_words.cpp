/*
 * Converts UTF-8 words to code page 949 through the text codec.
 */
#include "data/tables/data_words.h"

#include "render/text/text_codec.h"

namespace {
constexpr int kDataCodePage = 949;
}

std::string ToDataCodePage(std::string_view utf8) { return text::Utf8ToCodePage(kDataCodePage, utf8); }
