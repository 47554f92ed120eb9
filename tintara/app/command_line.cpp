#include "tintara/app/command_line.h"

std::string TintaraHelp() {
  return "Usage:\n"
         "  tintara [--working-folder DIR | -C DIR]\n"
         "      Opens the window, run from DIR (default: the current folder). A missing or empty DIR\n"
         "      is laid out first (SetDefs, Source, Library and a commented Config.xml).\n"
         "      With <AutoHeadFix>true</AutoHeadFix> in Config.xml there is no window: the neck seam\n"
         "      of the installed head textures is fixed and the result is the exit code (0 done).\n"
         "  tintara --help\n"
         "      Shows this text.\n"
         "Images are decoded by the program tintara-decoder, looked for beside tintara and then in\n"
         "../libexec/tintara/ from tintara's own folder.\n";
}
