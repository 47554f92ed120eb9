#include "platform/xml_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "platform/xml_depth.h"
#include "tests/support/temp_folder.h"

namespace {

using test_support::TempFolder;
using test_support::WorkingFolder;

std::string Nested(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<a x=\"1>2\">";
  for (int i = 0; i < depth; ++i) text += "</a>";
  return text;
}

TEST(LoadXmlDocument, ReadsByWindowsStylePathWhateverTheCase) {
  TempFolder tmp;
  tmp.WriteText("SetDefs/Head.xml", "<?xml version=\"1.0\"?>\r\n<!-- <x><x><x> -->\r\n<Root><Item name=\"a\"/></Root>\r\n");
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
  tmp.WriteText("ordinary.xml", Nested(200) + std::string(5000, ' ') + "<b/><b/>");
  TiXmlDocument deep, ordinary;
  EXPECT_FALSE(platform::LoadXmlDocument(tmp.At("deep.xml"), deep));
  EXPECT_TRUE(platform::LoadXmlDocument(tmp.At("ordinary.xml"), ordinary));
}

std::string Repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

// Constructs the reader steps over otherwise than a count of tags does, each hiding the end tag
// (or the opening) that would balance the next level.
struct HiddenNesting {
  const char* what;
  std::string prefix;
  std::string level;
};
const HiddenNesting HIDDEN_NESTING[] = {
    {"an unknown <? ends at the first >", "<?x >", "<SliderSetInfo>"},
    {"a character reference runs to the next ;", "<r>", "<a>&#x</a>x41;"},
    {"a decimal one too", "<r>", "<a>&#</a>#65;"},
    {"a UTF-8 lead byte swallows the end tag", "<?xml?><r>", "<a>\xE0</a>"},
    {"and the closing quote", "<?xml?><r>", "<a x=\"\xE0\"></a>\">"},
    {"after a byte-order mark", "\xEF\xBB\xBF<r>", "<a>\xC3</a>"},
};

// The depth of elements the reader itself builds from `text`.
int ReaderDepth(const TiXmlNode& node) {
  int deepest = 0;
  for (const TiXmlElement* child = node.FirstChildElement(); child; child = child->NextSiblingElement()) {
    deepest = std::max(deepest, 1 + ReaderDepth(*child));
  }
  return deepest;
}

TEST(LoadXmlDocument, CountsNestingAsTheReaderStepsOverTheText) {
  for (const bool condensed : {true, false}) {
    TiXmlBase::SetCondenseWhiteSpace(condensed);
    for (const auto& c : HIDDEN_NESTING) {
      const std::string text = c.prefix + Repeated(c.level, 5) + std::string(platform::XML_READER_PADDING, '\0');
      TiXmlDocument document;
      document.Parse(text.c_str());
      EXPECT_EQ(ReaderDepth(document), c.prefix == "<?x >" ? 5 : 6) << c.what;
      EXPECT_EQ(platform::XmlNestingDepth(text, platform::MAX_XML_DEPTH), ReaderDepth(document)) << c.what;
    }
  }
  TiXmlBase::SetCondenseWhiteSpace(true);
}

TEST(LoadXmlDocument, RefusesDeepNestingHiddenFromACountOfTags) {
  TempFolder tmp;
  for (const auto& c : HIDDEN_NESTING) {
    tmp.WriteText("deep.xml", c.prefix + Repeated(c.level, 40000));
    TiXmlDocument deep;
    EXPECT_FALSE(platform::LoadXmlDocument(tmp.At("deep.xml"), deep)) << c.what;
  }
}

TEST(LoadXmlDocument, OpensNoFIFOOrDevice) {
  TempFolder tmp;
  ASSERT_EQ(mkfifo(tmp.At("fifo.xml").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", tmp.At("zero.xml"));
  for (const char* name : {"fifo.xml", "zero.xml"}) {
    TiXmlDocument document;
    EXPECT_FALSE(platform::LoadXmlDocument(tmp.At(name), document)) << name;
  }
}

// A download cut inside a multi-byte character: the reader steps over the whole character's
// length. Run under valgrind as well, which sees a read past the text.
TEST(LoadXmlDocument, ReadsAFileCutInsideACharacterWithinItsText) {
  TempFolder tmp;
  for (const char* cut : {"<?xml><o>\xDF", "<?xml?><o>\xF0", "<?xml?><o a='\xE0", "\xEF\xBB\xBF<o>\xEF"}) {
    tmp.WriteText("cut.xml", cut);
    TiXmlDocument document;
    platform::LoadXmlDocument(tmp.At("cut.xml"), document);
    EXPECT_NE(document.FirstChildElement("o"), nullptr) << cut;
  }
}

}  // namespace
