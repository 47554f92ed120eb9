/*
 * Builds a small but complete tintara folder from XML text held here and pictures generated on the
 * spot. WriteWorkspace lists the files in order and hands each to a Writer, which creates the
 * folder it needs, picks the encoder by method and remembers the first failure. After a failure
 * the remaining writes are skipped, while files already written stay in place. The set definitions
 * and the installed textures describe the same files, so names, sizes and formats have to be
 * changed in both places.
 */
#include "tools/tintara-example/workspace.h"

#include <filesystem>

#include "platform/files.h"
#include "tintara/image/dds_writer.h"
#include "tools/tintara-example/example_textures.h"
#include "tools/tintara-example/png_tga_writer.h"
#include "tools/tintara-example/psd_writer.h"

namespace example {

namespace {

// The text starts right after the opening parenthesis because an XML declaration must be the very
// first thing in a file. Path, sub-set name, file name and format together give the installed
// location, for example textures\actors\character, FemaleHead, femalehead and dds.
const char* const HEAD_SET = R"(<?xml version="1.0" ?>
<!-- The head textures the automatic neck seam fix blends: one sub-set, three channels. -->
<TextureSet Name="Head">
  <Path>textures\actors\character</Path>
  <SubSet Name="FemaleHead">
    <Channel Name="Color">
      <FileName>femalehead</FileName>
      <FileFormat>dds</FileFormat>
      <Size>256</Size>
      <CompressTex>1</CompressTex>
    </Channel>
    <Channel Name="Normal">
      <FileName>femalehead_msn</FileName>
      <FileFormat>dds</FileFormat>
      <Size>256</Size>
      <CompressTex>1</CompressTex>
      <HasAlpha>1</HasAlpha>
    </Channel>
    <Channel Name="Specular">
      <FileName>femalehead_s</FileName>
      <FileFormat>dds</FileFormat>
      <Size>256</Size>
    </Channel>
  </SubSet>
</TextureSet>
)";

// The sub-sets vary on purpose: hands and feet are 128 pixels instead of 256, and the feet have
// only a colour channel, with alpha but no compression.
const char* const BODY_SET = R"(<?xml version="1.0" ?>
<!-- Body, hands and feet share the skin: tick several to write one blend to all of them. -->
<TextureSet Name="Body">
  <Path>textures\actors\character</Path>
  <SubSet Name="FemaleBody">
    <Channel Name="Color">
      <FileName>femalebody_1</FileName>
      <FileFormat>dds</FileFormat>
      <Size>256</Size>
      <CompressTex>1</CompressTex>
    </Channel>
    <Channel Name="Normal">
      <FileName>femalebody_1_msn</FileName>
      <FileFormat>dds</FileFormat>
      <Size>256</Size>
      <CompressTex>1</CompressTex>
      <HasAlpha>1</HasAlpha>
    </Channel>
  </SubSet>
  <SubSet Name="FemaleHands">
    <Channel Name="Color">
      <FileName>femalehands_1</FileName>
      <FileFormat>dds</FileFormat>
      <Size>128</Size>
      <CompressTex>1</CompressTex>
    </Channel>
    <Channel Name="Normal">
      <FileName>femalehands_1_msn</FileName>
      <FileFormat>dds</FileFormat>
      <Size>128</Size>
      <CompressTex>1</CompressTex>
      <HasAlpha>1</HasAlpha>
    </Channel>
  </SubSet>
  <SubSet Name="FemaleFeet">
    <Channel Name="Color">
      <FileName>femalefeet_1</FileName>
      <FileFormat>dds</FileFormat>
      <Size>128</Size>
      <HasAlpha>1</HasAlpha>
    </Channel>
  </SubSet>
</TextureSet>
)";

// The raw string stops inside the AutoHeadFix element so that the flag can be added as the word
// true or false; the last piece closes both elements.
std::string Config(bool autoHeadFix) {
  return std::string(R"(<?xml version="1.0" ?>
<TintaraConfig>
  <!-- The game's Data folder; without this element it comes from the game's registry entry. -->
  <GameDataPath>Data\</GameDataPath>
  <!-- Where blended textures are written; without it they replace the installed ones. -->
  <TexOutputPath>Output\</TexOutputPath>
  <!-- 1: start with "Use Currently installed textures" ticked. -->
  <DefUseInstalledSource>0</DefUseInstalledSource>
  <!-- black: previews show black under transparent pixels (white otherwise). -->
  <AlphaMatteColor>black</AlphaMatteColor>
  <AutoHeadFix>)") +
         (autoHeadFix ? "true" : "false") + "</AutoHeadFix>\n</TintaraConfig>\n";
}

// FAIR colours the installed skin and also the head colour blend in the library, so changing it
// keeps the two matched. The other two tones are used only for source textures.
constexpr Rgb FAIR{226, 178, 156};
constexpr Rgb TAN{196, 146, 112};
constexpr Rgb PALE{236, 206, 192};

// Each write goes through Prepare first, so callers can list files without checking every result
// and read ok once at the end.
class Writer {
 public:
  explicit Writer(const std::string& root) : root(root) {}
  // Starts true and, once false, stays false: Prepare then refuses, and no later save can
  // overwrite the result.
  bool ok = true;

