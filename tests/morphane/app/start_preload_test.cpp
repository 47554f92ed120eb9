#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "morphane/app/start_preload.h"
#include "tests/morphane/app/app_fixture.h"

namespace {

// Every data name's entries, as flat numbers: index, x, y, z per entry.
std::map<std::string, std::vector<double>> LoadedData() {
  std::map<std::string, std::vector<double>> data;
  for (const auto& [name, set] : theApp->diffs.sets) {
    std::vector<double>& flat = data[name];
    for (std::size_t k = 0; k < set->indices.size(); ++k) {
      flat.insert(flat.end(), {static_cast<double>(set->indices[k]), set->offsets[k].x, set->offsets[k].y,
                               set->offsets[k].z});
    }
  }
  return data;
}

TEST_F(MorphaneAppTest, TheStartOutfitsDataReadAheadIsWhatTheWindowLoadsWithout) {
  Write(morphane_example::LargeWorkspace(300, 4));
  Start();
  const std::map<std::string, std::vector<double>> direct = LoadedData();
  Stop();
  ASSERT_EQ(direct.size(), 4u);

  BeginStartOutfitPreload();
  Start();
  EXPECT_EQ(LoadedData(), direct);
  EXPECT_EQ(theApp->sliders.bigSliders.size(), 4u);
}

}  // namespace
