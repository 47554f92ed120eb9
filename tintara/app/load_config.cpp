// Configuration: the game's install folder from the registry (the 2011 edition's, else the 2016
// edition's), then Config.xml in the working folder.
#include <tinyxml.h>


#include "platform/game_install.h"
#include "platform/xml_file.h"
#include "tintara/app/texture_app.h"

namespace {

// An element present without text yields the empty string, so loading goes on.
std::string TextOf(const TiXmlElement* element) {
  const TiXmlNode* first = element->FirstChild();
  if (!first || !first->ToText()) return "";
  return first->Value();
}

}  // namespace

void TextureApp::LoadConfig() {
  platform::GameInstall install;
  if (platform::FindGameInstall(install)) config["SkyrimDataPath"] = install.installedPath + "Data\\";

  TiXmlDocument document;
  if (!platform::LoadXmlDocument("Config.xml", document)) return;
  const TiXmlElement* root = document.FirstChildElement("TintaraConfig");
  if (!root) return;

  if (const TiXmlElement* e = root->FirstChildElement("GameDataPath")) config["SkyrimDataPath"] = TextOf(e);
  if (const TiXmlElement* e = root->FirstChildElement("TexOutputPath")) {
    config["SkyrimOutPath"] = TextOf(e);
  } else {
    config["SkyrimOutPath"] = config["SkyrimDataPath"];
  }
  for (const char* key : {"DefUseInstalledSource", "AlphaMatteColor", "NoStripPremultAlpha", "MipMaps"}) {
    if (const TiXmlElement* e = root->FirstChildElement(key)) config[key] = TextOf(e);
  }
  if (const TiXmlElement* e = root->FirstChildElement("AutoHeadFix")) {
    if (TextOf(e) == "true") autoHeadFix = true;
  }
}
