// The large preview popups: size, style, picture, and closing any number of them in any order.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/window/model.h"
#include "tests/tintara/app/tintara_session.h"
#include "tintara/app/preview_window.h"

namespace tintara_test {
namespace {

// Keeps the order in which TopLevelWindows lists the windows. The tests below compare this list
// index by index with app.openPreviews, so that order has to be the order of opening.
std::vector<platform::HWND> Popups(const TintaraSession& s) {
  std::vector<platform::HWND> out;
  for (platform::HWND w : s.driver.TopLevelWindows()) {
    if (s.driver.ClassName(w) == "TT_PREVIEW_WINDOW") out.push_back(w);
  }
  return out;
}

TEST(TintaraPreviewWindow, IsATopmostToolWindowWithA768PixelPicture) {
  TintaraSession s;
  ASSERT_TRUE(s.Start());
  TextureApp& app = s.app();
  ASSERT_TRUE(s.driver.DoubleClickBitmap(app.destinationPreview));
  ASSERT_EQ(Popups(s).size(), 1u);
  platform::HWND popup = Popups(s)[0];
  EXPECT_EQ(app.previewWindow->window, popup);
  EXPECT_EQ(app.previewWindow->owner, app.mainWindow);
  EXPECT_EQ(s.driver.Text(popup), "Preview");
  EXPECT_TRUE(s.driver.Visible(popup));
  EXPECT_EQ(platform::GetParent(popup), nullptr);
  const platform::model::WindowRecord* record = platform::model::Find(popup);
  EXPECT_EQ(record->owner, nullptr) << "not owned by the main window";
  // The style is a combination of several bits. Masking and comparing with the whole constant
  // requires all of them, where a plain non-zero test would pass with one.
  EXPECT_EQ(record->exStyle & platform::WS_EX_PALETTEWINDOW, platform::WS_EX_PALETTEWINDOW);
  EXPECT_EQ(record->style & (platform::WS_DLGFRAME | platform::WS_SYSMENU), platform::WS_DLGFRAME | platform::WS_SYSMENU);
  platform::RECT client = s.driver.ClientRect(popup);
  EXPECT_EQ(client.right - client.left, 768);
  EXPECT_EQ(client.bottom - client.top, 768);
  // The picture size applies to the client area, so the outer size adds a dialog frame on both
  // sides and, in height, the small caption that tool windows carry.
  platform::RECT outer = s.driver.Rect(popup);
  EXPECT_EQ(outer.right - outer.left, 2 * platform::GetSystemMetrics(platform::SM_CXDLGFRAME) + 768);
  EXPECT_EQ(outer.bottom - outer.top, 2 * platform::GetSystemMetrics(platform::SM_CYDLGFRAME) +
                                          platform::GetSystemMetrics(platform::SM_CYSMCAPTION) + 768);
  // No composite yet: an empty picture.
  std::vector<platform::HWND> children = s.driver.Children(popup);
  // Has to stop the test on failure, since children[0] is read next.
  ASSERT_EQ(children.size(), 1u);
  EXPECT_EQ(s.driver.Text(children[0]), "IMage Preview");
  EXPECT_EQ(s.driver.Image(children[0]), nullptr);
}

TEST(TintaraPreviewWindow, ShowsTheImageAt768Pixels) {
  TintaraSession s;
  ASSERT_TRUE(s.Start());
  TextureApp& app = s.app();
  s.PickSet("Body");
  s.PickType("Color");
  s.DoubleClickSource({"Body", "Color", "red.dds"});
  ASSERT_TRUE(s.driver.DoubleClickBitmap(app.sourcePreview));
  platform::HWND picture = s.driver.Children(app.previewWindow->window).at(0);
  const platform::model::BitmapRecord* bitmap = platform::model::FindBitmap(s.driver.Image(picture));
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->width, 768);
  EXPECT_EQ(bitmap->height, 768);
  // The source is a single colour, so the first pixel still has exactly that colour after scaling
  // from 8 x 8 to 768 x 768.
  EXPECT_EQ(bitmap->rgba[0], SOURCE_RED[0]);
  EXPECT_EQ(bitmap->rgba[1], SOURCE_RED[1]);
}

TEST(TintaraPreviewWindow, PopupsCloseInAnyOrderEachRecordFreedOnce) {
  // Indices into popups in order of opening: oldest first, newest first, and two orders that start
  // with the middle one.
  const std::vector<std::vector<int>> orders = {{0, 1, 2}, {2, 1, 0}, {1, 0, 2}, {1, 2, 0}};
  for (const auto& order : orders) {
    TintaraSession s;
    ASSERT_TRUE(s.Start());
    TextureApp& app = s.app();
    ASSERT_TRUE(s.driver.DoubleClickBitmap(app.sourcePreview));
    ASSERT_TRUE(s.driver.DoubleClickBitmap(app.modificationPreview));
    ASSERT_TRUE(s.driver.DoubleClickBitmap(app.destinationPreview));
    std::vector<platform::HWND> popups = Popups(s);
    ASSERT_EQ(popups.size(), 3u);
    ASSERT_EQ(app.openPreviews.size(), 3u);
    // previewWindow points at the popup opened last, while openPreviews holds all three.
    EXPECT_EQ(app.previewWindow->window, popups[2]);

    std::vector<platform::HWND> open = popups;
    for (int which : order) {
      ASSERT_TRUE(s.driver.CloseWindow(popups[which]));
      s.driver.Pump();
      // Each index occurs once in an order, so the search finds its window and erase gets a valid
      // iterator.
      open.erase(std::find(open.begin(), open.end(), popups[which]));
      EXPECT_EQ(Popups(s), open);
      ASSERT_EQ(app.openPreviews.size(), open.size());
      for (std::size_t i = 0; i < open.size(); ++i) EXPECT_EQ(app.openPreviews[i]->window, open[i]);
      if (open.empty()) {
        EXPECT_EQ(app.previewWindow, nullptr);
      } else {
        // The newest popup still open takes over. With order {1, 0, 2}, closing popups[1] and then
        // popups[0] leaves previewWindow at popups[2] both times; with {2, 1, 0} it moves to
        // popups[1], then popups[0], then null.
        EXPECT_EQ(app.previewWindow->window, open.back());
      }
    }
    EXPECT_TRUE(platform::IsWindow(app.mainWindow));
  }
}

TEST(TintaraPreviewWindow, ClosingTheMainWindowReleasesOpenPopups) {
  TintaraSession s;
  ASSERT_TRUE(s.Start());
  TextureApp& app = s.app();
  ASSERT_TRUE(s.driver.DoubleClickBitmap(app.sourcePreview));
  ASSERT_TRUE(s.driver.DoubleClickBitmap(app.destinationPreview));
  ASSERT_TRUE(s.driver.CloseWindow(app.mainWindow));
  EXPECT_EQ(s.RunToExit(), 0);
  // The popups have no owner window, so destroying the main window does not take them along as it
  // would owned ones. They still have to be gone once the loop has ended.
  EXPECT_TRUE(Popups(s).empty());
}

}  // namespace
}  // namespace tintara_test
