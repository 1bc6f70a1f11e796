/*
 * Keeps, for a number of values, one array of whole bytes and one of packed bits, and shares both
 * between copies until one of them is modified. The arrays, their lengths and an atomic counter of
 * the other holders travel together: aboutToModify() takes private copies before a write and
 * removeReference() gives up a share. The sizes are separate XML members and can disagree with the
 * allocated lengths, so element access checks both. Reading XML first gathers the numbers in
 * m_pending; finishRead() then checks the sizes, allocates and copies.
 */
#include "sensCore/image/oxSensorData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "sensCore/oxSensCoreLimits.h"
#include "sensCore/oxSensCoreTokens.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlReader.h"
#include "xml/oxXmlSchema.h"
#include "xml/oxXmlWriter.h"

// Holds the parsed numbers during a read, because the final arrays can only be allocated once the
// sizes have been read and accepted.
struct OxSensorData::PendingArrays {
  std::vector<unsigned char> multibytes;
  std::vector<unsigned char> subbytes;
};

namespace {

/// The 256 byte values as the arrays write them: right-aligned in 3 characters.
std::string const* paddedByteTexts() {
  // The initialiser of a local static runs once, even with several threads calling, and the inner
  // table is static too, so the pointer stays valid. Four characters hold three digits and the
  // terminator: 7 becomes two blanks and a 7.
  static std::string const* const texts = [] {
    static std::string table[256];
    for (int v = 0; v < 256; ++v) {
      char text[4];
      std::snprintf(text, sizeof(text), "%3d", v);
      table[v] = text;
    }
    return table;
  }();
  return texts;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

/// Whitespace-separated unsigned decimal numbers, each kept modulo 256. False
/// at the first word that is not a number (the numbers before it are kept).
bool parseBytes(std::string const& text, std::vector<unsigned char>& out) {
  out.clear();
  // A number takes at least one digit and a separator, so this covers the largest possible count:
  // the 5 characters of "1 2 3" reserve 3 places.
  out.reserve(text.size() / 2 + 1);
  char const* p = text.data();
  char const* const end = p + text.size();
  while (true) {
    while (p != end && isBlank(*p)) ++p;
    if (p == end) return true;
    if (*p < '0' || *p > '9') return false;
    // Masking after each digit keeps the value below 256, so a number of any length cannot
    // overflow, and the remainder still comes out right: 300 goes through 3 and 30 to 44.
    unsigned int value = 0;
    while (p != end && *p >= '0' && *p <= '9')
      value = (value * 10u + static_cast<unsigned int>(*p++ - '0')) & 0xffu;
    // Digits that run into another character, as in "12a", are refused before the push, so the 12
    // is not kept.
    if (p != end && !isBlank(*p)) return false;
    out.push_back(static_cast<unsigned char>(value));
  }
}

}  // namespace

// An object without arrays has no counter either; the fills and aboutToModify() take a null
// counter to mean that there is nothing to work on.
OxSensorData::OxSensorData()
    : m_multibyteArray(nullptr),
      m_subbyteArray(nullptr),
      m_referenceCounter(nullptr),
      m_multibyteLength(0),
      m_subbyteLength(0),
      m_referenceable(true) {}

OxSensorData::OxSensorData(unsigned int multibytesPerValue, unsigned int bitsPerSubbyteValue,
                           unsigned int numValues)
    : OxSensorData() {
  // Refused sizes leave an object without sizes or arrays.
  if (!sizesFit("OxSensorData::OxSensorData", multibytesPerValue, bitsPerSubbyteValue, numValues, 1)) return;
  // The sizes have to be set first, since allocateZeroed() computes the array lengths from them.
  setSizes(multibytesPerValue, bitsPerSubbyteValue, numValues);
  allocateZeroed();
}

OxSensorData::OxSensorData(OxSensorData const& other)
    : OxXmlCompoundType(other),
      m_multibytesPerValue(other.m_multibytesPerValue),
      m_bitsPerSubbyteValue(other.m_bitsPerSubbyteValue),
      m_numValues(other.m_numValues),
      m_multibyteArray(other.m_multibyteArray),
      m_subbyteArray(other.m_subbyteArray),
      m_referenceCounter(other.m_referenceCounter),
      m_multibyteLength(other.m_multibyteLength),
      m_subbyteLength(other.m_subbyteLength),
      m_referenceable(true) {
  // The copy is one more holder besides the source. Relaxed order is enough here because the
  // source's own share keeps the arrays alive meanwhile.
  if (m_referenceCounter) m_referenceCounter->fetch_add(1, std::memory_order_relaxed);
  // A source that is not referenceable must not stay shared: the count just raised makes
  // aboutToModify() copy the arrays and give the share back.
  if (!other.m_referenceable) aboutToModify();
}

OxSensorData& OxSensorData::operator=(OxSensorData const& other) {
  // Without this test, removeReference() could free the very arrays that are about to be taken
  // over.
  if (this == &other) return *this;
  OxXmlCompoundType::operator=(other);
  // If both objects already share the same arrays, the counter is at least 1, so this release
  // leaves them in place for the other.
  removeReference();
  m_multibyteArray = other.m_multibyteArray;
  m_subbyteArray = other.m_subbyteArray;
  m_referenceCounter = other.m_referenceCounter;
  m_multibyteLength = other.m_multibyteLength;
  m_subbyteLength = other.m_subbyteLength;
  if (m_referenceCounter) m_referenceCounter->fetch_add(1, std::memory_order_relaxed);
  setSizes(other.multibytesPerValue(), other.bitsPerSubbyteValue(), other.m_numValues.value());
  m_referenceable = true;
  if (!other.m_referenceable) aboutToModify();
  return *this;
}

OxSensorData::~OxSensorData() { removeReference(); }

OxSensorData OxSensorData::testObject() {
  // One byte and one bit for each of 100 values: 100 bytes, and 13 bytes of bits, the last of them
  // half used.
  OxSensorData data(1, 1, 100);
  data.setMultibyteValue(2, 0, 55);
  data.setMultibyteValue(3, 0, 155);
  return data;
}

OxXmlObject* OxSensorData::clone() const { return new OxSensorData(*this); }

OxXmlObject* OxSensorData::newObject() const { return new OxSensorData(); }

bool OxSensorData::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxSensorData const*>(other);
}

