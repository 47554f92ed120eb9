/*
 * Feeds argument lists to ParseCommandLine and checks the fields it returns. A well-formed list
 * gives a mode with its values; a mistake gives Mode::Invalid and an error text that names an
 * option.
 */
#include "morphane/app/command_line.h"

#include <gtest/gtest.h>

namespace {

using Mode = CommandLine::Mode;

TEST(CommandLine, ModesAndValues) {
  // The argument after --build is its value even when it starts with two dashes, as "--weird name"
  // shows. Options may come before --build, and an empty list means the window.
  struct Case {
    std::vector<std::string> arguments;
    Mode mode;
    std::string outfit, preset;
    bool toCurrentFolder;
  } cases[] = {
      {{}, Mode::Window, "", "", false},
      {{"--help"}, Mode::Help, "", "", false},
      {{"--build", "VelquinBody"}, Mode::Build, "VelquinBody", "", false},
      {{"--build", "Body B", "--preset", "NOVK Slim", "--to-current-folder"}, Mode::Build, "Body B", "NOVK Slim",
       true},
      {{"--to-current-folder", "--preset", "P", "--build", "--weird name"}, Mode::Build, "--weird name", "P", true},
  };
  for (const auto& c : cases) {
    CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.mode, c.mode);
    EXPECT_EQ(line.outfit, c.outfit);
    EXPECT_EQ(line.preset, c.preset);
    EXPECT_EQ(line.toCurrentFolder, c.toCurrentFolder);
  }
}

TEST(CommandLine, MistakesAreRefusedNamingTheArgument) {
  // A preset on its own is reported by the --build it lacks, and an empty preset is refused like a
  // missing one.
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
  };
  for (const auto& c : cases) {
    CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.mode, Mode::Invalid) << c.named;
    EXPECT_NE(line.error.find(c.named), std::string::npos) << line.error;
  }
}

}  // namespace
