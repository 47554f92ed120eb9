#include "morphane/preview/preview_drawing.h"

namespace {

PreviewDrawing installed;

}  // namespace

void InstallPreviewDrawing(const PreviewDrawing& drawing) { installed = drawing; }

const PreviewDrawing& InstalledPreviewDrawing() { return installed; }
