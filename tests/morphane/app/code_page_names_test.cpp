// Chinese names in the slider program's data files, whichever way the files are encoded: 头 (CD B7),
// 窄 (D5 AD), 小 (D0 A1) and 细 (CF B8) are valid UTF-8 byte pairs in code page 936, 胸 (D0 D8) is not.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "morphane/app/command_line_build.h"
#include "morphane/nif/nif_file.h"
#include "platform/text.h"
#include "tests/morphane/app/app_fixture.h"

namespace {

namespace fs = std::filesystem;
using morphane_example::XmlEncoding;

struct Case {
  XmlEncoding encoding;
  bool dataFileInCodePage;  // the slider data file's name on disk in 936 bytes, else in UTF-8
};

std::string CaseName(const testing::TestParamInfo<Case>& info);
void PrintTo(const Case& c, std::ostream* out) { *out << CaseName({c, 0}); }

class CodePageNames : public MorphaneAppTest, public testing::WithParamInterface<Case> {
 protected:
  void SetUp() override { platform::SetAnsiCodePage(platform::CP_CHINESE_SIMPLIFIED); }
  void TearDown() override { platform::SetAnsiCodePage(platform::CP_WESTERN); }

  void WriteChineseWorkspace() {
    morphane_example::Workspace workspace = BareWorkspace();
    workspace.xmlEncoding = GetParam().encoding;
    morphane_example::SliderSet& set = workspace.setFiles[0].sets[0];
    set.name = "头";
    set.outputFile = "胸";
    set.mesh.bodyName = "细";
    set.baseShapes = {{"Body", "细"}, {"Hands", "Hands"}};
    set.sliders = {SliderOnBody("窄", 0, 0, 0.5f, 0.0f, 1.0f)};
    workspace.presetFiles = {{"Body.xml", {{"头", "小", {{"窄", "both", 100.0f}}}}}};
    Write(workspace);
    if (GetParam().dataFileInCodePage) fs::rename(folder.At("ShapeData/Body/窄.mrx"), folder.At("ShapeData/Body/\xD5\xAD.mrx"));
  }

  std::vector<Vector3> BodyVertices(const std::string& path) {
    NifFile mesh;
    std::vector<Vector3> vertices;
    EXPECT_EQ(mesh.Load(path), 0) << path;
    EXPECT_TRUE(mesh.GetVertices("细", vertices)) << path;
    return vertices;
  }
};

TEST_P(CodePageNames, AreShownLoadedFoundAndWrittenRight) {
  WriteChineseWorkspace();

  Start();
  EXPECT_EQ(driver.ComboItems(theApp->outfitList), std::vector<std::string>{"头"});
  ASSERT_TRUE(Pick(theApp->outfitList, "头"));
  EXPECT_EQ(driver.ComboItems(theApp->preSetsList), std::vector<std::string>{"小"});
  ASSERT_TRUE(Pick(theApp->preSetsList, "小"));
  ASSERT_NE(Slider(true, "窄"), nullptr);
  EXPECT_EQ(driver.Text(Slider(true, "窄")->label), "窄") << "the slider's label";
  EXPECT_FLOAT_EQ(Slider(true, "窄")->value, 1.0f);
  Stop();

  CommandLine line;
  line.mode = CommandLine::Mode::Build;
  line.outfits = {"头"};
  line.preset = "小";
  std::ostringstream out, errors;
  ASSERT_EQ(RunCommandLineBuild(line, out, errors), 0) << errors.str();
  EXPECT_EQ(out.str(), "GameData/meshes/body/胸_0.nif\nGameData/meshes/body/胸_1.nif\n");
  ASSERT_TRUE(fs::exists(folder.At("GameData/meshes/body/胸_0.nif")));
  // The slider data was loaded: vertices of the built body moved away from the source body's.
  const std::vector<Vector3> built = BodyVertices("GameData\\meshes\\body\\胸_0.nif");
  const std::vector<Vector3> source = BodyVertices("ShapeData\\Body\\body.nif");
  ASSERT_EQ(built.size(), source.size());
  std::size_t moved = 0;
  for (std::size_t i = 0; i < built.size(); ++i) moved += built[i].x != source[i].x || built[i].y != source[i].y || built[i].z != source[i].z;
  EXPECT_GT(moved, 0u);

  // A failure names the file readably.
  fs::remove_all(folder.At("GameData"));
  std::ostringstream failedOut, failedErrors;
  line.preset.clear();
  EXPECT_EQ(RunCommandLineBuild(line, failedOut, failedErrors), 1);
  EXPECT_NE(failedErrors.str().find("胸_0.nif"), std::string::npos) << failedErrors.str();
  EXPECT_TRUE(platform::IsValidUtf8(failedErrors.str())) << failedErrors.str();
}

std::string CaseName(const testing::TestParamInfo<Case>& info) {
  static const char* const encodings[] = {"Utf8", "GbkDeclared", "NoDeclaration"};
  return std::string(encodings[static_cast<int>(info.param.encoding)]) +
         (info.param.dataFileInCodePage ? "DataFileIn936" : "DataFileInUtf8");
}

INSTANTIATE_TEST_SUITE_P(EveryEncoding, CodePageNames,
                         testing::Values(Case{XmlEncoding::Utf8, false}, Case{XmlEncoding::Utf8, true},
                                         Case{XmlEncoding::GbkDeclared, false}, Case{XmlEncoding::GbkDeclared, true},
                                         Case{XmlEncoding::CodePageUndeclared, false},
                                         Case{XmlEncoding::CodePageUndeclared, true}),
                         CaseName);

}  // namespace
