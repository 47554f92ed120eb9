#include <cmath>
#include <cstdio>
#include <map>

#include "morphane/nif/nif_file.h"
#include "morphane/sliders/diff_store.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/text.h"
#include "tools/morphane-example/workspace.h"

namespace morphane_example {

namespace {

// In mesh units and compared per axis; a vertex that moves no further than this on x, y and z
// counts as unmoved.
constexpr double OFFSET_THRESHOLD = 0.0001;

// Works character by character on the input, so the ampersands it adds are not escaped again:
// "a<b" becomes "a&lt;b". Apostrophes can stay because Attribute puts values in double quotes.
std::string Escape(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

// %g keeps six significant digits and drops trailing zeros, so 100 is written as "100" and 0.5 as
// "0.5".
std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string Attribute(const std::string& name, const std::string& value) {
  return " " + name + "=\"" + Escape(value) + "\"";
}

// Keeps the slider data sparse: a vertex missing from `offsets` has not moved. A shift of (0, 0,
// -1.2) is stored whole, zeros included, since one axis over the threshold is enough.
void Record(DiffSet& offsets, std::size_t index, const Vector3& from, const Vector3& to) {
  const Vector3 d{to.x - from.x, to.y - from.y, to.z - from.z};
  if (std::fabs(d.x) > OFFSET_THRESHOLD || std::fabs(d.y) > OFFSET_THRESHOLD || std::fabs(d.z) > OFFSET_THRESHOLD) {
    offsets[static_cast<std::int32_t>(index)] = d;
  }
}

// `body` must come from a mesh made with the same `mesh` options, because vertices are paired by
// index alone. If the lengths differ, the surplus vertices get no offset.
DiffSet BodyChangeOffsets(const meshgen::MeshOptions& mesh, const std::vector<Vector3>& body,
                          const meshgen::DeformedCopy& change) {
  const std::vector<Vector3> moved = meshgen::DeformedPositions(mesh, change);
  DiffSet offsets;
  for (std::size_t i = 0; i < body.size() && i < moved.size(); ++i) Record(offsets, i, body[i], moved[i]);
  return offsets;
}

// The centre is the mean of the vertices, not the middle of the bounding box, so densely covered
// parts pull it towards them. An empty shape skips both loops, so nothing is divided by zero and
// the result is empty.
DiffSet ScaleOffsets(const std::vector<Vector3>& shape, float scale) {
  Vector3 centre;
  for (const Vector3& v : shape) {
    centre.x += v.x / static_cast<float>(shape.size());
    centre.y += v.y / static_cast<float>(shape.size());
    centre.z += v.z / static_cast<float>(shape.size());
  }
  DiffSet offsets;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    const Vector3& v = shape[i];
    Record(offsets, i, v,
           {centre.x + (v.x - centre.x) * scale, centre.y + (v.y - centre.y) * scale, centre.z + (v.z - centre.z) * scale});
  }
  return offsets;
}

// Optional parts are written only when they differ from the default: no invert or hidden attribute
// when false, no name on a datafile that goes by the slider's name, and no require element without
// a required slider.
std::string SliderXml(const Slider& slider) {
  std::string xml = "    <Slider" + Attribute("name", slider.name);
  if (slider.invert) xml += Attribute("invert", "true");
  if (slider.hidden) xml += Attribute("hidden", "true");
  xml += Attribute("small", Number(slider.small)) + Attribute("big", Number(slider.big)) + ">\n";
  for (const DataFile& file : slider.files) {
    xml += "      <datafile" + (file.dataName.empty() ? std::string() : Attribute("name", file.dataName)) +
           Attribute("target", file.target) + ">" + Escape(file.fileName) + "</datafile>\n";
  }
  if (!slider.requiredSlider.empty()) {
    xml += "      <require" + Attribute("slidername", slider.requiredSlider) +
           Attribute("value", Number(slider.requiredValue)) + "/>\n";
  }
  return xml + "    </Slider>\n";
}

std::string Declaration(XmlEncoding encoding) {
  switch (encoding) {
    case XmlEncoding::Utf8: return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    case XmlEncoding::GbkDeclared: return "<?xml version=\"1.0\" encoding=\"GBK\"?>\n";
    case XmlEncoding::CodePageUndeclared: break;
  }
  return "<?xml version=\"1.0\"?>\n";
}

// The file's bytes; false when a text has no form in code page 936.
bool Encoded(XmlEncoding encoding, const std::string& xml, std::string& bytes) {
  if (encoding == XmlEncoding::Utf8) {
    bytes = Declaration(encoding) + xml;
    return true;
  }
  return platform::Utf8ToCodePage(Declaration(encoding) + xml, bytes, platform::CP_CHINESE_SIMPLIFIED);
}

std::string SetFileXml(const SetFile& file) {
  std::string xml = "<SliderSetInfo>\n";
  for (const SliderSet& set : file.sets) {
    xml += "  <SliderSet" + Attribute("name", set.name) + ">\n";
    xml += "    <SetFolder>" + Escape(set.setFolder) + "</SetFolder>\n";
    xml += "    <SourceFile>" + Escape(set.sourceFile) + "</SourceFile>\n";
    xml += "    <OutputPath>" + Escape(set.outputPath) + "</OutputPath>\n";
    xml += "    <OutputFile>" + Escape(set.outputFile) + "</OutputFile>\n";
    for (const auto& [target, shape] : set.baseShapes) {
      xml += "    <BaseShapeName" + Attribute("target", target) + ">" + Escape(shape) + "</BaseShapeName>\n";
    }
    for (const Slider& slider : set.sliders) xml += SliderXml(slider);
    xml += "  </SliderSet>\n";
  }
  return xml + "</SliderSetInfo>\n";
}

std::string PresetFileXml(const PresetFile& file) {
  std::string xml = "<SliderPresets>\n";
  for (const Preset& preset : file.presets) {
    xml += "  <Preset" + Attribute("set", preset.set) + Attribute("name", preset.name) + ">\n";
    for (const PresetValue& value : preset.values) {
      xml += "    <SetSlider" + Attribute("name", value.slider) + Attribute("size", value.size) +
             Attribute("value", Number(value.value)) + "/>\n";
    }
    xml += "  </Preset>\n";
  }
  return xml + "</SliderPresets>\n";
}

class Writer {
 public:
  Writer(const std::string& root, std::string& error) : root(root), error(error) {}

