#ifndef OX_TESTS_CONVERTSYSTEM_OXVECCHUNKBUFFER_H
#define OX_TESTS_CONVERTSYSTEM_OXVECCHUNKBUFFER_H

#include <algorithm>
#include <cstddef>
#include <streambuf>
#include <string>
#include <utility>

/// Serves a text through a get area of at most `chunk` characters; with a
/// chunk of 0 it keeps no get area and hands out one character per call.
class ChunkBuffer : public std::streambuf {
public:
  ChunkBuffer(std::string text, std::size_t chunk) : m_text(std::move(text)), m_chunk(chunk), m_offset(0) {}

protected:
  int_type underflow() override {
    if (m_offset >= m_text.size()) return traits_type::eof();
    if (m_chunk == 0) return traits_type::to_int_type(m_text[m_offset]);
    std::size_t const n = std::min(m_chunk, m_text.size() - m_offset);
    char* const begin = &m_text[m_offset];
    setg(begin, begin, begin + n);
    m_offset += n;
    return traits_type::to_int_type(*begin);
  }
  int_type uflow() override {
    if (m_chunk != 0) return std::streambuf::uflow();
    if (m_offset >= m_text.size()) return traits_type::eof();
    return traits_type::to_int_type(m_text[m_offset++]);
  }

private:
  std::string m_text;
  std::size_t m_chunk;
  std::size_t m_offset;
};

#endif
