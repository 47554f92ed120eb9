// A command-line run of morphane loads neither wxWidgets nor GTK: not as a library the program
// needs, and not later while it runs (the dynamic loader's own report lists every library it
// maps, those opened at run time included).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <regex>
#include <string>

#include "tests/support/temp_folder.h"
#include "tools/morphane-example/workspace.h"

namespace {

const std::regex TOOLKIT("lib(wx_|gtk-|gdk-)", std::regex::icase);

// What the shell command prints, and how it ended.
std::string RunShell(const std::string& command, int& status) {
  std::string output;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  status = pclose(pipe);
  return output;
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

TEST(MorphaneProgram, OnlyTheWindowProgramNeedsTheDisplayToolkit) {
  int status = -1;
  const std::string window = RunShell("ldd " + Quoted(MORPHANE_WINDOW_PROGRAM) + " 2>&1", status);
  ASSERT_EQ(status, 0) << window;
  EXPECT_TRUE(std::regex_search(window, TOOLKIT)) << window;
  const std::string command = RunShell("ldd " + Quoted(MORPHANE_PROGRAM) + " 2>&1", status);
  ASSERT_EQ(status, 0) << command;
  EXPECT_NE(command.find("libc.so"), std::string::npos) << command;
  EXPECT_FALSE(std::regex_search(command, TOOLKIT)) << command;
}

TEST(MorphaneProgram, CommandLineRunsMapNoDisplayToolkit) {
  test_support::TempFolder folder;
  std::string error;
  ASSERT_TRUE(morphane_example::WriteWorkspace(folder.path(), morphane_example::ExampleWorkspace(), error)) << error;
  // Standard error carries the loader's report; a display is named, so nothing but the command keeps it away.
  for (const std::string arguments : {"--build VelquinBody --to-current-folder", "--build-all --to-current-folder",
                                      "--list", "--list-presets VelquinBody"}) {
    int status = -1;
    const std::string log = RunShell("cd " + Quoted(folder.path()) + " && DISPLAY=:0 LD_DEBUG=files " +
                                    Quoted(MORPHANE_PROGRAM) + " " + arguments + " 2>&1 >/dev/null",
                                status);
    EXPECT_EQ(status, 0) << arguments << "\n" << log;
    EXPECT_NE(log.find("libc.so"), std::string::npos) << arguments << ": the loader reported nothing\n" << log;
    EXPECT_FALSE(std::regex_search(log, TOOLKIT)) << arguments << "\n" << log;
  }
}

TEST(MorphaneProgram, ExitCodesSayWhetherEveryOutfitWasBuilt) {
  test_support::TempFolder folder;
  std::string error;
  ASSERT_TRUE(morphane_example::WriteWorkspace(folder.path(), morphane_example::ExampleWorkspace(), error)) << error;
  struct Case {
    std::string arguments;
    int code;
  } cases[] = {
      {"--build-all --to-current-folder --jobs 3", 0},
      {"--build VelquinBody Nobody --to-current-folder", 1},
      {"--list-presets Nobody", 1},
      {"--build-all --jobs 0", 2},
      {"--build-all --build VelquinBody", 2},
      {"--list-presets", 2},
  };
  for (const Case& c : cases) {
    int status = -1;
    const std::string log =
        RunShell("cd " + Quoted(folder.path()) + " && " + Quoted(MORPHANE_PROGRAM) + " " + c.arguments + " 2>&1", status);
    ASSERT_TRUE(WIFEXITED(status)) << c.arguments;
    EXPECT_EQ(WEXITSTATUS(status), c.code) << c.arguments << "\n" << log;
  }
}

}  // namespace
