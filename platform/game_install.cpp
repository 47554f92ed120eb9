#include "platform/game_install.h"

#include "platform/registry.h"
#include "platform/wine_prefix.h"

namespace platform {

namespace {

struct EditionKey {
  GameEdition edition;
  const char* key;
};

const EditionKey EDITION_KEYS[] = {
    {GameEdition::Edition2011, "SOFTWARE\\Bethesda Softworks\\Skyrim"},
    {GameEdition::Edition2016, "SOFTWARE\\Bethesda Softworks\\Skyrim Special Edition"},
};
const char* const INSTALLED_PATH_VALUE = "Installed Path";

}  // namespace

bool FindGameInstall(GameInstall& install) {
  const std::vector<std::string> prefixes = CandidateWinePrefixes();
  for (const EditionKey& edition : EDITION_KEYS) {
    for (const std::string& prefix : prefixes) {
      std::string value;
      if (ReadPrefixString(prefix, edition.key, INSTALLED_PATH_VALUE, value)) {
        install = {edition.edition, value, prefix};
        return true;
      }
    }
  }
  return false;
}

}  // namespace platform
