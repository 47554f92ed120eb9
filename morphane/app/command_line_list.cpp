#include "morphane/app/command_line_list.h"

#include <set>
#include <string>
#include <vector>

#include "morphane/app/command_line_names.h"
#include "morphane/app/outfit_state.h"
#include "morphane/sliders/preset_store.h"
#include "morphane/sliders/slider_set_files.h"

int RunCommandLineList(const CommandLine& line, std::ostream& out, std::ostream& errors) {
  SliderSetScan scan;
  if (!ScanSliderSetFiles(START_OUTFIT, scan)) {
    errors << "morphane: no slider set files (SliderSets\\*.xml) in the working folder\n";
    return 1;
  }
  if (line.mode == CommandLine::Mode::List) {
    // An outfit defined in several files is one outfit.
    std::set<std::string> listed;
    for (const std::string& name : scan.outfitNames) {
      if (listed.insert(name).second) out << name << "\n";
    }
    return 0;
  }
  const std::string* outfit = FindName(scan.outfitNames, line.outfits.front());
  if (!outfit) {
    errors << "morphane: no slider set named \"" << line.outfits.front() << "\" in SliderSets\\*.xml\n";
    return 1;
  }
  PresetStore presets;
  LoadPresetFiles(*outfit, presets);
  std::vector<std::string> names;
  presets.GetNames(names);
  for (const std::string& name : names) out << name << "\n";
  return 0;
}
