#include "morphane/app/main_window.h"

#include <cstdint>
#include <vector>

#include "morphane/app/resources.h"
#include "morphane/app/slider_app.h"
#include "platform/window/controls.h"
#include "platform/window/window.h"

using namespace platform;

namespace {

constexpr int TITLE_CAPACITY = 100;
constexpr DWORD MODAL_FRAME = 0x80;

// Set by InitInstance for MainWindowProc, which receives no instance but needs one to open the
// About box.
HINSTANCE programInstance = nullptr;
char title[TITLE_CAPACITY] = {};
// Registration and window creation both read this buffer, so it must be loaded before either and
// stay unchanged between them.
char windowClass[TITLE_CAPACITY] = {};

// A round badge: a light disc with a darker ring, transparent outside.
IconImage BadgeIcon(int size) {
  IconImage icon;
  icon.width = icon.height = size;
  icon.rgba.resize(static_cast<std::size_t>(size * size * 4));
  // The centre lies between pixels for even sizes, 15.5 for 32, which keeps the disc symmetric.
  const float centre = (size - 1) / 2.0f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float dx = x - centre, dy = y - centre;
      // Distances stay squared, which saves the root. For size 16 the centre is 7.5, outer 56.25
      // and inner about 27.56: pixel (7, 7) at 0.5 belongs to the disc, (1, 7) at 42.5 to the
      // ring, and the corner at 112.5 stays outside.
      const float distance = dx * dx + dy * dy;
      const float outer = centre * centre, inner = (centre * 0.7f) * (centre * 0.7f);
      std::uint8_t* pixel = &icon.rgba[static_cast<std::size_t>((y * size + x) * 4)];
      // Skipped pixels keep the zeros from resize, and alpha 0 makes them transparent.
      if (distance > outer) continue;
      const bool ring = distance > inner;
      pixel[0] = ring ? 150 : 240;
      pixel[1] = ring ? 70 : 200;
      pixel[2] = ring ? 60 : 170;
      pixel[3] = 255;
    }
  }
  return icon;
}

DialogTemplate AboutBox() {
  DialogTemplate about;
  about.caption = ABOUT_CAPTION;
  about.style = MODAL_FRAME | WS_CAPTION | WS_SYSMENU;
  // Wide enough for the second line in the dialog font, which 114 units cut after "sets and".
  about.width = 206;
  about.height = 62;
  about.items = {
      {"STATIC", "", -1, SS_ICON, 14, 14, 21, 20},
      {"STATIC", ABOUT_VERSION_LINE, -1, SS_LEFT, 42, 14, 156, 8},
      {"STATIC", ABOUT_SECOND_LINE, -1, SS_LEFT, 42, 26, 156, 8},
      {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_GROUP, 149, 41, 50, 14},
  };
  return about;
}

}  // namespace

void RegisterMorphaneResources() {
  resources::AddString(IDS_APP_TITLE, RESOURCE_APP_TITLE);
  resources::AddString(IDC_MORPHANE, RESOURCE_CLASS_NAME);
  resources::AddIcon(IDI_MORPHANE, BadgeIcon(32));
  resources::AddIcon(IDI_SMALL, BadgeIcon(16));
  // Character entries: Alt+"?" and Alt+"/" both open the About box.
  resources::AddAccelerators(IDC_MORPHANE, {{FALT, '?', IDM_ABOUT}, {FALT, '/', IDM_ABOUT}});
  // The About box and the title string share number 103 without clashing, because dialogs and
  // strings are separate kinds of resource.
  resources::AddDialog(IDD_ABOUTBOX, AboutBox());
}

ATOM RegisterMainWindowClass(HINSTANCE instance) {
  WNDCLASSEX windowClassInfo;
  windowClassInfo.style = CS_HREDRAW | CS_VREDRAW;
  windowClassInfo.lpfnWndProc = MainWindowProc;
  windowClassInfo.hInstance = instance;
  windowClassInfo.hIcon = LoadIcon(instance, MAKEINTRESOURCE(IDI_MORPHANE));
  windowClassInfo.hCursor = LoadCursor(nullptr, IDC_ARROW);
  // Win32 takes a system colour as a brush when 1 is added to its index, so that index 0 is not
  // mistaken for a null brush.
  windowClassInfo.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::intptr_t>(COLOR_BTNFACE + 1));
  windowClassInfo.lpszClassName = windowClass;
  windowClassInfo.hIconSm = LoadIcon(instance, MAKEINTRESOURCE(IDI_SMALL));
  return RegisterClassEx(&windowClassInfo);
}

