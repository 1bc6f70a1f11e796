#ifndef OX_XML_OXTEXTVIEWBUFFER_H
#define OX_XML_OXTEXTVIEWBUFFER_H

#include <streambuf>
#include <string>

/// Reads a caller's text in place, so that a buffer document is not copied
/// before it is parsed. The get area is only read, never written; the text
/// must outlive the buffer and stay unchanged.
///
/// The tokenizer recognises this buffer and takes long contents straight
/// from the text instead of gathering copies of them.
class OxTextViewBuffer : public std::streambuf {
public:
  /// `outlivesReaders`: the text also outlives every reader made on this
  /// buffer (each is made and destroyed while the text lives), so that a
  /// reader may point into it to its end instead of copying what it keeps.
  explicit OxTextViewBuffer(std::string const& text, bool outlivesReaders = false)
      : m_outlivesReaders(outlivesReaders) {
    char* const begin = const_cast<char*>(text.data());
    setg(begin, begin, begin + text.size());
  }

  bool outlivesReaders() const { return m_outlivesReaders; }

  char const* begin() const { return eback(); }
  /// The next byte a read would deliver.
  char const* next() const { return gptr(); }
  char const* last() const { return egptr(); }
  /// Consumes the text before `to`, which lies in [next(), last()].
  void skipTo(char const* to) { setg(eback(), const_cast<char*>(to), egptr()); }

private:
  bool m_outlivesReaders;
};

#endif
