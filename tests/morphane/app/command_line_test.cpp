#include "morphane/app/command_line.h"

#include <gtest/gtest.h>

namespace {

using Mode = CommandLine::Mode;
using Names = std::vector<std::string>;

TEST(CommandLine, ModesAndValues) {
  struct Case {
    std::vector<std::string> arguments;
    Mode mode;
    Names outfits;
    bool buildAll;
    std::string preset;
    bool toCurrentFolder;
    unsigned jobs;
  } cases[] = {
      {{}, Mode::Window, {}, false, "", false, 0},
      {{"--help"}, Mode::Help, {}, false, "", false, 0},
      {{"--build", "VelquinBody"}, Mode::Build, {"VelquinBody"}, false, "", false, 0},
      {{"--build", "Body B", "--preset", "NOVK Slim", "--to-current-folder"}, Mode::Build, {"Body B"}, false,
       "NOVK Slim", true, 0},
      {{"--to-current-folder", "--preset", "P", "--build", "--weird name"}, Mode::Build, {"--weird name"}, false, "P",
       true, 0},
      {{"--build", "A", "B c", "-d", "--jobs", "3"}, Mode::Build, {"A", "B c", "-d"}, false, "", false, 3},
      {{"--jobs", "12", "--build-all", "--preset", "Heavy"}, Mode::Build, {}, true, "Heavy", false, 12},
      {{"--list"}, Mode::List, {}, false, "", false, 0},
      {{"--list-presets", "Velquin Armor"}, Mode::ListPresets, {"Velquin Armor"}, false, "", false, 0},
      {{"--list-presets", "--odd"}, Mode::ListPresets, {"--odd"}, false, "", false, 0},
  };
  for (const auto& c : cases) {
    CommandLine line = ParseCommandLine(c.arguments);
    const std::string what = c.arguments.empty() ? "(none)" : c.arguments[0];
    EXPECT_EQ(line.mode, c.mode) << what << ": " << line.error;
    EXPECT_EQ(line.outfits, c.outfits) << what;
    EXPECT_EQ(line.buildAll, c.buildAll) << what;
    EXPECT_EQ(line.preset, c.preset) << what;
    EXPECT_EQ(line.toCurrentFolder, c.toCurrentFolder) << what;
    EXPECT_EQ(line.jobs, c.jobs) << what;
  }
}

TEST(CommandLine, MistakesAreRefusedNamingTheArgument) {
  struct Case {
    std::vector<std::string> arguments;
    std::string named;
  } cases[] = {
      {{"--build"}, "--build"},
      {{"--preset", "NOVK"}, "--build"},
      {{"--build", "A", "--preset"}, "--preset"},
      {{"--build", "A", "--preset", ""}, "--preset"},
      {{"--build", "A", "--build", "B"}, "--build"},
      {{"--build", "A", "--verbose"}, "--verbose"},
      {{"--help", "--build", "A"}, "--help"},
      {{"--build-all", "--build", "A"}, "--build-all"},
      {{"--build-all", "--build-all"}, "--build-all"},
      {{"--build-all", "A"}, "\"A\""},
      {{"--build", "A", "--jobs"}, "--jobs"},
      {{"--build", "A", "--jobs", "0"}, "--jobs"},
      {{"--build", "A", "--jobs", "two"}, "\"two\""},
      {{"--build", "A", "--jobs", "4x"}, "\"4x\""},
      {{"--build", "A", "--jobs", "-1"}, "\"-1\""},
      {{"--build", "A", "--jobs", "2", "--jobs", "3"}, "--jobs"},
      {{"--list", "A"}, "\"A\""},
      {{"--list-presets"}, "--list-presets"},
      {{"--list-presets", "A", "B"}, "\"B\""},
      {{"--build", "A", "--list"}, "--list"},
  };
  for (const auto& c : cases) {
    CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.mode, Mode::Invalid) << c.named;
    EXPECT_NE(line.error.find(c.named), std::string::npos) << line.error;
  }
}

}  // namespace
