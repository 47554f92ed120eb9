#pragma once
// Names from the command line and from the data files are both UTF-8 text.
#include <string>
#include <vector>

// The name as the data files spell it, for one the command line gave; null when none matches.
const std::string* FindName(const std::vector<std::string>& names, const std::string& wanted);
