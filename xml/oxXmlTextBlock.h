#ifndef OX_XML_OXXMLTEXTBLOCK_H
#define OX_XML_OXXMLTEXTBLOCK_H

#include <cstddef>
#include <string>
#include <string_view>

/// The bytes a tokenizer scans: held in storage of its own, or viewed where
/// a text read in place (OxTextViewBuffer) lies, so that chunks of such a
/// text are not copied. A view stays valid as long as that text; the owner
/// views only a text that outlives it. Read access is that of a string_view.
class OxXmlTextBlock {
public:
  static constexpr std::size_t npos = std::string_view::npos;

  OxXmlTextBlock() = default;
  OxXmlTextBlock(OxXmlTextBlock const& other) : m_own(other.m_own) { adopt(other); }
  OxXmlTextBlock& operator=(OxXmlTextBlock const& other) {
    if (this != &other) {
      m_own = other.m_own;
      adopt(other);
    }
    return *this;
  }

  char const* data() const { return m_viewing ? m_view : m_own.data(); }
  std::size_t size() const { return m_viewing ? m_viewSize : m_own.size(); }
  char operator[](std::size_t i) const { return data()[i]; }
  operator std::string_view() const { return std::string_view(data(), size()); }
  std::size_t find(char c, std::size_t from) const { return std::string_view(*this).find(c, from); }
  std::size_t find_first_of(char const* set, std::size_t from) const {
    return std::string_view(*this).find_first_of(set, from);
  }

  void reserve(std::size_t n) { m_own.reserve(n); }
  void clear() {
    m_viewing = false;
    m_own.clear();
  }
  /// Drops the first n bytes (at most all of them).
  void dropFront(std::size_t n) {
    if (n > size()) n = size();
    if (m_viewing) {
      m_view += n;
      m_viewSize -= n;
    } else {
      m_own.erase(0, n);
    }
  }
  /// Copies [p, p + n) in place of the bytes held.
  void assign(char const* p, std::size_t n) {
    m_viewing = false;
    m_own.assign(p, n);
  }
  /// Appends a copy of [p, p + n).
  void append(char const* p, std::size_t n) {
    own();
    m_own.append(p, n);
  }
  /// Views [p, p + n) of a text read in place instead of the bytes held.
  void view(char const* p, std::size_t n) {
    m_own.clear();
    m_viewing = true;
    m_view = p;
    m_viewSize = n;
  }
  /// Appends [p, p + n) of a text read in place: a view that ends at p, or
  /// an empty block, grows without a copy; anything else is copied.
  void appendInPlace(char const* p, std::size_t n) {
    if (size() == 0) {
      view(p, n);
    } else if (m_viewing && m_view + m_viewSize == p) {
      m_viewSize += n;
    } else {
      append(p, n);
    }
  }

private:
  void adopt(OxXmlTextBlock const& other) {
    m_viewing = other.m_viewing;
    m_view = other.m_view;
    m_viewSize = other.m_viewSize;
  }
  /// Copies a viewed text into the own storage.
  void own() {
    if (!m_viewing) return;
    m_own.assign(m_view, m_viewSize);
    m_viewing = false;
  }

  std::string m_own;
  char const* m_view = nullptr;
  std::size_t m_viewSize = 0;
  bool m_viewing = false;
};

#endif
