#include "platform/window/headless_driver.h"

#include <algorithm>
#include <memory>

#include "platform/keys.h"
#include "platform/window/controls.h"
#include "platform/window/model.h"
#include "platform/window/user_input.h"
#include "platform/window/window.h"

namespace platform {

namespace {

// A handler that posts for ever must not hang a test.
constexpr int kMaxPumpedMessages = 100000;

const model::WindowRecord* Record(HWND window) { return model::Find(window); }

}  // namespace

HeadlessDriver::HeadlessDriver() {
  model::Reset();
  auto headless = std::make_unique<HeadlessBackend>();
  // The pointer is taken before the move, since headless is null afterwards. The installed backend
  // owns the object, so this pointer is good only while that backend stays installed.
  backend = headless.get();
  InstallBackend(std::move(headless));
  SetKeyStateSource(nullptr);
  // Held keys are not among the things Reset forgets, so a modifier left down by an earlier test
  // is released here.
  for (int key : {VK_CONTROL, VK_SHIFT, VK_MENU}) SetKeyDown(key, false);
}

bool HeadlessDriver::PickComboItem(HWND combo, int index) { return user::PickComboItem(combo, index); }
bool HeadlessDriver::ClickButton(HWND button) { return user::ClickButton(button); }
bool HeadlessDriver::DoubleClickBitmap(HWND control) { return user::DoubleClickStatic(control); }

// A trackbar that refuses the drag gets no release either: the second call runs only when the
// first returned true.
bool HeadlessDriver::DragTrackbar(HWND trackbar, int position) {
  return user::TrackbarDrag(trackbar, position) && user::TrackbarRelease(trackbar);
}

bool HeadlessDriver::KeyTrackbar(HWND trackbar, int virtualKey) {
  return user::TrackbarKey(trackbar, virtualKey);
}

bool HeadlessDriver::ClickTrackbarChannel(HWND trackbar, bool towardsMaximum) {
  return user::TrackbarChannelClick(trackbar, towardsMaximum);
}

bool HeadlessDriver::ScrollBar(HWND region, WORD code) { return user::ScrollBar(region, code); }

bool HeadlessDriver::DragScrollThumb(HWND region, int position) {
  return user::ScrollBar(region, SB_THUMBTRACK, position) && user::ScrollBar(region, SB_THUMBPOSITION, position);
}

bool HeadlessDriver::MoveFocus(HWND window) { return user::MoveFocus(window); }

bool HeadlessDriver::TypeChar(char character) {
  return user::TypeChar(GetFocus(), character, false);
}

bool HeadlessDriver::TickListRow(HWND list, int row, bool checked) {
  return user::SetListCheck(list, row, checked);
}

bool HeadlessDriver::SelectTreeItem(HWND tree, HTREEITEM item) {
  return user::SelectTreeItem(tree, item);
}

bool HeadlessDriver::DoubleClickTree(HWND tree, HTREEITEM item) {
  return user::DoubleClickTreeItem(tree, item);
}

bool HeadlessDriver::PressAccelerator(HWND window, char character) {
  return user::TypeChar(window, character, true);
}

bool HeadlessDriver::ChooseMenuItem(HWND window, int commandId) {
  return user::ChooseMenuItem(window, commandId);
}

bool HeadlessDriver::CloseWindow(HWND window) { return user::CloseWindow(window); }

bool HeadlessDriver::DragWindow(HWND window, int x, int y) { return user::MoveTopLevelWindow(window, x, y); }

bool HeadlessDriver::ResizeWindow(HWND window, int clientWidth, int clientHeight) {
  return user::ResizeTopLevelWindow(window, clientWidth, clientHeight);
}

bool HeadlessDriver::DragPointer(HWND window, UINT buttonDown, POINT from, POINT to, int steps, WPARAM keys) {
  const bool left = buttonDown == WM_LBUTTONDOWN;
  if (!left && buttonDown != WM_MBUTTONDOWN) return false;
  const WPARAM held = keys | (left ? MK_LBUTTON : MK_MBUTTON);
  if (!user::Pointer(window, buttonDown, from.x, from.y, held)) return false;
  steps = std::max(steps, 1);
  for (int i = 1; i <= steps; ++i) {
    const int x = from.x + (to.x - from.x) * i / steps;
    const int y = from.y + (to.y - from.y) * i / steps;
    user::Pointer(window, WM_MOUSEMOVE, x, y, held);
  }
  return user::Pointer(window, left ? WM_LBUTTONUP : WM_MBUTTONUP, to.x, to.y, keys);
}

bool HeadlessDriver::TurnWheel(HWND window, int notches) {
  RECT client;
  if (!GetClientRect(window, &client)) return false;
  return user::Wheel(window, notches * WHEEL_DELTA, client.right / 2, client.bottom / 2, 0);
}

bool HeadlessDriver::PressKey(HWND window, int virtualKey) { return user::KeyDown(window, virtualKey); }

void HeadlessDriver::HoldKey(int virtualKey, bool down) { SetKeyDown(virtualKey, down); }

// Handlers run inside this loop, so what they post is handled by the same call. It never waits,
// hence never triggers the idle steps. WM_QUIT is not counted: two posted messages followed by a
// quit return 2 and set quitReceived, which later calls do not clear.
int HeadlessDriver::Pump(HACCEL accelerators) {
  int dispatched = 0;
  MSG message;
  // The limit is tested before PeekMessage because that call removes what it returns; the other
  // way round, the message after the last counted one would be lost.
  while (dispatched < kMaxPumpedMessages && PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      quitReceived = true;
      quitCode = static_cast<int>(message.wParam);
      break;
    }
    // A message the accelerator table has translated must not be dispatched as well, or the window
    // would get the key in addition to the command.
    if (!accelerators || !TranslateAccelerator(message.hwnd, accelerators, &message)) {
      TranslateMessage(&message);
      DispatchMessage(&message);
    }
    ++dispatched;
  }
  return dispatched;
}

