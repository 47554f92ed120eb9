// The automatic mode: hidden window, three passes over the head textures, one box, the exit code.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/tintara/app/tintara_session.h"
#include "tools/tintara-example/workspace.h"

namespace tintara_test {
namespace {

// Separate input and output folders keep the installed textures unchanged, so a file under Out can
// only come from the run being tested.
const char* const AUTO_CONFIG = "<GameDataPath>Data\\</GameDataPath><TexOutputPath>Out\\</TexOutputPath>"
                                "<AutoHeadFix>true</AutoHeadFix>";

// Gathers the four texts of a message box so that a whole list of boxes can be compared at once,
// which also catches an extra or a missing box.
struct Shown {
  std::string text, caption, buttons, icon;
  bool operator==(const Shown&) const = default;
};

// Lets a failed comparison print the box in readable form.
std::ostream& operator<<(std::ostream& out, const Shown& s) {
  return out << s.caption << ": " << s.text << " [" << s.buttons << ", " << s.icon << "]";
}

// Returns the boxes in the order they were shown and also checks on the way that none has an owner
// window.
std::vector<Shown> Boxes(const TintaraSession& s) {
  std::vector<Shown> out;
  for (const auto& box : s.driver.ShownMessageBoxes()) {
    EXPECT_EQ(box.owner, nullptr) << box.text;
    out.push_back({box.text, box.caption, box.buttons, box.icon});
  }
  return out;
}

TEST(TintaraNeckSeamFix, BlendsTheThreeHeadTexturesWithoutShowingAWindow) {
  TintaraSession s;
  s.WriteConfig(AUTO_CONFIG);
  // Start returns false when the program finishes during startup. The result of the whole run is
  // then in startExitCode, and the application can still be inspected.
  EXPECT_FALSE(s.Start()) << "no message loop";
  EXPECT_EQ(s.startExitCode, 0);
  EXPECT_EQ(Boxes(s), (std::vector<Shown>{{"Automatic Neck Seam fix Successful!", "Velquin's Tintara", "OK", "information"}}));
  TextureApp& app = s.app();
  EXPECT_FALSE(s.driver.Visible(app.mainWindow));
  EXPECT_TRUE(s.driver.Children(app.mainWindow).empty()) << "no controls in this mode";
  EXPECT_EQ(app.font, nullptr);
  // The set and channel keep the values of the last pass, which shows that Specular comes last.
  EXPECT_EQ(app.currentSet, "Head");
  EXPECT_EQ(app.currentChannel, "Specular");

  // Color as DXT1, Normal as DXT5, Specular as 24-bit RGB, each the blend over its installed texture.
  struct Output {
    std::string file;
    Rgba installed;
    int tolerance;
  } outputs[] = {{"Out/tex/head/Female/head.dds", INSTALLED_ARMS, 8},
                 {"Out/tex/head/Female/head_n.dds", INSTALLED_LEGS, 8},
                 {"Out/tex/head/Female/head_s.dds", INSTALLED_TORSO, 1}};
  // Each sub-picture has its own installed colour, so reading the wrong source file for a pass
  // would give another result. The tolerance is 8 for the two block-compressed formats, which
  // store colours coarsely, and 1 for plain RGB, where only rounding can differ.
  for (const auto& o : outputs) {
    PixelBuffer image = s.ReadImage(o.file);
    ASSERT_EQ(image.width, 8) << o.file;
    Rgba expected = Over(o.installed, HALF_BLUE);
    PixelBuffer rgba = ToRgba(image);
    // Only the red, green and blue of the first pixel are compared; alpha is left out.
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(rgba.data[c], expected[c], o.tolerance) << o.file << " channel " << c;
  }
  std::vector<std::uint8_t> color = s.folder.ReadBytes("Out/tex/head/Female/head.dds");
  std::vector<std::uint8_t> normal = s.folder.ReadBytes("Out/tex/head/Female/head_n.dds");
  // The four-letter format code of a DDS file is in bytes 84 to 87, so at least 88 bytes are
  // needed before it can be read.
  ASSERT_GE(color.size(), 88u);
  ASSERT_GE(normal.size(), 88u);
  EXPECT_EQ(std::string(color.begin() + 84, color.begin() + 88), "DXT1");
  EXPECT_EQ(std::string(normal.begin() + 84, normal.begin() + 88), "DXT5");
}

// Each pass has four codes in a fixed order: library image, installed texture, composite, saving.
// Pass p, counted from 0, therefore returns 4 * p + 1 to 4 * p + 4. Codes 3, 7 and 11 need a
// different setup and have their own test.
TEST(TintaraNeckSeamFix, EachFailingStepEndsTheRunWithItsCodeAndMessage) {
  const std::string lib = "Library/Head/";
  const std::string data = "Data/tex/head/Female/";
  const std::string out = "Out/tex/head/Female/";
  struct Case {
    std::string remove;  // a file taken away
    std::string block;   // an output made unwritable
    int code;
    Shown box;
  } cases[] = {
      {lib + "Color/NOVKv3_HeadNeckBlendColor.psd", "", 1, {"Failed to open Color Mod Image", "Error", "OK", ""}},
      {data + "head.dds", "", 2, {"Data\\tex\\head\\Female\\head.dds", "Failed to open Color Source", "OK", ""}},
      {"", out + "head.dds", 4, {"Failed to save Color output file", "Error", "OK", ""}},
      {lib + "Normal/NOVKv3_HeadNeckBlend.psd", "", 5, {"Failed to open Normal Mod Image", "Error", "OK", ""}},
      {data + "head_n.dds", "", 6, {"Data\\tex\\head\\Female\\head_n.dds", "Failed to open Normal map Source", "OK", ""}},
      {"", out + "head_n.dds", 8, {"Failed to save Normal map output file", "Error", "OK", ""}},
      {lib + "Specular/VelquinHeadSpecBlend.psd", "", 9, {"Failed to open Specular Mod Image", "Error", "OK", ""}},
      {data + "head_s.dds", "", 10, {"Data\\tex\\head\\Female\\head_s.dds", "Failed to open Specular Source", "OK", ""}},
      {"", out + "head_s.dds", 12, {"Failed to save specular map output file", "Error", "OK", ""}},
  };
  for (const auto& c : cases) {
    TintaraSession s;
    s.WriteConfig(AUTO_CONFIG);
    if (!c.remove.empty()) std::filesystem::remove(s.folder.At(c.remove));
    // A folder with the name of the output file takes its place, so the file cannot be created
    // there.
    if (!c.block.empty()) s.folder.MakeFolder(c.block);
    EXPECT_FALSE(s.Start());
    EXPECT_EQ(s.startExitCode, c.code) << c.box;
    // One box only: the first failure ends the run, with no later error and no success message.
    EXPECT_EQ(Boxes(s), std::vector<Shown>{c.box});
    // Passes before the failing one stay written; nothing after it is.
    int pass = (c.code - 1) / 4;
    // Code 6 gives (6 - 1) / 4 = 1, so head.dds must be there and head_n.dds must not. A regular
    // file is asked for because in the saving cases a folder of that name does exist.
    EXPECT_EQ(std::filesystem::is_regular_file(s.folder.At(out + "head.dds")), pass > 0) << c.code;
    EXPECT_EQ(std::filesystem::is_regular_file(s.folder.At(out + "head_n.dds")), pass > 1) << c.code;
    // Every case stops in the third pass at the latest, before its file is saved.
    EXPECT_FALSE(std::filesystem::is_regular_file(s.folder.At(out + "head_s.dds"))) << c.code;
  }
}

// A format the decoder does not read is named in the message, under the file's name.
TEST(TintaraNeckSeamFix, ARefusedSourceFormatIsNamedInTheMessage) {
  TintaraSession s;
  s.WriteConfig(AUTO_CONFIG);
  // A DDS file with the extended header in BC6H, 4 x 4: one block of high dynamic range.
  std::vector<std::uint8_t> hdr(148 + 16, 0);
  const std::pair<std::size_t, std::uint32_t> fields[] = {{0, 0x20534444}, {4, 124}, {12, 4}, {16, 4}, {76, 32},
                                                          {80, 0x4}, {84, 0x30315844}, {128, 95}, {132, 3}, {140, 1}};
  for (const auto& [at, value] : fields) {
    for (int i = 0; i < 4; ++i) hdr[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
  s.folder.WriteBytes("Data/tex/head/Female/head_n.dds", hdr);
  EXPECT_FALSE(s.Start());
  EXPECT_EQ(s.startExitCode, 6);
  EXPECT_EQ(Boxes(s), (std::vector<Shown>{{"Data\\tex\\head\\Female\\head_n.dds\n"
                                           "DDS textures in BC6H (high dynamic range) are not supported",
                                           "Failed to open Normal map Source", "OK", ""}}));
}

TEST(TintaraNeckSeamFix, ACompositeThatCannotBeMadeEndsThePassWithItsCode) {
  struct Case {
    std::string channel;
    int code;
    std::string message;
  } cases[] = {{"Color", 3, "Failed to generate color composite"},
               {"Normal", 7, "Failed to generate Normal map composite"},
               {"Specular", 11, "Failed to generate specular map composite"}};
  for (const auto& c : cases) {
    TintaraSession s;
    s.WriteConfig(AUTO_CONFIG);
    // A size no texture can have: the blend refuses it.
    std::string sets = "<TextureSet Name=\"Head\"><Path>tex\\head</Path><SubSet Name=\"Female\">";
    // Builds one Channel element for each pass, all valid except the one under test, so the passes
    // before it succeed and the run stops exactly there.
    for (const char* channel : {"Color", "Normal", "Specular"}) {
      // The literals are wrapped in std::string so that the text is compared; comparing two char
      // pointers would compare addresses.
      std::string file = std::string(channel) == "Color" ? "head" : std::string(channel) == "Normal" ? "head_n" : "head_s";
      // Only the channel named by the case gets the size -8. With Normal as the case, Color and
      // Specular keep 8 and the run ends with code 7.
      sets += std::string("<Channel Name=\"") + channel + "\"><FileName>" + file +
              "</FileName><FileFormat>dds</FileFormat><Size>" + (c.channel == channel ? "-8" : "8") + "</Size></Channel>";
    }
    s.folder.WriteText("SetDefs/Sets.xml", sets + "</SubSet></TextureSet>");
    EXPECT_FALSE(s.Start());
    EXPECT_EQ(s.startExitCode, c.code);
    EXPECT_EQ(Boxes(s), (std::vector<Shown>{{c.message, "Error", "OK", ""}}));
  }
}

TEST(TintaraNeckSeamFix, WithoutHeadSubSetsOnlyTheLibraryImagesMatter) {
  // One program at a time: each session ends before the next starts.
  {
    TintaraSession s;
    s.WriteConfig(AUTO_CONFIG);
    s.folder.WriteText("SetDefs/Sets.xml", "<TextureSet Name=\"Body\"><Path>x</Path></TextureSet>");
    EXPECT_FALSE(s.Start());
    // With no Head set there is nothing to blend, and that counts as success.
    EXPECT_EQ(s.startExitCode, 0);
    // Not even the output folder may appear, so it must be created only when there is something to
    // save.
    EXPECT_FALSE(std::filesystem::exists(s.folder.At("Out")));
  }
  {
    TintaraSession t;
    t.WriteConfig(AUTO_CONFIG);
    t.folder.WriteText("SetDefs/Sets.xml", "");
    // Only the second pass lacks its image, so Color has to get through with no sets before code 5
    // can be returned.
    std::filesystem::remove(t.folder.At("Library/Head/Normal/NOVKv3_HeadNeckBlend.psd"));
    EXPECT_FALSE(t.Start());
    EXPECT_EQ(t.startExitCode, 5) << "a missing library image stops the run even with nothing to blend";
  }
}

// With no TexOutputPath the output root is a copy of the data folder, so source and destination
// are the same file. It has to be read completely before it is written.
TEST(TintaraNeckSeamFix, WithoutAnOutputFolderTheInstalledTexturesAreReplaced) {
  TintaraSession s;
  s.WriteConfig("<GameDataPath>Data\\</GameDataPath><AutoHeadFix>true</AutoHeadFix>");
  // The bytes are taken before Start because the run overwrites them.
  std::vector<std::uint8_t> before = s.folder.ReadBytes("Data/tex/head/Female/head_s.dds");
  EXPECT_FALSE(s.Start());
  EXPECT_EQ(s.startExitCode, 0);
  EXPECT_NE(s.folder.ReadBytes("Data/tex/head/Female/head_s.dds"), before);
  PixelBuffer once = s.ReadImage("Data/tex/head/Female/head_s.dds");
  Rgba expected = Over(INSTALLED_TORSO, HALF_BLUE);
  ASSERT_EQ(once.width, 8);
  // Channel 2 is blue. The stored result must match one blend over the installed colour, within
  // rounding.
  EXPECT_NEAR(ToRgba(once).data[2], expected[2], 1);
}

TEST(TintaraNeckSeamFix, TheExampleWorkspaceIsFixedWithCodeZero) {
  TintaraSession s;
  // The example is written to a subfolder first because the session has already filled its own
  // folder with files of the same names.
  ASSERT_TRUE(example::WriteWorkspace(s.folder.At("example"), true));
  s.folder.WriteText("Config.xml", s.folder.ReadText("example/Config.xml"));
  for (const char* folder : {"SetDefs", "Library", "Data", "Source"}) {
    // The session's folder is removed first, since renaming a directory onto one that is not empty
    // fails. It also keeps the session's textures and set definitions from mixing with the
    // example's.
    std::filesystem::remove_all(s.folder.At(folder));
    std::filesystem::rename(s.folder.At(std::string("example/") + folder), s.folder.At(folder));
  }
  EXPECT_FALSE(s.Start());
  EXPECT_EQ(s.startExitCode, 0);
  for (const char* file : {"femalehead.dds", "femalehead_msn.dds", "femalehead_s.dds"}) {
    // The output path comes from the example's own Config.xml, copied above, and no longer from
    // AUTO_CONFIG.
    PixelBuffer image = s.ReadImage(std::string("Output/textures/actors/character/FemaleHead/") + file);
    EXPECT_EQ(image.width, 256) << file;
  }
}

}  // namespace
}  // namespace tintara_test
