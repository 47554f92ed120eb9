// Saving a stored image as the texture a texture set describes.
#include <IL/il.h>
#include <strings.h>

#include "platform/files.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "tintara/image/dds_writer.h"
#include "tintara/image/devil_image.h"
#include "tintara/image/image_store.h"

namespace {

// Every part taken from the definition files stays below the output root. An empty set path, or
// one with a leading separator, only doubles the root's separator; with no root at all either
// would start the path at the top of the drive.
bool StaysBelowRoot(const std::string& outputRoot, const TextureSet& set, const std::string& subSetName,
                    const ChannelFile& file) {
  if (platform::EscapesRoot(set.path)) return false;
  if (outputRoot.empty() && (set.path.empty() || platform::StartsWithSeparator(set.path))) return false;
  return !platform::EscapesRoot(subSetName) && !platform::EscapesRoot(file.fileName + "." + file.fileFormat);
}

std::size_t LastSeparator(const std::string& path) { return path.find_last_of("\\/"); }

bool IsDdsPath(const std::string& path) {
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos) return false;
  const std::size_t separator = LastSeparator(path);
  if (separator != std::string::npos && separator > dot) return false;
  return strcasecmp(path.c_str() + dot + 1, "dds") == 0;
}

DdsEncoding EncodingFor(const std::string& pixelFormat) {
  if (pixelFormat == "DXT1") return DdsEncoding::Dxt1;
  if (pixelFormat == "DXT5") return DdsEncoding::Dxt5;
  return DdsEncoding::Uncompressed;
}

// The library writes the bound image by the type of the extension into the safe save's
// temporary file.
bool SaveThroughLibrary(const std::string& outputPath) {
  const ILenum type = ilTypeFromExt(outputPath.c_str());
  if (type == IL_TYPE_UNKNOWN) return false;
  platform::SafeFile file;
  if (!file.Open(outputPath)) return false;
  if (!ilSave(type, file.tempPath.c_str())) {
    ilGetError();
    return false;
  }
  return file.Commit();
}

}  // namespace

bool ImageStore::Export(const std::string& imageName, const std::string& outputRoot, const std::string& setName,
                        const std::string& channelName, const std::string& subSetName) {
  const TextureSet* set = catalog.FindSet(setName);
  if (!set) return false;
  auto image = images.find(imageName);
  if (image == images.end() || image->second == 0) return false;
  const ChannelFile* file = set->FindFile(channelName, subSetName);
  if (!file || !StaysBelowRoot(outputRoot, *set, subSetName, *file)) return false;

  ilBindImage(image->second);
  const std::string outputPath = outputRoot + set->GetTexturePath(channelName, subSetName);
  ilEnable(IL_FILE_OVERWRITE);
  // The stored image itself becomes three-channel: later exports of it stay three-channel.
  if (file->pixelFormat == "RGB" && ilGetInteger(IL_IMAGE_FORMAT) == IL_RGBA) {
    ilConvertImage(IL_RGB, static_cast<ILenum>(ilGetInteger(IL_IMAGE_TYPE)));
  }

  const std::size_t separator = LastSeparator(outputPath);
  if (separator != std::string::npos) platform::CreateFolderTree(outputPath.substr(0, separator));

  if (IsDdsPath(outputPath)) return WriteDds(outputPath, ReadBoundPixels(), EncodingFor(file->pixelFormat));
  return SaveThroughLibrary(outputPath);
}
