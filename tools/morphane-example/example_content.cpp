// What the example working folder holds. Heights of body changes are fractions of the figure
// (0 the soles, 1 the top of the head): hips near 0.42, waist 0.53, chest 0.62.
#include "tools/morphane-example/workspace.h"

namespace morphane_example {

namespace {

// Backslashes, because this text goes into the set's OutputPath. The folders the workspace creates
// spell the same place with forward slashes: LargeWorkspace converts this constant, while
// ExampleWorkspace repeats it by hand and has to be changed along with it.
constexpr const char* BODY_OUTPUT_PATH = "meshes\\actors\\character\\character assets";
constexpr const char* ARMOR_OUTPUT_PATH = "meshes\\armor\\velquin";

// Leaves the copy's name empty and extraVertices at 0. The result serves as numbers for
// DeformedPositions, whose output is compared with the body vertex by vertex, so no shape is ever
// stored under that name.
meshgen::DeformedCopy Change(float inflate, Vector3 shift, float low, float high) {
  meshgen::DeformedCopy change;
  change.inflate = inflate;
  change.shift = shift;
  change.bandLow = low;
  change.bandHigh = high;
  return change;
}

// Leaves `scale` at 0, which is how WriteSetData recognises a body change. The target must map to
// the set's body shape through baseShapes, otherwise writing the workspace stops with an error.
DataFile BodyData(const std::string& fileName, const std::string& target, const meshgen::DeformedCopy& change,
                  const std::string& dataName = "") {
  DataFile file;
  file.fileName = fileName;
  file.target = target;
  file.dataName = dataName;
  file.bodyChange = change;
  return file;
}

// Any scale but 0 makes WriteSetData ignore bodyChange and grow the target's shape about its
// centre, so this also works for hands and feet. At 1.15 a vertex 2 units from the centre moves
// 0.3 units outwards.
DataFile ScaleData(const std::string& fileName, const std::string& target, float scale,
                   const std::string& dataName = "") {
  DataFile file;
  file.fileName = fileName;
  file.target = target;
  file.dataName = dataName;
  file.scale = scale;
  return file;
}

// The slider starts visible, not inverted and without a requirement. Inverted, Hidden and
// Requiring each take a slider by value and return the changed copy, so they can be wrapped around
// this call or around each other.
Slider MakeSlider(const std::string& name, float small, float big, std::vector<DataFile> files) {
  Slider slider;
  slider.name = name;
  slider.small = small;
  slider.big = big;
  slider.files = std::move(files);
  return slider;
}

// Sets only the flag that becomes the invert attribute. The default percentages and the offsets in
// the data files stay as given, so the caller chooses defaults that suit an inverted slider, such
// as the 100 and 100 of Waist.
Slider Inverted(Slider slider) {
  slider.invert = true;
  return slider;
}

Slider Hidden(Slider slider) {
  slider.hidden = true;
  return slider;
}

// `required` is written out as text and must repeat the other slider's name exactly. An empty name
// makes SliderXml leave out the whole require element, and `value` with it.
Slider Requiring(Slider slider, const std::string& required, float value) {
  slider.requiredSlider = required;
  slider.requiredValue = value;
  return slider;
}

// The start outfit: body, hands and feet, written to the game's female body.
SliderSet VelquinBodySet(std::uint32_t bodyVertices) {
  // The sliders are left for the caller to add, and hands and feet keep the 400 vertices of
  // MeshOptions unless it changes them.
  SliderSet set;
  set.name = "VelquinBody";
  set.setFolder = "VelquinBody";
  set.sourceFile = "velquinbody.nif";
  set.outputPath = BODY_OUTPUT_PATH;
  set.outputFile = "femalebody";
  set.mesh.bodyVertices = bodyVertices;
  // The second name of each pair must be a shape name in `mesh`, here the defaults of MeshOptions.
  // "Body" resolving to "BaseShape" is what allows body changes on that target.
  set.baseShapes = {{"Body", "BaseShape"}, {"Hands", "Hands"}, {"Feet", "Feet"}};
  return set;
}

SliderSet BodySet() {
  SliderSet set = VelquinBodySet(4000);
  set.mesh.handVertices = 500;
  set.mesh.feetVertices = 400;
  // All data files of a set land in its one setFolder, so each needs a file name of its own. In
  // Change, `inflate` moves vertices along their normals and `shift` moves them in a fixed
  // direction: BreastGravity lowers its band by up to 1.2 units without swelling it.
  set.sliders = {
      MakeSlider("Breasts", 0, 100, {BodyData("Breasts.mrx", "Body", Change(2.5f, {}, 0.58f, 0.70f))}),
      Inverted(MakeSlider("BreastsSmall", 100, 100,
                          {BodyData("BreastsSmall.mrx", "Body", Change(-1.2f, {}, 0.58f, 0.70f))})),
      MakeSlider("BreastGravity", 0, 40,
                 {BodyData("BreastGravity.mrx", "Body", Change(0, {0, 0, -1.2f}, 0.56f, 0.70f))}),
      // Only offered while Breasts is at its end.
      Requiring(MakeSlider("BreastPerkiness", 0, 0,
                           {BodyData("BreastPerkiness.mrx", "Body", Change(0, {0, 0, 0.8f}, 0.60f, 0.68f))}),
                "Breasts", 100),
      Inverted(MakeSlider("Waist", 100, 100, {BodyData("Waist.mrx", "Body", Change(-1.5f, {}, 0.48f, 0.58f))})),
      MakeSlider("Belly", 0, 60, {BodyData("Belly.mrx", "Body", Change(1.6f, {}, 0.44f, 0.54f))}),
      MakeSlider("Hips", 0, 100, {BodyData("Hips.mrx", "Body", Change(2.0f, {}, 0.36f, 0.48f))}),
      MakeSlider("Butt", 0, 80, {BodyData("Butt.mrx", "Body", Change(1.5f, {0, 0.8f, 0}, 0.34f, 0.46f))}),
      MakeSlider("Thighs", 0, 70, {BodyData("Thighs.mrx", "Body", Change(1.4f, {}, 0.18f, 0.36f))}),
      MakeSlider("HandSize", 0, 50, {ScaleData("HandSize.mrx", "Hands", 1.15f)}),
      MakeSlider("FeetSize", 0, 50, {ScaleData("FeetSize.mrx", "Feet", 1.12f)}),
      // One slider, two targets: each needs its own data name.
      MakeSlider("Fat", 0, 100,
                 {BodyData("Fat.mrx", "Body", Change(1.0f, {}, 0.05f, 0.90f), "FatBody"),
                  ScaleData("FatHands.mrx", "Hands", 1.06f, "FatHands")}),
      // No trackbars; presets still move it and it still shapes both meshes.
      Hidden(MakeSlider("Muscle", 20, 40, {BodyData("Muscle.mrx", "Body", Change(0.5f, {}, 0.10f, 0.85f))})),
  };
  return set;
}

// Shares slider names, defaults and bands with BodySet but moves less, for example 2.0 units
// instead of 2.5 for Breasts. The data files also repeat names from BodySet; the separate
// setFolder keeps them apart.
SliderSet ArmorSet() {
  SliderSet set;
  set.name = "Velquin Armor";
  set.setFolder = "VelquinArmor";
  set.sourceFile = "cuirass.nif";
  set.outputPath = ARMOR_OUTPUT_PATH;
  set.outputFile = "cuirass";
  // The cuirass is the generated body under another name. This name must match the shape in
  // baseShapes, or the body changes below would be refused.
  set.mesh.bodyName = "Cuirass";
  set.mesh.bodyVertices = 1800;
  set.mesh.handVertices = 0;
  set.mesh.feetVertices = 0;
  set.baseShapes = {{"Armor", "Cuirass"}};
  set.sliders = {
      MakeSlider("Breasts", 0, 100, {BodyData("Breasts.mrx", "Armor", Change(2.0f, {}, 0.58f, 0.70f))}),
      MakeSlider("Belly", 0, 60, {BodyData("Belly.mrx", "Armor", Change(1.4f, {}, 0.44f, 0.54f))}),
      MakeSlider("Hips", 0, 100, {BodyData("Hips.mrx", "Armor", Change(1.8f, {}, 0.36f, 0.48f))}),
      Inverted(MakeSlider("Waist", 100, 100, {BodyData("Waist.mrx", "Armor", Change(-1.2f, {}, 0.48f, 0.58f))})),
  };
  return set;
}

// The start outfit's body as the 2016 edition stores it (skinned BSTriShape shapes whose
// vertices are in skin partitions), with the same slider data by vertex index.
SliderSet Body2016Set() {
  SliderSet set = VelquinBodySet(4000);
  set.name = "VelquinBody 2016";
  set.setFolder = "VelquinBody2016";
  set.outputFile = "femalebody2016";
  set.mesh.bsTriShapes = true;
  set.mesh.handVertices = 500;
  set.mesh.feetVertices = 400;
  set.sliders = {
      MakeSlider("Breasts", 0, 100, {BodyData("Breasts.mrx", "Body", Change(2.5f, {}, 0.58f, 0.70f))}),
      Inverted(MakeSlider("Waist", 100, 100, {BodyData("Waist.mrx", "Body", Change(-1.5f, {}, 0.48f, 0.58f))})),
      MakeSlider("Hips", 0, 100, {BodyData("Hips.mrx", "Body", Change(2.0f, {}, 0.36f, 0.48f))}),
      MakeSlider("HandSize", 0, 50, {ScaleData("HandSize.mrx", "Hands", 1.15f)}),
      MakeSlider("FeetSize", 0, 50, {ScaleData("FeetSize.mrx", "Feet", 1.12f)}),
  };
  return set;
}

PresetValue Value(const std::string& slider, const std::string& size, float value) { return {slider, size, value}; }

// The two paths must agree with the rest of the workspace: ShapeDataPath with
// Workspace::shapeDataFolder, and GameDataPath with the "GameData/" prefix of the created folders.
std::string ConfigXml(bool withGenerator) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!-- Without GameDataPath the bodies go to the game's Data folder, found through the game's\n"
      "     registry entry in its Wine or Proton prefix. -->\n"
      "<MorphaneConfig>\n"
      "  <GameDataPath>.\\GameData\\</GameDataPath>\n"
      "  <ShapeDataPath>.\\ShapeData\\</ShapeDataPath>\n";
  // GeneratorFile has to name the same file as Workspace::generatorFile, and GenBaseShapeName the
  // body shape inside it, which is the MeshOptions default because ExampleWorkspace does not
  // rename it.
  if (withGenerator) {
    xml +=
        "  <EnableGenerator>true</EnableGenerator>\n"
        "  <GeneratorFile>.\\ShapeData\\Generator\\generator.nif</GeneratorFile>\n"
        "  <GenBaseShapeName>BaseShape</GenBaseShapeName>\n";
  }
  return xml + "</MorphaneConfig>\n";
}

}  // namespace

