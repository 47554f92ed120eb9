#include "morphane/app/command_line.h"

namespace {

CommandLine Invalid(const std::string& error) {
  CommandLine line;
  line.mode = CommandLine::Mode::Invalid;
  line.error = error;
  return line;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  if (arguments.empty()) return line;
  if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
    line.mode = CommandLine::Mode::Help;
    return line;
  }
  bool outfitGiven = false;
  bool presetGiven = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--build" || argument == "--preset") {
      if (i + 1 >= arguments.size()) return Invalid(argument + " needs a name");
      bool& given = argument == "--build" ? outfitGiven : presetGiven;
      if (given) return Invalid(argument + " is given twice");
      given = true;
      (argument == "--build" ? line.outfit : line.preset) = arguments[++i];
    } else if (argument == "--to-current-folder") {
      line.toCurrentFolder = true;
    } else {
      return Invalid("unknown argument \"" + argument + "\"");
    }
  }
  if (!outfitGiven) return Invalid("--build OUTFIT is missing");
  if (presetGiven && line.preset.empty()) return Invalid("--preset needs a name");
  line.mode = CommandLine::Mode::Build;
  return line;
}

std::string CommandLineHelp() {
  return "Usage:\n"
         "  morphane\n"
         "      Opens the window: pick an outfit and a preset, move the sliders, create the bodies.\n"
         "  morphane --build OUTFIT [--preset NAME] [--to-current-folder]\n"
         "      Without a window: loads the slider set OUTFIT from SliderSets\\*.xml in the working\n"
         "      folder with its presets, applies the preset NAME (default: NOVK, else each slider's\n"
         "      default), builds both bodies and prints the two files written. The bodies go below the\n"
         "      game's data folder, or into the working folder with --to-current-folder (what holding\n"
         "      Control while clicking the create button does). Exits with 0 on success, 1 on failure,\n"
         "      2 when the command line itself is wrong.\n"
         "  morphane ... --working-folder DIR   (or -C DIR)\n"
         "      Runs in DIR instead of the current folder; a missing or empty DIR is laid out first\n"
         "      (SliderSets, SliderPresets, ShapeData and a commented Config.xml).\n"
         "  morphane --help\n"
         "      Shows this text.\n";
}
