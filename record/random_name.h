#pragma once
// File names nobody can foresee: another user who could predict them could plant files there.

#include <string>
#include <string_view>

namespace quelda {

// `prefix` and 16 hex digits from the system's secure random source; empty when the source fails.
std::string randomFileName(std::string_view prefix);

} // namespace quelda
