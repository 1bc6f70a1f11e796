#include "xml/oxXmlBasicType.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <limits>
#include <type_traits>
#include <typeinfo>

#include "foundCore/oxAngle.h"
#include "foundCore/oxDecimalReal.h"
#include "foundCore/oxNonNegReal.h"
#include "foundCore/oxPrint.h"
#include "xml/oxXmlObjectVisitor.h"
#include "xml/oxXmlObjectVisitorTemplates.h"
#include "xml/oxXmlReader.h"
#include "xml/oxXmlRealText.h"
#include "xml/oxXmlSchema.h"
#include "xml/oxXmlWriter.h"

namespace {

std::string const& emptyText() {
  static std::string const text;
  return text;
}

bool isWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

/// A decimal integer at the start of `text` (leading white space skipped,
/// text after the number ignored). False when there are no digits or the
/// number lies outside [low, high]; `value` is then untouched.
bool parseInteger(std::string const& text, long long low, long long high, long long& value) {
  char const* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  long long const number = std::strtoll(begin, &end, 10);
  if (end == begin || errno == ERANGE || number < low || number > high) return false;
  value = number;
  return true;
}

/// The same for unsigned types: a minus sign is out of range.
bool parseUnsigned(std::string const& text, unsigned long long high, unsigned long long& value) {
  char const* begin = text.c_str();
  while (*begin && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
  if (*begin == '-') return false;
  char* end = nullptr;
  errno = 0;
  unsigned long long const number = std::strtoull(begin, &end, 10);
  if (end == begin || errno == ERANGE || number > high) return false;
  value = number;
  return true;
}

/// A real at the start of `text`; false when the text holds none.
bool parseReal(std::string const& text, double& value) {
  return OxXmlRealText::parsePlain(text.data(), text.data() + text.size(), value) ||
         OxXmlRealText::parseWithStrtod(text.c_str(), value);
}

/// Room for the text of any value but a string.
constexpr std::size_t ValueRoom = 40;

template <class Integer>
std::size_t integerText(Integer value, char* buffer) {
  return static_cast<std::size_t>(std::to_chars(buffer, buffer + ValueRoom, value).ptr - buffer);
}

/// Each value is formatted alone into a buffer of ValueRoom bytes; returns
/// the length of its text.
std::size_t formatValue(bool value, char* buffer) {
  buffer[0] = value ? '1' : '0';
  return 1;
}
std::size_t formatValue(char value, char* buffer) {
  buffer[0] = value;
  return 1;
}
std::size_t formatValue(short value, char* buffer) { return integerText(value, buffer); }
std::size_t formatValue(unsigned short value, char* buffer) { return integerText(value, buffer); }
std::size_t formatValue(int value, char* buffer) { return integerText(value, buffer); }
std::size_t formatValue(unsigned int value, char* buffer) { return integerText(value, buffer); }
std::size_t formatValue(double value, char* buffer) { return OxXmlWriter::formatReal(value, buffer); }
std::size_t formatValue(OxAngle const& value, char* buffer) { return OxXmlWriter::formatReal(value.value(), buffer); }
std::size_t formatValue(OxNonNegReal const& value, char* buffer) {
  return OxXmlWriter::formatReal(value.value(), buffer);
}

/// Hands `text` to the writer, right-aligned in a field as wide as the
/// width set on the writer's value stream just before the value; that width
/// serves this value only. The text of a number needs no scan for markup.
void writeText(OxXmlWriter& writer, char const* text, std::size_t size, bool number = false) {
  std::streamsize const width = writer.valueStream().width();
  if (width <= 0) {
    if (number)
      writer.numberData(text, size);
    else
      writer.data(text, size);
    return;
  }
  writer.valueStream().width(0);
  std::size_t const field = static_cast<std::size_t>(width);
  std::string padded(size < field ? field - size : 0, ' ');
  padded.append(text, size);
  writer.data(padded);
}

double realValue(double value) { return value; }
double realValue(OxAngle const& value) { return value.value(); }
double realValue(OxNonNegReal const& value) { return value.value(); }

/// Marks the holder initialised and specified, as OxXmlObject::read does,
/// and returns true, for a holder of that very class: its xmlInit and flags
/// are the base's, so they are set without calls through the table.
/// Documents and lists hold such holders by the thousand. False, nothing
/// done, for a derived class.
template <class T>
bool marksReadInline(OxXmlBasicType<T>& holder) {
  if (&typeid(holder) != &typeid(OxXmlBasicType<T>)) return false;
  holder.OxXmlObject::setXmlInitialized(true);
  // The base's assignment marks an object specified, inline.
  static_cast<OxXmlObject&>(holder) = holder;
  return true;
}

}  // namespace

template <class T>
OxXmlWriter& operator<<(OxXmlWriter& writer, T const& value) {
  writer.type(typeid(T));
  if constexpr (std::is_same_v<T, std::string>) {
    writeText(writer, value.data(), value.size());
  } else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, OxAngle> ||
                       std::is_same_v<T, OxNonNegReal>) {
    // Reals are most of a document's values: without a field width the
    // writer formats them in place.
    if (writer.valueStream().width() <= 0) {
      writer.realData(realValue(value));
    } else {
      char buffer[ValueRoom];
      writeText(writer, buffer, formatValue(value, buffer));
    }
  } else {
    char buffer[ValueRoom];
    // A character may be markup; bool and the integers are numbers.
    writeText(writer, buffer, formatValue(value, buffer), !std::is_same_v<T, char>);
  }
  return writer;
}

