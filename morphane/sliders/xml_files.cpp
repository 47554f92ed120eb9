/*
 * Walks the XML files of a folder and turns attribute text into flags, numbers and fractions for
 * the slider and preset readers.
 */
#include "morphane/sliders/xml_files.h"

#include <locale.h>
#include <stdlib.h>

#include <strings.h>

#include <cmath>
#include <limits>

#include "platform/find_files.h"
#include "platform/xml_file.h"

bool ForEachXmlFile(const std::string& folder, const std::function<bool(TiXmlDocument&)>& visit) {
  platform::FileSearch search;
  platform::FoundFile entry;
  if (search.First(folder + "\\*.xml", entry) != platform::FindStatus::Found) return false;
  do {
    // In a do-while loop, continue jumps to the condition, so the search still advances past a
    // skipped entry.
    if (entry.isFolder) continue;
    TiXmlDocument document;
    if (!platform::LoadXmlDocument(folder + "\\" + entry.name, document)) continue;
    // Stopping early still gives true: the result only tells whether the listing started.
    if (!visit(document)) break;
  } while (search.Next(entry) == platform::FindStatus::Found);
  return true;
}

bool BeginsWithTrue(const char* value) { return value && strncasecmp(value, "true", 4) == 0; }

bool ReadLeadingNumber(const char* text, double& value) {
  if (!text) return false;
  // A display toolkit may switch the process to the user's locale; data files always use ".".
  static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
  char* end = nullptr;
  const double read = strtod_l(text, &end, cLocale);
  if (end == text) return false;
  value = read;
  return true;
}

float PercentToFraction(double percent) {
  const double fraction = percent / 100.0;
  // The range is tested in double before narrowing, as converting a value beyond float's range is
  // undefined: 1e41 percent is 1e39, above the float maximum of about 3.4e38, and gives NaN.
  if (!std::isfinite(fraction) || std::fabs(fraction) > std::numeric_limits<float>::max()) {
    return std::numeric_limits<float>::quiet_NaN();
  }
  return static_cast<float>(fraction);
}
