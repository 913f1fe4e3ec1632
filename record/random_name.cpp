/*
 * Makes file names from 64 random bits written as hex digits, and recognises names of that form by
 * length, prefix and digits.
 */
#include "record/random_name.h"

#include <cerrno>
#include <cstdint>
#include <sys/random.h>

namespace quelda {

namespace {
constexpr char kDigits[] = "0123456789abcdef";
constexpr size_t kDigitCount = 16;
} // namespace

std::string randomFileName(std::string_view prefix) {
    uint64_t bits = 0;
    for (size_t got = 0; got < sizeof bits;) {
        // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop
        // goes on until all 8 are filled.
        const ssize_t n = ::getrandom(reinterpret_cast<char*>(&bits) + got, sizeof bits - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return {};
        got += static_cast<size_t>(n);
    }
    std::string name(prefix);
    // The lowest four bits come first: bits ending in 0x2f give a name starting "f2" after the
    // prefix.
    for (size_t i = 0; i < kDigitCount; ++i, bits >>= 4) name += kDigits[bits & 15];
    return name;
}

bool isRandomFileName(std::string_view name, std::string_view prefix) {
    return name.size() == prefix.size() + kDigitCount && name.substr(0, prefix.size()) == prefix &&
           name.find_first_not_of(kDigits, prefix.size()) == std::string_view::npos;
}

} // namespace quelda
