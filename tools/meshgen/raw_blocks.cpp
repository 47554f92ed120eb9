#include "tools/meshgen/raw_blocks.h"

#include "morphane/nif/nif_stream.h"

namespace meshgen {
namespace {

void WriteIdentityTransform(NifWriter& w) {
  w.Vec3({});
  const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  for (float value : identity) w.F32(value);
  w.F32(1.0f);
}

void WriteRefs(NifWriter& w, const std::vector<NifRef>& refs) {
  w.U32(static_cast<std::uint32_t>(refs.size()));
  for (NifRef ref : refs) w.I32(ref);
}

}  // namespace

std::vector<std::uint8_t> RootNodeBytes(std::uint32_t nameIndex, NifRef flagsRecord,
                                        const std::vector<NifRef>& children,
                                        std::uint32_t userVersion) {
  NifWriter w;
  w.U32(nameIndex);
  WriteRefs(w, {flagsRecord});
  w.I32(-1);     // controller
  w.U32(0x0E);   // flags
  WriteIdentityTransform(w);
  if (userVersion <= 11) WriteRefs(w, {});  // properties
  w.I32(-1);     // collision object
  WriteRefs(w, children);
  WriteRefs(w, {});  // effects
  return w.bytes;
}

std::vector<std::uint8_t> FlagsRecordBytes(std::uint32_t nameIndex, std::uint32_t flags) {
  NifWriter w;
  w.U32(nameIndex);
  w.U32(flags);
  return w.bytes;
}

std::vector<std::uint8_t> ShaderPropertyBytes(NifRef textureSet) {
  NifWriter w;
  w.U32(0);           // default shading
  w.I32(-1);          // no name
  WriteRefs(w, {});   // extra data
  w.I32(-1);          // controller
  w.U32(0x82400301);  // flags: skinned, specular, shadows, soft lighting
  w.U32(0x00008021);  // flags: depth write, z test, vertex colours
  w.Uv({0.0f, 0.0f});  // UV offset
  w.Uv({1.0f, 1.0f});  // UV scale
  w.I32(textureSet);
  w.Vec3({0.0f, 0.0f, 0.0f});  // emissive colour
  w.F32(0.0f);                 // emissive multiple
  w.U32(3);                    // wrap in both directions
  w.F32(1.0f);                 // alpha
  w.F32(0.0f);                 // refraction
  w.F32(30.0f);                // glossiness
  w.Vec3({1.0f, 1.0f, 1.0f});  // specular colour
  w.F32(2.0f);                 // specular strength
  w.F32(0.3f);                 // lighting effects
  w.F32(2.0f);
  return w.bytes;
}

std::vector<std::uint8_t> TextureSetBytes(const std::vector<std::string>& textures) {
  NifWriter w;
  w.U32(static_cast<std::uint32_t>(textures.size()));
  for (const std::string& texture : textures) w.SizedString(texture);
  return w.bytes;
}

std::vector<std::uint8_t> DismemberSkinInstanceBytes(NifRef skinData, NifRef skinPartition, NifRef bone) {
  NifWriter w;
  w.I32(skinData);
  w.I32(skinPartition);
  w.I32(bone);  // skeleton root
  WriteRefs(w, {bone});
  w.U32(1);       // body parts
  w.U16(0x0101);  // flags: editor visible, start of a net
  w.U16(32);      // the body
  return w.bytes;
}

std::vector<std::uint8_t> SkinDataBytes() {
  NifWriter w;
  WriteIdentityTransform(w);
  w.U32(1);  // bones
  w.U8(0);   // no vertex weights here
  WriteIdentityTransform(w);
  w.Vec3({});   // bounding sphere centre
  w.F32(0.0f);  // and radius
  w.U16(0);     // vertices
  return w.bytes;
}

}  // namespace meshgen