bool OxSensorData::selfTest() const {
  OxSensorData sample;
  // Assigning instead of initialising takes the sample through operator= as well, including the
  // release of the temporary's share.
  sample = testObject();
  bool result = OxXml::roundTripSelfTest(sample, "OxSensorData.xml", OxSensorCore::OxSensorDataToken);
  std::vector<unsigned char> bytes(80);
  for (unsigned int i = 0; i < 80; ++i) bytes[i] = static_cast<unsigned char>(i);
  OxSensorData data;
  data.set(bytes, std::vector<unsigned char>(10, 255), 1, 1, 80);
  for (unsigned int i = 0; i < 80; ++i)
    result = data.multibyteValue(i, 0) == i && data.subbyteBit(i, 0) && result;
  return result;
}

bool OxSensorData::xmlInit() { return OxXmlCompoundType::xmlInit(); }

void OxSensorData::registerComponents() { registerSizes(true); }

// Only the sizes are registered; the arrays are written by write() and read by
// readValueFromSpecialToken(). Passing false keeps the number of values out of the registered
// members.
void OxSensorData::registerSizes(bool withNumValues) {
  registerComponent(OxSensorCore::OxMultibytesPerValueToken, &m_multibytesPerValue);
  registerComponent(OxSensorCore::OxBitsPerSubbyteValueToken, &m_bitsPerSubbyteValue);
  if (withNumValues) registerComponent(OxSensorCore::OxNumValuesToken, &m_numValues);
}

// Takes ownership of the bytes, which must come from new[] because they are released with
// delete[], and must not be the array already held, which a sole holder deletes here. The sizes
// stay as they are, so the caller has to keep them in step with the length.
void OxSensorData::adoptMultibyteArray(unsigned char* bytes, unsigned int length) {
  if (m_referenceCounter && m_referenceCounter->load(std::memory_order_acquire) > 0) {
    // The other holders keep the shared arrays; only the bits need copying,
    // the bytes are replaced anyway.
    unsigned char* const bits = m_subbyteArray ? new unsigned char[m_subbyteLength] : nullptr;
    if (bits) std::memcpy(bits, m_subbyteArray, m_subbyteLength);
    // removeReference() resets the length to 0, so it is saved beforehand.
    unsigned int const bitLength = m_subbyteLength;
    removeReference();
    m_subbyteArray = bits;
    m_subbyteLength = bitLength;
  } else {
    delete[] m_multibyteArray;
  }
  if (!m_referenceCounter) m_referenceCounter = newReferenceCounter();
  m_multibyteArray = bytes;
  m_multibyteLength = length;
}

