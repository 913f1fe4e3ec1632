#include "record/random_name.h"

#include <cerrno>
#include <cstdint>
#include <sys/random.h>

namespace quelda {

std::string randomFileName(std::string_view prefix) {
    uint64_t bits = 0;
    for (size_t got = 0; got < sizeof bits;) {
        const ssize_t n = ::getrandom(reinterpret_cast<char*>(&bits) + got, sizeof bits - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return {};
        got += static_cast<size_t>(n);
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string name(prefix);
    for (int i = 0; i < 16; ++i, bits >>= 4) name += kDigits[bits & 15];
    return name;
}

} // namespace quelda
