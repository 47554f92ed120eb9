/*
 * Checks how platform::LoadXmlDocument finds a file and when it refuses one. Each test writes its
 * XML into a temporary folder, which vanishes with the test, and loads it from there.
 */
#include "platform/xml_file.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace {

using test_support::TempFolder;
using test_support::WorkingFolder;

// Builds depth elements inside one another. The > within the quoted attribute would mislead a
// depth count that ends a tag at the first > it meets.
std::string Nested(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<a x=\"1>2\">";
  for (int i = 0; i < depth; ++i) text += "</a>";
  return text;
}

TEST(LoadXmlDocument, ReadsByWindowsStylePathWhateverTheCase) {
  TempFolder tmp;
  tmp.WriteText("SetDefs/Head.xml", "<?xml version=\"1.0\"?>\r\n<!-- <x><x><x> -->\r\n<Root><Item name=\"a\"/></Root>\r\n");
  // Declared after tmp, so the old working folder is restored before the temporary one is deleted.
  WorkingFolder cwd(tmp.path());
  TiXmlDocument document;
  ASSERT_TRUE(platform::LoadXmlDocument("setdefs\\HEAD.xml", document));
  ASSERT_NE(document.FirstChildElement("Root"), nullptr);
  EXPECT_STREQ(document.FirstChildElement("Root")->FirstChildElement("Item")->Attribute("name"), "a");

  TiXmlDocument missing;
  EXPECT_FALSE(platform::LoadXmlDocument("SetDefs\\None.xml", missing));
}

TEST(LoadXmlDocument, RefusesNestingDeepEnoughToExhaustTheStack) {
  TempFolder tmp;
  tmp.WriteText("deep.xml", Nested(200000));
  // Deep but reasonable nesting, a long run of blanks and sibling elements must not trip the
  // limit.
  tmp.WriteText("ordinary.xml", Nested(200) + std::string(5000, ' ') + "<b/><b/>");
  TiXmlDocument deep, ordinary;
  EXPECT_FALSE(platform::LoadXmlDocument(tmp.At("deep.xml"), deep));
  EXPECT_TRUE(platform::LoadXmlDocument(tmp.At("ordinary.xml"), ordinary));
}

}  // namespace
