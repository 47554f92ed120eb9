// Start-up, the main window, the About box and the message loop.
#include "tintara/app/entry.h"

#include "tintara/app/texture_app.h"
#include "tintara/image/image_store.h"

using namespace platform;

namespace {

// Brings the program up, runs its message loop and takes it down. StartTintara registers the
// resources, reads title and class name back from the string table, registers the window class
// with that name, and has InitInstance create the window and theApp. Then either the automatic fix
// runs and start-up ends there, or the sets list is filled and RunMessageLoop can take over.
// MainWindowProc reaches the application through the global theApp, which it checks for null
// because messages also arrive before it is set.
constexpr int IDS_APP_TITLE = 103;
// One number names a string, a menu and an accelerator table. Each resource type is numbered
// separately, which is also why 103 can be both the title string and the About box.
constexpr int IDC_TINTARA = 109;
constexpr int IDD_ABOUTBOX = 103;
constexpr int IDI_TINTARA = 107;
constexpr int IDI_SMALL = 108;
constexpr int MAX_LOADSTRING = 100;
constexpr DWORD DS_MODALFRAME = 0x80;

char title[MAX_LOADSTRING];
char windowClass[MAX_LOADSTRING];
HINSTANCE appInstance = nullptr;

// A small picture for the two program icons: a blue square with a lighter diagonal.
IconImage ProgramIcon(int size) {
  IconImage icon{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Row by row, four bytes a pixel: at size 32, x = 3 and y = 2 start at (2 * 32 + 3) * 4 =
      // 268.
      std::uint8_t* p = &icon.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
      // The width follows the size: 32 / 6 = 5 lightens pixels up to 4 off the diagonal, 16 / 6 =
      // 2 those up to 1 off.
      bool stripe = std::abs(x - y) < size / 6;
      p[0] = stripe ? 180 : 40;
      p[1] = stripe ? 200 : 90;
      p[2] = stripe ? 255 : 170;
      p[3] = 255;
    }
  }
  return icon;
}

}  // namespace

// Has to run before the LoadString, LoadIcon and LoadAccelerators calls that look these numbers
// up.
void RegisterResources() {
  resources::AddString(IDS_APP_TITLE, "Velquin's Tintara");
  resources::AddString(IDC_TINTARA, "TINTARA");
  resources::AddMenu(IDC_TINTARA, {{"&File", 0, {{"E&xit", IDM_EXIT, {}}}},
                                   {"&Help", 0, {{"&About ...", IDM_ABOUT, {}}}}});
  // Character keys (no FVIRTKEY) with Alt.
  resources::AddAccelerators(IDC_TINTARA, {{FALT, '?', IDM_ABOUT}, {FALT, '/', IDM_ABOUT}});
  DialogTemplate about;
  about.caption = "About Velquin's Tintara";
  about.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  about.width = 190;
  about.height = 62;
  about.items = {
      // Icon 128 is not among the resources, so this control stays empty.
      {"STATIC", "#128", -1, SS_ICON, 14, 14, 21, 20},
      {"STATIC", "Velquin's Tintara, Version 0.9a", -1, SS_LEFT, 42, 14, 134, 8},
      {"STATIC", "Blends texture mods over game textures", -1, SS_LEFT, 42, 26, 134, 8},
      {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_GROUP, 113, 41, 50, 14},
  };
  resources::AddDialog(IDD_ABOUTBOX, about);
  resources::AddIcon(IDI_TINTARA, ProgramIcon(32));
  resources::AddIcon(IDI_SMALL, ProgramIcon(16));
}

void RegisterMainWindowClass(HINSTANCE instance) {
  WNDCLASSEX wc;
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = MainWindowProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIcon(instance, MAKEINTRESOURCE(IDI_TINTARA));
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  // A window class accepts a system colour index plus one in place of a brush handle; the one
  // keeps index 0 from reading as null.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1));
  wc.lpszMenuName = MAKEINTRESOURCE(IDC_TINTARA);
  wc.lpszClassName = windowClass;
  wc.hIconSm = LoadIcon(instance, MAKEINTRESOURCE(IDI_SMALL));
  RegisterClassEx(&wc);
}

