/*
 * Shows a stored image in its own popup and keeps the list of open popups current. Each popup
 * window carries a pointer to its record, through which its window procedure finds whom to tell on
 * destruction. That notice leads to a sweep of the list, so a record has to outlive its window.
 */
#include "tintara/app/preview_window.h"

#include "tintara/image/image_store.h"

using namespace platform;

namespace {

bool classRegistered = false;

LRESULT PreviewWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null for messages that arrive while CreateWindowEx is still running, as the record is attached
  // only afterwards.
  auto* record = reinterpret_cast<PreviewWindow*>(GetWindowLongPtr(window, GWLP_USERDATA));
  // Posted, not sent: during WM_DESTROY the window still exists, so an immediate sweep with
  // IsWindow would keep its record.
  if (message == WM_DESTROY && record) PostMessage(record->owner, WM_PREVIEW_CLOSED, 0, 0);
  return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

PreviewWindow* CreatePreviewWindow(PreviewWindow* record, HWND owner, HBITMAP bitmap) {
  HINSTANCE instance = GetModuleHandle(nullptr);
  if (!classRegistered) {
    WNDCLASSEX wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = PreviewWindowProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    wc.hIconSm = LoadIcon(nullptr, IDI_APPLICATION);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1));
    wc.lpszClassName = "TT_PREVIEW_WINDOW";
    RegisterClassEx(&wc);
    classRegistered = true;
  }
  record->owner = owner;
  // The outer size is the picture plus its borders: with 3-pixel frames and a 20-pixel caption,
  // 774 x 794.
  int width = 2 * GetSystemMetrics(SM_CXDLGFRAME) + PREVIEW_SIZE;
  int height = 2 * GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYSMCAPTION) + PREVIEW_SIZE;
  record->window = CreateWindowEx(WS_EX_PALETTEWINDOW, "TT_PREVIEW_WINDOW", "Preview", WS_DLGFRAME | WS_SYSMENU,
                                  CW_USEDEFAULT, 0, width, height, nullptr, nullptr, instance, nullptr);
  SetWindowLongPtr(record->window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(record));
  HWND picture = CreateWindowEx(0, "STATIC", "IMage Preview", WS_CHILD | WS_VISIBLE | SS_BITMAP, 0, 0, PREVIEW_SIZE,
                                PREVIEW_SIZE, record->window, nullptr, instance, nullptr);
  SendMessage(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
  ShowWindow(record->window, SW_SHOW);
  UpdateWindow(record->window);
  return record;
}

void TextureApp::OpenPreviewWindow(const std::string& imageName) {
  HDC dc = GetDC(mainWindow);
  HBITMAP bitmap = store ? store->GetPreview(imageName, dc, true, PREVIEW_SIZE, PREVIEW_SIZE) : nullptr;
  ReleaseDC(mainWindow, dc);
  // The window keeps the record's raw address; holding records by unique_ptr keeps that address
  // valid when the vector grows.
  openPreviews.push_back(std::make_unique<PreviewWindow>());
  previewWindow = CreatePreviewWindow(openPreviews.back().get(), mainWindow, bitmap);
}

// The closing message does not say which popup went: every record whose window is gone is freed,
// and the newest popup still open becomes the tracked one.
void TextureApp::OnPreviewClosed() {
  std::erase_if(openPreviews, [](const std::unique_ptr<PreviewWindow>& p) { return !IsWindow(p->window); });
  previewWindow = openPreviews.empty() ? nullptr : openPreviews.back().get();
}