// Changes the numbers only. The arrays and their recorded lengths stay as they were until a caller
// allocates anew.
void OxSensorData::setSizes(unsigned int multibytesPerValue, unsigned int bitsPerSubbyteValue,
                            unsigned int numValues) {
  m_multibytesPerValue.setValue(multibytesPerValue);
  m_bitsPerSubbyteValue.setValue(bitsPerSubbyteValue);
  m_numValues.setValue(numValues);
}

bool OxSensorData::sizesFit(char const* caller, unsigned int multibytesPerValue,
                            unsigned int bitsPerSubbyteValue, unsigned int width, unsigned int height) {
  // The arithmetic is done in 64 bits because a 32-bit product would wrap: 70000 x 70000 is
  // 4900000000, which would come out as 605032704 and seem to fit. The number of values is tested
  // first, which bounds the factors of the two later products.
  std::uint64_t const largest = 0xffffffffu;
  std::uint64_t const values = std::uint64_t(width) * height;
  // Each product of two numbers below 2^32 fits in 64 bits.
  if (values <= largest && values * multibytesPerValue <= largest && values * bitsPerSubbyteValue <= largest)
    return true;
  Ox::Print::instance().write(4,
                              "%s(): %u x %u values of %u bytes and %u bits exceed the 32-bit array sizes\n",
                              caller, width, height, multibytesPerValue, bitsPerSubbyteValue);
  return false;
}

unsigned int OxSensorData::multibytesPerValue() const { return m_multibytesPerValue.value(); }
unsigned int OxSensorData::bitsPerSubbyteValue() const { return m_bitsPerSubbyteValue.value(); }
unsigned int OxSensorData::numValues() const { return m_numValues.value(); }

// The 32-bit product is exact for sizes that have passed sizesFit().
unsigned int OxSensorData::multibyteArraySize() const { return numValues() * multibytesPerValue(); }

unsigned int OxSensorData::subbyteArraySize() const {
  unsigned int const bits = numValues() * bitsPerSubbyteValue();
  // Rounds up to whole bytes: 100 bits need 12 bytes and a 13th for the remaining 4. Adding 7
  // before dividing could wrap for bit counts near the 32-bit limit.
  return bits / 8u + (bits % 8u != 0 ? 1u : 0u);
}

// writeArray() passes this to the writer as the number of content columns.
unsigned int OxSensorData::numColumns() const { return 10; }

// The contents are uninitialised, unlike those from allocateZeroed(), and the caller owns the
// array.
unsigned char* OxSensorData::newMultibyteArray() const { return new unsigned char[multibyteArraySize()]; }

unsigned char* OxSensorData::newSubbyteArray() const { return new unsigned char[subbyteArraySize()]; }

std::atomic<std::int32_t>* OxSensorData::newReferenceCounter() const {
  // The counter leaves out the holder itself, so 0 stands for arrays with a single owner.
  return new std::atomic<std::int32_t>(0);
}

// Setting false does not separate arrays that are already shared. That happens at the next call of
// a pointer getter, while copies made from now on get arrays of their own at once.
void OxSensorData::setReferenceable(bool referenceable) { m_referenceable = referenceable; }

// Frees the arrays whatever the counter says, so it may run only for the last holder. Resetting
// the members makes a second call harmless.
void OxSensorData::deleteArrays() {
  delete[] m_multibyteArray;
  delete[] m_subbyteArray;
  delete m_referenceCounter;
  m_multibyteArray = nullptr;
  m_subbyteArray = nullptr;
  m_referenceCounter = nullptr;
  m_multibyteLength = 0;
  m_subbyteLength = 0;
}

void OxSensorData::removeReference() {
  if (!m_referenceCounter) {
    deleteArrays();
    return;
  }
  // The counter counts the other holders: the one that finds it at 0 is the last.
  if (m_referenceCounter->fetch_sub(1, std::memory_order_acq_rel) == 0) {
    deleteArrays();
    return;
  }
  m_multibyteArray = nullptr;
  m_subbyteArray = nullptr;
  m_referenceCounter = nullptr;
  m_multibyteLength = 0;
  m_subbyteLength = 0;
}

