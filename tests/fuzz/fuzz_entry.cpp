// libFuzzer entry point of one target; QUELDA_FUZZ_CHECK names its check (see fuzz_checks.h).

#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string fault = quelda::fuzz::QUELDA_FUZZ_CHECK({data, size});
    if (!fault.empty()) {
        std::fprintf(stderr, "FAULT: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
