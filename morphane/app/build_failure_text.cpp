#include "morphane/app/build_failure_text.h"

#include "platform/paths.h"
#include "platform/text.h"

std::string ShownPath(const std::string& path) { return platform::FileNameToUtf8(platform::ToPosixPath(path)); }

std::string ShapeList(const std::vector<std::string>& shapes) {
  std::string list;
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    if (i > 0) list += i + 1 == shapes.size() ? " and " : ", ";
    list += "\"" + shapes[i] + "\"";
  }
  return list;
}

std::string BuildFailureReason(int result, const BodyBuildReport& report) {
  if (report.noShapeFound) {
    return "the source mesh \"" + report.sourcePath + "\" holds none of the set's shapes " +
           ShapeList(report.missingShapes) + "; nothing was written";
  }
  if (result == BUILD_SOURCE_UNREADABLE) {
    return "the source mesh \"" + report.sourcePath + "\" cannot be read (missing or not a mesh)";
  }
  if (report.outputRefused) {
    return "the set's output \"" + report.failedPath +
           "\" leaves the data folder (a drive letter, \"..\", or a leading separator without a data folder); "
           "nothing was written";
  }
  if (report.outputLeavesRoot) {
    return "\"" + ShownPath(report.failedPath) +
           "\" is a link, or in a linked folder, leading out of the folder the build writes below; nothing was written";
  }
  return "cannot write \"" + ShownPath(report.failedPath) + "\" (does its folder exist, and may it be written?)";
}
