#pragma once
// Derives slider data files from a mesh holding a base shape and deformed copies of it: one file
// per copy, named after the copy, in GenerateOutput below the current folder.
#include <string>

inline constexpr const char* GENERATE_OUTPUT_FOLDER = "GenerateOutput";

// Reports nothing: whatever cannot be read or written simply gives no file.
void GenerateSliderData(const std::string& generatorFile, const std::string& baseShapeName);

// A shape name becomes a file name only when it names a file inside the output folder.
bool IsSafeDataFileName(const std::string& shapeName);
