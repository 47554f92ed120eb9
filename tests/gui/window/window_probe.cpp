// A small program with one of every control, for the end-to-end test of the display backend.
// It logs every message the user's actions bring, one line each, to the file named by its first
// argument; the test script drives it and compares the log with what Win32 would send.
#include <cstdio>
#include <string>
#include <utility>

#include "platform/keys.h"
#include "platform/text.h"
#include "platform/window/backend.h"
#include "platform/window/controls.h"
#include "platform/window/resources.h"
#include "platform/window/window.h"
#include "platform/window/wx/wx_backend.h"

using namespace platform;

namespace {

constexpr int IDM_ABOUT = 104;
constexpr int IDD_ABOUT = 103;
constexpr int IDA_MAIN = 109;
constexpr int IDI_PROBE = 107;
constexpr int IDI_PROBE_SMALL = 108;
constexpr int IDC_COMBO = 601;
constexpr int IDC_TRACKBAR = 602;
constexpr int IDC_ASK = 603;
constexpr int IDC_CHECK = 604;
constexpr int IDC_LIST = 605;
constexpr int IDC_TREE = 606;
constexpr int IDC_PICTURE = 607;
constexpr int IDC_TELL = 608;
// Each nested loop gets its own message number, so the log shows which of them delivered the post.
constexpr UINT WM_POSTED_IN_DIALOG = WM_USER + 100;
constexpr UINT WM_POSTED_IN_BOX = WM_USER + 101;

// Opened by main before any window exists, because Log writes to it without a null check.
std::FILE* logFile = nullptr;
// Set once CreateWindow has returned, so it is still null for messages that arrive during
// creation. Child needs it as the parent.
HWND mainWindow = nullptr;

// Flushing after each line lets the script read the log while the program is still running.
void Log(const std::string& line) {
  std::fprintf(logFile, "%s\n", line.c_str());
  std::fflush(logFile);
}

// Text beyond 255 characters is cut off, and the zeroed buffer gives an empty string if nothing is
// written.
std::string WindowText(HWND window) {
  char buffer[256] = {};
  GetWindowText(window, buffer, sizeof buffer);
  return buffer;
}

// A null item and a failed lookup both log as "(none)", so a notification without a new item still
// gives a full line.
std::string TreeItemText(HWND tree, HTREEITEM item) {
  char buffer[256] = {};
  if (!item || !treeview::GetItemText(tree, item, buffer, sizeof buffer)) return "(none)";
  return buffer;
}

std::string Hex(UINT value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%04X", value);
  return buffer;
}

// The id given to EndDialog becomes the result of DialogBox, which OnCommand logs once the dialog
// has closed. Returning 1 marks a message as handled, and 0 leaves it to the dialog's default
// handling.
INT_PTR AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      // Must arrive while the dialog's modal loop runs.
      PostMessage(mainWindow, WM_POSTED_IN_DIALOG, 0, 0);
      return 1;
    case WM_COMMAND:
      // The template has no Cancel button, but Win32 dialogs also send IDCANCEL for Escape and the
      // close box.
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, LOWORD(wParam));
        return 1;
      }
      return 0;
    default:
      return 0;
  }
}

// The command line is logged before a box or dialog opens, so it comes ahead of whatever the
// nested loop logs. The control is used only for the combo box and the check box: a command from
// an accelerator has no control.
void OnCommand(WORD id, WORD code, HWND control) {
  std::string line = "command id=" + std::to_string(id) + " code=" + std::to_string(code);
  if (id == IDC_COMBO) {
    line += " sel=" + std::to_string(combo::GetCurSel(control)) + " text=" + WindowText(control);
  } else if (id == IDC_CHECK) {
    // The high bit of the key state means the key is down now; the low bit is the toggle state and
    // is masked out.
    line += " check=" + std::to_string(button::GetCheck(control)) +
            " ctrl=" + std::to_string((GetKeyState(VK_CONTROL) & 0x8000) != 0);
  }
  Log(line);
  if (id == IDC_ASK) {
    // Posted first because MessageBox returns only after the answer. The box's own loop has to
    // deliver it, so its line should stand before the answer's.
    PostMessage(mainWindow, WM_POSTED_IN_BOX, 0, 0);
    int answer = MessageBox(mainWindow, "Move on to the next step?", "Question", MB_YESNO | MB_ICONQUESTION);
    Log("messagebox answer=" + std::to_string(answer));
  } else if (id == IDC_TELL) {
    // Without an owner, a Win32 message box leaves the main window enabled, unlike the question
    // above.
    int answer = MessageBox(nullptr, "Done.", "Note", MB_OK | MB_ICONINFORMATION);
    Log("messagebox answer=" + std::to_string(answer));
  } else if (id == IDM_ABOUT) {
    Log("about begin");
    INT_PTR result = DialogBox(GetModuleHandle(nullptr), MAKEINTRESOURCE(IDD_ABOUT), mainWindow, AboutProc);
    Log("about end result=" + std::to_string(result));
  }
}