template OxXmlWriter& operator<<(OxXmlWriter&, bool const&);
template OxXmlWriter& operator<<(OxXmlWriter&, char const&);
template OxXmlWriter& operator<<(OxXmlWriter&, short const&);
template OxXmlWriter& operator<<(OxXmlWriter&, unsigned short const&);
template OxXmlWriter& operator<<(OxXmlWriter&, int const&);
template OxXmlWriter& operator<<(OxXmlWriter&, unsigned int const&);
template OxXmlWriter& operator<<(OxXmlWriter&, double const&);
template OxXmlWriter& operator<<(OxXmlWriter&, std::string const&);
template OxXmlWriter& operator<<(OxXmlWriter&, OxAngle const&);
template OxXmlWriter& operator<<(OxXmlWriter&, OxNonNegReal const&);

namespace {

// Per-type rules of the holders: parse rule, test value, and whether the
// compound writer always writes the value. Wherever a number is read,
// leading white space is skipped and text after the number is ignored.
template <class T>
struct ValueRules;

template <>
struct ValueRules<bool> {
  static bool test() { return true; }
  /// 0 or 1; anything else leaves the value.
  static void parse(std::string const& text, bool& value) {
    long long number = 0;
    if (parseInteger(text, 0, 1, number)) value = number == 1;
  }
};

template <>
struct ValueRules<char> {
  static char test() { return 1; }
  /// The first character that is not white space.
  static void parse(std::string const& text, char& value) {
    for (char const c : text)
      if (!isWhiteSpace(c)) {
        value = c;
        return;
      }
  }
};

template <>
struct ValueRules<unsigned char> {
  static unsigned char test() { return 1; }
  /// The empty text gives 0; else the low 8 bits of a 16-bit unsigned number.
  static void parse(std::string const& text, unsigned char& value) {
    if (text.empty()) {
      value = 0;
      return;
    }
    unsigned long long number = 0;
    if (parseUnsigned(text, USHRT_MAX, number)) value = static_cast<unsigned char>(number & 0xFFu);
  }
};

template <>
struct ValueRules<short> {
  static short test() { return 1; }
  static void parse(std::string const& text, short& value) {
    long long number = 0;
    if (parseInteger(text, SHRT_MIN, SHRT_MAX, number)) value = static_cast<short>(number);
  }
};

template <>
struct ValueRules<unsigned short> {
  static unsigned short test() { return 1; }
  static void parse(std::string const& text, unsigned short& value) {
    unsigned long long number = 0;
    if (parseUnsigned(text, USHRT_MAX, number)) value = static_cast<unsigned short>(number);
  }
};

template <>
struct ValueRules<int> {
  static int test() { return 1; }
  /// strtol semantics: no digits give 0, out of range saturates.
  static void parse(std::string const& text, int& value) {
    long long const number = std::strtoll(text.c_str(), nullptr, 10);
    value = number < INT_MIN ? INT_MIN : number > INT_MAX ? INT_MAX : static_cast<int>(number);
  }
};

template <>
struct ValueRules<unsigned int> {
  static unsigned int test() { return 1; }
  static void parse(std::string const& text, unsigned int& value) {
    unsigned long long number = 0;
    if (parseUnsigned(text, UINT_MAX, number)) value = static_cast<unsigned int>(number);
  }
};

template <>
struct ValueRules<double> {
  static double test() { return 1.0; }
  /// strtod semantics: no number gives 0.
  static void parse(std::string const& text, double& value) {
    if (!parseReal(text, value)) value = 0.0;
  }
};

template <>
struct ValueRules<std::string> {
  static std::string test() { return "Test-String"; }
  static void parse(std::string const& text, std::string& value) { value = text; }
};

// Text without a number leaves an angle or a non-negative real unchanged.
template <>
struct ValueRules<OxAngle> {
  static OxAngle test() { return OxAngle(1.0); }
  static void parse(std::string const& text, OxAngle& value) {
    double number = 0.0;
    if (parseReal(text, number)) value.setValue(number);
  }
};

template <>
struct ValueRules<OxNonNegReal> {
  static OxNonNegReal test() { return OxNonNegReal(1.0); }
  static void parse(std::string const& text, OxNonNegReal& value) {
    double number = 0.0;
    if (parseReal(text, number)) value = OxNonNegReal(number > 0.0 ? number : 0.0);
  }
};

template <class T>
void writeValue(OxXmlWriter& writer, T const& value) {
  writer << value;
}

// No writer operator of its own: the code goes out as an unsigned short.
void writeValue(OxXmlWriter& writer, unsigned char value) { writer << static_cast<unsigned short>(value); }

template <class T>
bool isBasic() {
  return true;
}
template <>
bool isBasic<std::string>() {
  return false;
}

}  // namespace

