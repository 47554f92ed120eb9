#include "morphane/app/load_config.h"

#include <tinyxml.h>


#include "platform/game_install.h"
#include "platform/xml_file.h"

namespace {

// An element that is present but holds no text stores the empty string.
const char* TextOf(const TiXmlElement* element) {
  const char* text = element->GetText();
  return text ? text : "";
}

// Whitespace inside element texts is kept as written: " true" must not count as "true", and a
// configured folder is used exactly as the user typed it.
bool LoadDocumentKeepingWhitespace(const char* fileName, TiXmlDocument& document) {
  const bool condensed = TiXmlBase::IsWhiteSpaceCondensed();
  TiXmlBase::SetCondenseWhiteSpace(false);
  const bool loaded = platform::LoadXmlDocument(fileName, document);
  TiXmlBase::SetCondenseWhiteSpace(condensed);
  return loaded;
}

}  // namespace

void LoadMorphaneConfig(std::map<std::string, std::string>& config) {
  platform::GameInstall install;
  if (platform::FindGameInstall(install)) config["SkyrimDataPath"] = install.installedPath + "Data\\";

  TiXmlDocument document;
  if (!LoadDocumentKeepingWhitespace("Config.xml", document)) return;
  const TiXmlElement* root = document.FirstChildElement("MorphaneConfig");
  if (!root) return;

  if (const TiXmlElement* e = root->FirstChildElement("GameDataPath")) config["SkyrimDataPath"] = TextOf(e);
  const TiXmlElement* shapeData = root->FirstChildElement("ShapeDataPath");
  config["ShapeDataPath"] = shapeData ? TextOf(shapeData) : ".\\ShapeData\\";
  if (const TiXmlElement* e = root->FirstChildElement("EnableGenerator");
      e && std::string(TextOf(e)) == "true") {
    config["EnableGenerator"] = "true";
  }
  if (const TiXmlElement* e = root->FirstChildElement("GeneratorFile")) config["GeneratorFile"] = TextOf(e);
  if (const TiXmlElement* e = root->FirstChildElement("GenBaseShapeName")) config["GenBaseShapeName"] = TextOf(e);
}

std::string ConfigValue(const std::map<std::string, std::string>& config, const char* key) {
  const auto found = config.find(key);
  return found == config.end() ? std::string() : found->second;
}