bool InitInstance(HINSTANCE instance, int showCommand) {
  programInstance = instance;
  HWND window = CreateWindowEx(0, windowClass, title, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
                               CW_USEDEFAULT, 0, MAIN_WINDOW_WIDTH, MAIN_WINDOW_HEIGHT, nullptr, nullptr,
                               instance, nullptr);
  if (!window) return false;

  HDC screen = GetDC(nullptr);
  // Converts 8 points to pixels: at 96 dots per inch 8 x 96 / 72 rounds to 11. The minus sign asks
  // for character height instead of cell height.
  const int height = -MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72);
  ReleaseDC(nullptr, screen);
  HFONT font = CreateFont(height, 0, 0, 0, FW_DONTCARE, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Tahoma");

  // theApp and its font must be set before CreateControls, which reads the parent window, instance
  // and font through theApp.
  theApp = new SliderApp(window, instance);
  theApp->font = font;
  theApp->CreateControls();

  ShowWindow(window, showCommand);
  UpdateWindow(window);
  return true;
}

int RunMessageLoop(HINSTANCE instance) {
  HACCEL accelerators = LoadAccelerators(instance, MAKEINTRESOURCE(IDC_MORPHANE));
  MSG message;
  while (GetMessage(&message, nullptr, 0, 0)) {
    // A translated accelerator has already been sent as a command, so dispatching the key as well
    // would handle it twice.
    if (TranslateAccelerator(message.hwnd, accelerators, &message)) continue;
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
  delete theApp;
  // With the pointer null, a message that still reaches MainWindowProc falls through to
  // DefWindowProc instead of using the deleted object.
  theApp = nullptr;
  return static_cast<int>(message.wParam);
}

bool StartMainWindow(HINSTANCE instance, int showCommand) {
  RegisterMorphaneResources();
  LoadString(instance, IDS_APP_TITLE, title, TITLE_CAPACITY);
  LoadString(instance, IDC_MORPHANE, windowClass, TITLE_CAPACITY);
  RegisterMainWindowClass(instance);
  return InitInstance(instance, showCommand) && theApp;
}

int WinMain(HINSTANCE instance, HINSTANCE, char*, int showCommand) {
  if (!StartMainWindow(instance, showCommand)) return 0;
  return RunMessageLoop(instance);
}

LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Messages of the window's own creation arrive before the application object exists.
  if (!theApp) return DefWindowProc(window, message, wParam, lParam);
  switch (message) {
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id >= IDC_CREATE && id <= IDC_PRESETS_LIST) {
        theApp->OnCommand(id - IDC_CREATE, HIWORD(wParam));
      } else if (id == IDC_PREVIEW) {
        theApp->OpenPreview();
        return 0;
      } else if (id == IDM_ABOUT) {
        DialogBox(programInstance, MAKEINTRESOURCE(IDD_ABOUTBOX), window, AboutDialogProc);
        return 0;
      }
      return DefWindowProc(window, message, wParam, lParam);
    }
    case WM_HSCROLL:
      theApp->OnHScroll(LOWORD(wParam), reinterpret_cast<HWND>(lParam), HIWORD(wParam));
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_NOTIFY: {
      // Slider rows get their windows as they come near the view.
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->code == SRN_VIEWCHANGED && header->hwndFrom == theApp->sliderRegion) {
        theApp->sliders.MakeRowsInView();
      }
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

// Returning 1 for WM_INITDIALOG lets the dialog set its default focus. IDCANCEL is what Esc and
// the close box send, so both close the dialog just as OK does.
INT_PTR AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      return 1;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, LOWORD(wParam));
        return 1;
      }
      return 0;
    default:
      return 0;
  }
}
