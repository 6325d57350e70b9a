// libFuzzer entry: the intake on arbitrary input, under ASan and UBSan.
#include "tests/fuzz/intakecheck.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Has to precede the QApplication, whose constructor picks the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps references to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "intake_fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string fault = checkIntake(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "intake invariant broken: %s\n", fault.c_str());
        // The abort is what makes libFuzzer keep the input as a crash.
        std::abort();
    }
    return 0;
}
