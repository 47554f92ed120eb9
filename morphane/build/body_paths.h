#pragma once
// Where a body build reads its source mesh and writes its two meshes.
#include <string>

inline constexpr const char* SMALL_BODY_SUFFIX = "_0.nif";
inline constexpr const char* BIG_BODY_SUFFIX = "_1.nif";

// Configured folder + set folder + "\" + source file; the configured folder brings its own separator.
std::string SourceMeshPath(const std::string& shapeDataPath, const std::string& setFolder,
                           const std::string& sourceFile);

// The path both output names start with: the set's OutputFile in the current folder, or
// data folder + OutputPath + "\" + OutputFile. OutputPath and OutputFile come from downloaded set
// files, so false (and no path) when either would leave its folder: a drive letter, "..", or a
// leading separator where there is no data folder to join it below.
bool BodyOutputBase(bool toCurrentFolder, const std::string& skyrimDataPath, const std::string& outputPath,
                    const std::string& outputFile, std::string& base);

// The folder a build's outputs stay below, links followed included: the data folder, or the
// current folder.
std::string BodyOutputRoot(bool toCurrentFolder, const std::string& skyrimDataPath);
