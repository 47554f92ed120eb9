// What a display backend is told, and how the program's start picks a backend.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/window/backend.h"
#include "platform/window/controls.h"
#include "platform/window/headless_driver.h"
#include "platform/window/model.h"
#include "recording_window.h"

using namespace platform;
using window_tests::CreateChild;
using window_tests::CreateRecordingWindow;

namespace {

// One logged notification. The defaulted comparison lets a test compare a whole log with an
// expected list, order included. Creation and destruction carry the detail 0.
struct Told {
  std::string what;
  HWND window;
  std::intptr_t detail;
  bool operator==(const Told&) const = default;
};

// Lets a failed comparison print readable entries instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Told& each) {
  return out << each.what << " " << each.window << " " << each.detail;
}

// The log lives outside the backend because InstallBackend takes over the backend object. It is
// shared by the tests here, so each one that reads it clears it first.
std::vector<Told> told;

std::string Name(WindowChange change) {
  switch (change) {
    case WindowChange::Text:
      return "text";
    case WindowChange::Selection:
      return "selection";
    case WindowChange::ItemAdded:
      return "item added";
    case WindowChange::Redraw:
      return "redraw";
    case WindowChange::Visibility:
      return "visibility";
    case WindowChange::Position:
      return "position";
    default:
      return "other";
  }
}

// The headless behaviour, plus a log of what a mirror would be told.
class ListeningBackend : public HeadlessBackend {
 public:
  void Created(HWND window) override { told.push_back({"created", window, 0}); }
  // Looks the window up while being told, which pins down the order: a backend may still read a
  // window's record during this call.
  void Destroyed(HWND window) override {
    EXPECT_NE(model::Find(window), nullptr) << "told while the record still exists";
    told.push_back({"destroyed", window, 0});
  }
  void Changed(HWND window, WindowChange change, std::intptr_t detail) override {
    told.push_back({Name(change), window, detail});
  }
};

TEST(BackendMirror, IsToldOfCreationParentsFirstDestructionChildrenFirstAndChanges) {
  HeadlessDriver driver;
  // Installed before the first window is created, so that no creation is missed.
  InstallBackend(std::make_unique<ListeningBackend>());
  told.clear();
  HWND main = CreateRecordingWindow();
  HWND combo = CreateChild(main, "ComboBox", "", CBS_DROPDOWNLIST, 0, 0, 100, 200, 1);
  HWND bar = CreateChild(main, "msctls_trackbar32", "", 0, 0, 0, 100, 20, 2);
  // Drops what creating the three windows logged, so the expected list below starts with the first
  // AddString.
  told.clear();

  combo::AddString(combo, "a");
  combo::AddString(combo, "b");
  combo::SetCurSel(combo, 1);
  // Item 1 is already selected, so this call must add nothing to the log.
  combo::SetCurSel(combo, 1);
  trackbar::SetPos(bar, 40, true);
  SetWindowText(main, "renamed");
  SendMessage(main, WM_SETREDRAW, 0, 0);
  EXPECT_FALSE(model::Find(main)->redraw);
  SendMessage(main, WM_SETREDRAW, 1, 0);
  EXPECT_TRUE(model::Find(main)->redraw);
  // An added item carries its index, 0 and then 1. A selection carries 0 even though item 1 was
  // chosen, so a backend has to ask the control for the index. Switching redraw off and on again
  // is told both times.
  std::vector<Told> changes = {
      {"item added", combo, 0}, {"item added", combo, 1}, {"selection", combo, 0},
      {"position", bar, 0},     {"text", main, 0},        {"redraw", main, 0},
      {"redraw", main, 0}};
  EXPECT_EQ(told, changes) << "an unchanged selection is not told again";

  told.clear();
  DestroyWindow(main);
  // Only the main window is destroyed by the test. Its children go with it, in the order they were
  // created, and it comes last itself.
  std::vector<Told> destroyed = {
      {"destroyed", combo, 0}, {"destroyed", bar, 0}, {"destroyed", main, 0}};
  EXPECT_EQ(told, destroyed);
}

TEST(BackendMirror, ChildrenAreCreatedAfterTheirParentIsKnown) {
  HeadlessDriver driver;
  InstallBackend(std::make_unique<ListeningBackend>());
  told.clear();
  HWND main = CreateRecordingWindow();
  HWND label = CreateChild(main, "STATIC", "x", 0, 0, 0, 10, 10, 0);
  ASSERT_GE(told.size(), 2u);
  EXPECT_EQ(told[0], (Told{"created", main, 0}));
  // The label is searched for instead of being expected at index 1, which leaves room for other
  // notifications between the two creations.
  auto labelCreated = std::find(told.begin(), told.end(), Told{"created", label, 0});
  EXPECT_NE(labelCreated, told.end());
}

// Sets or clears an environment variable for one test and puts it back afterwards.
class ScopedVariable {
 public:
  // A null value unsets the variable, while an empty string sets it to empty. The old value is
  // copied into a string because the pointer from getenv may no longer hold after setenv.
  ScopedVariable(const char* name, const char* value) : name(name) {
    if (const char* old = std::getenv(name)) previous = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedVariable() {
    if (previous) setenv(name, previous->c_str(), 1);
    else unsetenv(name);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object. The callers pass string
  // literals.
  const char* name;
  // Empty when the variable was not set, which the destructor must tell apart from a variable set
  // to "".
  std::optional<std::string> previous;
};

TEST(StartWindowSystem, UsesTheDisplayBackendOnlyWithADisplayAndAWorkingFactory) {
  struct Case {
    const char* name;
    const char* display;
    const char* wayland;
    bool factory;
    bool factoryWorks;
    BackendKind expected;
  };
  // A display counts when either variable is non-empty. Even then the headless backend is the
  // fallback, both when no factory is set and when the factory returns null.
  const Case cases[] = {
      {"no display", nullptr, nullptr, true, true, BackendKind::Headless},
      {"an empty DISPLAY", "", nullptr, true, true, BackendKind::Headless},
      {"X display", ":99", nullptr, true, true, BackendKind::Display},
      {"Wayland display", nullptr, "wayland-0", true, true, BackendKind::Display},
      {"display but no factory", ":99", nullptr, false, false, BackendKind::Headless},
      {"display but it cannot initialise", ":99", nullptr, true, false, BackendKind::Headless},
  };
  for (const Case& each : cases) {
    HeadlessDriver driver;
    // Both variables are set or cleared in each case, so the session that runs the tests cannot
    // influence the result.
    ScopedVariable display("DISPLAY", each.display);
    ScopedVariable wayland("WAYLAND_DISPLAY", each.wayland);
    if (each.factory) {
      bool works = each.factoryWorks;
      // The flag is captured by value because the factory stays registered after this block has
      // ended.
      SetDisplayBackendFactory([works]() -> std::unique_ptr<Backend> {
        if (!works) return nullptr;
        return std::make_unique<ListeningBackend>();
      });
    } else {
      SetDisplayBackendFactory(nullptr);
    }
    EXPECT_EQ(StartWindowSystem(), each.expected) << each.name;
    // Checks the backend really in use, not just the kind that StartWindowSystem reported.
    bool listening = dynamic_cast<ListeningBackend*>(&CurrentBackend()) != nullptr;
    EXPECT_EQ(listening, each.expected == BackendKind::Display) << each.name;
  }
  // The factory is process-wide and would otherwise still be set for later tests.
  SetDisplayBackendFactory(nullptr);
}

}  // namespace
