#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <string>
#include <vector>

#include "morphane/app/texts.h"
#include "morphane/nif/nif_file.h"
#include "platform/keys.h"
#include "platform/window/model.h"
#include "platform/window/window.h"
#include "tests/morphane/app/app_fixture.h"

namespace {

using platform::HWND;
using platform::POINT;

bool Overlap(const platform::RECT& a, const platform::RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

class PreviewWindowTest : public MorphaneAppTest {
 protected:
  // The example workspace, started, with the preview opened from its button.
  void OpenOnExample() {
    Write(morphane_example::ExampleWorkspace());
    Start();
    ASSERT_TRUE(driver.ClickButton(Child(IDC_PREVIEW)));
    ASSERT_NE(Preview().window, nullptr);
  }

  PreviewWindow& Preview() const { return theApp->preview; }

  HWND Trackbar(bool small, const std::string& name) const { return Slider(small, name)->trackbar; }

  // The meshes the create button writes (Control held: into the working folder) compared bit for
  // bit with what the preview holds.
  void ExpectPreviewIsTheBuild() {
    driver.HoldKey(platform::VK_CONTROL, true);
    driver.ScriptMessageBoxAnswers({platform::IDOK});
    ASSERT_TRUE(driver.ClickButton(Child(IDC_CREATE)));
    driver.HoldKey(platform::VK_CONTROL, false);
    const BodyVertexModel& model = Preview().scene.model;
    for (auto [column, file] : {std::pair{BodyColumn::Small, "femalebody_0.nif"}, std::pair{BodyColumn::Big, "femalebody_1.nif"}}) {
      NifFile written;
      ASSERT_EQ(written.Load(file), 0) << file;
      ASSERT_EQ(model.shapes.size(), 3u);
      for (std::size_t s = 0; s < model.shapes.size(); ++s) {
        std::vector<Vector3> expected;
        ASSERT_TRUE(written.GetVertices(model.shapes[s].name, expected));
        const std::vector<Vector3>& shown = model.Positions(s, column);
        ASSERT_EQ(shown.size(), expected.size());
        EXPECT_EQ(std::memcmp(shown.data(), expected.data(), shown.size() * sizeof(Vector3)), 0)
            << file << " " << model.shapes[s].name;
      }
    }
  }
};

TEST_F(PreviewWindowTest, ButtonSitsClearOfEveryOtherControl) {
  Write(morphane_example::ExampleWorkspace());
  Start();
  const HWND button = Child(IDC_PREVIEW);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(driver.Text(button), TEXT_PREVIEW_BUTTON);
  for (HWND other : driver.Children(Main())) {
    if (other == button || !driver.Visible(other)) continue;
    platform::RECT r = driver.Rect(other);
    const platform::model::WindowRecord* record = platform::model::Find(other);
    if (record->kind == platform::model::ControlKind::Combo) r.bottom = r.top + 24;  // closed
    EXPECT_FALSE(Overlap(driver.Rect(button), r)) << driver.Text(other);
  }
  platform::RECT client = driver.ClientRect(Main());
  EXPECT_LE(driver.Rect(button).bottom, client.bottom);
}

TEST_F(PreviewWindowTest, OpensOnTheOutfitsShapesWithTheSliderValues) {
  OpenOnExample();
  EXPECT_EQ(driver.Text(Preview().window), TEXT_PREVIEW_TITLE);
  EXPECT_TRUE(driver.Visible(Preview().view));
  EXPECT_FALSE(driver.Visible(Preview().note));
  ASSERT_TRUE(Preview().scene.Drawable());
  std::vector<std::string> names;
  for (const ModelShape& shape : Preview().scene.model.shapes) names.push_back(shape.name);
  EXPECT_EQ(names, (std::vector<std::string>{"BaseShape", "Feet", "Hands"}));  // targets Body, Feet, Hands
  ExpectPreviewIsTheBuild();
  // A second click brings the same window back.
  const HWND window = Preview().window;
  ASSERT_TRUE(driver.ClickButton(Child(IDC_PREVIEW)));
  EXPECT_EQ(Preview().window, window);
}

TEST_F(PreviewWindowTest, FollowsTrackbarsPresetsAndOutfitsAsTheBuildWould) {
  OpenOnExample();
  const std::size_t belly = 5;  // Belly's index in both columns
  ASSERT_EQ(Preview().scene.model.smallSliders[belly].dataNames, Slider(true, "Belly")->dataNames);
  for (int position : {10, 35, 72, 90}) ASSERT_TRUE(driver.DragTrackbar(Trackbar(true, "Belly"), position));
  ASSERT_TRUE(driver.DragTrackbar(Trackbar(false, "Waist"), 13));
  ASSERT_TRUE(driver.KeyTrackbar(Trackbar(false, "Fat"), platform::VK_NEXT));
  EXPECT_FLOAT_EQ(Preview().scene.model.smallSliders[belly].value, 0.9f);
  ExpectPreviewIsTheBuild();

  ASSERT_TRUE(Pick(theApp->preSetsList, "Curvy"));
  ExpectPreviewIsTheBuild();

  ASSERT_TRUE(Pick(theApp->outfitList, "Velquin Armor"));
  ASSERT_EQ(Preview().scene.model.shapes.size(), 1u);
  EXPECT_EQ(Preview().scene.model.shapes[0].name, "Cuirass");
  EXPECT_EQ(Preview().scene.model.bigSliders.size(), 4u);
}

TEST_F(PreviewWindowTest, BodySwitchAndWeightSlider) {
  OpenOnExample();
  PreviewScene& scene = Preview().scene;
  EXPECT_EQ(scene.body, BodyColumn::Big);
  EXPECT_TRUE(driver.Enabled(Preview().weightBar));
  EXPECT_EQ(driver.Text(Preview().weightText), "100%");
  ASSERT_TRUE(driver.DragTrackbar(Preview().weightBar, 40));
  EXPECT_EQ(scene.weight, 40);
  EXPECT_EQ(driver.Text(Preview().weightText), "40%");
  ASSERT_TRUE(driver.PickComboItem(Preview().bodyList, 0));
  EXPECT_EQ(scene.body, BodyColumn::Small);
  EXPECT_FALSE(driver.Enabled(Preview().weightBar));
  EXPECT_EQ(std::memcmp(scene.shapes[0].positions.data(), scene.model.Positions(0, BodyColumn::Small).data(),
                        scene.shapes[0].positions.size() * sizeof(Vector3)),
            0);
}

TEST_F(PreviewWindowTest, MouseWheelAndKeysMoveTheCameraAndResetFramesTheFront) {
  OpenOnExample();
  OrbitCamera& camera = Preview().scene.camera;
  const HWND view = Preview().view;
  const OrbitCamera framed = camera;
  EXPECT_EQ(framed.yaw, 0.0f);

  ASSERT_TRUE(driver.DragPointer(view, platform::WM_LBUTTONDOWN, POINT{100, 100}, POINT{200, 150}));
  EXPECT_NEAR(camera.yaw, -glm::radians(45.0f), 1e-5);
  EXPECT_GT(camera.pitch, 0.0f);
  EXPECT_EQ(camera.target, framed.target);

  for (platform::WPARAM keys : {platform::WPARAM{0}, platform::MK_SHIFT}) {
    const glm::vec3 before = camera.target;
    const float yaw = camera.yaw;
    const platform::UINT button = keys ? platform::WM_LBUTTONDOWN : platform::WM_MBUTTONDOWN;
    ASSERT_TRUE(driver.DragPointer(view, button, POINT{100, 100}, POINT{160, 100}, 3, keys));
    EXPECT_GT(glm::length(camera.target - before), 0.0f);
    EXPECT_EQ(camera.yaw, yaw);
  }

  const float distance = camera.distance;
  ASSERT_TRUE(driver.TurnWheel(view, 2));
  EXPECT_NEAR(camera.distance, distance * 0.81f, distance * 1e-5f);

  struct Key {
    int key;
    float yawDegrees;
  };
  for (const Key& k : {Key{'3', 90}, Key{'5', 180}, Key{'1', 0}, Key{platform::VK_NUMPAD0 + 3, 90}}) {
    ASSERT_TRUE(driver.PressKey(view, k.key));
    driver.Pump();
    EXPECT_NEAR(camera.yaw, glm::radians(k.yawDegrees), 1e-6) << k.key;
    EXPECT_EQ(camera.pitch, 0.0f);
  }

  ASSERT_TRUE(driver.ClickButton(Preview().resetButton));
  EXPECT_EQ(camera.yaw, 0.0f);
  EXPECT_EQ(camera.target, framed.target);
  EXPECT_FLOAT_EQ(camera.distance, framed.distance);
}

TEST_F(PreviewWindowTest, ResizeLaysTheViewOutAgainAndCloseForgetsTheWindow) {
  OpenOnExample();
  ASSERT_TRUE(driver.ResizeWindow(Preview().window, 800, 500));
  const platform::RECT client = driver.ClientRect(Preview().window);
  EXPECT_EQ(client.right, 800);
  EXPECT_EQ(client.bottom, 500);
  const platform::RECT view = driver.Rect(Preview().view);
  EXPECT_EQ(view.right - view.left, 800);
  EXPECT_EQ(view.bottom, 500);
  EXPECT_GT(view.top, 0);
  EXPECT_LE(driver.Rect(Preview().resetButton).right, 800);

  ASSERT_TRUE(driver.CloseWindow(Preview().window));
  EXPECT_EQ(Preview().window, nullptr);
  EXPECT_TRUE(platform::IsWindow(Main()));
  // The sliders still work with the preview gone, and it opens again.
  ASSERT_TRUE(driver.DragTrackbar(Trackbar(true, "Belly"), 50));
  ASSERT_TRUE(driver.ClickButton(Child(IDC_PREVIEW)));
  EXPECT_FLOAT_EQ(Preview().scene.model.smallSliders[5].value, 0.5f);
}

TEST_F(PreviewWindowTest, MeshWithoutTrianglesShowsANoteInsteadOfTheView) {
  Write(BareWorkspace());
  NifFile mesh;
  ASSERT_EQ(mesh.Load("ShapeData\\Body\\body.nif"), 0);
  for (const std::string name : {"BaseShape", "Hands"}) {
    NifTriShapeData* geometry = mesh.ShapeGeometry(*mesh.FindShape(name));
    geometry->triangles.clear();
    geometry->numTriangles = 0;
    geometry->hasTriangles = 0;
  }
  ASSERT_EQ(mesh.Save("ShapeData\\Body\\body.nif"), 0);
  Start();
  ASSERT_TRUE(driver.ClickButton(Child(IDC_PREVIEW)));
  EXPECT_TRUE(driver.Visible(Preview().note));
  EXPECT_EQ(driver.Text(Preview().note), TEXT_NO_TRIANGLES);
  EXPECT_FALSE(driver.Visible(Preview().view));
}

TEST_F(PreviewWindowTest, MeshThatCannotBeReadIsNamedInTheNote) {
  morphane_example::Workspace workspace = BareWorkspace();
  Write(workspace);
  std::filesystem::remove(folder.At("ShapeData/Body/body.nif"));
  Start();
  ASSERT_TRUE(driver.ClickButton(Child(IDC_PREVIEW)));
  EXPECT_TRUE(driver.Visible(Preview().note));
  EXPECT_EQ(driver.Text(Preview().note), std::string(TEXT_CANNOT_READ) + ".\\ShapeData\\Body\\body.nif");
  EXPECT_TRUE(Preview().scene.model.shapes.empty());
}

TEST_F(PreviewWindowTest, WithoutAnyOutfitTheNoteSaysThereIsNothingToDraw) {
  morphane_example::Workspace workspace = BareWorkspace();
  workspace.setFiles.clear();
  Write(workspace);
  Start();
  ASSERT_TRUE(driver.ClickButton(Child(IDC_PREVIEW)));
  EXPECT_TRUE(driver.Visible(Preview().note));
  EXPECT_EQ(driver.Text(Preview().note), TEXT_NO_TRIANGLES);
  EXPECT_FALSE(driver.Visible(Preview().view));
}

}  // namespace
