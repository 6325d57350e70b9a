// libFuzzer entry: the WAV reader on arbitrary files, under ASan and UBSan.
#include "tests/fuzz/wavcheck.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string fault = checkWavReading(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "WAV reader invariant broken: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
