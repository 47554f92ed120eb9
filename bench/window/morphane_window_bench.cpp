// Starts morphane on a workspace of 100 sliders with 100 slider data files and times, from the
// start of the process, until its window is on the screen and painted; then times outfit
// switches (a letter typed into the focused outfit list, until the rows show the other outfit's
// values). A bare wxWidgets frame of the same size, started the same way in the same run, is the
// baseline of both. Run it on a display of its own: tests/gui/run-under-xvfb.sh -- BENCH.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tools/morphane-example/workspace.h"

extern char** environ;

namespace {

constexpr int SLIDERS = 100;
constexpr std::uint32_t BODY_VERTICES = 3000;
constexpr int RUNS = 5;
constexpr double GIVE_UP_SECONDS = 30;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The top-level client window with that exact title (below the window manager's frame).
Window FindWindow(Display* display, Window at, const std::string& title, int depth = 0) {
  char* name = nullptr;
  if (XFetchName(display, at, &name) && name) {
    const bool match = title == name;
    XFree(name);
    if (match) return at;
  }
  if (depth == 2) return 0;
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, at, &root, &parent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && !found; ++i) found = FindWindow(display, children[i], title, depth + 1);
  if (children) XFree(children);
  return found;
}

bool Viewable(Display* display, Window window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// The pixel's colour, or nothing while it cannot be read (the window not mapped yet).
std::optional<unsigned long> Pixel(Display* display, Window window, int x, int y) {
  XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return std::nullopt;
  const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
  XDestroyImage(image);
  return pixel;
}

int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

pid_t Start(const std::string& program, const std::string& folder) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char> path(program.begin(), program.end());
  path.push_back('\0');
  char* arguments[] = {path.data(), nullptr};
  pid_t child = 0;
  const int spawned = posix_spawn(&child, path.data(), &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? child : -1;
}

void Stop(pid_t child) {
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
}

// A place in a window's client area and whether it shows more than the window's background.
struct Spot {
  int x = 5;
  int y = 5;
  bool content = false;  // true: painted once it differs from the background at (5, 5)
};

// From the start of the process until its window is viewable and painted at the spot. A window
// nobody drew is black; GTK gives its background first, and the widgets in the same frame.
double TimeToPaintedWindow(Display* display, const std::string& program, const std::string& folder,
                           const std::string& title, const Spot& spot, Window& window, pid_t& child) {
  const auto start = Clock::now();
  child = Start(program, folder);
  if (child < 0) return -1;
  window = 0;
  while (Seconds(start) < GIVE_UP_SECONDS) {
    if (!window) window = FindWindow(display, DefaultRootWindow(display), title);
    if (window && Viewable(display, window)) {
      const std::optional<unsigned long> background = Pixel(display, window, 5, 5);
      const std::optional<unsigned long> shown = Pixel(display, window, spot.x, spot.y);
      if (background && shown && *background != 0 && (!spot.content || *shown != *background)) return Seconds(start);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return -1;
}

void TypeKey(Display* display, KeySym symbol) {
  const KeyCode code = XKeysymToKeycode(display, symbol);
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  XFlush(display);
}

// From the letter typed into the outfit list until the pixel, where the two outfits' rows differ,
// has changed.
double TimeToSwitch(Display* display, Window window, KeySym letter, int x, int y) {
  const std::optional<unsigned long> before = Pixel(display, window, x, y);
  if (!before) return -1;
  const auto start = Clock::now();
  TypeKey(display, letter);
  while (Seconds(start) < GIVE_UP_SECONDS) {
    const std::optional<unsigned long> now = Pixel(display, window, x, y);
    if (now && *now != *before) return Seconds(start);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return -1;
}

// The example's large workspace and a second outfit of the same 100 sliders and data files
// without presets, so that its rows stand at the sliders' defaults.
morphane_example::Workspace BenchWorkspace() {
  morphane_example::Workspace workspace = morphane_example::LargeWorkspace(BODY_VERTICES, SLIDERS);
  morphane_example::SliderSet other = workspace.setFiles.at(0).sets.at(0);
  other.name = "Other Body";
  other.outputFile = "otherbody";
  workspace.setFiles.push_back({"Other.xml", {other}});
  return workspace;
}

int Fail(const std::string& what) {
  std::fprintf(stderr, "morphane_window_bench: %s\n", what.c_str());
  return 1;
}

}  // namespace

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return Fail("no display; run it under tests/gui/run-under-xvfb.sh");
  XSetErrorHandler(IgnoreXErrors);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("morphane-window-bench-" + std::to_string(getpid()));
  std::string error;
  if (!morphane_example::WriteWorkspace(folder.string(), BenchWorkspace(), error)) return Fail(error);

  // Slider2's left trackbar (second row) stands at 37% under VelquinBody's preset and at 0% in the
  // other outfit: a pixel of its channel left of the thumb is filled in the one and not the other.
  // It is drawn with the rows, so it also tells that the window is painted with its content.
  const Spot rows{80 + 12 + 176 * 10 / 100, 130 + 10, true};

  std::vector<double> bare, window, switches;
  for (int run = 0; run <= RUNS; ++run) {  // run 0 warms the caches and is not counted
    Window shown = 0;
    pid_t child = 0;
    const double bareSeconds =
        TimeToPaintedWindow(display, BARE_FRAME_PROGRAM, folder.string(), "Bare frame", Spot{}, shown, child);
    if (child > 0) Stop(child);
    if (bareSeconds < 0) return Fail("the bare frame did not show");

    const double windowSeconds =
        TimeToPaintedWindow(display, MORPHANE_PROGRAM, folder.string(), "Morphane", rows, shown, child);
    if (windowSeconds < 0) {
      if (child > 0) Stop(child);
      return Fail("morphane's window did not show");
    }
    // Let the first frame settle, then switch to "Other Body" and back to "VelquinBody".
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const double there = TimeToSwitch(display, shown, XK_o, rows.x, rows.y);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const double back = TimeToSwitch(display, shown, XK_v, rows.x, rows.y);
    Stop(child);
    if (there < 0 || back < 0) return Fail("an outfit switch did not show (is the outfit list focused?)");
    if (run == 0) continue;
    bare.push_back(bareSeconds);
    window.push_back(windowSeconds);
    switches.push_back(there);
    switches.push_back(back);
  }
  std::filesystem::remove_all(folder);
  XCloseDisplay(display);

  const double bareMedian = Median(bare);
  const double windowMedian = Median(window);
  const double switchMedian = Median(switches);
  std::printf("morphane window, %d sliders and %d slider data files, medians of %d runs\n", SLIDERS, SLIDERS, RUNS);
  std::printf("  bare wx frame of the same size, start to painted: %7.1f ms\n", bareMedian * 1000);
  std::printf("  morphane, start to painted window:               %7.1f ms  ratio %.2f (target <= 1.5)\n",
              windowMedian * 1000, windowMedian / bareMedian);
  std::printf("  outfit switch, key to changed rows:               %7.1f ms  ratio %.2f of the bare frame's start"
              " (target <= 100 ms)\n",
              switchMedian * 1000, switchMedian / bareMedian);
  return 0;
}