  void Text(const std::string& relative, const std::string& text) {
    if (Prepare(relative)) ok = platform::SaveFileSafely(At(relative), text.data(), text.size());
  }
  void Png(const std::string& relative, const PixelBuffer& image) {
    if (Prepare(relative)) ok = WritePng(At(relative), image);
  }
  void Tga(const std::string& relative, const PixelBuffer& image) {
    if (Prepare(relative)) ok = WriteTga(At(relative), image);
  }
  void Psd(const std::string& relative, const PixelBuffer& image) {
    if (Prepare(relative)) ok = WritePsd(At(relative), image);
  }
  void Dds(const std::string& relative, const PixelBuffer& image, DdsEncoding encoding) {
    if (Prepare(relative)) ok = WriteDds(At(relative), image, encoding);
  }
  // Uncompressed without alpha: 24 bits per pixel.
  void RgbDds(const std::string& relative, const PixelBuffer& image) {
    // Expects four channels per pixel and copies the first three, leaving alpha out. Pixel 2, for
    // example, is read from bytes 8 to 10 and written to bytes 6 to 8.
    PixelBuffer rgb = MakePixelBuffer(image.width, image.height, 3);
    for (std::size_t i = 0; i < image.PixelCount(); ++i) {
      for (int c = 0; c < 3; ++c) rgb.data[i * 3 + c] = image.data[i * 4 + c];
    }
    Dds(relative, rgb, DdsEncoding::Uncompressed);
  }

 private:
  std::string root;

  std::string At(const std::string& relative) const { return root + "/" + relative; }

  bool Prepare(const std::string& relative) {
    if (!ok) return false;
    std::error_code error;
    // For a file directly below the root, such as Config.xml, the parent is the root itself, which
    // is how that folder comes into being. The return value is ignored because it is also false
    // when the folder already exists; only the error code tells a failure.
    std::filesystem::create_directories(std::filesystem::path(At(relative)).parent_path(), error);
    ok = !error;
    return ok;
  }
};

}  // namespace

bool WriteWorkspace(const std::string& root, bool autoHeadFix) {
  Writer w(root);
  w.Text("Config.xml", Config(autoHeadFix));
  w.Text("SetDefs/Head.xml", HEAD_SET);
  w.Text("SetDefs/Body.xml", BODY_SET);

  // What the game has installed: the automatic mode's sources and the "installed" choice.
  const std::string installed = "Data/textures/actors/character/";
  // Encodings follow the flags in the set definitions: Dxt1 for compressed without alpha, Dxt5 for
  // compressed with alpha.
  w.Dds(installed + "FemaleHead/femalehead.dds", SkinWithSeam(256, FAIR), DdsEncoding::Dxt1);
  w.Dds(installed + "FemaleHead/femalehead_msn.dds", NormalWithSeam(256), DdsEncoding::Dxt5);
  // The specular channel sets neither CompressTex nor HasAlpha, hence three plain channels.
  w.RgbDds(installed + "FemaleHead/femalehead_s.dds", SpecularWithSeam(256));
  w.Dds(installed + "FemaleBody/femalebody_1.dds", SkinWithSeam(256, FAIR), DdsEncoding::Dxt1);
  w.Dds(installed + "FemaleBody/femalebody_1_msn.dds", NormalWithSeam(256), DdsEncoding::Dxt5);
  w.Dds(installed + "FemaleHands/femalehands_1.dds", SkinWithSeam(128, FAIR), DdsEncoding::Dxt1);
  w.Dds(installed + "FemaleHands/femalehands_1_msn.dds", NormalWithSeam(128), DdsEncoding::Dxt5);
  // Written from the four-channel buffer directly, not through RgbDds, because the feet are
  // defined with HasAlpha and without CompressTex.
  w.Dds(installed + "FemaleFeet/femalefeet_1.dds", SkinWithSeam(128, FAIR), DdsEncoding::Uncompressed);

  // Source textures to start from instead of the installed ones.
  w.Png("Source/Head/Color/femalehead_tan.png", SkinWithSeam(256, TAN));
  w.Tga("Source/Head/Normal/femalehead_msn.tga", NormalWithSeam(256));
  w.Png("Source/Head/Specular/femalehead_s.png", SpecularWithSeam(256));
  w.Png("Source/Body/Color/Pale/femalebody_pale.png", SkinWithSeam(256, PALE));
  w.Tga("Source/Body/Color/Tan/femalebody_tan.tga", SkinWithSeam(256, TAN));
  w.Png("Source/Body/Normal/femalebody_msn.png", NormalWithSeam(256));

  // The library: the three fixed blends of the automatic mode and a few overlays.
  w.Psd("Library/Head/Color/NOVKv3_HeadNeckBlendColor.psd", SeamBlend(512, FAIR));
  // As a normal map colour, 128 stands for roughly zero and 255 for one, so this blend fades in a
  // normal pointing straight out. The three blends are 512 pixels wide, twice the head textures.
  w.Psd("Library/Head/Normal/NOVKv3_HeadNeckBlend.psd", SeamBlend(512, {128, 128, 255}));
  w.Psd("Library/Head/Specular/VelquinHeadSpecBlend.psd", SeamBlend(512, {70, 70, 70}));
  w.Png("Library/Head/Color/Freckles/freckles.png", Freckles(256));
  w.Png("Library/Body/Color/Tattoos/ink_ring.png", InkRing(256));
  w.Tga("Library/Body/Color/Freckles/freckles.tga", Freckles(256));
  w.Png("Library/Body/Normal/flat.png", SeamBlend(256, {128, 128, 255}));
  // True only if all the writes above succeeded. Pictures are still generated after a failure,
  // since arguments are evaluated before the call.
  return w.ok;
}

}  // namespace example
