// The tokenizer and the reading cursor walking every event of arbitrary
// bytes, include elements followed.
//
// The first byte seeds the choice of what is asked at each event (attributes
// one by one or by name, content whole or word by word, children as text,
// skipping to the end tag, the fast scans); the rest is the document. It is
// read three times: by the bare tokenizer through a copying stream and in
// place, and by the cursor as the file main.xml of the scratch folder, where it is also saved as input.xml (so that it can
// include itself) next to a few documents to include. Include elements
// resolve inside the scratch folder only: the cursor used here keeps every
// href to a plain file name there, so no other path is opened and no URL is
// fetched.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <sstream>
#include <string>

#include "fuzz/support/oxFuzzSupport.h"
#include "xml/oxTextViewBuffer.h"
#include "xml/oxToken.h"
#include "xml/oxXmlFileReader.h"
#include "xml/oxXmlReader.h"

namespace {

constexpr int MaxEvents = 20000;

/// The reading cursor with every include kept inside the scratch folder.
class ScratchReader : public OxXmlReader {
public:
  ScratchReader(std::string const& name, std::istream& stream) : OxXmlReader(name, stream) {}

  void parseHref(std::string const& s, std::string& url, std::string& dir, std::string& file) const override {
    OxXmlReader::parseHref(s, url, dir, file);
    std::string const& folder = OxFuzz::scratchFolder();
    bool const inScratch = s.compare(0, folder.size() + 1, folder + "/") == 0 &&
                           s.find('/', folder.size() + 1) == std::string::npos &&
                           s.find('\\', folder.size() + 1) == std::string::npos;
    if (inScratch) return;  // a document of the scratch folder: its own name
    url.clear();
    dir.clear();
    if (file.empty() || file == "." || file == "..") file = "missing.xml";
  }
};

/// A small generator for the choices, so that an input always walks alike.
struct Choices {
  std::uint32_t state;
  unsigned next(unsigned n) {
    state = state * 1664525u + 1013904223u;
    return (state >> 16) % n;
  }
};

template <class Reader>
void takeAttributes(Reader& reader) {
  reader.numOfAttributes();
  for (int i = 0; i < 1000 && reader.remainingNumOfAttributes() > 0; ++i) {
    reader.attributeName();
    reader.attributeValue();
  }
}

template <class Reader>
void walk(Reader& reader, Choices choices, bool fast) {
  static OxToken const names[] = {OxToken("href"), OxToken("x"), OxToken("size"), OxToken("version")};
  for (int i = 0; i < MaxEvents; ++i) {
    int const event = reader.readXml();
    if (event <= 0 || event >= 5) return;
    reader.element();
    reader.lineCountOfFile();
    switch (choices.next(fast ? 9 : 6)) {
      case 0:
        takeAttributes(reader);
        break;
      case 1:
        reader.attributeName(names[choices.next(4)]);
        reader.attributeValue(names[choices.next(4)]);
        break;
      case 2:
        reader.contentCount();
        reader.content();
        break;
      case 3:
        reader.setContentVectorFlag(true);
        for (int w = 0; w < 1000 && reader.isContentAvailable(); ++w) reader.contentByWord();
        reader.setContentVectorFlag(false);
        break;
      case 4:
        if (event == 1) reader.getChildrenAsString();
        break;
      case 5:
        if (event == 1 && !reader.nextMatchingEndTag()) return;
        break;
      case 6:
        reader.getComplexStartTagFast();
        reader.getAttributeValueFast();
        reader.getLastAttributeValueFast();
        break;
      case 7:
        reader.getSimpleStartTagFast();
        reader.getContentByWordFast();
        break;
      case 8:
        reader.getEndTagFast();
        break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxFuzz::quietMessages();
  OxFuzz::keepFetchesLocal();
  std::string const& folder = OxFuzz::scratchFolder();
  OxFuzz::writeFile(folder + "/part.xml", "<part version=\"2.0.0\"><x>1 2 3</x><y a=\"b\"/></part>\n");
  OxFuzz::writeFile(folder + "/nested.xml",
                    "<nested><OxInclude type=\"simple\" href=\"part.xml\"/><z>&amp;&#65;</z></nested>\n");
  OxFuzz::writeFile(folder + "/newer.xml", "<newer version=\"9.0.0\"><x>4</x></newer>\n");
  OxFuzz::writeFile(folder + "/self.xml", "<self><OxInclude type=\"simple\" href=\"self.xml\"/></self>\n");
  OxFuzz::writeFile(folder + "/empty.xml", "");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* bytes, std::size_t size) {
  if (size == 0) return 0;
  Choices const choices{bytes[0]};
  std::string const document(reinterpret_cast<char const*>(bytes) + 1, size - 1);
  {
    std::istringstream in(document);
    OxXmlFileReader tokenizer("buffer", in);
    walk(tokenizer, choices, true);
  }
  {
    OxTextViewBuffer view(document);
    std::istream in(&view);
    OxXmlFileReader tokenizer("buffer", in);
    walk(tokenizer, choices, true);
  }
  std::string const& folder = OxFuzz::scratchFolder();
  OxFuzz::writeFile(folder + "/input.xml", document);
  std::istringstream in(document);
  ScratchReader cursor(folder + "/main.xml", in);
  walk(cursor, choices, true);
  return 0;
}