// Appends to the steps still waiting, so several calls run in the order they were made. The vector
// is the driver's own copy, which is why its functions can be moved out.
void HeadlessDriver::WhenIdle(std::vector<std::function<void()>> steps) {
  for (auto& step : steps) backend->idleSteps.push_back(std::move(step));
}

// Answers left over from an earlier call are used first. With {IDYES, IDNO} on an empty queue the
// next box gets IDYES and the one after it IDNO.
void HeadlessDriver::ScriptMessageBoxAnswers(std::vector<int> answers) {
  for (int answer : answers) backend->messageBoxAnswers.push_back(answer);
}

void HeadlessDriver::ScriptDialogActions(std::vector<DialogAction> actions) {
  for (const DialogAction& action : actions) backend->dialogActions.push_back(action);
}

void HeadlessDriver::WhileMessageBoxShown(std::function<void()> step) {
  backend->whileMessageBoxShown.push_back(std::move(step));
}

// Returns the backend's own list, not a snapshot: boxes shown later appear in it, and elements may
// move as it grows.
const std::vector<ShownMessageBox>& HeadlessDriver::ShownMessageBoxes() const {
  return backend->shownMessageBoxes;
}

const std::vector<ShownDialog>& HeadlessDriver::ShownDialogs() const {
  return backend->shownDialogs;
}

HWND HeadlessDriver::FindChildById(HWND parent, int id) const { return GetDlgItem(parent, id); }

// Compares the whole stored text, and among children with equal texts the one created first wins.
HWND HeadlessDriver::FindChildByText(HWND parent, const std::string& text) const {
  for (HWND child : Children(parent)) {
    if (Record(child)->text == text) return child;
  }
  return nullptr;
}

// Returns a copy, so a caller can destroy or create children while walking the result.
std::vector<HWND> HeadlessDriver::Children(HWND parent) const {
  const model::WindowRecord* record = Record(parent);
  return record ? record->children : std::vector<HWND>{};
}