template <class T>
OxXmlBasicType<T>::OxXmlBasicType() : m_value() {}

template <class T>
bool OxXmlBasicType<T>::operator==(OxXmlBasicType const& other) const {
  return m_value == other.m_value;
}

template <class T>
bool OxXmlBasicType<T>::operator<(OxXmlBasicType const& other) const {
  return m_value < other.m_value;
}

template <class T>
void OxXmlBasicType<T>::accept(OxXmlObjectVisitor* visitor) {
  visitor->visit(this);
}

template <class T>
OxXmlObject* OxXmlBasicType<T>::clone() const {
  return new OxXmlBasicType(*this);
}

template <class T>
bool OxXmlBasicType<T>::selfTest() const {
  return true;
}

template <class T>
bool OxXmlBasicType<T>::readAttribute(OxXmlReader& reader) {
  if (!marksReadInline(*this)) OxXmlObject::read(reader);
  if (reader.remainingNumOfAttributes() != 0) {
    setValueFromString(reader.attributeValue());
    return true;
  }
  Ox::Print::instance().write(
      4, "OxXmlBasicType Error: file not valid.\n\tNo attributes found.\n\tFile: %s\n\tLine: %d\n",
      reader.filename().c_str(), reader.lineCountOfFile());
  setValueFromString(emptyText());
  return true;
}

template <class T>
bool OxXmlBasicType<T>::write(OxXmlWriter& writer) const {
  OxXmlObject::write(writer);
  writeValue(writer, m_value);
  return true;
}

// No writer operator of its own: the code goes out as an unsigned short.
template <class T>
bool OxXmlBasicType<T>::writeSchema(OxXmlSchema& schema) const {
  OxXmlObject::writeSchema(schema);
  schema.setType(typeid(T));
  return true;
}

template <class T>
bool OxXmlBasicType<T>::isBasicType() const {
  return isBasic<T>();
}

template <class T>
bool OxXmlBasicType<T>::equality(OxXmlObject const* other) const {
  OxXmlBasicType const* const same = dynamic_cast<OxXmlBasicType const*>(other);
  return same && *this == *same;
}

template <class T>
OxXmlObject* OxXmlBasicType<T>::newObject() const {
  return new OxXmlBasicType;
}

template <class T>
OxXmlBasicType<T> OxXmlBasicType<T>::testObject() {
  return OxXmlBasicType(OxXmlBasicType().testValue());
}

template <class T>
T OxXmlBasicType<T>::testValue() const {
  return ValueRules<T>::test();
}

template <class T>
void OxXmlBasicType<T>::setValueFromString(std::string const& text) {
  ValueRules<T>::parse(text, m_value);
}

