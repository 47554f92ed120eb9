/*
 * Builds a small workspace on disk, runs the program in it on the headless window backend and
 * offers the tests a user's actions. The constructor writes the config, the set definitions and
 * the images, which Start then needs in place; a test that wants other settings rewrites the
 * config between the two. After Start, the actions find their controls through the global theApp
 * and act on them through the driver, while a replaced window procedure logs status texts into the
 * session. Because theApp, the key state, the prefix override and the pointer to the current
 * session are global, one session may live at a time, and the destructor resets them.
 */
#include "tests/tintara/app/tintara_session.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/keys.h"
#include "platform/wine_prefix.h"
#include "tintara/app/entry.h"
#include "tintara/image/dds_writer.h"
#include "tintara/image/isolated_decode.h"
#include "tools/tintara-example/psd_writer.h"

namespace tintara_test {

namespace {

// The standard workspace: a body set with three sub-sets (two of them with four-channel output)
// and a head set for the automatic mode, sizes kept tiny.
const char* const SET_DEFS = R"(<?xml version="1.0" ?>
<TextureSet Name="Body">
  <Path>tex\body</Path>
  <SubSet Name="Arms">
    <Channel Name="Color"><FileName>arms</FileName><FileFormat>dds</FileFormat><Size>8</Size>
      <CompressTex>0</CompressTex><HasAlpha>1</HasAlpha></Channel>
  </SubSet>
  <SubSet Name="Legs">
    <Channel Name="Color"><FileName>legs</FileName><FileFormat>dds</FileFormat><Size>4</Size>
      <HasAlpha>1</HasAlpha></Channel>
  </SubSet>
  <SubSet Name="Torso">
    <Channel Name="Color"><FileName>torso</FileName><FileFormat>dds</FileFormat><Size>8</Size></Channel>
    <Channel Name="Normal"><FileName>torso_n</FileName><FileFormat>dds</FileFormat><Size>8</Size>
      <HasAlpha>1</HasAlpha></Channel>
  </SubSet>
</TextureSet>
<TextureSet Name="Head">
  <Path>tex\head</Path>
  <SubSet Name="Female">
    <Channel Name="Color"><FileName>head</FileName><FileFormat>dds</FileFormat><Size>8</Size>
      <CompressTex>1</CompressTex></Channel>
    <Channel Name="Normal"><FileName>head_n</FileName><FileFormat>dds</FileFormat><Size>8</Size>
      <CompressTex>1</CompressTex><HasAlpha>1</HasAlpha></Channel>
    <Channel Name="Specular"><FileName>head_s</FileName><FileFormat>dds</FileFormat><Size>8</Size></Channel>
  </SubSet>
</TextureSet>
)";

// A window procedure is a plain function and gets no session passed in, so it finds the one to log
// into here. Set by the constructor, cleared by the destructor.
TintaraSession* current = nullptr;
// The status line's own procedure, saved by Start when it puts RecordStatus in its place.
platform::WNDPROC statusLineProcedure = nullptr;

platform::LRESULT RecordStatus(platform::HWND window, platform::UINT message, platform::WPARAM wParam,
                               platform::LPARAM lParam) {
  if (message == platform::WM_SETTEXT && current) {
    // For WM_SETTEXT, lParam points to the new text. It is copied into a string because the
    // pointer need not outlive the message.
    current->statusHistory.push_back(reinterpret_cast<const char*>(lParam));
  }
  // Everything is passed on, WM_SETTEXT included; otherwise the control would not store its text
  // and Status() could not read it back.
  return statusLineProcedure(window, message, wParam, lParam);
}

}  // namespace

PixelBuffer Solid(int width, int height, Rgba colour) {
  PixelBuffer image = MakePixelBuffer(width, height, 4);
  // Pixel i starts at byte i * 4, which holds because the buffer is made with four channels.
  for (std::size_t i = 0; i < image.PixelCount(); ++i) std::copy(colour.begin(), colour.end(), &image.data[i * 4]);
  return image;
}

