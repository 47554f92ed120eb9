#include "tools/meshgen/command_options.h"

#include <charconv>
#include <cstdint>
#include <sstream>

namespace meshgen {

const char* const USAGE =
    "usage: meshgen body OUTPUT.nif [options]\n"
    "       meshgen copies OUTPUT.nif [options] --copy COPY [--copy COPY ...]\n"
    "options:\n"
    "  --vertices N        body vertex count (default 3000, at most 65535)\n"
    "  --hands N           hands vertex count (default 400, 0 for none)\n"
    "  --feet N            feet vertex count (default 400, 0 for none)\n"
    "  --user-version V    11 or 12 (default 12)\n"
    "  --edition E         2011 (NiTriShape shapes, the default) or 2016 (skinned BSTriShape\n"
    "                      shapes with skin partitions)\n"
    "  --body-name NAME    (default BaseShape)\n"
    "  --hands-name NAME   (default Hands)\n"
    "  --feet-name NAME    (default Feet)\n"
    "COPY: NAME[,inflate=F][,shift=X:Y:Z][,band=LOW:HIGH][,extra=N]\n"
    "  a copy of the body moved F units along its normals and by X:Y:Z, between the height\n"
    "  fractions LOW and HIGH (0 feet, 1 head), with N vertices more than the body\n";

namespace {

// The whole text has to be decimal digits: from_chars takes no leading space or plus sign, and no
// minus sign for an unsigned type. Empty text and values beyond 32 bits fail too, leaving `value`
// as it was.
bool ParseNumber(const std::string& text, std::uint32_t& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

bool ParseFloat(const std::string& text, float& value) {
  std::istringstream in(text);
  in >> value;
  // Reaching the end of the text is what rejects trailing characters: "1.5x" reads 1.5 but stops
  // at the x.
  return !in.fail() && in.eof();
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  // getline yields nothing after a final separator, so the empty last part is added by hand:
  // "1:2:" gives "1", "2" and "". Without it a malformed list could pass the count checks in
  // ParseCopy. Empty text gives no parts at all.
  if (!text.empty() && text.back() == separator) parts.push_back("");
  return parts;
}

// Settings that are not mentioned keep the defaults of DeformedCopy, and a repeated key overwrites
// the earlier value. For example "Skirt,inflate=1.5,band=0.2:0.6" sets the name, the inflation and
// both band limits, and leaves the shift alone.
bool ParseCopy(const std::string& description, DeformedCopy& copy) {
  const std::vector<std::string> fields = Split(description, ',');
  if (fields.empty() || fields[0].empty()) return false;
  copy.name = fields[0];
  for (std::size_t f = 1; f < fields.size(); ++f) {
    const std::size_t equals = fields[f].find('=');
    if (equals == std::string::npos) return false;
    const std::string key = fields[f].substr(0, equals);
    const std::vector<std::string> values = Split(fields[f].substr(equals + 1), ':');
    // Stays false for an unknown key or a wrong number of values, so both are refused by the same
    // test below.
    bool ok = false;
    if (key == "inflate" && values.size() == 1) {
      ok = ParseFloat(values[0], copy.inflate);
    } else if (key == "shift" && values.size() == 3) {
      ok = ParseFloat(values[0], copy.shift.x) && ParseFloat(values[1], copy.shift.y) &&
           ParseFloat(values[2], copy.shift.z);
    } else if (key == "band" && values.size() == 2) {
      ok = ParseFloat(values[0], copy.bandLow) && ParseFloat(values[1], copy.bandHigh);
    } else if (key == "extra" && values.size() == 1) {
      ok = ParseNumber(values[0], copy.extraVertices);
    }
    if (!ok) return false;
  }
  return true;
}

}  // namespace

bool ParseCommandOptions(const std::vector<std::string>& args, CommandOptions& options,
                         std::string& error) {
  if (args.size() < 2 || (args[0] != "body" && args[0] != "copies")) {
    error = "expected \"body\" or \"copies\" and an output file";
    return false;
  }
  options.copiesMesh = args[0] == "copies";
  options.outputPath = args[1];
  for (std::size_t a = 2; a < args.size(); ++a) {
    const std::string& option = args[a];
    if (a + 1 >= args.size()) {
      error = "missing value after " + option;
      return false;
    }
    const std::string& value = args[++a];
    bool ok = true;
    if (option == "--vertices") {
      ok = ParseNumber(value, options.mesh.bodyVertices) && options.mesh.bodyVertices <= 0xFFFF;
    } else if (option == "--hands") {
      ok = ParseNumber(value, options.mesh.handVertices) && options.mesh.handVertices <= 0xFFFF;
    } else if (option == "--feet") {
      ok = ParseNumber(value, options.mesh.feetVertices) && options.mesh.feetVertices <= 0xFFFF;
    } else if (option == "--user-version") {
      ok = ParseNumber(value, options.mesh.userVersion);
    } else if (option == "--edition") {
      ok = value == "2011" || value == "2016";
      options.mesh.bsTriShapes = value == "2016";
    } else if (option == "--body-name") {
      options.mesh.bodyName = value;
    } else if (option == "--hands-name") {
      options.mesh.handsName = value;
    } else if (option == "--feet-name") {
      options.mesh.feetName = value;
    } else if (option == "--copy" && options.copiesMesh) {
      DeformedCopy copy;
      ok = ParseCopy(value, copy);
      options.copies.push_back(copy);
    } else {
      error = "unknown option " + option;
      return false;
    }
    if (!ok) {
      error = "bad value \"" + value + "\" for " + option;
      return false;
    }
  }
  return true;
}

}  // namespace meshgen
