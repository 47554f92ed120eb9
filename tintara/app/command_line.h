#pragma once
// tintara's command line: only where it runs. Everything else comes from Config.xml.
#include <string>

// The text --help prints.
std::string TintaraHelp();
