// Comments and declarations vanish from the events: a document read with
// them put between its tags gives the events, contents and messages of the
// document without them. The tags after them take the reader's general way,
// the plain ones its short way, so the two ways are held to each other.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "xml/oxTextViewBuffer.h"
#include "xml/oxXmlFileReader.h"

namespace {

/// A document as pieces, each a tag or a text; no two texts follow each
/// other, so markup put between pieces never splits a text.
struct Pieces {
  std::vector<std::string> text;
  std::vector<bool> tag;

  void addTag(std::string const& piece) {
    text.push_back(piece);
    tag.push_back(true);
  }
  void addText(std::string const& piece) {
    if (piece.empty()) return;
    if (!tag.empty() && !tag.back()) {
      text.back() += piece;
      return;
    }
    text.push_back(piece);
    tag.push_back(false);
  }
};

/// Random elements: prefixed and plain names, attributes, contents with
/// references and line feeds, and the irregular forms the reader reports or
/// takes the long way for (an end tag with a blank or another prefix, one
/// of another name, a content followed by a start tag, text after an end
/// tag).
class PiecesMaker {
public:
  explicit PiecesMaker(unsigned seed) : m_generator(seed) {}

  Pieces document(std::size_t minimumSize) {
    Pieces pieces;
    if (roll() < 30) pieces.addText(gap());
    pieces.addTag("<r>");
    std::size_t size = 0;
    while (size < minimumSize || pieces.text.size() < 3) {
      element(pieces, 1);
      size = 0;
      for (std::string const& piece : pieces.text) size += piece.size();
    }
    pieces.addText(gap());
    pieces.addTag("</r>");
    if (roll() < 30) pieces.addText(gap());
    return pieces;
  }

private:
  int roll() { return static_cast<int>(m_generator() % 100); }

  std::string gap() {
    std::string text = roll() < 60 ? "\n" : "";
    text.append(static_cast<std::size_t>(roll() % 12), ' ');
    return text;
  }

  std::string words() {
    static char const* const parts[] = {"1.5", "-2", "abc", "&amp;", "&lt;x", "3e-7", "\n", "  "};
    std::string text;
    for (int n = 1 + roll() % 6; n > 0; --n)
      text += std::string(parts[roll() % 8]) + (roll() < 50 ? " " : "");
    return text;
  }

  void element(Pieces& pieces, int depth) {
    static char const* const names[] = {"a", "bb", "p:list", "x", "q:a", "linkKinematicsContainer"};
    std::string const name = names[roll() % 6];
    std::string const local = name.substr(name.find(':') + 1);
    std::string start = "<" + name;
    for (int n = roll() % 3; n > 0; --n)
      start += " k" + std::to_string(n) + "=\"" + std::to_string(roll()) + "\"";
    pieces.addText(gap());
    int const kind = depth > 5 ? roll() % 3 : roll() % 4;
    if (kind == 0) {
      pieces.addTag(start + (roll() < 50 ? "/>" : " />"));
      return;
    }
    pieces.addTag(start + ">");
    if (kind == 1) {
      pieces.addText(words());
      if (roll() < 10) pieces.addTag("<m/>");  // content followed by a start tag
    } else if (kind == 3) {
      for (int n = 1 + roll() % 3; n > 0; --n) element(pieces, depth + 1);
      pieces.addText(gap());
    }
    int const end = roll();
    if (end < 8)
      pieces.addTag("</" + name + " >");
    else if (end < 14)
      pieces.addTag("</z:" + local + ">");
    else if (end < 17)
      pieces.addTag("</other>");
    else
      pieces.addTag("</" + name + ">");
    if (roll() < 4) pieces.addText("stray");
  }

  std::mt19937 m_generator;
};

/// The pieces joined, with a comment or a declaration put before or after
/// tags where `roll` says so.
std::string joined(Pieces const& pieces, std::mt19937* generator) {
  static char const* const markup[] = {"<!---->", "<!-- c -->", "<?p?>", "<!-- a > b -->"};
  std::string document;
  auto const maybeMarkup = [&] {
    if (generator && (*generator)() % 100 < 40) document += markup[(*generator)() % 4];
  };
  for (std::size_t i = 0; i < pieces.text.size(); ++i) {
    if (pieces.tag[i]) maybeMarkup();
    document += pieces.text[i];
    if (pieces.tag[i]) maybeMarkup();
  }
  return document;
}

/// Every event with the reader's state after it, then the messages.
std::string readerLog(std::string const& document, bool inPlace) {
  Ox::PrintCapture capture;
  OxTextViewBuffer view(document);
  std::istream viewed(&view);
  std::istringstream copied(document);
  std::string log;
  {
    OxXmlFileReader reader("doc", inPlace ? viewed : copied);
    for (int event = reader.readXml(); event != 0 && event != 5; event = reader.readXml()) {
      log += std::to_string(event) + "@" + std::to_string(reader.lineCountOfFile()) + " " + reader.element();
      if (event == 4) log += " =" + reader.content();
      while (reader.remainingNumOfAttributes() > 0)
        log += " " + reader.attributeName() + "=" + reader.attributeValue();
      log += reader.wellFormed() ? ";" : " malformed;";
    }
  }
  return log + "\n" + capture.text();
}

}  // namespace

TEST(OxXmlFileReaderMarkupGaps, CommentsAndDeclarationsBetweenTagsLeaveTheEventsAndMessages) {
  PiecesMaker maker(17);
  std::mt19937 generator(23);
  for (int i = 0; i < 400; ++i) {
    // Most documents are short; some run over several blocks, where the
    // markup shifts the block ends.
    Pieces const pieces = maker.document(i % 20 == 0 ? 40000 : 0);
    std::string const plain = joined(pieces, nullptr);
    std::string const marked = joined(pieces, &generator);
    for (bool inPlace : {false, true}) {
      SCOPED_TRACE(marked.substr(0, 300) + (inPlace ? " in place" : " through a stream"));
      ASSERT_EQ(readerLog(marked, inPlace), readerLog(plain, inPlace));
    }
  }
}
