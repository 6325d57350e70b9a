// libFuzzer entry: the SCPI server's session on arbitrary input, under ASan and UBSan.
#include "tests/fuzz/scpicheck.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string fault = checkScpi(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "SCPI invariant broken: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
