#include "morphane/build/body_paths.h"

#include "platform/paths.h"

std::string SourceMeshPath(const std::string& shapeDataPath, const std::string& setFolder,
                           const std::string& sourceFile) {
  return shapeDataPath + setFolder + "\\" + sourceFile;
}

bool BodyOutputBase(bool toCurrentFolder, const std::string& skyrimDataPath, const std::string& outputPath,
                    const std::string& outputFile, std::string& base) {
  if (platform::EscapesRoot(outputFile)) return false;
  if (toCurrentFolder) {
    // A file name with a leading separator stays in the current folder too.
    base = platform::StartsWithSeparator(outputFile) ? "." + outputFile : outputFile;
    return true;
  }
  if (platform::EscapesRoot(outputPath)) return false;
  std::string below = outputPath + "\\" + outputFile;
  // Without a data folder the set's own path is all there is; it must not start at the top.
  if (skyrimDataPath.empty() && platform::StartsWithSeparator(below)) return false;
  base = skyrimDataPath + below;
  return true;
}

std::string BodyOutputRoot(bool toCurrentFolder, const std::string& skyrimDataPath) {
  return toCurrentFolder || skyrimDataPath.empty() ? "." : skyrimDataPath;
}
