// Building many outfits at once from the command line, against what the window builds for each.
#include "morphane/app/outfit_builds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "morphane/app/command_line_build.h"
#include "morphane/app/command_line_list.h"
#include "morphane/app/load_config.h"
#include "platform/files.h"
#include "platform/window/win_constants.h"
#include "tests/morphane/app/app_fixture.h"

namespace {

namespace fs = std::filesystem;
using morphane_example::SliderSet;

const std::vector<std::string> GOOD = {"VelquinBody", "Outfit 1", "Outfit 2", "Outfit 3", "Outfit 4"};
const std::vector<std::string> CLASHING = {"Clash A", "Clash B"};
const std::string BROKEN = "Broken";

std::string Output(const std::string& outputFile, const char* suffix) {
  return "GameData/meshes/body/" + outputFile + suffix;
}

// Outfits sharing one set folder, its mesh and its slider data files, with their own defaults and
// presets; two of them write the same file, one has no source mesh.
morphane_example::Workspace ManyOutfits() {
  morphane_example::Workspace workspace = BareWorkspace();
  SliderSet& start = workspace.setFiles[0].sets[0];
  morphane_example::Slider hidden = SliderOnBody("Hips", 30, 60, 0.3f, 0.35f, 0.5f);
  hidden.hidden = true;
  morphane_example::Slider inverted = SliderOnBody("Waist", 10, 90, -0.2f, 0.5f, 0.6f);
  inverted.invert = true;
  start.sliders = {SliderOnBody("Grow", 20, 80, 0.5f, 0.2f, 0.9f), hidden, inverted};
  std::vector<SliderSet> others;
  for (std::size_t k = 1; k < GOOD.size(); ++k) {
    SliderSet set = start;
    set.name = GOOD[k];
    set.outputFile = "outfit" + std::to_string(k);
    set.sliders[0].small = 10.0f * static_cast<float>(k);
    set.sliders[0].big = 80.0f - 5.0f * static_cast<float>(k);
    if (k % 2 == 0) set.sliders.pop_back();
    others.push_back(set);
  }
  for (const std::string& name : CLASHING) {
    SliderSet set = start;
    set.name = name;
    set.outputFile = "clash";
    others.push_back(set);
  }
  SliderSet broken = start;
  broken.name = BROKEN;
  broken.sourceFile = "gone.nif";
  broken.outputFile = "broken";
  others.push_back(broken);
  workspace.setFiles.push_back({"Others.xml", others});
  workspace.presetFiles = {{"Presets.xml",
                            {{"VelquinBody", "NOVK", {{"Grow", "both", 55.0f}}},
                             {"Outfit 2", "NOVK", {{"Grow", "big", 15.0f}, {"Hips", "small", 70.0f}}},
                             {"Outfit 3", "Heavy", {{"Waist", "both", 100.0f}}}}}};
  return workspace;
}

CommandLine BuildAll(unsigned jobs) {
  CommandLine line;
  line.mode = CommandLine::Mode::Build;
  line.buildAll = true;
  line.jobs = jobs;
  return line;
}

class OutfitBuildsTest : public MorphaneAppTest {
 protected:
  void SetUp() override {
    Write(ManyOutfits());
    fs::remove(folder.At("ShapeData/Body/gone.nif"));
  }

  std::vector<std::uint8_t> Bytes(const std::string& relative) {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(platform::ReadWholeFile(folder.At(relative), bytes)) << relative;
    return bytes;
  }

