#pragma once
// Switches LC_NUMERIC to a locale whose decimal separator is a comma for the life of the object,
// as a display toolkit may do to the whole process. Without such a locale installed, one is
// compiled with localedef into a temporary folder. Header-only: the tests of several layers use it.
#include <clocale>
#include <cstdlib>
#include <string>

#include "tests/support/temp_folder.h"

class CommaLocale {
 public:
  CommaLocale() {
    const char* current = std::setlocale(LC_NUMERIC, nullptr);
    previous = current ? current : "C";
    switched = TrySwitch();
    if (switched) return;
    const std::string command = "localedef -i de_DE -f UTF-8 '" + compiled.At("de_DE.UTF-8") + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return;
    setenv("LOCPATH", compiled.path().c_str(), 1);
    switched = TrySwitch();
  }
  ~CommaLocale() {
    std::setlocale(LC_NUMERIC, previous.c_str());
    unsetenv("LOCPATH");
  }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

  bool active() const { return switched; }

 private:
  static bool TrySwitch() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
      if (std::setlocale(LC_NUMERIC, name)) return true;
    }
    return false;
  }

  test_support::TempFolder compiled;
  std::string previous;
  bool switched = false;
};
