#include "convertSystem/formats/oxCfgWords.h"

#include <cmath>
#include <cstdint>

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
  bool const negative = m_line[m_at] == '-';
  if (negative || m_line[m_at] == '+') run += m_line[m_at++];
  bool mantissa = false;
  for (; m_at < size && m_line[m_at] == '0'; ++m_at)
    if (!mantissa) {
      run += '0';
      mantissa = true;
    }
  // The digits as an integer, and how many follow the point.
  std::uint64_t digitValue = 0;
  unsigned digits = mantissa ? 1 : 0, fraction = 0;
  bool point = false, exponent = false;
  while (m_at < size) {
    char const c = m_line[m_at];
    if (isDigit(c)) {
      run += c;
      mantissa = true;
      if (!exponent) {
        if (digits < 19) digitValue = digitValue * 10 + static_cast<unsigned>(c - '0');
        ++digits;
        if (point) ++fraction;
      }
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
  // Up to 15 digits (the decimals among them), the integer and the power of
  // ten are exact and one division rounds as strtod does.
  if (!exponent && digits > 0 && digits <= 15) {
    static double const powersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    double const magnitude = static_cast<double>(digitValue) / powersOfTen[fraction];
    value = negative ? -magnitude : magnitude;
    return true;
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