Workspace ExampleWorkspace() {
  Workspace workspace;
  workspace.configXml = ConfigXml(true);
  workspace.folders = {std::string("GameData/") + "meshes/actors/character/character assets",
                       "GameData/meshes/armor/velquin"};
  workspace.setFiles = {{"VelquinBody.xml", {BodySet()}}, {"Outfits.xml", {ArmorSet(), Body2016Set()}}};
  workspace.presetFiles = {
      {"VelquinBody.xml",
       {{"VelquinBody", "NOVK",
         {Value("Breasts", "small", 10), Value("Breasts", "big", 70), Value("Hips", "both", 20),
          Value("Butt", "small", 0), Value("Butt", "big", 50), Value("Belly", "big", 30), Value("Fat", "small", 0),
          Value("Fat", "big", 40), Value("Muscle", "both", 30)}},
        {"VelquinBody", "NOVK Slim",
         {Value("Breasts", "small", 0), Value("Breasts", "big", 40), Value("Waist", "both", 60),
          Value("Fat", "both", 0), Value("Hips", "small", 0), Value("Hips", "big", 20)}},
        {"VelquinBody", "Curvy",
         {Value("Breasts", "both", 100), Value("BreastPerkiness", "both", 50), Value("Hips", "small", 60),
          Value("Hips", "big", 100), Value("Butt", "small", 50), Value("Butt", "big", 90), Value("Waist", "both", 40)}},
        {"VelquinBody", "Athletic",
         {Value("Muscle", "both", 100), Value("Fat", "both", 0), Value("Thighs", "small", 30),
          Value("Thighs", "big", 70), Value("Belly", "both", 0)}}}},
      {"Outfits.xml",
       {{"Velquin Armor", "NOVK", {Value("Breasts", "small", 10), Value("Breasts", "big", 70), Value("Hips", "both", 20)}},
        {"Velquin Armor", "Heavy",
         {Value("Breasts", "both", 80), Value("Belly", "both", 60), Value("Waist", "both", 30)}},
        {"VelquinBody 2016", "NOVK", {Value("Breasts", "small", 10), Value("Breasts", "big", 70), Value("Hips", "both", 20)}},
        {"VelquinBody 2016", "Curvy",
         {Value("Breasts", "both", 100), Value("Hips", "big", 100), Value("Waist", "both", 40)}}}},
  };
  workspace.generatorFile = "ShapeData/Generator/generator.nif";
  workspace.generatorMesh.bodyVertices = 1200;
  workspace.generatorMesh.handVertices = 0;
  workspace.generatorMesh.feetVertices = 0;
  workspace.generatorCopies = {
      {"GenBreasts", 2.0f, {}, 0.58f, 0.70f, 0},
      {"GenBelly", 1.5f, {}, 0.44f, 0.54f, 0},
      {"GenShoulders", 0.0f, {0, 0, 1.0f}, 0.76f, 0.84f, 0},
  };
  return workspace;
}