// The notification code decides which larger structure the header belongs to. Other codes are
// logged with id and code alone.
void OnNotify(const NMHDR& header) {
  std::string line = "notify id=" + std::to_string(header.idFrom) + " code=" + std::to_string(header.code);
  if (header.code == LVN_ITEMCHANGING || header.code == LVN_ITEMCHANGED) {
    // The cast relies on NMHDR being the first member of the structure sent with these codes.
    const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
    // Win32 keeps the check box in the state image bits: ticking an empty box gives new=0x2000
    // old=0x1000.
    line += " row=" + std::to_string(change.iItem) + " new=" + Hex(change.uNewState) +
            " old=" + Hex(change.uOldState);
  } else if (header.code == TVN_SELCHANGING || header.code == TVN_SELCHANGED) {
    const auto& change = reinterpret_cast<const NMTREEVIEW&>(header);
    line += " item=" + TreeItemText(header.hwndFrom, change.itemNew.hItem);
  } else if (header.code == NM_DBLCLK && header.idFrom == IDC_TREE) {
    // A tree's double-click brings only the plain header, so the item is taken from the tree's
    // current selection.
    line += " item=" + TreeItemText(header.hwndFrom, treeview::GetSelection(header.hwndFrom));
  }
  Log(line);
}

LRESULT MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_HSCROLL:
      // In Win32 the high word carries a position only for thumb codes and is 0 for the rest, so
      // the control is asked for its real position as well.
      Log("hscroll code=" + std::to_string(LOWORD(wParam)) + " pos=" + std::to_string(HIWORD(wParam)) +
          " getpos=" + std::to_string(trackbar::GetPos(reinterpret_cast<HWND>(lParam))));
      return 0;
    case WM_NOTIFY:
      OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
      // For the "changing" notifications a result of 0 allows the change; a nonzero one would
      // refuse it.
      return 0;
    case WM_POSTED_IN_DIALOG:
      Log("posted message during dialog");
      return 0;
    case WM_POSTED_IN_BOX:
      Log("posted message during message box");
      return 0;
    case WM_DESTROY:
      Log("destroy");
      // Makes GetMessage in main return 0, which ends the message loop.
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

// Posts no quit message, so closing the tool window leaves the program running.
LRESULT ToolProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) Log("tool window destroy");
  return DefWindowProc(window, message, wParam, lParam);
}

// A small always-on-top tool window beside the main one: dialog frame and small caption, so a
// 206 x 121 window has a 200 x 100 client area.
void CreateToolWindow() {
  WNDCLASSEX toolClass;
  toolClass.lpfnWndProc = ToolProc;
  toolClass.hInstance = GetModuleHandle(nullptr);
  toolClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  toolClass.lpszClassName = "PROBE_TOOL";
  RegisterClassEx(&toolClass);
  // The frame takes 206 - 200 = 6 pixels across, 3 a side; the height loses the same 6 and a 15
  // pixel caption. The main window ends at x = 40 + 640 = 680, so 700 keeps the two apart.
  HWND tool = CreateWindowEx(WS_EX_PALETTEWINDOW, "PROBE_TOOL", "Tool", WS_DLGFRAME | WS_SYSMENU, 700, 0,
                             206, 121, nullptr, nullptr, GetModuleHandle(nullptr), nullptr);
  ShowWindow(tool, SW_SHOW);
}

