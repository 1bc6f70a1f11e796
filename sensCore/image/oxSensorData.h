#ifndef OX_SENSCORE_IMAGE_OXSENSORDATA_H
#define OX_SENSCORE_IMAGE_OXSENSORDATA_H

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

/// The raw readings of a sensor: a run of values, each with
/// `multibytesPerValue` bytes (its channels) and `bitsPerSubbyteValue` bits.
/// Byte c of value i lies at i * multibytesPerValue + c of the multibyte
/// array; bit b of value i is bit p = i * bitsPerSubbyteValue + b of the
/// subbyte array, in byte p / 8 under the mask 0x80 >> (p % 8).
///
/// Copies share both arrays until one of them is about to change
/// (copy-on-write). The share counter counts the other holders and is atomic,
/// so copies may live on different threads; one object is still used by one
/// thread at a time. The per-value setters and the writable pointer
/// accessors un-share first; the constant pointer accessors un-share only
/// when the object is not referenceable.
///
/// Only the end of the whole array bounds an access: a channel or bit index
/// past one value's own reaches into the next value.
///
/// Reading a document checks the sizes in 64 bits against OxSensCoreLimits
/// and then allocates both arrays zero-filled from the final sizes, whatever
/// the order of the elements; an array element that is missing or short
/// leaves zeros. A document beyond a cap fails to read and leaves the object
/// with zero sizes and no arrays.
class OxSensorData : public OxXmlCompoundType {
public:
  /// All sizes 0, no arrays.
  OxSensorData();
  /// Zero-filled arrays of the given sizes.
  OxSensorData(unsigned int multibytesPerValue, unsigned int bitsPerSubbyteValue, unsigned int numValues);
  /// Shares the other's arrays; a copy of an object that is not
  /// referenceable takes its own arrays at once.
  OxSensorData(OxSensorData const& other);
  OxSensorData& operator=(OxSensorData const& other);
  ~OxSensorData() override;

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool writeSchema(OxXmlSchema& schema) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;
  /// Reads the "multibyteArray" and "subbyteArray" elements.
  bool readValueFromSpecialToken(OxToken const& token, OxXmlReader& reader) override;

  /// Deep copy of the other's sizes and arrays; this object ends up their
  /// sole holder.
  virtual bool copyDataFrom(OxSensorData const& other);
  /// `out` gets one real per byte of the multibyte array.
  virtual void copyDataTo(std::vector<double>& out) const;
  /// Byte k becomes the low 8 bits of in[k] truncated to a signed 16-bit
  /// integer (0 outside -32768..32767). A shorter vector sets only the bytes
  /// it holds and answers false, with a message.
  virtual bool copyDataFrom(std::vector<double> const& in);
  /// Fresh arrays of the sizes: bytes `fill`, bits 0. Sizes whose byte or
  /// bit count passes 32 bits are refused with a message (false, nothing
  /// changed), here, in zero and set, and by the constructor, which then
  /// makes an object without sizes or arrays.
  virtual bool init(unsigned int multibytesPerValue, unsigned int bitsPerSubbyteValue, unsigned int numValues,
                    unsigned char fill);
  virtual bool zero(unsigned int multibytesPerValue, unsigned int bitsPerSubbyteValue,
                    unsigned int numValues);
  /// Every byte `fill`, every bit 0 (nothing without arrays).
  virtual bool init(unsigned char fill);
  /// The word, in host byte order, into each whole 4-byte group of the
  /// multibyte array; the last size % 4 bytes keep their content.
  virtual bool init(unsigned int word);
  virtual bool zero();
  /// Fresh arrays of the sizes, filled from the vectors as far as they reach
  /// (the bits already packed, most significant first); the rest 0.
  virtual bool set(std::vector<unsigned char> const& bytes, std::vector<unsigned char> const& bits,
                   unsigned int multibytesPerValue, unsigned int bitsPerSubbyteValue, unsigned int numValues);
  /// 0 past the end of the array.
  virtual unsigned char multibyteValue(unsigned int value, unsigned int channel) const;
  /// False, nothing changed, past the end of the array.
  virtual bool setMultibyteValue(unsigned int value, unsigned int channel, unsigned char byte);
  virtual bool subbyteBit(unsigned int value, unsigned int bit) const;
  virtual bool setSubbyteBit(unsigned int value, unsigned int bit, bool on);
  virtual unsigned int multibytesPerValue() const;
  virtual unsigned int bitsPerSubbyteValue() const;
  virtual unsigned int numValues() const;
  /// Null without arrays. Valid until the next operation that re-allocates
  /// or un-shares.
  virtual unsigned char const* multibytePointer() const;
  /// Un-shares first, so writing through it never changes another copy.
  virtual unsigned char* multibytePointer();
  virtual unsigned char const* subbytePointer() const;
  /// Un-shares first.
  virtual unsigned char* subbytePointer();
  /// A private object hands its copies their own arrays, and its constant
  /// pointers un-share too.
  virtual void setReferenceable(bool referenceable);
  /// Un-shares: a holder of shared arrays takes its own copies of them.
  virtual void aboutToModify();
  /// Lets go of the arrays: the last holder deletes them.
  virtual void removeReference();
  /// numValues() * multibytesPerValue, 32-bit.
  virtual unsigned int multibyteArraySize() const;
  /// numValues() * bitsPerSubbyteValue bits, rounded up to whole bytes.
  virtual unsigned int subbyteArraySize() const;
  /// Content items a line when the arrays are written.
  virtual unsigned int numColumns() const;
  /// New uninitialised arrays of the current sizes, owned by the caller.
  virtual unsigned char* newMultibyteArray() const;
  virtual unsigned char* newSubbyteArray() const;
  virtual std::atomic<std::int32_t>* newReferenceCounter() const;

