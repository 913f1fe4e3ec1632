#pragma once
// File names nobody can foresee: another user who could predict them could plant files there.

#include <string>
#include <string_view>

namespace quelda {

// `prefix` and 16 hex digits from the system's secure random source; empty when the source fails.
std::string randomFileName(std::string_view prefix);

// Whether `name` is `prefix` followed by the 16 digits randomFileName adds.
bool isRandomFileName(std::string_view name, std::string_view prefix);

} // namespace quelda