std::vector<HWND> HeadlessDriver::TopLevelWindows() const { return model::TopLevelWindows(); }

std::string HeadlessDriver::ClassName(HWND window) const {
  const model::WindowRecord* record = Record(window);
  return record ? record->className : std::string();
}

std::string HeadlessDriver::Text(HWND window) const {
  int length = GetWindowTextLength(window);
  // One extra character leaves room for the terminating null, and the resize then cuts it off: a
  // text of 5 characters uses a buffer of 6 and ends with size 5.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowText(window, text.data(), length + 1)));
  return text;
}

RECT HeadlessDriver::Rect(HWND window) const {
  const model::WindowRecord* record = Record(window);
  return record ? record->rect : RECT{};
}

RECT HeadlessDriver::ClientRect(HWND window) const {
  RECT rect;
  GetClientRect(window, &rect);
  return rect;
}

bool HeadlessDriver::Visible(HWND window) const { return IsWindowVisible(window) != 0; }
bool HeadlessDriver::Enabled(HWND window) const { return IsWindowEnabled(window) != 0; }

std::vector<std::string> HeadlessDriver::ComboItems(HWND combo) const {
  const model::WindowRecord* record = Record(combo);
  return record ? record->combo.items : std::vector<std::string>{};
}

int HeadlessDriver::ComboSelection(HWND combo) const { return combo::GetCurSel(combo); }
int HeadlessDriver::TrackbarPosition(HWND trackbar) const { return trackbar::GetPos(trackbar); }
int HeadlessDriver::ScrollPosition(HWND region) const { return GetScrollPos(region, SB_VERT); }
HWND HeadlessDriver::Focus() const { return GetFocus(); }

std::vector<std::string> HeadlessDriver::ListRowTexts(HWND list) const {
  std::vector<std::string> texts;
  if (const model::WindowRecord* record = Record(list)) {
    // Relies on each row holding at least its column 0 text, which InsertRow in the list view
    // provides even for an item without text.
    for (const model::ListRow& row : record->list.rows) texts.push_back(row.texts.at(0));
  }
  return texts;
}

bool HeadlessDriver::ListRowChecked(HWND list, int row) const {
  return listview::GetCheckState(list, row);
}

std::string HeadlessDriver::TreeItemText(HWND tree, HTREEITEM item) const {
  const model::TreeItem* found = model::FindTreeItem(tree, item);
  return found ? found->text : std::string();
}

std::vector<HTREEITEM> HeadlessDriver::TreeChildren(HWND tree, HTREEITEM parent) const {
  const model::WindowRecord* record = Record(tree);
  if (!record || record->kind != model::ControlKind::TreeView) return {};
  if (!parent) return record->tree.roots;
  // A parent that is not in the tree gives an empty list; only a null parent means the roots.
  const model::TreeItem* found = model::FindTreeItem(tree, parent);
  return found ? found->children : std::vector<HTREEITEM>{};
}

// Walks down one level per text, starting at null, for which TreeChildren returns the roots.
// {"Body", "Color"} looks for "Body" among the roots, then for "Color" among its children. Of
// siblings with equal texts only the first is followed, without going back to try the next. An
// empty path gives null.
HTREEITEM HeadlessDriver::FindTreeItem(HWND tree, const std::vector<std::string>& path) const {
  HTREEITEM at = nullptr;
  for (const std::string& text : path) {
    HTREEITEM next = nullptr;
    for (HTREEITEM child : TreeChildren(tree, at)) {
      if (TreeItemText(tree, child) == text) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
  }
  return at;
}

bool HeadlessDriver::TreeItemExpanded(HWND tree, HTREEITEM item) const {
  return treeview::IsExpanded(tree, item);
}

HTREEITEM HeadlessDriver::TreeSelection(HWND tree) const { return treeview::GetSelection(tree); }
HBITMAP HeadlessDriver::Image(HWND control) const { return statics::GetImage(control); }
HCURSOR HeadlessDriver::Cursor() const { return GetCursor(); }

}  // namespace platform