// Works the expected pixel out independently of the program's compositing. HALF_BLUE over
// SOURCE_RED: a = 128/255 and outA = 1, red = 200 * 127/255 = 99.6 -> 100, blue = 255 * 128/255 =
// 128, giving {100, 0, 128, 255}.
Rgba Over(Rgba base, Rgba overlay) {
  double a = overlay[3] / 255.0;
  double b = base[3] / 255.0;
  double outA = a + b * (1 - a);
  Rgba out{};
  for (int c = 0; c < 3; ++c) {
    // With both alphas 0 there is nothing to divide by, so the colour becomes 0.
    double value = outA == 0 ? 0 : (overlay[c] * a + base[c] * b * (1 - a)) / outA;
    out[c] = static_cast<std::uint8_t>(value + 0.5);
  }
  out[3] = static_cast<std::uint8_t>(outA * 255 + 0.5);
  return out;
}

TintaraSession::TintaraSession() {
  current = this;
  // No game installed: the data folder comes from Config.xml alone.
  platform::OverrideWinePrefix(folder.At("no-prefix"));
  // Key state is global and would otherwise carry over from an earlier test.
  platform::SetKeyDown(platform::VK_CONTROL, false);
  // Both paths are relative, so they depend on the program running inside the session's folder.
  WriteConfig("<GameDataPath>Data\\</GameDataPath><TexOutputPath>Out\\</TexOutputPath>");
  folder.WriteText("SetDefs/Sets.xml", SET_DEFS);
  WriteDds("Source/Body/Color/red.dds", Solid(8, 8, SOURCE_RED));
  WriteDds("Source/Body/Color/Old/green.dds", Solid(8, 8, SOURCE_GREEN));
  WriteDds("Library/Body/Color/half_blue.dds", Solid(8, 8, HALF_BLUE));
  // Twice the width and height of the other library and source pictures, for overlays whose size
  // differs from the base.
  WriteDds("Library/Body/Color/Tattoos/wide.dds", Solid(16, 16, HALF_BLUE));
  // Sizes follow the Size entries in SET_DEFS (8, 4 and 8), and each sub-set has its own colour,
  // so a result shows which installed file it came from.
  WriteDds("Data/tex/body/Arms/arms.dds", Solid(8, 8, INSTALLED_ARMS));
  WriteDds("Data/tex/body/Legs/legs.dds", Solid(4, 4, INSTALLED_LEGS));
  WriteDds("Data/tex/body/Torso/torso.dds", Solid(8, 8, INSTALLED_TORSO));
  WritePsd("Library/Head/Color/NOVKv3_HeadNeckBlendColor.psd", Solid(8, 8, HALF_BLUE));
  WritePsd("Library/Head/Normal/NOVKv3_HeadNeckBlend.psd", Solid(8, 8, HALF_BLUE));
  WritePsd("Library/Head/Specular/VelquinHeadSpecBlend.psd", Solid(8, 8, HALF_BLUE));
  WriteDds("Data/tex/head/Female/head.dds", Solid(8, 8, INSTALLED_ARMS));
  WriteDds("Data/tex/head/Female/head_n.dds", Solid(8, 8, INSTALLED_LEGS));
  WriteDds("Data/tex/head/Female/head_s.dds", Solid(8, 8, INSTALLED_TORSO));
}

TintaraSession::~TintaraSession() {
  // Null when no program was created. The order below matters: the window goes while theApp still
  // exists, pending messages are handled, and then the object is deleted.
  if (theApp) {
    // After RunToExit the window is already gone, hence the check.
    if (platform::IsWindow(theApp->mainWindow)) platform::DestroyWindow(theApp->mainWindow);
    driver.Pump();
    delete theApp;
    theApp = nullptr;
  }
  platform::SetKeyDown(platform::VK_CONTROL, false);
  platform::OverrideWinePrefix("");
  current = nullptr;
}

// Writes a complete document around body, which goes in unescaped and so has to be well-formed
// XML. Settings from an earlier call have to be repeated to be kept.
void TintaraSession::WriteConfig(const std::string& body) {
  folder.WriteText("Config.xml", "<?xml version=\"1.0\" ?>\n<TintaraConfig>" + body + "</TintaraConfig>\n");
}

