#include "morphane/app/command_line_build.h"

#include <set>
#include <string>
#include <vector>

#include "morphane/app/build_failure_text.h"
#include "morphane/app/command_line_names.h"
#include "morphane/app/load_config.h"
#include "morphane/app/outfit_builds.h"
#include "platform/parallel.h"

namespace {

// Why an outfit was not built: a headline and the lines that explain it.
std::vector<std::string> Failure(const OutfitBuild& build, const CommandLine& line) {
  switch (build.outcome) {
    case OutfitBuild::Outcome::Built:
      return {};
    case OutfitBuild::Outcome::NoSuchPreset:
      return {"no preset named \"" + line.preset + "\" for \"" + build.name + "\" in SliderPresets\\*.xml"};
    case OutfitBuild::Outcome::Conflict:
      return {"Failure to save bodies.", "  \"" + ShownPath(build.conflictPath) + "\" is written by \"" +
                                             build.conflictWith + "\" too; neither outfit was written"};
    case OutfitBuild::Outcome::BuildFailed:
      break;
  }
  const BodyBuildReport& report = build.report;
  std::vector<std::string> lines = {"Failure to save bodies.", "  " + BuildFailureReason(build.result, report)};
  for (const std::string& path : report.written) lines.push_back("  written before: " + ShownPath(path));
  return lines;
}

std::vector<std::string> NoSuchOutfit(const std::string& name) {
  return {"no slider set named \"" + name + "\" in SliderSets\\*.xml"};
}

// An outfit the set files do not hold, or one that was loaded and built (or refused).
struct Requested {
  std::string given;
  OutfitBuild* build = nullptr;
};

// The outfits to build, each once, as the set files spell them.
std::vector<Requested> Resolve(const CommandLine& line, const std::vector<std::string>& outfitNames,
                               std::vector<OutfitBuild>& builds) {
  const std::vector<std::string>& wanted = line.buildAll ? outfitNames : line.outfits;
  std::vector<Requested> requested;
  std::vector<std::size_t> buildOf;
  std::set<std::string> seen;
  for (const std::string& given : wanted) {
    const std::string* name = FindName(outfitNames, given);
    if (name && !seen.insert(*name).second) continue;
    requested.push_back({given});
    buildOf.push_back(builds.size());
    if (!name) continue;
    builds.emplace_back();
    builds.back().name = *name;
  }
  for (std::size_t r = 0; r < requested.size(); ++r) {
    if (FindName(outfitNames, requested[r].given)) requested[r].build = &builds[buildOf[r]];
  }
  return requested;
}

void PrintFailure(std::ostream& errors, const std::vector<std::string>& lines, const std::string& lead,
                  const std::string& indent) {
  errors << lead << lines.front() << "\n";
  for (std::size_t k = 1; k < lines.size(); ++k) errors << indent << lines[k] << "\n";
}

}  // namespace

int RunCommandLineBuild(const CommandLine& line, std::ostream& out, std::ostream& errors) {
  std::map<std::string, std::string> config;
  LoadMorphaneConfig(config);
  SliderSetLibrary library;
  ScanAllSliderSetFiles(library);

  std::vector<OutfitBuild> builds;
  const std::vector<Requested> requested = Resolve(line, library.outfitNames, builds);
  if (requested.empty()) {
    errors << "morphane: no slider sets in SliderSets\\*.xml of the working folder\n";
    return 1;
  }
  const bool batch = line.buildAll || requested.size() > 1;
  const std::size_t total = requested.size();
  std::size_t done = 0;
  auto progress = [&](const std::string& name, bool failed) {
    if (batch) errors << "[" << ++done << "/" << total << "] " << name << (failed ? " (failed)" : "") << "\n";
  };
  for (const Requested& r : requested) {
    if (!r.build) progress(r.given, true);
  }

  OutfitBuildOptions options;
  options.preset = line.preset;
  options.toCurrentFolder = line.toCurrentFolder;
  options.jobs = line.jobs ? line.jobs : platform::ProcessorCount();
  options.finished = [&](const OutfitBuild& build) {
    progress(build.name, build.outcome != OutfitBuild::Outcome::Built);
  };
  BuildOutfits(builds, config, library, options);

  std::size_t failed = 0;
  for (const Requested& r : requested) {
    if (r.build && r.build->outcome == OutfitBuild::Outcome::Built) {
      const BodyBuildReport& report = r.build->report;
      if (!report.missingShapes.empty()) {
        errors << "morphane: warning: " << (batch ? r.build->name + ": " : "") << "the source mesh \""
               << report.sourcePath << "\" has no shape " << ShapeList(report.missingShapes)
               << "; the sliders of those shapes changed nothing\n";
      }
      for (const std::string& path : report.written) out << ShownPath(path) << "\n";
    } else {
      ++failed;
    }
  }
  if (failed == 0) return 0;
  if (!batch) {
    const Requested& only = requested.front();
    PrintFailure(errors, only.build ? Failure(*only.build, line) : NoSuchOutfit(only.given), "morphane: ", "");
    return 1;
  }
  errors << "morphane: " << failed << " of " << total << " outfits failed:\n";
  for (const Requested& r : requested) {
    if (r.build && r.build->outcome == OutfitBuild::Outcome::Built) continue;
    const std::vector<std::string> lines = r.build ? Failure(*r.build, line) : NoSuchOutfit(r.given);
    PrintFailure(errors, lines, "  " + (r.build ? r.build->name : r.given) + ": ", "  ");
  }
  return 1;
}
