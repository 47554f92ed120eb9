// Reading the texture set definition files of "SetDefs".
#include <tinyxml.h>

#include <climits>
#include <cstdlib>

#include "platform/xml_file.h"
#include "platform/find_files.h"
#include "tintara/sets/texture_set_catalog.h"

namespace {

// Text of the first child element of that name; "" when absent or without text.
std::string ChildText(const TiXmlElement& parent, const char* name) {
  const TiXmlElement* child = parent.FirstChildElement(name);
  if (!child || !child->GetText()) return "";
  return child->GetText();
}

// Leading decimal integer as atoi reads it (white space, sign, digits; otherwise 0), clamped to
// 32 bits so that a huge number cannot wrap into a small or negative one.
std::int32_t ChildInteger(const TiXmlElement& parent, const char* name) {
  const TiXmlElement* child = parent.FirstChildElement(name);
  if (!child || !child->GetText()) return 0;
  const long long value = std::strtoll(child->GetText(), nullptr, 10);
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<std::int32_t>(value);
}

bool HasNonZero(const TiXmlElement& parent, const char* name) {
  return parent.FirstChildElement(name) && ChildInteger(parent, name) != 0;
}

// Channels and sub-sets without a name are skipped: they could never be listed or chosen.
void ReadSubSet(const TiXmlElement& subSet, TextureSet& set) {
  const char* subSetName = subSet.Attribute("Name");
  if (!subSetName) return;
  for (const TiXmlElement* channel = subSet.FirstChildElement("Channel"); channel;
       channel = channel->NextSiblingElement("Channel")) {
    const char* channelName = channel->Attribute("Name");
    if (!channelName) continue;
    std::int32_t flags = 0;
    if (!HasNonZero(*channel, "CompressTex")) flags |= CHANNEL_UNCOMPRESSED;
    if (HasNonZero(*channel, "HasAlpha")) flags |= CHANNEL_HAS_ALPHA;
    set.AddChannel(subSetName, channelName, ChildText(*channel, "FileName"), ChildText(*channel, "FileFormat"),
                   ChildInteger(*channel, "Size"), flags);
  }
}

void ReadSets(const TiXmlDocument& document, std::vector<std::unique_ptr<TextureSet>>& sets) {
  for (const TiXmlElement* element = document.FirstChildElement("TextureSet"); element;
       element = element->NextSiblingElement("TextureSet")) {
    const char* name = element->Attribute("Name");
    if (!name) continue;
    auto set = std::make_unique<TextureSet>();
    set->name = name;
    set->path = ChildText(*element, "Path");
    for (const TiXmlElement* subSet = element->FirstChildElement("SubSet"); subSet;
         subSet = subSet->NextSiblingElement("SubSet")) {
      ReadSubSet(*subSet, *set);
    }
    sets.push_back(std::move(set));
  }
}

}  // namespace

void TextureSetCatalog::LoadSetDefs() {
  platform::FileSearch search;
  platform::FoundFile entry;
  if (search.First("SetDefs\\*.xml", entry) != platform::FindStatus::Found) return;
  do {
    if (entry.isFolder) continue;
    TiXmlDocument document;
    if (!platform::LoadXmlDocument("SetDefs\\" + entry.name, document)) continue;
    ReadSets(document, sets);
  } while (search.Next(entry) == platform::FindStatus::Found);
}
