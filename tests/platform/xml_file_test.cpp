#include "platform/xml_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "platform/text.h"
#include "platform/xml_depth.h"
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

std::string Utf16(const std::string& ascii, bool littleEndian) {
  std::string out = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
  for (char c : ascii) out += littleEndian ? std::string{c, '\0'} : std::string{'\0', c};
  return out;
}

// The encoding comes from the document: its byte-order mark, else its declaration, else the
// program's code page. 头 is CD B7 in code page 936, which is also valid UTF-8 (U+0377).
TEST(LoadXmlDocument, DecodesByMarkOrDeclarationElseTheCodePage) {
  struct Case {
    const char* what;
    int codePage;
    std::string bytes;
    const char* name;  // the attribute as text
  } cases[] = {
      {"no declaration, 936", platform::CP_CHINESE_SIMPLIFIED, "<s n=\"\xCD\xB7\"/>", "头"},
      {"declaration without encoding, 936", platform::CP_CHINESE_SIMPLIFIED, "<?xml version=\"1.0\"?>\n<s n=\"\xD0\xD8\"/>", "胸"},
      {"no declaration, 1252", platform::CP_WESTERN, "<s n=\"Caf\xE9\x80\"/>", "Café€"},
      {"UTF-8 declared", platform::CP_CHINESE_SIMPLIFIED, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><s n=\"\xCD\xB7\"/>", "\xCD\xB7"},
      {"utf8 in single quotes", platform::CP_CHINESE_SIMPLIFIED, "<?xml version='1.0' encoding = 'utf8' ?><s n=\"头\"/>", "头"},
      {"UTF-8 mark", platform::CP_CHINESE_SIMPLIFIED, "\xEF\xBB\xBF<s n=\"\xCD\xB7\"/>", "\xCD\xB7"},
      {"UTF-8 declared, broken bytes", platform::CP_WESTERN, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><s n=\"a\xE9z\"/>", "a\xEF\xBF\xBDz"},
      {"GB2312 declared", platform::CP_WESTERN, "<?xml version=\"1.0\" encoding=\"GB2312\"?><s n=\"\xCD\xB7\"/>", "头"},
      {"GBK declared", platform::CP_WESTERN, "<?xml version=\"1.0\" encoding=\"gbk\"?><s n=\"\xCD\xB7\xD0\xD8\"/>", "头胸"},
      {"GB18030 declared, a four-byte character", platform::CP_WESTERN,
       "<?xml version=\"1.0\" encoding=\"GB18030\"?><s n=\"\x94\x39\xFC\x36\"/>", "\xF0\x9F\x98\x80"},
      {"windows-1252 declared", platform::CP_CHINESE_SIMPLIFIED, "<?xml version=\"1.0\" encoding=\"windows-1252\"?><s n=\"\xE9\x80\"/>", "é€"},
      {"ISO-8859-1 declared", platform::CP_CHINESE_SIMPLIFIED, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><s n=\"\xE9\"/>", "é"},
      {"unknown encoding: the code page", platform::CP_CHINESE_SIMPLIFIED, "<?xml version=\"1.0\" encoding=\"x-none\"?><s n=\"\xCD\xB7\"/>", "头"},
      {"UTF-16LE mark", platform::CP_CHINESE_SIMPLIFIED, Utf16("<s n=\"A\"/>", true), "A"},
      {"UTF-16BE mark", platform::CP_CHINESE_SIMPLIFIED, Utf16("<s n=\"B\"/>", false), "B"},
      {"UTF-7 declared, ASCII bytes that mean other characters", platform::CP_CHINESE_SIMPLIFIED,
       "<?xml version=\"1.0\" encoding=\"UTF-7\"?><s n=\"+WTQ-\"/>", "头"},
      {"character reference", platform::CP_WESTERN, "<s n=\"&#x5934;&#33016;\"/>", "头胸"},
  };
  TempFolder tmp;
  for (const Case& c : cases) {
    platform::SetAnsiCodePage(c.codePage);
    tmp.WriteText("doc.xml", c.bytes);
    TiXmlDocument document;
    ASSERT_TRUE(platform::LoadXmlDocument(tmp.At("doc.xml"), document)) << c.what;
    const TiXmlElement* root = document.FirstChildElement("s");
    ASSERT_NE(root, nullptr) << c.what;
    ASSERT_NE(root->Attribute("n"), nullptr) << c.what;
    EXPECT_EQ(std::string(root->Attribute("n")), c.name) << c.what;
  }
  platform::SetAnsiCodePage(platform::CP_WESTERN);
}

TEST(LoadXmlDocument, TextsKeepTheirLinesWhateverTheLineEnds) {
  TempFolder tmp;
  tmp.WriteText("doc.xml", "<?xml version=\"1.0\"?>\r\n<s>\r\n<t>one</t>\r<t>two</t>\n</s>\r\n");
  TiXmlDocument document;
  ASSERT_TRUE(platform::LoadXmlDocument(tmp.At("doc.xml"), document));
  const TiXmlElement* t = document.FirstChildElement("s")->FirstChildElement("t");
  ASSERT_NE(t, nullptr);
  EXPECT_STREQ(t->GetText(), "one");
  ASSERT_NE(t->NextSiblingElement("t"), nullptr);
  EXPECT_STREQ(t->NextSiblingElement("t")->GetText(), "two");
}

}  // namespace