// Has to run before any write to the arrays. A sole holder keeps its arrays; otherwise this object
// moves to private copies, and pointers fetched from it earlier still refer to the old ones.
void OxSensorData::aboutToModify() {
  if (!m_referenceCounter || m_referenceCounter->load(std::memory_order_acquire) == 0) return;
  // The copies are made while this object still has its share, since after the release another
  // holder could free the originals.
  unsigned char* const multibytes = m_multibyteArray ? new unsigned char[m_multibyteLength] : nullptr;
  unsigned char* const subbytes = m_subbyteArray ? new unsigned char[m_subbyteLength] : nullptr;
  if (multibytes) std::memcpy(multibytes, m_multibyteArray, m_multibyteLength);
  if (subbytes) std::memcpy(subbytes, m_subbyteArray, m_subbyteLength);
  unsigned int const multibyteLength = m_multibyteLength;
  unsigned int const subbyteLength = m_subbyteLength;
  // Another holder may have let go since the test above; then this one was
  // the last and the shared arrays go.
  removeReference();
  m_multibyteArray = multibytes;
  m_subbyteArray = subbytes;
  m_multibyteLength = multibyteLength;
  m_subbyteLength = subbyteLength;
  m_referenceCounter = newReferenceCounter();
}

// Overwrites the pointers without freeing anything, so arrays held before must already have been
// released. Sizes of 0 still give non-null arrays of length 0.
void OxSensorData::allocateZeroed() {
  m_multibyteLength = multibyteArraySize();
  m_subbyteLength = subbyteArraySize();
  m_multibyteArray = new unsigned char[m_multibyteLength]();
  m_subbyteArray = new unsigned char[m_subbyteLength]();
  m_referenceCounter = newReferenceCounter();
}

bool OxSensorData::init(unsigned int multibytesPerValue, unsigned int bitsPerSubbyteValue,
                        unsigned int numValues, unsigned char fill) {
  // Checked before anything changes, so a refused request leaves the old sizes and arrays intact.
  if (!sizesFit("OxSensorData::init", multibytesPerValue, bitsPerSubbyteValue, numValues, 1)) return false;
  setSizes(multibytesPerValue, bitsPerSubbyteValue, numValues);
  removeReference();
  allocateZeroed();
  // The fill value goes to the whole bytes only; the bits stay 0.
  if (fill != 0) std::memset(m_multibyteArray, fill, m_multibyteLength);
  return true;
}

bool OxSensorData::zero(unsigned int multibytesPerValue, unsigned int bitsPerSubbyteValue,
                        unsigned int numValues) {
  if (!sizesFit("OxSensorData::zero", multibytesPerValue, bitsPerSubbyteValue, numValues, 1)) return false;
  // This class's init, as in the shared fills below: a subclass's (an
  // image's checks the count against its dimensions) is for outside callers.
  return OxSensorData::init(multibytesPerValue, bitsPerSubbyteValue, numValues, 0);
}

bool OxSensorData::init(unsigned char fill) {
  if (!m_referenceCounter) return true;
  // Shared arrays are replaced by new ones instead of being copied first, as their old contents
  // would be overwritten anyway. The other holders keep theirs.
  if (m_referenceCounter->load(std::memory_order_acquire) > 0)
    return OxSensorData::init(multibytesPerValue(), bitsPerSubbyteValue(), m_numValues.value(), fill);
  if (m_multibyteArray) std::memset(m_multibyteArray, fill, m_multibyteLength);
  if (m_subbyteArray) std::memset(m_subbyteArray, 0, m_subbyteLength);
  return true;
}

bool OxSensorData::init(unsigned int word) {
  if (!m_referenceCounter) return true;
  // Remembered now because init() replaces the counter, while the last step still has to know
  // whether the bits are new and therefore already 0.
  bool const shared = m_referenceCounter->load(std::memory_order_acquire) > 0;
  if (shared) OxSensorData::init(multibytesPerValue(), bitsPerSubbyteValue(), m_numValues.value(), 0);
  if (m_multibyteArray) {
    unsigned int const groups = m_multibyteLength / 4u;
    // memcpy stores the word in the host's byte order and needs no alignment of the array.
    for (unsigned int g = 0; g < groups; ++g) std::memcpy(m_multibyteArray + 4u * g, &word, 4);
  }
  if (!shared && m_subbyteArray) std::memset(m_subbyteArray, 0, m_subbyteLength);
  return true;
}

