#pragma once
// The one application object of tintara: every window handler and the composite operations reach the
// program's state through theApp. Fields keep the order in which the program's parts rely on them.
#include <map>
#include <memory>
#include <fstream>
#include <string>
#include <vector>

#include "platform/window/controls.h"

class ImageStore;
struct PreviewWindow;

constexpr int IDC_SETS_LIST = 500;
constexpr int IDC_CHANNEL_LIST = 501;
constexpr int IDC_SUBSET_LIST = 502;
constexpr int IDC_USE_INSTALLED = 503;
constexpr int IDC_SOURCE_TREE = 504;
constexpr int IDC_LIBRARY_TREE = 505;
constexpr int IDC_BLEND = 506;
constexpr int IDC_PREVIEW = 507;
constexpr int IDC_SOURCE_PREVIEW = 508;
constexpr int IDC_MODIFICATION_PREVIEW = 509;
constexpr int IDC_DESTINATION_PREVIEW = 510;

constexpr int IDM_ABOUT = 104;
constexpr int IDM_EXIT = 105;

// Posted by a preview popup to its owner when the popup is destroyed.
constexpr unsigned WM_PREVIEW_CLOSED = platform::WM_USER + 42;

// Preview mask bits.
constexpr int PREVIEW_SOURCE = 1;
constexpr int PREVIEW_MODIFICATION = 2;
constexpr int PREVIEW_DESTINATION = 4;

class TextureApp {
 public:
  TextureApp(platform::HWND mainWindow, platform::HINSTANCE instance);
  ~TextureApp();
  TextureApp(const TextureApp&) = delete;
  TextureApp& operator=(const TextureApp&) = delete;

  platform::HFONT font = nullptr;
  platform::HWND mainWindow = nullptr;
  platform::HINSTANCE instance = nullptr;
  // The most recently opened popup that is still open; every open popup's record is in openPreviews.
  PreviewWindow* previewWindow = nullptr;
  std::string currentSet;
  std::string currentChannel;
  bool autoHeadFix = false;
  platform::HWND statusLine = nullptr;
  platform::HWND setsList = nullptr;
  platform::HWND channelList = nullptr;
  platform::HWND subSetList = nullptr;
  platform::HWND useInstalledCheck = nullptr;
  platform::HWND sourceTree = nullptr;
  platform::HWND libraryTree = nullptr;
  platform::HWND blendButton = nullptr;
  platform::HWND previewButton = nullptr;
  platform::HWND sourcePreview = nullptr;
  platform::HWND modificationPreview = nullptr;
  platform::HWND destinationPreview = nullptr;
  ImageStore* store = nullptr;
  bool reloadModification = true;
  bool reloadSource = true;
  // Diagnostics with nowhere to go: never attached to a file.
  std::ofstream log;
  std::map<std::string, std::string> config;
  std::string progressSuffix;
  // Owns the record of every popup still open, oldest first; a second popup does not close the first.
  std::vector<std::unique_ptr<PreviewWindow>> openPreviews;

  // Configuration (registry and Config.xml).
  void LoadConfig();

  // Controls and status.
  void CreateControls();
  void SetStatus(const std::string& text);
  void ShowBlankPreviews(int mask);
  void ShowPreview(int mask, const std::string& imageName);
  void ResetChannelList();
  // The state of "Use Currently installed textures".
  bool UseInstalledChecked() const;
  void OnCommand(int notificationCode, int commandId);
  void OnNotify(const platform::NMHDR* header);

  // File views.
  void FillSetsList();
  void FillChannelList(const std::string& setName);
  void FillSubSetList(const std::string& setName, const std::string& channelName);
  void ClearSubSetList();
  void ClearSourceTree();
  void ClearLibraryTree();
  void FillSourceTree(const std::string& setName, const std::string& channelName);
  void FillLibraryTree(const std::string& setName, const std::string& channelName);
  int AddDirectoryToTree(platform::HWND tree, const std::string& folder, platform::HTREEITEM parent);
  bool GetSelectedTreePath(platform::HWND tree, std::string& out);
  int CollectCheckedSubSets(std::vector<std::string>& out);

  // Composite.
  void LoadSourceImage(unsigned index);
  void LoadModificationImage();
  // True when "Final" was made for the checked sub-set at index; when false, "Final" may still hold
  // an earlier composite, which must not be saved as this one.
  bool GenerateComposite(unsigned index);

  // Blend and save.
  void OnBlendImages();

  // Preview popups.
  void OpenPreviewWindow(const std::string& imageName);
  void OnPreviewClosed();

  // Automatic mode: 0 when every head texture was written, else the failing step's code (1 to 12).
  int RunNeckSeamFix();
};

extern TextureApp* theApp;

// Starts the image library, creates the store, loads the catalogue and hands it the two alpha options.
void InitializeApp();
