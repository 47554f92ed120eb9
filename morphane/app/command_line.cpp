#include "morphane/app/command_line.h"

#include <charconv>

namespace {

CommandLine Invalid(const std::string& error) {
  CommandLine line;
  line.mode = CommandLine::Mode::Invalid;
  line.error = error;
  return line;
}

bool IsOption(const std::string& argument) { return argument.rfind("--", 0) == 0; }

// A whole decimal number from 1 up.
bool ReadJobs(const std::string& text, unsigned& jobs) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, jobs);
  return error == std::errc() && stop == end && jobs > 0;
}

// --list and --list-presets OUTFIT stand alone.
CommandLine ParseList(const std::vector<std::string>& arguments) {
  CommandLine line;
  const std::string& option = arguments[0];
  const std::size_t wanted = option == "--list" ? 1 : 2;
  if (arguments.size() < wanted) return Invalid(option + " needs an outfit name");
  if (arguments.size() > wanted) return Invalid(option + " takes no other argument than \"" + arguments[wanted] + "\"");
  line.mode = option == "--list" ? CommandLine::Mode::List : CommandLine::Mode::ListPresets;
  if (wanted == 2) line.outfits = {arguments[1]};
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
  if (arguments[0] == "--list" || arguments[0] == "--list-presets") return ParseList(arguments);
  bool outfitGiven = false;
  bool presetGiven = false;
  bool jobsGiven = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--build" || argument == "--preset" || argument == "--jobs") {
      if (i + 1 >= arguments.size()) return Invalid(argument + (argument == "--jobs" ? " needs a number" : " needs a name"));
      bool& given = argument == "--build" ? outfitGiven : argument == "--preset" ? presetGiven : jobsGiven;
      if (given) return Invalid(argument + " is given twice");
      given = true;
      const std::string& value = arguments[++i];
      if (argument == "--preset") {
        line.preset = value;
      } else if (argument == "--jobs") {
        if (!ReadJobs(value, line.jobs)) return Invalid("--jobs needs a whole number from 1 up, not \"" + value + "\"");
      } else {
        // The first name is taken as it is; more follow up to the next option.
        line.outfits.push_back(value);
        while (i + 1 < arguments.size() && !IsOption(arguments[i + 1])) line.outfits.push_back(arguments[++i]);
      }
    } else if (argument == "--build-all") {
      if (line.buildAll) return Invalid("--build-all is given twice");
      line.buildAll = true;
    } else if (argument == "--to-current-folder") {
      line.toCurrentFolder = true;
    } else {
      return Invalid("unknown argument \"" + argument + "\"");
    }
  }
  if (outfitGiven && line.buildAll) return Invalid("--build-all builds every outfit: give --build or --build-all");
  if (!outfitGiven && !line.buildAll) return Invalid("--build OUTFIT or --build-all is missing");
  if (presetGiven && line.preset.empty()) return Invalid("--preset needs a name");
  line.mode = CommandLine::Mode::Build;
  return line;
}

std::string CommandLineHelp() {
  return "Usage:\n"
         "  morphane\n"
         "      Opens the window: pick an outfit and a preset, move the sliders, create the bodies.\n"
         "  morphane --build OUTFIT... [--preset NAME] [--to-current-folder] [--jobs N]\n"
         "      Without a window: loads the slider set OUTFIT from SliderSets\\*.xml in the working\n"
         "      folder with its presets, applies the preset NAME (default: NOVK, else each slider's\n"
         "      default), builds both bodies and prints the two files written. The bodies go below the\n"
         "      game's data folder, or into the working folder with --to-current-folder (what holding\n"
         "      Control while clicking the create button does). Several outfits are built at once,\n"
         "      N at a time (default: one per processor), each as if built alone; progress goes to\n"
         "      standard error and a summary names every outfit that failed and why. Two outfits that\n"
         "      would write the same file are both refused before anything is written. Exits with 0\n"
         "      when every outfit was built, 1 otherwise, 2 when the command line itself is wrong.\n"
         "  morphane --build-all [--preset NAME] [--to-current-folder] [--jobs N]\n"
         "      The same for every outfit of SliderSets\\*.xml.\n"
         "  morphane --list\n"
         "      Prints the outfits of SliderSets\\*.xml, one per line.\n"
         "  morphane --list-presets OUTFIT\n"
         "      Prints the presets of one outfit, one per line.\n"
         "  morphane ... --working-folder DIR   (or -C DIR)\n"
         "      Runs in DIR instead of the current folder; a missing or empty DIR is laid out first\n"
         "      (SliderSets, SliderPresets, ShapeData and a commented Config.xml).\n"
         "  morphane --help\n"
         "      Shows this text.\n";
}
