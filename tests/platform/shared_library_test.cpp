// Libraries opened while the program runs: found, bound, and refused with a
// message that names what is missing.
#include "platform/core/shared_library.h"

#include <gtest/gtest.h>

namespace {

TEST(SharedLibraryTest, BindsAFunctionOfALibraryOnTheSystem) {
    platform::SharedLibrary maths;
    std::string error;
    ASSERT_TRUE(maths.Open("libm.so.6", &error)) << error;
    EXPECT_TRUE(maths.IsOpen());
    // The declared type is the only statement of the signature. A C symbol name carries none, so
    // the pointer must match what the library really has: double in, double out.
    double (*cosine)(double) = nullptr;
    ASSERT_TRUE(maths.Bind(cosine, "cos", &error)) << error;
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
}

TEST(SharedLibraryTest, MissingLibraryOrSymbolIsNamedInTheError) {
    platform::SharedLibrary missing;
    std::string error;
    EXPECT_FALSE(missing.Open("libqv-not-installed.so.7", &error));
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_NE(error.find("libqv-not-installed.so.7 cannot be loaded ("), std::string::npos) << error;
    // Emptied so that the text found next is what Symbol wrote, not what Open left behind.
    error.clear();
    EXPECT_EQ(missing.Symbol("cos", &error), nullptr) << "nothing is looked up in a library that did not open";
    // The name asked for is still known after the failed Open, so a later lookup can say which
    // library it needed.
    EXPECT_NE(error.find("libqv-not-installed.so.7 is not loaded"), std::string::npos) << error;

    platform::SharedLibrary maths;
    ASSERT_TRUE(maths.Open("libm.so.6", &error)) << error;
    void (*nothing)() = nullptr;
    // The library is open here, so the refusal is about the symbol alone, and the pointer is still
    // null afterwards.
    EXPECT_FALSE(maths.Bind(nothing, "qv_no_such_function", &error));
    EXPECT_EQ(nothing, nullptr);
    EXPECT_NE(error.find("libm.so.6 has no qv_no_such_function"), std::string::npos) << error;
}

} // namespace