void TintaraSession::WriteDds(const std::string& relative, const PixelBuffer& image) {
  folder.WriteBytes(relative, EncodeDds(image, DdsEncoding::Uncompressed));
}

void TintaraSession::WritePsd(const std::string& relative, const PixelBuffer& image) {
  // The relative path needs a slash: without one, rfind finds nothing and the whole file name
  // would be taken as the folder.
  folder.MakeFolder(relative.substr(0, relative.rfind('/')));
  ASSERT_TRUE(example::WritePsd(folder.At(relative), image)) << relative;
}

bool TintaraSession::Start() {
  // Held as a member so that it lasts as long as the session and not just for this call.
  inside = std::make_unique<test_support::WorkingFolder>(folder.path());
  bool runs = StartTintara(platform::GetModuleHandle(nullptr), platform::SW_SHOWNORMAL, startExitCode);
  // The order of the tests matters, since theApp is looked at only once start-up has succeeded.
  if (runs && theApp->statusLine) {
    // The swap happens after StartTintara returns, so texts set during start-up are not in
    // statusHistory. SetWindowLongPtr returns the procedure it replaces.
    statusLineProcedure = reinterpret_cast<platform::WNDPROC>(platform::SetWindowLongPtr(
        theApp->statusLine, platform::GWLP_WNDPROC, reinterpret_cast<platform::LONG_PTR>(&RecordStatus)));
  }
  return runs;
}

int TintaraSession::RunToExit() { return RunMessageLoop(); }

void TintaraSession::PickItem(platform::HWND combo, const std::string& name) {
  auto items = driver.ComboItems(combo);
  auto it = std::find(items.begin(), items.end(), name);
  // A failed ASSERT leaves this helper only; the calling test records the failure and goes on.
  ASSERT_NE(it, items.end()) << name;
  // The position counts the placeholder at index 0, so "Body" is item 1 in the sets list.
  ASSERT_TRUE(driver.PickComboItem(combo, static_cast<int>(it - items.begin())));
}

void TintaraSession::PickSet(const std::string& name) { PickItem(app().setsList, name); }
void TintaraSession::PickType(const std::string& name) { PickItem(app().channelList, name); }

platform::HTREEITEM TintaraSession::TreeItem(platform::HWND tree, const std::vector<std::string>& path) const {
  return driver.FindTreeItem(tree, path);
}

void TintaraSession::DoubleClickItem(platform::HWND tree, const std::vector<std::string>& path) {
  platform::HTREEITEM item = TreeItem(tree, path);
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(driver.DoubleClickTree(tree, item));
}

void TintaraSession::DoubleClickSource(const std::vector<std::string>& path) { DoubleClickItem(app().sourceTree, path); }
void TintaraSession::DoubleClickLibrary(const std::vector<std::string>& path) {
  DoubleClickItem(app().libraryTree, path);
}

std::string TintaraSession::Status() const { return driver.Text(app().statusLine); }

std::vector<std::string> TintaraSession::TreeTexts(platform::HWND tree) const {
  std::vector<std::string> out;
  // A lambda cannot name itself, so it receives itself as the first argument to recurse.
  auto walk = [&](auto& self, platform::HTREEITEM parent, const std::string& indent) -> void {
    std::vector<platform::HTREEITEM> items = driver.TreeChildren(tree, parent);
    // Plain string comparison puts capitals before small letters: "Old" comes before "red.dds".
    std::sort(items.begin(), items.end(), [&](platform::HTREEITEM a, platform::HTREEITEM b) {
      return driver.TreeItemText(tree, a) < driver.TreeItemText(tree, b);
    });
    for (platform::HTREEITEM item : items) {
      out.push_back(indent + driver.TreeItemText(tree, item));
      self(self, item, indent + "  ");
    }
  };
  walk(walk, nullptr, "");
  return out;
}

PixelBuffer TintaraSession::ReadImage(const std::string& relative) const {
  PixelBuffer pixels;
  // A failed decode yields a fresh buffer, whatever it may have left in pixels.
  if (!DecodeIsolated(folder.At(relative), pixels)) return PixelBuffer{};
  return pixels;
}

}  // namespace tintara_test
