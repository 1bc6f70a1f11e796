#ifndef OX_XML_OXXMLTEXTBLOCK_H
#define OX_XML_OXXMLTEXTBLOCK_H

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

/// The bytes a tokenizer scans: held in storage of its own, or viewed where
/// a text read in place (OxTextViewBuffer) lies, so that chunks of such a
/// text are not copied. A view stays valid as long as that text; the owner
/// views only a text that outlives it. Read access is that of a string_view.
class OxXmlTextBlock {
public:
  static constexpr std::size_t npos = std::string_view::npos;

  OxXmlTextBlock() = default;
  OxXmlTextBlock(OxXmlTextBlock const& other) { copy(other); }
  OxXmlTextBlock& operator=(OxXmlTextBlock const& other) {
    if (this != &other) copy(other);
    return *this;
  }

  char const* data() const { return m_data; }
  std::size_t size() const { return m_size; }
  char operator[](std::size_t i) const { return data()[i]; }
  operator std::string_view() const { return std::string_view(data(), size()); }
  std::size_t find(char c, std::size_t from) const { return std::string_view(*this).find(c, from); }
  std::size_t find_first_of(char const* set, std::size_t from) const {
    return std::string_view(*this).find_first_of(set, from);
  }

  /// Room for n bytes in the own storage.
  void reserve(std::size_t n) {
    if (n > m_capacity) reallocate(n);
  }
  void clear() {
    m_viewing = false;
    m_data = m_own.get();
    m_size = 0;
  }
  /// Drops the first n bytes (at most all of them).
  void dropFront(std::size_t n) {
    if (n > m_size) n = m_size;
    if (m_viewing) {
      m_data += n;
      m_size -= n;
    } else if (n > 0) {
      m_size -= n;
      std::memmove(m_own.get(), m_own.get() + n, m_size);
    }
  }
  /// Copies [p, p + n), which lies outside the own storage, in place of the
  /// bytes held.
  void assign(char const* p, std::size_t n) {
    clear();
    append(p, n);
  }
  /// Appends a copy of [p, p + n), which lies outside the own storage.
  void append(char const* p, std::size_t n) {
    char* const end = spaceAtEnd(n);
    // A block that never held a byte has no storage yet, and memcpy takes no
    // null pointer even for no bytes.
    if (n > 0) std::memcpy(end, p, n);
    m_size += n;
  }
  /// n bytes after those held in the own storage, for a read to fill without
  /// a copy; `extend` then takes as many as were filled.
  char* spaceAtEnd(std::size_t n) {
    own();
    if (m_size + n > m_capacity) reallocate(std::max(m_size + n, 2 * m_capacity));
    return m_own.get() + m_size;
  }
  void extend(std::size_t n) { m_size += n; }
  /// Views [p, p + n) of a text read in place instead of the bytes held.
  void view(char const* p, std::size_t n) {
    m_viewing = true;
    m_data = p;
    m_size = n;
  }
  /// Appends [p, p + n) of a text read in place: a view that ends at p, or
  /// an empty block, grows without a copy; anything else is copied.
  void appendInPlace(char const* p, std::size_t n) {
    if (m_size == 0) {
      view(p, n);
    } else if (m_viewing && m_data + m_size == p) {
      m_size += n;
    } else {
      append(p, n);
    }
  }

private:
  void copy(OxXmlTextBlock const& other) {
    clear();
    reserve(other.m_capacity);
    if (other.m_viewing) {
      view(other.m_data, other.m_size);
      return;
    }
    if (other.m_size > 0) std::memcpy(m_own.get(), other.m_own.get(), other.m_size);
    m_size = other.m_size;
  }
  /// Copies a viewed text into the own storage.
  void own() {
    if (!m_viewing) return;
    char const* const viewed = m_data;
    std::size_t const n = m_size;
    clear();
    append(viewed, n);
  }
  /// Keeps the bytes of the own storage; a view stays as it is.
  void reallocate(std::size_t capacity) {
    std::unique_ptr<char[]> grown(new char[capacity]);
    if (!m_viewing && m_size > 0) std::memcpy(grown.get(), m_own.get(), m_size);
    m_own = std::move(grown);
    m_capacity = capacity;
    if (!m_viewing) m_data = m_own.get();
  }

  // The bytes held are [m_data, m_data + m_size): the start of the own
  // storage, or of the view while m_viewing. The own storage is filled only
  // as far as m_size: reads go straight into it, with no bytes set before.
  std::unique_ptr<char[]> m_own;
  char const* m_data = nullptr;
  std::size_t m_size = 0;
  std::size_t m_capacity = 0;
  bool m_viewing = false;
};

#endif
