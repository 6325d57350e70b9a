// Every input kept for the intake fuzzer, replayed: the seed corpus and the
// crashes the fuzzer once found.
#include "tests/fuzz/intakecheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {
TEST(IntakeFuzzInputs, HoldEveryInvariant)
{
    int inputs = 0;
    for (const char* folder : {PELLUMBRA_FUZZ_DIR "/corpus", PELLUMBRA_FUZZ_DIR "/regressions"})
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (!entry.is_regular_file() || entry.path().filename() == "README")
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::vector<std::uint8_t> bytes(
                (std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(checkIntake(bytes.data(), bytes.size()), "") << entry.path();
            ++inputs;
        }
    EXPECT_GT(inputs, 0);
}
}
