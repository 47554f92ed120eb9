#pragma once
// Results of loading and saving a mesh.
#include <cstdint>

constexpr std::int32_t NIF_OK = 0;
constexpr std::int32_t NIF_CANNOT_OPEN = 1;  // cannot be opened, read, created or written
// The bytes do not hold a consistent mesh (cut short, counts or sizes that do not fit), or a
// document whose lists disagree with their counts was to be saved.
constexpr std::int32_t NIF_MALFORMED = 5;
