// libFuzzer entry: the wire formats' decoders on arbitrary input, under ASan and UBSan.
#include "tests/fuzz/decodercheck.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string fault = checkDecoding(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "decoder invariant broken: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
