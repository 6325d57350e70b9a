// Every input kept for the fuzzers, replayed: the seed corpora and the
// crashes the fuzzers once found.
#include "tests/fuzz/decodercheck.h"
#include "tests/fuzz/intakecheck.h"
#include "tests/fuzz/scpicheck.h"
#include "tests/fuzz/wavcheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {
// Runs check on every file of the folders but their READMEs.
void replay(
    std::initializer_list<const char*> folders, std::string (*check)(const std::uint8_t* data, std::size_t size))
{
    int inputs = 0;
    for (const char* folder : folders)
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            // Only the top level of a folder counts: a subfolder is passed over, not entered.
            if (!entry.is_regular_file() || entry.path().filename() == "README")
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            // The parentheses around the first iterator keep this a vector; without them the line
            // would declare a function.
            const std::vector<std::uint8_t> bytes(
                (std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // An empty string means the input held. EXPECT, unlike ASSERT, goes on to the next
            // file after a failure, and the path names the input that broke.
            EXPECT_EQ(check(bytes.data(), bytes.size()), "") << entry.path();
            ++inputs;
        }
    // Without this, folders holding nothing but a README would pass with nothing checked. The
    // count spans the folders together, so one of them may be empty.
    EXPECT_GT(inputs, 0);
}

TEST(IntakeFuzzInputs, HoldEveryInvariant)
{
    replay({PELLUMBRA_FUZZ_DIR "/corpus", PELLUMBRA_FUZZ_DIR "/regressions"}, checkIntake);
}

TEST(DecoderFuzzInputs, HoldEveryInvariant)
{
    replay({PELLUMBRA_FUZZ_DIR "/decoder-corpus", PELLUMBRA_FUZZ_DIR "/decoder-regressions"}, checkDecoding);
}

TEST(WavFuzzInputs, HoldEveryInvariant)
{
    replay({PELLUMBRA_FUZZ_DIR "/wav-corpus", PELLUMBRA_FUZZ_DIR "/wav-regressions"}, checkWavReading);
}

TEST(ScpiFuzzInputs, HoldEveryInvariant)
{
    replay({PELLUMBRA_FUZZ_DIR "/scpi-corpus", PELLUMBRA_FUZZ_DIR "/scpi-regressions"}, checkScpi);
}
}
