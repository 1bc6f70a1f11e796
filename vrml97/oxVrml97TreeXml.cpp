#include "vrml97/oxVrml97TreeXml.h"

#include <array>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>

#include "vrml97/oxVrml97Grammar.h"

namespace {

using Trees = decltype(OxVrml97Parser::ParseInfo::trees);

constexpr long ruleCount = 42;

/// The start tag of a node by its id: with the rule's name where the id has
/// one, else bare. Ids outside the table have no name either.
std::array<std::string, ruleCount + 1> const& startTagsById() {
  static std::array<std::string, ruleCount + 1> const tags = [] {
    std::array<std::string, ruleCount + 1> table;
    table.fill("<parsenode>\n");
    for (auto const& entry : OxVrml97Grammar::ruleNames()) {
      long const id = entry.first.to_long();
      if (id > 0 && id <= ruleCount && !entry.second.empty())
        table[static_cast<std::size_t>(id)] = "<parsenode rule=\"" + entry.second + "\">\n";
    }
    return table;
  }();
  return tags;
}

/// The text in one fixed block, handed to the stream whenever it fills:
/// appends are plain copies into the block, without a string's growth checks
/// and calls per piece.
class XmlBuffer {
public:
  explicit XmlBuffer(std::ostream& stream) : m_stream(stream), m_text(new char[blockSize]) {}
  ~XmlBuffer() { flush(); }
  XmlBuffer(XmlBuffer const&) = delete;
  XmlBuffer& operator=(XmlBuffer const&) = delete;

  void append(char const* text, std::size_t length) {
    if (length > blockSize - m_used) {
      flush();
      if (length > blockSize) {
        m_stream.write(text, static_cast<std::streamsize>(length));
        return;
      }
    }
    std::memcpy(m_text.get() + m_used, text, length);
    m_used += length;
  }
  template <std::size_t N>
  void append(char const (&text)[N]) {
    append(text, N - 1);
  }
  void append(std::string const& text) { append(text.data(), text.size()); }

  void indent(unsigned depth) {
    static char const blanks[] = "                                                                ";
    std::size_t count = 4 * static_cast<std::size_t>(depth);
    for (; count > sizeof(blanks) - 1; count -= sizeof(blanks) - 1) append(blanks, sizeof(blanks) - 1);
    append(blanks, count);
  }

  /// The library's escapes: the three markup characters as entities, line
  /// ends as backslash sequences. The library passes the text through a C
  /// string, so it ends at the first NUL.
  template <typename IteratorT>
  void appendEscaped(IteratorT first, IteratorT last) {
    // Room for the longest escape.
    constexpr std::size_t widest = 5;
    for (IteratorT c = first; c != last && *c != '\0'; ++c) {
      if (blockSize - m_used < widest) flush();
      char* const out = m_text.get() + m_used;
      switch (*c) {
        case '&':
          std::memcpy(out, "&amp;", 5);
          m_used += 5;
          break;
        case '<':
          std::memcpy(out, "&lt;", 4);
          m_used += 4;
          break;
        case '>':
          std::memcpy(out, "&gt;", 4);
          m_used += 4;
          break;
        case '\r':
          std::memcpy(out, "\\r", 2);
          m_used += 2;
          break;
        case '\n':
          std::memcpy(out, "\\n", 2);
          m_used += 2;
          break;
        default:
          *out = *c;
          ++m_used;
      }
    }
  }

  void flush() {
    if (m_used > 0) m_stream.write(m_text.get(), static_cast<std::streamsize>(m_used));
    m_used = 0;
  }

private:
  static constexpr std::size_t blockSize = 1 << 16;
  std::ostream& m_stream;
  std::unique_ptr<char[]> m_text;
  std::size_t m_used = 0;
};

void writeNodes(XmlBuffer& out, Trees const& trees, unsigned depth) {
  auto const& startTags = startTagsById();
  for (auto const& node : trees) {
    out.indent(depth);
    long const id = node.value.id().to_long();
    out.append(startTags[id > 0 && id <= ruleCount ? static_cast<std::size_t>(id) : 0]);
    if (node.value.begin() != node.value.end()) {
      out.indent(depth + 1);
      if (node.value.is_root())
        out.append("<value is_root=\"1\">");
      else
        out.append("<value>");
      out.appendEscaped(node.value.begin(), node.value.end());
      out.append("</value>\n");
    }
    writeNodes(out, node.children, depth + 1);
    out.indent(depth);
    out.append("</parsenode>\n");
  }
}

}  // namespace

void oxVrml97WriteTreeXml(std::ostream& stream, Trees const& trees) {
  XmlBuffer out(stream);
  out.append(
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
      "<!DOCTYPE parsetree SYSTEM \"parsetree.dtd\">\n"
      "<parsetree version=\"1.0\">\n");
  writeNodes(out, trees, 1);
  out.append("</parsetree>\n");
}
