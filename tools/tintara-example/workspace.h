#pragma once
#include <string>

namespace example {

// Writes the whole example working folder below `root` (created when missing): Config.xml, the
// texture set definitions, the Source and Library trees and the installed textures under Data\.
// With autoHeadFix the configuration starts the automatic neck seam fix. False when a file fails.
bool WriteWorkspace(const std::string& root, bool autoHeadFix);

}  // namespace example