bool OxSensorData::zero() {
  if (!m_referenceCounter) return true;
  if (m_referenceCounter->load(std::memory_order_acquire) > 0)
    return OxSensorData::zero(multibytesPerValue(), bitsPerSubbyteValue(), m_numValues.value());
  if (m_multibyteArray) std::memset(m_multibyteArray, 0, m_multibyteLength);
  if (m_subbyteArray) std::memset(m_subbyteArray, 0, m_subbyteLength);
  return true;
}

bool OxSensorData::set(std::vector<unsigned char> const& bytes, std::vector<unsigned char> const& bits,
                       unsigned int multibytesPerValue, unsigned int bitsPerSubbyteValue,
                       unsigned int numValues) {
  if (!sizesFit("OxSensorData::set", multibytesPerValue, bitsPerSubbyteValue, numValues, 1)) return false;
  setSizes(multibytesPerValue, bitsPerSubbyteValue, numValues);
  removeReference();
  allocateZeroed();
  // Surplus input is ignored, and where the input is too short the zeros from the allocation
  // remain.
  std::size_t const byteCount = bytes.size() < m_multibyteLength ? bytes.size() : m_multibyteLength;
  std::size_t const bitCount = bits.size() < m_subbyteLength ? bits.size() : m_subbyteLength;
  if (byteCount) std::memcpy(m_multibyteArray, bytes.data(), byteCount);
  if (bitCount) std::memcpy(m_subbyteArray, bits.data(), bitCount);
  return true;
}

bool OxSensorData::copyDataFrom(OxSensorData const& other) {
  if (&other == this) return true;
  // Separating first protects the other holders and makes the arrays below this object's own, so
  // they may be deleted or overwritten even if they were shared with the source.
  aboutToModify();
  unsigned int const multibytes = other.m_multibyteArray ? other.multibyteArraySize() : 0;
  unsigned int const subbytes = other.m_subbyteArray ? other.subbyteArraySize() : 0;
  // An array that already has the right length is used again, which spares an allocation when data
  // of the same size is copied repeatedly.
  if (!m_multibyteArray || m_multibyteLength != multibytes) {
    delete[] m_multibyteArray;
    m_multibyteArray = new unsigned char[multibytes];
    m_multibyteLength = multibytes;
  }
  if (!m_subbyteArray || m_subbyteLength != subbytes) {
    delete[] m_subbyteArray;
    m_subbyteArray = new unsigned char[subbytes];
    m_subbyteLength = subbytes;
  }
  if (!m_referenceCounter) m_referenceCounter = newReferenceCounter();
  setSizes(other.multibytesPerValue(), other.bitsPerSubbyteValue(), other.m_numValues.value());
  // An image whose newer bytes wait in its flipped copy may hold arrays
  // shorter than its sizes: only what they hold is copied, the rest is 0.
  unsigned int const heldBytes = std::min(multibytes, other.m_multibyteLength);
  unsigned int const heldBits = std::min(subbytes, other.m_subbyteLength);
  if (heldBytes) std::memcpy(m_multibyteArray, other.m_multibyteArray, heldBytes);
  if (heldBits) std::memcpy(m_subbyteArray, other.m_subbyteArray, heldBits);
  if (multibytes > heldBytes) std::memset(m_multibyteArray + heldBytes, 0, multibytes - heldBytes);
  if (subbytes > heldBits) std::memset(m_subbyteArray + heldBits, 0, subbytes - heldBits);
  return true;
}

void OxSensorData::copyDataTo(std::vector<double>& out) const {
  unsigned char const* const bytes = multibytePointer();
  unsigned int const n = multibyteArraySize();
  out.resize(n);
  // Bytes past an array shorter than the sizes (sizes changed by a caller
  // without new arrays) read as 0.
  unsigned int const held = bytes ? (n < m_multibyteLength ? n : m_multibyteLength) : 0;
  for (unsigned int k = 0; k < held; ++k) out[k] = bytes[k];
  for (unsigned int k = held; k < n; ++k) out[k] = 0.0;
}