// The same arguments give the same workspace each time, so measurements can be repeated.
// generatorFile stays empty, which matches ConfigXml(false) and makes WriteWorkspace skip the
// generator mesh.
Workspace LargeWorkspace(std::uint32_t bodyVertices, int sliderCount) {
  Workspace workspace;
  workspace.configXml = ConfigXml(false);
  workspace.folders = {std::string("GameData/") + BODY_OUTPUT_PATH};
  for (char& c : workspace.folders[0]) c = c == '\\' ? '/' : c;
  SliderSet set = VelquinBodySet(bodyVertices);
  Preset preset{"VelquinBody", "NOVK", {}};
  for (int i = 0; i < sliderCount; ++i) {
    const std::string name = "Slider" + std::to_string(i + 1);
    // Bands of a fifth of the figure's height, spread over the whole of it.
    const float low = 0.8f * static_cast<float>(i) / static_cast<float>(sliderCount);
    // With 10 sliders, number 5 counted from 0 has low = 0.8 * 5 / 10 = 0.4, so its band is 0.4 to
    // 0.6 and it inflates by 0.5 + 0.1 = 0.6. Because `low` stays below 0.8, no band passes the
    // top of the figure.
    Slider slider = MakeSlider(name, 0, 100, {BodyData(name + ".mrx", "Body", Change(0.5f + 0.02f * i, {}, low, low + 0.2f))});
    // Mixes in inverted sliders at indices 3, 10, 17 and so on, which are Slider4, Slider11 and
    // Slider18.
    if (i % 7 == 3) slider = Inverted(slider);
    set.sliders.push_back(slider);
    // Runs 0, 37, 74, 11, 48 and onwards. As 37 and 100 share no factor, the first hundred sliders
    // all get different values from 0 to 99.
    preset.values.push_back(Value(name, "both", static_cast<float>((i * 37) % 100)));
  }
  workspace.setFiles = {{"VelquinBody.xml", {set}}};
  workspace.presetFiles = {{"VelquinBody.xml", {preset}}};
  return workspace;
}

}  // namespace morphane_example
