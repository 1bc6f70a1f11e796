#include "convertSystem/formats/oxCfgWords.h"

#include <cmath>

#include "foundCore/oxClassicLocale.h"

namespace {

/// The classic locale's white space: blank, tab, line feed, vertical tab,
/// form feed and carriage return.
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool OxCfgWords::skipSpace() {
  if (m_failed) return false;
  while (m_at < m_line.size() && isSpace(m_line[m_at])) ++m_at;
  m_failed = m_at == m_line.size();
  return !m_failed;
}

bool OxCfgWords::word(std::string& word) {
  if (!skipSpace()) return false;
  std::size_t const begin = m_at;
  while (m_at < m_line.size() && !isSpace(m_line[m_at])) ++m_at;
  word.assign(m_line, begin, m_at - begin);
  return true;
}

bool OxCfgWords::number(double& value) {
  if (!skipSpace()) return false;
  // The run as the stream hands it to strtod: leading zeros come as one.
  std::size_t const size = m_line.size();
  std::string run;
  if (m_line[m_at] == '+' || m_line[m_at] == '-') run += m_line[m_at++];
  bool mantissa = false;
  for (; m_at < size && m_line[m_at] == '0'; ++m_at)
    if (!mantissa) {
      run += '0';
      mantissa = true;
    }
  bool point = false, exponent = false;
  while (m_at < size) {
    char const c = m_line[m_at];
    if (isDigit(c)) {
      run += c;
      mantissa = true;
    } else if (c == '.' && !point && !exponent) {
      run += '.';
      point = true;
    } else if ((c == 'e' || c == 'E') && !exponent && mantissa) {
      run += 'e';
      exponent = true;
      // A sign may follow the exponent mark; anything else is looked at
      // afresh.
      if (++m_at == size) break;
      if (m_line[m_at] != '+' && m_line[m_at] != '-') continue;
      run += m_line[m_at];
    } else {
      break;
    }
    ++m_at;
  }
  char* end = nullptr;
  double const read = OxClassicStrtod(run.c_str(), &end);
  if (end == run.c_str() || *end != '\0' || std::isinf(read)) {
    m_failed = true;
    return false;
  }
  value = read;
  return true;
}

std::size_t OxCfgWords::numbers(double* values, std::size_t count) {
  std::size_t read = 0;
  while (read < count && number(values[read])) ++read;
  for (std::size_t i = read; i < count; ++i) values[i] = 0.0;
  return read;
}