bool OxSensorData::copyDataFrom(std::vector<double> const& in) {
  unsigned int const n = multibyteArraySize() < m_multibyteLength ? multibyteArraySize() : m_multibyteLength;
  // The non-const getter separates shared arrays, so the values written below do not show up in
  // other copies.
  unsigned char* const bytes = multibytePointer();
  std::size_t const count = in.size() < n ? in.size() : n;
  for (std::size_t k = 0; k < count; ++k) {
    // Fractions are cut off towards zero before the low 8 bits are taken: 300.7 becomes 300 and is
    // stored as 44, -1.5 becomes -1 and is stored as 255.
    double const v = std::trunc(in[k]);
    // Out of the 16-bit range (and NaN) gives 0; inside, the low 8 bits.
    int const word = (v >= -32768.0 && v <= 32767.0) ? static_cast<int>(v) : 0;
    bytes[k] = static_cast<unsigned char>(word & 0xff);
  }
  // The values that did arrive have been stored by now; the bytes after them keep their old
  // contents. Surplus input is not reported.
  if (in.size() < n) {
    Ox::Print::instance().write(4, "OxSensorData::copyDataFrom(): expected %u values, got %zu\n", n,
                                in.size());
    return false;
  }
  return true;
}

unsigned char OxSensorData::multibyteValue(unsigned int value, unsigned int channel) const {
  unsigned char const* const bytes = multibytePointer();
  // With 3 bytes per value, channel 2 of value 5 is byte 17. The index is formed in 64 bits so
  // that a large value number cannot wrap back into the array.
  std::uint64_t const k = std::uint64_t(value) * multibytesPerValue() + channel;
  if (k >= multibyteArraySize() || k >= m_multibyteLength) return 0;
  return bytes[k];
}

bool OxSensorData::setMultibyteValue(unsigned int value, unsigned int channel, unsigned char byte) {
  std::uint64_t const k = std::uint64_t(value) * multibytesPerValue() + channel;
  // The range is tested before aboutToModify(), so a refused write does not cost a copy of shared
  // arrays.
  if (k >= multibyteArraySize() || k >= m_multibyteLength) return false;
  aboutToModify();
  m_multibyteArray[k] = byte;
  return true;
}

bool OxSensorData::subbyteBit(unsigned int value, unsigned int bit) const {
  unsigned char const* const bits = subbytePointer();
  // Bits are packed without gaps between values, the highest bit of each byte first. With 3 bits
  // per value, bit 1 of value 3 is bit 10 overall: byte 1, mask 0x20.
  std::uint64_t const p = std::uint64_t(value) * bitsPerSubbyteValue() + bit;
  if (p / 8 >= subbyteArraySize() || p / 8 >= m_subbyteLength) return false;
  return (bits[p / 8] & (0x80u >> (p % 8))) != 0;
}

bool OxSensorData::setSubbyteBit(unsigned int value, unsigned int bit, bool on) {
  std::uint64_t const p = std::uint64_t(value) * bitsPerSubbyteValue() + bit;
  if (p / 8 >= subbyteArraySize() || p / 8 >= m_subbyteLength) return false;
  aboutToModify();
  unsigned char const mask = static_cast<unsigned char>(0x80u >> (p % 8));
  if (on)
    m_subbyteArray[p / 8] = static_cast<unsigned char>(m_subbyteArray[p / 8] | mask);
  else
    m_subbyteArray[p / 8] = static_cast<unsigned char>(m_subbyteArray[p / 8] & ~mask);
  return true;
}

unsigned char const* OxSensorData::multibytePointer() const {
  // Reading normally leaves the arrays shared. An object that is not referenceable separates even
  // here, despite const, so that the pointer it hands out belongs to it alone.
  if (!m_referenceable) const_cast<OxSensorData*>(this)->aboutToModify();
  return m_multibyteArray;
}

unsigned char* OxSensorData::multibytePointer() {
  // The caller may write through the result, so the arrays are made private first. If the object
  // is copied afterwards, a pointer kept from here writes into arrays that the copy shares, unless
  // setReferenceable(false) was called.
  aboutToModify();
  return m_multibyteArray;
}

unsigned char const* OxSensorData::subbytePointer() const {
  if (!m_referenceable) const_cast<OxSensorData*>(this)->aboutToModify();
  return m_subbyteArray;
}

unsigned char* OxSensorData::subbytePointer() {
  aboutToModify();
  return m_subbyteArray;
}