  bool Folder(const std::string& relative) {
    if (platform::CreateFolderTree(root + "/" + relative)) return true;
    error = "cannot create the folder " + root + "/" + relative;
    return false;
  }
  bool Xml(const std::string& relative, XmlEncoding encoding, const std::string& xml) {
    std::string bytes;
    if (Encoded(encoding, xml, bytes)) return Text(relative, bytes);
    error = "a text of " + relative + " has no form in code page 936";
    return false;
  }
  bool Text(const std::string& relative, const std::string& text) {
    if (platform::SaveFileSafely(root + "/" + relative, text.data(), text.size())) return true;
    error = "cannot write " + root + "/" + relative;
    return false;
  }
  bool Mesh(const std::string& relative, const NifFile& mesh) {
    if (mesh.Save(root + "/" + relative) == NIF_OK) return true;
    error = "cannot write the mesh " + root + "/" + relative;
    return false;
  }
  bool Offsets(const std::string& relative, const DiffSet& offsets) {
    if (SaveDiffFile(root + "/" + relative, offsets) == 0) return true;
    error = "cannot write the slider data " + root + "/" + relative;
    return false;
  }

 private:
  std::string root;
  std::string& error;
};

// The mesh is made once and serves both as the saved source file and as the base for the offsets,
// so the vertex indices in the slider data fit the file on disk.
bool WriteSetData(Writer& writer, const std::string& shapeDataFolder, const SliderSet& set, std::string& error) {
  const std::string folder = shapeDataFolder + "/" + set.setFolder;
  const NifFile mesh = meshgen::MakeBodyMesh(set.mesh);
  if (!writer.Folder(folder) || !writer.Mesh(folder + "/" + set.sourceFile, mesh)) return false;

  std::map<std::string, std::string> shapeOfTarget(set.baseShapes.begin(), set.baseShapes.end());
  std::vector<Vector3> body;
  mesh.GetVertices(set.mesh.bodyName, body);
  for (const Slider& slider : set.sliders) {
    for (const DataFile& file : slider.files) {
      // A target missing from baseShapes gives an empty shape name, so a body change for it ends
      // in the error below.
      const std::string shape = shapeOfTarget[file.target];
      DiffSet offsets;
      // The scale is tested first and wins over bodyChange. Only the body shape can take a body
      // change, because DeformedPositions computes positions for the body alone.
      if (file.scale != 0.0f) {
        std::vector<Vector3> vertices;
        mesh.GetVertices(shape, vertices);
        offsets = ScaleOffsets(vertices, file.scale);
      } else if (shape == set.mesh.bodyName) {
        offsets = BodyChangeOffsets(set.mesh, body, file.bodyChange);
      } else {
        error = "slider " + slider.name + ": a body change for target " + file.target + ", which is not the body";
        return false;
      }
      if (!writer.Offsets(folder + "/" + file.fileName, offsets)) return false;
    }
  }
  return true;
}

}  // namespace

bool WriteWorkspace(const std::string& folder, const Workspace& workspace, std::string& error) {
  Writer writer(folder, error);
  if (!writer.Folder(".") || !writer.Text("Config.xml", workspace.configXml)) return false;
  for (const std::string& empty : workspace.folders) {
    if (!writer.Folder(empty)) return false;
  }
  if (!writer.Folder("SliderSets") || !writer.Folder("SliderPresets")) return false;
  for (const SetFile& file : workspace.setFiles) {
    if (!writer.Xml("SliderSets/" + file.fileName, workspace.xmlEncoding, SetFileXml(file))) return false;
    for (const SliderSet& set : file.sets) {
      if (!WriteSetData(writer, workspace.shapeDataFolder, set, error)) return false;
    }
  }
  for (const PresetFile& file : workspace.presetFiles) {
    if (!writer.Xml("SliderPresets/" + file.fileName, workspace.xmlEncoding, PresetFileXml(file))) return false;
  }
  if (!workspace.generatorFile.empty()) {
    const std::size_t slash = workspace.generatorFile.rfind('/');
    const std::string generatorFolder = slash == std::string::npos ? "." : workspace.generatorFile.substr(0, slash);
    if (!writer.Folder(generatorFolder) ||
        !writer.Mesh(workspace.generatorFile,
                     meshgen::MakeDeformedCopies(workspace.generatorMesh, workspace.generatorCopies))) {
      return false;
    }
  }
  return true;
}

}  // namespace morphane_example