// Has to run before main loads the icons and accelerators and before the dialog is opened, since
// these are looked up by the ids registered here.
void AddResources() {
  // On a US keyboard "?" and "/" are the same key with and without Shift, so Alt with that key
  // works either way.
  resources::AddAccelerators(IDA_MAIN, {{FALT, '?', IDM_ABOUT}, {FALT, '/', IDM_ABOUT}});
  DialogTemplate about;
  about.caption = "About Probe";
  about.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  about.width = 170;
  about.height = 62;
  // Positions are in dialog units, as in a Win32 template. The OK button ends at 113 + 50 = 163
  // and 41 + 14 = 55, a margin of 7 from the right and bottom edges.
  about.items = {{"STATIC", "", -1, SS_ICON, 14, 14, 21, 20},
                 {"STATIC", "Probe, Version 1.0", -1, SS_LEFT, 42, 14, 114, 8},
                 {"STATIC", "Every control, for the display test", -1, SS_LEFT, 42, 26, 114, 8},
                 {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_GROUP, 113, 41, 50, 14}};
  resources::AddDialog(IDD_ABOUT, about);
  for (auto [id, size] : {std::pair{IDI_PROBE, 32}, std::pair{IDI_PROBE_SMALL, 16}}) {
    IconImage icon;
    icon.width = icon.height = size;
    // Four bytes a pixel with full alpha, so the 32 pixel icon holds 32 * 32 * 4 = 4096 bytes.
    for (int pixel = 0; pixel < size * size; ++pixel) icon.rgba.insert(icon.rgba.end(), {200, 60, 40, 255});
    resources::AddIcon(id, icon);
  }
}

// A 64 x 64 picture: red rising to the right, green downwards.
HBITMAP MakePicture() {
  std::string rgba(64 * 64 * 4, '\0');
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      char* pixel = &rgba[(y * 64 + x) * 4];
      // The largest coordinate gives 63 * 4 = 252, which still fits a byte. The pixel at x = 10, y
      // = 20 is red 40, green 80, blue 160, so a screenshot can show both position and
      // orientation.
      pixel[0] = static_cast<char>(x * 4);
      pixel[1] = static_cast<char>(y * 4);
      pixel[2] = static_cast<char>(160);
      pixel[3] = static_cast<char>(255);
    }
  }
  return CreateBitmapFromRgba(nullptr, 64, 64, reinterpret_cast<const std::uint8_t*>(rgba.data()));
}

// For a child window the menu argument carries the control id, which comes back in WM_COMMAND and
// WM_NOTIFY. The id is widened to pointer size before the cast.
HWND Child(const char* className, const char* text, DWORD style, int x, int y, int width, int height,
           int id, HFONT font, DWORD exStyle = 0) {
  HWND control = CreateWindowEx(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width,
                                height, mainWindow, reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)),
                                GetModuleHandle(nullptr), nullptr);
  SetFont(control, font);
  return control;
}