bool OxSensorData::operator==(OxSensorData const& other) const {
  if (!OxXmlCompoundType::operator==(other)) return false;
  if (multibytesPerValue() != other.multibytesPerValue() ||
      bitsPerSubbyteValue() != other.bitsPerSubbyteValue() ||
      m_numValues.value() != other.m_numValues.value())
    return false;
  // Having no array differs from having one of length 0, so a default object does not equal one
  // that was initialised with sizes of 0.
  if ((m_multibyteArray == nullptr) != (other.m_multibyteArray == nullptr)) return false;
  // Copies that still share an array are equal without comparing any bytes.
  if (m_multibyteArray && m_multibyteArray != other.m_multibyteArray) {
    unsigned int const n = multibyteArraySize();
    // An array shorter than the sizes call for cannot be compared in full, so it counts as
    // unequal.
    if (n > m_multibyteLength || n > other.m_multibyteLength) return false;
    if (std::memcmp(m_multibyteArray, other.m_multibyteArray, n) != 0) return false;
  }
  if ((m_subbyteArray == nullptr) != (other.m_subbyteArray == nullptr)) return false;
  if (m_subbyteArray && m_subbyteArray != other.m_subbyteArray) {
    unsigned int const n = subbyteArraySize();
    if (n > m_subbyteLength || n > other.m_subbyteLength) return false;
    if (std::memcmp(m_subbyteArray, other.m_subbyteArray, n) != 0) return false;
  }
  return true;
}

// XML

bool OxSensorData::read(OxXmlReader& reader) {
  // The old arrays go first, so a read that is refused leaves the object without arrays and not
  // with outdated ones.
  removeReference();
  m_pending.reset(new PendingArrays);
  // A member that failed to read fails the read; the arrays are still made
  // from what was read.
  bool const membersRead = OxXmlCompoundType::read(reader);
  bool const result = finishRead(reader);
  // Frees the parsed numbers, which are no longer needed once finishRead() has copied them.
  m_pending.reset();
  return membersRead && result;
}

// Reports the number of values that finishRead() is to check. It is a 64-bit number, wide enough
// for the product of two 32-bit dimensions.
bool OxSensorData::readSizesAcceptable(std::uint64_t& values) const {
  values = m_numValues.value();
  return true;
}

void OxSensorData::clearSizes() { setSizes(0, 0, 0); }

bool OxSensorData::finishRead(OxXmlReader const& reader) {
  std::uint64_t values = 0;
  bool acceptable = readSizesAcceptable(values);
  if (acceptable) {
    // The document decides how much memory is asked for, so its sizes are held against the cap
    // before anything is allocated.
    std::uint64_t const cap = OxSensCoreLimits::maxPixelBytes();
    std::uint64_t const bytes = values * multibytesPerValue();
    std::uint64_t const bits = values * bitsPerSubbyteValue();
    // Each factor is below 2^32, so the products are exact.
    if (bytes > cap || (bits + 7) / 8 > cap) {
      Ox::Print::instance().write(
          4,
          "OxSensorData::read(): %llu values of %u bytes and %u bits exceed the cap of "
          "%llu bytes.\n\tFile: %s\n\tLine: %d\n",
          static_cast<unsigned long long>(values), multibytesPerValue(), bitsPerSubbyteValue(),
          static_cast<unsigned long long>(cap), reader.filename().c_str(), reader.lineCountOfFile());
      acceptable = false;
    }
    // The arrays' sizes are 32-bit numbers: a bit count past them passes the
    // byte cap (up to 2^33 bits) but would size the bit array wrongly.
    if (acceptable && (values > 0xffffffffu || !sizesFit("OxSensorData::read", multibytesPerValue(),
                                                          bitsPerSubbyteValue(),
                                                          static_cast<unsigned int>(values), 1)))
      acceptable = false;
  }
  if (!acceptable) {
    // Without arrays the sizes must not go on promising data, so they are set to 0 as well.
    clearSizes();
    return false;
  }
  // Nothing to hold: a document without sizes or array content, such as one
  // of a default object, leaves the object without arrays, as it was built.
  if (m_pending->multibytes.empty() && m_pending->subbytes.empty() && multibyteArraySize() == 0 &&
      subbyteArraySize() == 0)
    return true;
  allocateZeroed();
  // Only what both sides hold is copied: for 5 one-byte values and 3 numbers in the document the
  // last two bytes stay 0, and numbers beyond the fifth are dropped.
  std::size_t n =
      m_pending->multibytes.size() < m_multibyteLength ? m_pending->multibytes.size() : m_multibyteLength;
  if (n) std::memcpy(m_multibyteArray, m_pending->multibytes.data(), n);
  n = m_pending->subbytes.size() < m_subbyteLength ? m_pending->subbytes.size() : m_subbyteLength;
  if (n) std::memcpy(m_subbyteArray, m_pending->subbytes.data(), n);
  return true;
}

