#pragma once
// What a user is told about a body build, on the command line and in the window's result box: the
// files as a terminal or the display shows them, and why a build wrote nothing.
#include <string>
#include <vector>

#include "morphane/build/body_build.h"

// A file on disk as it is shown: its path may hold names in the code page's bytes.
std::string ShownPath(const std::string& path);
// "A", "B" and "C", as the set's files spell them.
std::string ShapeList(const std::vector<std::string>& shapes);
// Why a build that returned `result` failed, in one line naming the file or shapes at fault.
std::string BuildFailureReason(int result, const BodyBuildReport& report);
