#include "qtframework/FontConfigWarmUp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

// The order of the environment matters only where fontconfig is used.
#ifndef _WIN32
extern char** environ;

namespace koyo {
namespace {

std::vector<std::string> Environment() {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry)
        entries.emplace_back(*entry);
    return entries;
}

// The display connection removes the startup id while fontconfig's thread
// reads the environment: removed from the end, it moves no other variable.
TEST(MoveToEndOfEnvironmentTest, AVariableSetKeepsItsValueAndComesLast) {
    setenv("KOYO_TEST_MOVED", "desktop id=1 2", 1);
    setenv("KOYO_TEST_AFTER", "after", 1);
    const std::size_t count = Environment().size();

    MoveToEndOfEnvironment("KOYO_TEST_MOVED");

    const std::vector<std::string> entries = Environment();
    EXPECT_EQ(entries.size(), count);
    EXPECT_EQ(entries.back(), "KOYO_TEST_MOVED=desktop id=1 2");
    EXPECT_STREQ(std::getenv("KOYO_TEST_AFTER"), "after");
    unsetenv("KOYO_TEST_MOVED");
    unsetenv("KOYO_TEST_AFTER");
}

TEST(MoveToEndOfEnvironmentTest, AVariableNotSetStaysUnset) {
    unsetenv("KOYO_TEST_UNSET");
    const std::vector<std::string> before = Environment();

    MoveToEndOfEnvironment("KOYO_TEST_UNSET");

    EXPECT_EQ(Environment(), before);
    EXPECT_EQ(std::getenv("KOYO_TEST_UNSET"), nullptr);
}

} // namespace
} // namespace koyo

#endif