  bool operator==(OxSensorData const& other) const;
  bool operator!=(OxSensorData const& other) const { return !(*this == other); }

  static OxSensorData nullObject() { return OxSensorData(); }
  /// 1 byte and 1 bit a value, 100 values, value 2 = 55 and value 3 = 155.
  static OxSensorData testObject();
  static OxXmlObject* creator() { return new OxSensorData(); }

protected:
  /// Bytes allocated for the multibyte array (0 without one).
  unsigned int multibyteArrayLength() const { return m_multibyteLength; }
  bool hasMultibyteArray() const { return m_multibyteArray != nullptr; }
  /// Other holders share the arrays.
  bool sharesArrays() const {
    return m_referenceCounter && m_referenceCounter->load(std::memory_order_acquire) > 0;
  }
  /// Bytes allocated for the subbyte array (0 without one).
  unsigned int subbyteArrayLength() const { return m_subbyteLength; }
  /// Registers the byte and bit counts, and the number of values when asked.
  void registerSizes(bool withNumValues);
  /// The bit count member, for subclasses that register it on its own.
  OxXmlBasicType<unsigned int>* bitsPerSubbyteValueMember() { return &m_bitsPerSubbyteValue; }
  /// Writes `count` bytes as the element `token`, numColumns() a line.
  void writeArray(OxXmlWriter& writer, OxToken const& token, unsigned char const* bytes,
                  unsigned int count) const;
  /// Takes `bytes` (new[], `length` bytes) as the multibyte array in place
  /// of the current one; a sharing holder lets go of the shared bytes
  /// without copying them and keeps a copy of the bits.
  void adoptMultibyteArray(unsigned char* bytes, unsigned int length);
  /// The three size members, for subclasses that keep them in step with
  /// sizes of their own.
  void setSizes(unsigned int multibytesPerValue, unsigned int bitsPerSubbyteValue, unsigned int numValues);
  /// Whether the sizes just read may be given arrays; `values` gets the
  /// number of values in 64 bits. Subclasses with sizes of their own check
  /// them here and print why they refuse.
  virtual bool readSizesAcceptable(std::uint64_t& values) const;
  /// Sets every size to 0 after a refused document.
  virtual void clearSizes();
  /// Whether width x height values of the given bytes and bits can be
  /// counted by the 32-bit sizes: the number of values, of bytes and of bits
  /// each at most 2^32 - 1. Beyond, the counts would wrap and the arrays be
  /// made too small for the values; a message names the caller.
  static bool sizesFit(char const* caller, unsigned int multibytesPerValue, unsigned int bitsPerSubbyteValue,
                       unsigned int width, unsigned int height);

private:
  struct PendingArrays;

  /// Fresh zeroed arrays and counter of the current sizes, after a release.
  void allocateZeroed();
  void deleteArrays();
  /// Sizes checked and arrays made after the elements of a document.
  bool finishRead(OxXmlReader const& reader);

  OxXmlBasicType<unsigned int> m_multibytesPerValue;
  OxXmlBasicType<unsigned int> m_bitsPerSubbyteValue;
  OxXmlBasicType<unsigned int> m_numValues;
  // Mutable: the constant accessors of a private object un-share.
  mutable unsigned char* m_multibyteArray;
  mutable unsigned char* m_subbyteArray;
  mutable std::atomic<std::int32_t>* m_referenceCounter;
  mutable unsigned int m_multibyteLength;
  mutable unsigned int m_subbyteLength;
  bool m_referenceable;
  // The array contents met while a document is read; null otherwise.
  std::unique_ptr<PendingArrays> m_pending;
};

#endif
