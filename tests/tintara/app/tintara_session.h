#pragma once
// tintara started on the headless backend in a fresh working folder, acted on as its user would.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/headless_driver.h"
#include "tests/support/temp_folder.h"
#include "tintara/app/texture_app.h"
#include "tintara/image/pixel_buffer.h"

namespace tintara_test {

using Rgba = std::array<std::uint8_t, 4>;

// A width x height picture of one colour.
PixelBuffer Solid(int width, int height, Rgba colour);
// Straight-alpha "over" of one overlay pixel on one base pixel, rounded.
Rgba Over(Rgba base, Rgba overlay);

// Colours of the standard workspace.
constexpr Rgba SOURCE_RED{200, 0, 0, 255};
constexpr Rgba SOURCE_GREEN{0, 200, 0, 255};
constexpr Rgba HALF_BLUE{0, 0, 255, 128};
constexpr Rgba INSTALLED_ARMS{10, 20, 30, 255};
constexpr Rgba INSTALLED_LEGS{40, 50, 60, 255};
constexpr Rgba INSTALLED_TORSO{70, 80, 90, 255};

class TintaraSession {
 public:
  // Writes the standard workspace (see tintara_session.cpp) into a fresh folder.
  TintaraSession();
  // Ends a program still running, as closing its window would.
  ~TintaraSession();
  TintaraSession(const TintaraSession&) = delete;
  TintaraSession& operator=(const TintaraSession&) = delete;

  test_support::TempFolder folder;
  platform::HeadlessDriver driver;

  void WriteConfig(const std::string& body);  // the children of TintaraConfig
  void WriteDds(const std::string& relative, const PixelBuffer& image);  // uncompressed
  void WritePsd(const std::string& relative, const PixelBuffer& image);

  // Start-up in the working folder; true when the message loop would run. exitCode as the entry's.
  bool Start();
  int startExitCode = -1;
  // Runs the program's message loop to its end (the headless backend closes the open windows) and
  // returns the exit code.
  int RunToExit();

  TextureApp& app() const { return *theApp; }
  void PickSet(const std::string& name);
  void PickType(const std::string& name);
  platform::HTREEITEM TreeItem(platform::HWND tree, const std::vector<std::string>& path) const;
  void DoubleClickSource(const std::vector<std::string>& path);
  void DoubleClickLibrary(const std::vector<std::string>& path);
  std::string Status() const;
  // Every text the status line has shown since Start, in order.
  std::vector<std::string> statusHistory;
  // Depth first, each level indented by two more spaces; siblings sorted, since folders list in the
  // file system's own order.
  std::vector<std::string> TreeTexts(platform::HWND tree) const;
  // Pixels of a written file below the working folder, or an empty buffer when it does not decode.
  PixelBuffer ReadImage(const std::string& relative) const;

 private:
  void PickItem(platform::HWND combo, const std::string& name);
  void DoubleClickItem(platform::HWND tree, const std::vector<std::string>& path);
  std::unique_ptr<test_support::WorkingFolder> inside;
};

}  // namespace tintara_test
