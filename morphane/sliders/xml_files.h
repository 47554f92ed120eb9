#pragma once
// Reading the XML data files of the slider program: documents, attribute values and numbers.
#include <tinyxml.h>

#include <functional>
#include <string>

// Lists "<folder>\*.xml" in listing order, skips folders and files that cannot be loaded or
// parsed, and hands each document to `visit` until it returns false. False when the listing
// could not start (no such folder, or nothing matches).
bool ForEachXmlFile(const std::string& folder, const std::function<bool(TiXmlDocument&)>& visit);

// True when the first four characters are "true" in any letter case ("TRUE", "trueish"); an
// absent value is false.
bool BeginsWithTrue(const char* value);

// The longest decimal number at the start of the text, after leading white space, as "%lf"
// reads it (sign, digits, fraction, exponent, "inf", "nan", hexadecimal). Independent of the
// process locale. False when the text is absent or does not begin with a number.
bool ReadLeadingNumber(const char* text, double& value);

// A percentage (33.5) as a fraction (0.335), divided in double precision. Not a number when the
// fraction is no finite single-precision value (inf, 1e999): such a weight would put non-finite
// vertices into a written mesh.
float PercentToFraction(double percent);