namespace {

/// The number of a word of one to nine decimal digits, which every integer
/// rule reads as strtoll does; false for any other word.
bool smallDecimal(char const* begin, char const* end, long long& number) {
  if (begin == end || end - begin > 9) return false;
  long long n = 0;
  for (char const* p = begin; p != end; ++p) {
    unsigned const digit = static_cast<unsigned char>(*p) - unsigned('0');
    if (digit > 9) return false;
    n = n * 10 + digit;
  }
  number = n;
  return true;
}

template <class T>
void parseWord(char const* begin, char const* end, T& value) {
  // Counts and flags are mostly a few digits: those take the rules' range
  // (a number above it leaves the value) without a copy and a library call.
  // Characters have rules of their own.
  if constexpr (std::is_integral_v<T> && !std::is_same_v<T, char> && !std::is_same_v<T, unsigned char>) {
    long long number = 0;
    if (smallDecimal(begin, end, number)) {
      if (number <= static_cast<long long>(std::numeric_limits<T>::max())) value = static_cast<T>(number);
      return;
    }
  }
  thread_local std::string word;
  word.assign(begin, end);
  ValueRules<T>::parse(word, value);
}

void parseWord(char const* begin, char const* end, std::string& value) { value.assign(begin, end); }

void parseWord(char const* begin, char const* end, double& value) {
  value = OxXmlRealText::valueOf(begin, end);
}

char const* wordEnd(char const* begin, char const* end) {
  while (begin != end && !isWhiteSpace(*begin)) ++begin;
  return begin;
}

/// Parses the word at the start of the list [begin, end) and returns its end.
template <class T>
char const* parseListWord(char const* begin, char const* end, T& value) {
  char const* const stop = wordEnd(begin, end);
  parseWord(begin, stop, value);
  return stop;
}

/// The end of the word at the start of the list [begin, end) when it is one
/// plain number, which goes to `value`; null, `value` untouched, for a word
/// that takes the general rules (signs, infinities, text after the number,
/// out of range). No white space can be part of a plain number: the parser
/// finds the word's end, and the list is scanned once.
inline char const* plainListNumber(char const* begin, char const* end, double& value) {
  // Hexadecimal needs no test of its own: the parser stops at its "x".
  char const* const digits = *begin == '-' ? begin + 1 : begin;
  bool const plain = digits < end && ((*digits >= '0' && *digits <= '9') || *digits == '.');
  if (!plain) return nullptr;
  double number = 0.0;
  std::from_chars_result const result = OxDecimalReal::fromChars(begin, end, number);
  if (result.ec != std::errc() || (result.ptr != end && !isWhiteSpace(*result.ptr))) return nullptr;
  value = number;
  return result.ptr;
}

inline char const* parseListWord(char const* begin, char const* end, double& value) {
  if (char const* const stop = plainListNumber(begin, end, value)) return stop;
  char const* const stop = wordEnd(begin, end);
  parseWord(begin, stop, value);
  return stop;
}

char const* skipWhiteSpace(char const* begin, char const* end) {
  while (begin != end && isWhiteSpace(*begin)) ++begin;
  return begin;
}

/// The value from the content of the element just entered. A holder of
/// that very class parses the content where the reader holds it: the values
/// of a document are copied no further. A derived class may have a parse
/// rule of its own, which takes the text.
template <class T>
void readContent(OxXmlBasicType<T>& holder, OxXmlReader& reader) {
  if (&typeid(holder) != &typeid(OxXmlBasicType<T>)) {
    holder.setValueFromString(reader.content());
    return;
  }
  char const* begin = nullptr;
  char const* end = nullptr;
  if (reader.remainingContent(begin, end))
    parseWord(begin, end, holder.value());
  else
    holder.setValueFromString(emptyText());
}

}  // namespace

template <class T>
bool OxXmlBasicType<T>::read(OxXmlReader& reader) {
  if (!marksReadInline(*this)) OxXmlObject::read(reader);
  switch (reader.mode()) {
    case 3:
      setValueFromString(emptyText());
      return true;
    case 4:
      setValueFromString(reader.content());
      return true;
    case 1:
      switch (reader.readXml()) {
        case 4:
          readContent(*this, reader);
          return true;
        case 2:
          setValueFromString(emptyText());
          return true;
      }
      break;
  }
  Ox::Print::instance().write(
      4, "OxXmlBasicType Error: file not valid.\n\tNo data found.\n\tFile: %s\n\tLine: %d\n",
      reader.filename().c_str(), reader.lineCountOfFile());
  setValueFromString(emptyText());
  return false;
}

template <class T>
void OxXmlBasicType<T>::readWord(char const* begin, char const* end) {
  ensureXmlInit();
  setSpecified(true);
  parseWord(begin, end, m_value);
}

template <class T>
char const* OxXmlBasicType<T>::readListWord(char const* begin, char const* end) {
  if (!marksReadInline(*this)) {
    ensureXmlInit();
    setSpecified(true);
  }
  return skipWhiteSpace(parseListWord(begin, end, m_value), end);
}

template class OxXmlBasicType<bool>;
template class OxXmlBasicType<char>;
template class OxXmlBasicType<unsigned char>;
template class OxXmlBasicType<short>;
template class OxXmlBasicType<unsigned short>;
template class OxXmlBasicType<int>;
template class OxXmlBasicType<unsigned int>;
template class OxXmlBasicType<double>;
template class OxXmlBasicType<std::string>;
template class OxXmlBasicType<OxAngle>;
template class OxXmlBasicType<OxNonNegReal>;
