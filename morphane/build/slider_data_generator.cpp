/*
 * Compares each shape of one mesh with the base shape and saves the offsets as a .mrx file named
 * after the shape. Shapes that fail a step are skipped, so one bad shape does not stop the rest.
 */
#include "morphane/build/slider_data_generator.h"

#include <vector>

#include "morphane/nif/nif_file.h"
#include "morphane/sliders/diff_store.h"
#include "platform/folders.h"
#include "platform/paths.h"

bool IsSafeDataFileName(const std::string& shapeName) {
  return shapeName.find_first_of("\\/") == std::string::npos && !platform::EscapesRoot(shapeName) &&
         shapeName != ".";
}

void GenerateSliderData(const std::string& generatorFile, const std::string& baseShapeName) {
  NifFile document;
  // The result is not checked: after a failed load the document is empty, so the loop finds no
  // names, though the output folder is still created.
  document.Load(generatorFile);

  // A current folder too long to report would turn the path into one at the root.
  const std::string current = platform::GetCurrentFolder();
  platform::CreateFolderTree((current.empty() ? std::string(".") : current) + "\\" + GENERATE_OUTPUT_FOLDER);

  std::vector<std::string> names;
  document.GetShapeNames(names);
  std::vector<Vector3> vertices;
  DiffSet offsets;
  for (const std::string& name : names) {
    if (name == baseShapeName || !IsSafeDataFileName(name)) continue;
    if (!document.GetVertices(name, vertices)) continue;
    if (document.CalcShapeDiff(baseShapeName, &vertices, offsets) != 0) continue;
    SaveDiffFile(std::string(".\\") + GENERATE_OUTPUT_FOLDER + "\\" + name + ".mrx", offsets);
  }
}