bool OxSensorData::readValueFromSpecialToken(OxToken const& token, OxXmlReader& reader) {
  bool const multibytes = token.localName() == OxSensorCore::OxMultibyteArrayToken.localName();
  if (!multibytes && token.localName() != OxSensorCore::OxSubbyteArrayToken.localName()) {
    Ox::Print::instance().write(4, "Bad token: %s on line %d\n", token.c_str(), reader.lineCountOfFile());
    return false;
  }
  if (reader.mode() == 3) return true;
  // read() sets this up beforehand; the test covers a call that comes from elsewhere.
  if (!m_pending) m_pending.reset(new PendingArrays);
  std::vector<unsigned char>& target = multibytes ? m_pending->multibytes : m_pending->subbytes;
  int const event = reader.readXml();
  if (event != 4) {
    Ox::Print::instance().write(
        4, "OxSensorData Error: file not valid.\n\tData expected but not found.\n\tFile: %s\n\tLine: %d",
        reader.filename().c_str(), reader.lineCountOfFile());
    // Drops numbers that an earlier element of the same name may have left here.
    target.clear();
    // An end tag closed the array; a child element inside it is skipped
    // with the rest of the array element.
    if (event == 1) reader.nextMatchingEndTag();
    return event == 2;
  }
  // A bad word is reported but does not fail the read: "1 2 x 4" leaves 1 and 2, and finishRead()
  // leaves the rest of the array 0.
  if (!parseBytes(reader.content(), target))
    Ox::Print::instance().write(4, "OxSensorData::read(): %s holds a word that is not a number on line %d\n",
                                token.c_str(), reader.lineCountOfFile());
  return true;
}

bool OxSensorData::write(OxXmlWriter& writer) const {
  bool const result = OxXmlCompoundType::write(writer);
  unsigned char const* const bytes = multibytePointer();
  // Takes the smaller of computed size and allocated length, so that no byte past the array is
  // read. Without an array the count is 0 and writeArray() still writes an empty element.
  unsigned int const multibytes =
      bytes ? (multibyteArraySize() < m_multibyteLength ? multibyteArraySize() : m_multibyteLength) : 0;
  writeArray(writer, OxSensorCore::OxMultibyteArrayToken, bytes, multibytes);
  unsigned char const* const bits = subbytePointer();
  unsigned int const subbytes =
      bits ? (subbyteArraySize() < m_subbyteLength ? subbyteArraySize() : m_subbyteLength) : 0;
  writeArray(writer, OxSensorCore::OxSubbyteArrayToken, bits, subbytes);
  return result;
}

void OxSensorData::writeArray(OxXmlWriter& writer, OxToken const& token, unsigned char const* bytes,
                              unsigned int count) const {
  writer.writeStartTag(token);
  unsigned int const columns = numColumns();
  // A subclass that answers 0 columns still gets one number per line.
  writer.setNumOfContentColumns(columns == 0 ? 1 : columns);
  // A number type, so that the writer keeps the padding blanks.
  writer.type(typeid(unsigned short));
  std::string const* const texts = paddedByteTexts();
  // Looking up finished texts spares formatting a number for each byte. With a count of 0 the
  // pointer is not touched, so it may be null.
  for (unsigned int k = 0; k < count; ++k) writer.content(texts[bytes[k]]);
  writer.writeEndTag();
}

bool OxSensorData::writeSchema(OxXmlSchema& schema) const {
  bool const result = OxXmlCompoundType::writeSchema(schema);
  // The arrays are not registered members, so their elements are declared here by hand, in the
  // order in which write() puts them out.
  for (OxToken const* token : {&OxSensorCore::OxMultibyteArrayToken, &OxSensorCore::OxSubbyteArrayToken}) {
    schema.writeStartTag(*token, 1);
    schema.setType(typeid(unsigned char));
    schema.writeEndTag();
  }
  return result;
}
