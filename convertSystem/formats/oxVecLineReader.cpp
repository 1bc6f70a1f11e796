#include "convertSystem/formats/oxVecLineReader.h"

#include <istream>

#include "convertSystem/formats/oxVecPhysicalExtentConverter.h"
#include "foundCore/oxPrint.h"

std::string OxVecLineCursor::word() const {
  char const* end = m_p;
  while (end != m_end && !isBlank(*end)) ++end;
  return std::string(m_p, end);
}

void OxVecLineReader::location() const {
  Ox::Print::instance().write(4, " on line %d of %s\n", static_cast<int>(m_converter.lineCounter()),
                              m_fileName.c_str());
}

bool OxVecLineReader::line(std::string& text, char const* expected) {
  if (m_converter.getNextUncommentedLine(m_stream, text)) return true;
  Ox::Print::instance().write(4, "%s: unexpected end of file where %s is due", m_operation, expected);
  location();
  return false;
}

bool OxVecLineReader::integer(int& value, char const* expected) {
  std::string text;
  if (!line(text, expected)) return false;
  OxVecLineCursor cursor(text);
  long long read = 0;
  if (!cursor.integer(read)) {
    Ox::Print::instance().write(4, "%s: expected %s, got %s", m_operation, expected, text.c_str());
    location();
    return false;
  }
  value = oxVecSixteenBits(read);
  return true;
}

bool OxVecLineReader::count(int& value, char const* expected) {
  if (!integer(value, expected)) return false;
  if (value >= 0) return true;
  Ox::Print::instance().write(4, "%s: %s reads as %d, a negative count", m_operation, expected, value);
  location();
  return false;
}

bool OxVecIndexList::next(unsigned& value, char const* expected) {
  for (;;) {
    OxVecLineCursor cursor(m_line.data() + m_position, m_line.data() + m_line.size());
    if (!cursor.skipBlanks()) {
      if (!m_reader.line(m_line, expected)) return false;
      m_position = 0;
      continue;
    }
    if (!cursor.unsignedValue(value)) {
      Ox::Print::instance().write(4, "%s: expected %s, got %s", m_reader.operation(), expected,
                                  cursor.word().c_str());
      m_reader.location();
      return false;
    }
    m_position = static_cast<std::size_t>(cursor.position() - m_line.data());
    return true;
  }
}
