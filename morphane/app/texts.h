#pragma once
// The visible texts of the main window. The control texts are Simplified Chinese (the words the
// original shows in code page 936), held as every text of the program is, in UTF-8; title, class
// name, captions and the About box are ASCII.

// body shape: the outfit
inline constexpr const char* TEXT_OUTFIT_LABEL = "身形:";
// preset
inline constexpr const char* TEXT_PRESET_LABEL = "预设:";
// minimum weight value: the small body, left column
inline constexpr const char* TEXT_SMALL_HEADING = "最小胖瘦值";
// maximum weight value: the big body, right column
inline constexpr const char* TEXT_BIG_HEADING = "最大胖瘦值";
// create body shapes
inline constexpr const char* TEXT_CREATE_BUTTON = "创建身形";
// body shapes created successfully
inline constexpr const char* TEXT_BUILD_SUCCEEDED = "身形创建成功！";

inline constexpr const char* TEXT_GENERATE_BUTTON = "Generate";
inline constexpr const char* TEXT_BUILD_FAILED = "Failure to save bodies.";
inline constexpr const char* TEXT_MESSAGE_CAPTION = "Velquin's Morphane";
inline constexpr const char* TEXT_GENERATED = "Done!";

// preview: the main window's button that opens the 3D preview
inline constexpr const char* TEXT_PREVIEW_BUTTON = "预览";
// reset view
inline constexpr const char* TEXT_RESET_VIEW = "重置视图";
// weight value: the preview's weight slider for the big body
inline constexpr const char* TEXT_WEIGHT_LABEL = "胖瘦值";
// no triangles to show
inline constexpr const char* TEXT_NO_TRIANGLES = "没有可显示的三角形";
// cannot read, followed by the path of the mesh
inline constexpr const char* TEXT_CANNOT_READ = "无法读取: ";
inline constexpr const char* TEXT_PREVIEW_TITLE = "Morphane Preview";