void CreateControls() {
  HDC screen = GetDC(nullptr);
  HFONT font = CreateFont(-MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                          ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                          DEFAULT_PITCH | FF_DONTCARE, "Tahoma");
  ReleaseDC(nullptr, screen);

  Child("STATIC", "身形: 中文标签", SS_LEFT, 10, 13, 200, 30, 0, font);
  HWND comboBox = Child("ComboBox", "Combo", CBS_DROPDOWNLIST, 10, 40, 180, 300, IDC_COMBO, font);
  for (const char* item : {"Alpha", "Beta", "Gamma"}) combo::AddString(comboBox, item);
  combo::SetCurSel(comboBox, 0);

  HWND bar = Child("msctls_trackbar32", "Trackbar", TBS_AUTOTICKS, 80, 80, 200, 20, IDC_TRACKBAR, font);
  trackbar::SetRange(bar, 0, 100, true);
  trackbar::SetPageSize(bar, 20);
  trackbar::SetTicFreq(bar, 5);
  trackbar::SetBuddy(bar, true, Child("STATIC", "Weight", SS_RIGHT, 0, 10, 70, 20, 0, font));
  trackbar::SetBuddy(bar, false, Child("STATIC", "0", SS_LEFT, 0, 10, 30, 20, 0, font));

  Child("BUTTON", "Ask", BS_PUSHBUTTON, 10, 120, 100, 25, IDC_ASK, font);
  Child("BUTTON", "Tell", BS_PUSHBUTTON, 10, 300, 100, 25, IDC_TELL, font);
  // 预设: preset.
  Child("BUTTON", "预设 check", BS_AUTOCHECKBOX, 130, 120, 150, 25, IDC_CHECK, font);

  HWND list = Child("SysListView32", "", LVS_REPORT | LVS_SINGLESEL | LVS_NOSORTHEADER, 10, 160, 220, 120,
                    IDC_LIST, font, WS_EX_CLIENTEDGE);
  listview::SetExtendedStyle(list, LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  listview::InsertColumn(list, 0, "Rows", 216);
  for (int row = 0; row < 3; ++row) listview::InsertItem(list, row, ("Row " + std::to_string(row)).c_str());
  // A programmatic check tells nobody.
  listview::SetCheckState(list, 2, true);

  HWND tree = Child("SysTreeView32", "", TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS |
                    TVS_FULLROWSELECT, 300, 40, 150, 240, IDC_TREE, font, WS_EX_CLIENTEDGE);
  HTREEITEM root = treeview::InsertItem(tree, TVI_ROOT, TVI_LAST, "Root");
  HTREEITEM child = treeview::InsertItem(tree, root, TVI_LAST, "Child");
  HTREEITEM leaf = treeview::InsertItem(tree, child, TVI_LAST, "Leaf");
  treeview::InsertItem(tree, root, TVI_LAST, "Sibling");
  treeview::Expand(tree, root);
  treeview::Expand(tree, child);
  // Programmatic selection and deleting the selected item tell nobody; the tree is left with
  // nothing selected, as a freshly filled tree is.
  HTREEITEM extra = treeview::InsertItem(tree, root, TVI_LAST, "Extra");
  treeview::Select(tree, extra);
  treeview::DeleteItem(tree, extra);
  (void)leaf;

  HWND picture = Child("STATIC", "bm", SS_BITMAP | SS_REALSIZECONTROL | SS_NOTIFY | SS_SUNKEN, 470, 40,
                       128, 128, IDC_PICTURE, font);
  statics::SetImage(picture, MakePicture());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || !(logFile = std::fopen(argv[1], "w"))) {
    std::fprintf(stderr, "usage: %s LOG_FILE\n", argc > 0 ? argv[0] : "window_probe");
    return 2;
  }
  // Comes before any control is created, since the captions hold bytes of this code page.
  SetAnsiCodePage(CP_CHINESE_SIMPLIFIED);
  RegisterWxBackend();
  const bool display = StartWindowSystem() == BackendKind::Display;
  AddResources();

  WNDCLASSEX windowClass;
  windowClass.lpfnWndProc = MainProc;
  windowClass.hInstance = GetModuleHandle(nullptr);
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hIcon = LoadIcon(windowClass.hInstance, MAKEINTRESOURCE(IDI_PROBE));
  windowClass.hIconSm = LoadIcon(windowClass.hInstance, MAKEINTRESOURCE(IDI_PROBE_SMALL));
  // Win32 takes a system colour index plus one as a class brush, so that 0 can still mean no
  // brush.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::intptr_t>(COLOR_BTNFACE + 1));
  windowClass.lpszClassName = "PROBE";
  RegisterClassEx(&windowClass);
  mainWindow = CreateWindow("PROBE", "Probe", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 40, 30, 640, 480,
                            nullptr, nullptr, GetModuleHandle(nullptr), nullptr);
  if (!mainWindow) return 1;
  CreateControls();
  ShowWindow(mainWindow, SW_SHOW);
  UpdateWindow(mainWindow);
  CreateToolWindow();

  RECT client;
  GetClientRect(mainWindow, &client);
  // Logged once all windows exist, so a script can wait for this line before it sends input. A
  // client rectangle starts at 0,0, which makes right and bottom its width and height.
  Log(std::string("ready backend=") + (display ? "display" : "headless") +
      " client=" + std::to_string(client.right) + "x" + std::to_string(client.bottom));

  HACCEL accelerators = LoadAccelerators(GetModuleHandle(nullptr), MAKEINTRESOURCE(IDA_MAIN));
  MSG message;
  while (GetMessage(&message, nullptr, 0, 0)) {
    // A key taken as an accelerator has already been sent as a command; dispatching it too would
    // handle it twice.
    if (!TranslateAccelerator(mainWindow, accelerators, &message)) {
      TranslateMessage(&message);
      DispatchMessage(&message);
    }
  }
  // The message that ended the loop is WM_QUIT, whose wParam is the value given to
  // PostQuitMessage.
  Log("exit code=" + std::to_string(message.wParam));
  std::fclose(logFile);
  return static_cast<int>(message.wParam);
}