  // Both bodies of each good outfit as a fresh window start, picking it and clicking create, writes them.
  std::map<std::string, std::vector<std::uint8_t>> WindowBuilds() {
    std::map<std::string, std::vector<std::uint8_t>> written;
    for (std::size_t k = 0; k < GOOD.size(); ++k) {
      Start();
      driver.ScriptMessageBoxAnswers({platform::IDOK});
      if (GOOD[k] != START_OUTFIT) {
        EXPECT_TRUE(Pick(theApp->outfitList, GOOD[k]));
      }
      EXPECT_TRUE(driver.ClickButton(theApp->createButton));
      Stop();
      const std::string file = k == 0 ? "femalebody" : "outfit" + std::to_string(k);
      for (const char* suffix : {"_0.nif", "_1.nif"}) {
        written[Output(file, suffix)] = Bytes(Output(file, suffix));
        fs::remove(folder.At(Output(file, suffix)));
      }
    }
    return written;
  }
};

TEST_F(OutfitBuildsTest, BuildAllWritesWhatTheWindowWritesAndNamesEveryFailure) {
  const auto expected = WindowBuilds();
  std::set<std::vector<std::uint8_t>> distinct;
  for (const auto& [path, bytes] : expected) distinct.insert(bytes);
  ASSERT_EQ(distinct.size(), expected.size()) << "the outfits must differ for the comparison to mean anything";

  for (unsigned jobs : {1u, 4u}) {
    for (const auto& [path, bytes] : expected) fs::remove(folder.At(path));
    std::ostringstream out, errors;
    EXPECT_EQ(RunCommandLineBuild(BuildAll(jobs), out, errors), 1);
    for (const auto& [path, bytes] : expected) {
      EXPECT_EQ(Bytes(path), bytes) << path << " with " << jobs << " jobs";
      EXPECT_NE(out.str().find(path + "\n"), std::string::npos) << out.str();
    }
    EXPECT_FALSE(Exists(Output("clash", "_0.nif")));
    EXPECT_FALSE(Exists(Output("clash", "_1.nif")));

    // One progress line per outfit, counted 1 to 8 in the order they finish.
    const std::string log = errors.str();
    const std::size_t total = GOOD.size() + CLASHING.size() + 1;
    std::multiset<std::string> finished, expectedFinished(GOOD.begin(), GOOD.end());
    for (const std::string& name : CLASHING) expectedFinished.insert(name + " (failed)");
    expectedFinished.insert(BROKEN + " (failed)");
    std::istringstream lines(log);
    std::size_t step = 0;
    for (std::string entry; std::getline(lines, entry) && entry.rfind("[", 0) == 0;) {
      const std::string counter = "[" + std::to_string(++step) + "/" + std::to_string(total) + "] ";
      ASSERT_EQ(entry.rfind(counter, 0), 0u) << entry;
      finished.insert(entry.substr(counter.size()));
    }
    EXPECT_EQ(finished, expectedFinished) << log;
    const std::size_t summary = log.find("morphane: 3 of " + std::to_string(total) + " outfits failed:\n");
    ASSERT_NE(summary, std::string::npos) << log;
    const std::string tail = log.substr(summary);
    EXPECT_NE(tail.find("  Clash A: Failure to save bodies.\n    \"GameData/meshes/body/clash_0.nif\" is written by \"Clash B\" too"),
              std::string::npos) << tail;
    EXPECT_NE(tail.find("  Clash B: Failure to save bodies.\n    \"GameData/meshes/body/clash_0.nif\" is written by \"Clash A\" too"),
              std::string::npos) << tail;
    EXPECT_NE(tail.find("  Broken: Failure to save bodies.\n    the source mesh \".\\ShapeData\\Body\\gone.nif\" cannot be read"),
              std::string::npos) << tail;
    for (const std::string& name : GOOD) EXPECT_EQ(tail.find("  " + name + ":"), std::string::npos) << tail;
  }
}

TEST_F(OutfitBuildsTest, NamedOutfitsBuildAloneTheSameAndShareTheirDataFiles) {
  const auto expected = WindowBuilds();
  std::vector<OutfitBuild> builds(2);
  builds[0].name = "Outfit 1";
  builds[1].name = "Outfit 3";
  std::map<std::string, std::string> config;
  LoadMorphaneConfig(config);
  SliderSetLibrary library;
  ASSERT_TRUE(ScanAllSliderSetFiles(library));
  OutfitBuildOptions options;
  options.jobs = 2;
  BuildOutfits(builds, config, library, options);
  for (const OutfitBuild& build : builds) EXPECT_EQ(build.outcome, OutfitBuild::Outcome::Built) << build.name;
  for (const std::string data : {"Grow", "Hips"}) {
    ASSERT_NE(builds[0].state.diffs.sets.count(data), 0u) << data;
    EXPECT_EQ(builds[0].state.diffs.sets[data].get(), builds[1].state.diffs.sets[data].get()) << data;
  }
  for (const std::string file : {"outfit1", "outfit3"}) {
    for (const char* suffix : {"_0.nif", "_1.nif"}) EXPECT_EQ(Bytes(Output(file, suffix)), expected.at(Output(file, suffix)));
  }

  // A preset by name, and a conflict with the outfit itself is none.
  CommandLine line;
  line.mode = CommandLine::Mode::Build;
  line.outfits = {"Outfit 3", "Outfit 3", "Nobody"};
  line.preset = "Heavy";
  std::ostringstream out, errors;
  EXPECT_EQ(RunCommandLineBuild(line, out, errors), 1);
  EXPECT_EQ(out.str(), Output("outfit3", "_0.nif") + "\n" + Output("outfit3", "_1.nif") + "\n");
  EXPECT_NE(Bytes(Output("outfit3", "_1.nif")), expected.at(Output("outfit3", "_1.nif")));
  EXPECT_NE(errors.str().find("morphane: 1 of 2 outfits failed:\n  Nobody: no slider set named \"Nobody\""),
            std::string::npos) << errors.str();
}

// A long build started last would run alone at the end: the largest source meshes build first.
TEST_F(MorphaneAppTest, OutfitsOfLargerSourceMeshesBuildFirst) {
  morphane_example::Workspace workspace = BareWorkspace();  // VelquinBody: 300 body vertices
  const std::pair<std::string, std::uint32_t> sizes[] = {{"No mesh", 3000}, {"Small", 60}, {"Large", 3000},
                                                         {"Medium", 1000}};
  for (const auto& [name, vertices] : sizes) {
    SliderSet set = workspace.setFiles[0].sets[0];
    set.name = name;
    set.setFolder = name;
    set.outputFile = name;
    set.mesh.bodyVertices = vertices;
    workspace.setFiles[0].sets.push_back(set);
  }
  Write(workspace);
  fs::remove(folder.At("ShapeData/No mesh/body.nif"));
  std::map<std::string, std::string> config;
  LoadMorphaneConfig(config);
  SliderSetLibrary library;
  ASSERT_TRUE(ScanAllSliderSetFiles(library));
  std::vector<OutfitBuild> builds;
  for (const char* name : {"No mesh", "Small", "VelquinBody", "Large", "Medium"}) builds.emplace_back().name = name;
  std::vector<std::string> finished;
  OutfitBuildOptions options;
  options.jobs = 1;
  options.finished = [&](const OutfitBuild& build) { finished.push_back(build.name); };
  BuildOutfits(builds, config, library, options);
  EXPECT_EQ(finished, (std::vector<std::string>{"Large", "Medium", "VelquinBody", "Small", "No mesh"}));
  EXPECT_EQ(builds[0].outcome, OutfitBuild::Outcome::BuildFailed);
  for (std::size_t k = 1; k < builds.size(); ++k) {
    EXPECT_EQ(builds[k].outcome, OutfitBuild::Outcome::Built) << builds[k].name;
  }
}

TEST_F(OutfitBuildsTest, ListsTheOutfitsAndThePresetsOfOne) {
  struct Case {
    CommandLine::Mode mode;
    std::vector<std::string> outfits;
    int result;
    std::string out;
  } cases[] = {
      {CommandLine::Mode::List, {}, 0, "VelquinBody\nOutfit 1\nOutfit 2\nOutfit 3\nOutfit 4\nClash A\nClash B\nBroken\n"},
      {CommandLine::Mode::ListPresets, {"Outfit 3"}, 0, "Heavy\n"},
      {CommandLine::Mode::ListPresets, {"Outfit 1"}, 0, ""},
      {CommandLine::Mode::ListPresets, {"Nobody"}, 1, ""},
  };
  for (const auto& c : cases) {
    CommandLine line;
    line.mode = c.mode;
    line.outfits = c.outfits;
    std::ostringstream out, errors;
    EXPECT_EQ(RunCommandLineList(line, out, errors), c.result);
    EXPECT_EQ(out.str(), c.out);
    EXPECT_EQ(errors.str().empty(), c.result == 0) << errors.str();
  }
  fs::remove_all(folder.At("SliderSets"));
  CommandLine list;
  list.mode = CommandLine::Mode::List;
  std::ostringstream out, errors;
  EXPECT_EQ(RunCommandLineList(list, out, errors), 1);
  EXPECT_NE(errors.str().find("SliderSets"), std::string::npos);
}

}  // namespace
