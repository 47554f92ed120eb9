#pragma once
// Names between the terminal, which speaks UTF-8, and the data files, which may use the
// program's code page.
#include <string>
#include <vector>

// A name or path from the data files as the terminal shows it.
std::string Shown(const std::string& text);

// The name as the data files spell it, for one the command line gave; null when none matches.
const std::string* FindName(const std::vector<std::string>& names, const std::string& wanted);