bool InitInstance(HINSTANCE instance, int showCommand) {
  // Kept because the About box and the accelerator table are loaded later, outside this call.
  appInstance = instance;
  HWND mainWindow = CreateWindowEx(0, windowClass, title, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, 730, 670, nullptr,
                                   nullptr, instance, nullptr);
  if (!mainWindow) return false;

  HDC screen = GetDC(nullptr);
  // A negative height asks for character height without internal leading. Eight points at 96 dots
  // per inch give 8 * 96 / 72, rounded to 11, so -11.
  HFONT font = CreateFont(-MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72), 0, 0, 0, FW_DONTCARE, 0, 0, 0,
                          ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                          DEFAULT_PITCH | FF_DONTCARE, "Tahoma");
  ReleaseDC(nullptr, screen);

  theApp = new TextureApp(mainWindow, instance);
  // In automatic mode no controls are created and their handles are never filled in, so nothing
  // there may count on them.
  if (theApp->autoHeadFix) {
    ShowWindow(mainWindow, SW_HIDE);
  } else {
    // Set before CreateControls, which hands this font to each control it makes.
    theApp->font = font;
    theApp->CreateControls();
    ShowWindow(mainWindow, showCommand);
    UpdateWindow(mainWindow);
  }
  return true;
}

LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      int id = LOWORD(wParam);
      // OnCommand returns without action for ids it has no case for, so menu commands pass through
      // it and are handled below.
      if (theApp) theApp->OnCommand(HIWORD(wParam), id);
      if (id == IDM_ABOUT) {
        DialogBox(appInstance, MAKEINTRESOURCE(IDD_ABOUTBOX), window, AboutDialogProc);
        return 0;
      }
      if (id == IDM_EXIT) {
        // This sends WM_DESTROY, whose handler posts the quit message that ends RunMessageLoop.
        DestroyWindow(window);
        return 0;
      }
      return DefWindowProc(window, message, wParam, lParam);
    }
    case WM_NOTIFY:
      if (theApp) theApp->OnNotify(reinterpret_cast<const NMHDR*>(lParam));
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      // BeginPaint marks the window as painted; without the pair, Windows would keep sending
      // WM_PAINT.
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_PREVIEW_CLOSED:
      if (theApp) theApp->OnPreviewClosed();
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

INT_PTR AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  // A nonzero answer lets the dialog manager set the initial focus itself.
  if (message == WM_INITDIALOG) return 1;
  // IDCANCEL arrives from Esc and from the close box, though the dialog has no Cancel button.
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(dialog, LOWORD(wParam));
    return 1;
  }
  return 0;
}

bool StartTintara(HINSTANCE instance, int showCommand, int& exitCode) {
  exitCode = 0;
  RegisterResources();
  LoadString(instance, IDS_APP_TITLE, title, MAX_LOADSTRING);
  LoadString(instance, IDC_TINTARA, windowClass, MAX_LOADSTRING);
  RegisterMainWindowClass(instance);
  if (!InitInstance(instance, showCommand) || !theApp) return false;

  InitializeApp();
  if (theApp->autoHeadFix) {
    // The application object is left as it is: the process ends right after.
    exitCode = theApp->RunNeckSeamFix();
    return false;
  }
  if (theApp->store) theApp->ShowBlankPreviews(PREVIEW_SOURCE | PREVIEW_MODIFICATION | PREVIEW_DESTINATION);
  theApp->FillSetsList();
  return true;
}

int RunMessageLoop() {
  HACCEL accelerators = LoadAccelerators(appInstance, MAKEINTRESOURCE(IDC_TINTARA));
  MSG message;
  // GetMessage returns 0 for WM_QUIT, whose wParam is the number given to PostQuitMessage; that
  // becomes the return value.
  while (GetMessage(&message, nullptr, 0, 0)) {
    // A translated key has already been delivered as a command, so dispatching it too would handle
    // it twice.
    if (!TranslateAccelerator(message.hwnd, accelerators, &message)) {
      TranslateMessage(&message);
      DispatchMessage(&message);
    }
  }
  delete theApp;
  theApp = nullptr;
  return static_cast<int>(message.wParam);
}
