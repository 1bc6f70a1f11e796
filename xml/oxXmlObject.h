#ifndef OX_XML_OXXMLOBJECT_H
#define OX_XML_OXXMLOBJECT_H

#include <cstdint>
#include <iosfwd>
#include <string>

class OxToken;
class OxXmlReader;
class OxXmlWriter;
class OxXmlSchema;
class OxXmlObjectVisitor;
class OxTcpSocket;

/// Root of every XML-serialisable class: the lazy-registration flags, the
/// virtual read/write/schema/equality protocol, and the document entry points.
///
/// Two flags drive the protocol. Initialised: `xmlInit()` has run and the
/// object's members (or creators) are registered; the first read, write,
/// schema pass or explicit `xmlInit()` sets it, and it stays set. Specified:
/// the object was read from a document or assigned. A copy starts specified
/// and uninitialised, since registrations point into the object that made
/// them.
///
/// Every document entry point returns true on success and false, with a
/// message from whichever layer found the fault, otherwise. A read that fails
/// before the root element was reached leaves the object untouched.
///
/// Document forms: plain files carry version="2.0.0" on the root and get
/// ".xsd" schema files beside them; names ending in ".xml.gz" or ".oxz" are
/// gzip files without version attribute or schema; the filter-chain gzip form
/// always has the root element "default"; buffers and TCP messages hold the
/// plain text (zlib-compressed for the compressed forms).
class OxXmlObject {
public:
  static std::uint8_t const m_theXmlInitializedBit = 1;
  static std::uint8_t const m_theSpecifiedBit = 2;

  // The cheap operations are inline: value types built from XML objects are
  // made, copied and dropped in inner loops.

  /// Both flags clear.
  OxXmlObject() : m_flags(0) {}
  /// Specified, not initialised, whatever the source's flags.
  OxXmlObject(OxXmlObject const&) : m_flags(m_theSpecifiedBit) {}
  /// Marks this object specified and keeps its initialised flag.
  OxXmlObject& operator=(OxXmlObject const&) {
    m_flags = static_cast<std::uint8_t>(m_flags | m_theSpecifiedBit);
    return *this;
  }
  /// Always true: each class compares its own members.
  bool operator==(OxXmlObject const&) const { return true; }

  virtual ~OxXmlObject() = default;

  /// Hands the object to the visitor's fallback step visit(OxXmlObject*).
  virtual void accept(OxXmlObjectVisitor* visitor);
  /// A new copy, owned by the caller.
  virtual OxXmlObject* clone() const = 0;
  virtual bool selfTest() const = 0;

  /// Marks the object initialised; derived classes register their members.
  virtual bool xmlInit();
  /// Runs xmlInit() on first use and marks the object specified.
  virtual bool read(OxXmlReader&) {
    ensureXmlInit();
    setSpecified(true);
    return true;
  }
  /// Calls read().
  virtual bool readAttribute(OxXmlReader& reader);
  /// Runs xmlInit() on first use; writes nothing.
  virtual bool write(OxXmlWriter& writer) const;
  /// Runs xmlInit() on first use; describes nothing.
  virtual bool writeSchema(OxXmlSchema& schema) const;
  /// Writes the ".xsd" files of a plain document named `file` whose root
  /// element is `root`. True even when a schema file could not be written.
  virtual bool createSchema(std::string const& file, OxToken const& root) const;

  /// Reads the object from a document on `stream`; `name` is the document's
  /// name in messages and for include resolution. False for a stream in a
  /// failed state, for input whose first event is not a root element (empty
  /// or non-XML input), and for a refused version; the object is then left
  /// unchanged. Also false, keeping what was read, when the input turns out
  /// not well formed or ends before the root element closes, and when the
  /// root's own read fails.
  virtual bool readFromStream(std::istream& stream, std::string const& name);
  /// Writes the object as the document element `root`. False for a stream in
  /// a failed state before or after writing.
  virtual bool writeToStream(std::ostream& stream, std::string const& name, OxToken const& root) const;

  /// "http://" names are fetched, other names found with OxFileUtil::findFile;
  /// gzip by the extension of the name given.
  virtual bool readFromFile(std::string const& file);
  /// gzip for names ending in ".xml.gz" or ".oxz" (case matters), else plain.
  virtual bool writeToFile(std::string const& file, OxToken const& root) const;
  virtual bool readFromFilePlain(std::string const& file);
  /// True for the names that readFromFile and writeToFile treat as gzip.
  static bool isCompressedName(std::string const& file);
  /// Schema files first (attempted even when the document cannot be opened),
  /// then the document with version="2.0.0" on its root.
  virtual bool writeToFilePlain(std::string const& file, OxToken const& root) const;
  virtual bool readFromFileWithCompression(std::string const& file);
  /// gzip through a filter chain.
  virtual bool readFromFileWithCompression2(std::string const& file);
  virtual bool writeToFileWithCompression(std::string const& file, OxToken const& root) const;
  /// gzip through a filter chain; the root element is always OxXml::OxDefaultToken.
  virtual bool writeToFileWithCompression2(std::string const& file, OxToken const& root) const;
  virtual bool readFromBuffer(std::string const& buffer);
  /// Replaces `buffer` with the document text.
  virtual bool writeToBuffer(std::string& buffer, OxToken const& root) const;
  /// `buffer` holds zlib-compressed document text.
  virtual bool readFromCompressedBuffer(std::string const& buffer);
  /// Replaces `buffer` with the zlib-compressed document text.
  virtual bool writeToCompressedBuffer(std::string& buffer, OxToken const& root) const;
  /// Receives one message from a connected socket (not owned).
  virtual bool readFromTcpSocket(OxTcpSocket const* socket);
  /// Sends the document as one message; `flag` -1 compresses it with zlib.
  /// True when the socket took the whole message.
  virtual bool writeToTcpSocket(OxTcpSocket const* socket, OxToken const& root, int flag) const;

  virtual bool xmlInitialized() const { return (m_flags & m_theXmlInitializedBit) != 0; }
  virtual void setXmlInitialized(bool initialized) {
    m_flags = static_cast<std::uint8_t>(initialized ? (m_flags | m_theXmlInitializedBit)
                                                    : (m_flags & ~m_theXmlInitializedBit));
  }
  virtual bool specified() const { return (m_flags & m_theSpecifiedBit) != 0; }
  virtual void setSpecified(bool specified) {
    m_flags =
        static_cast<std::uint8_t>(specified ? (m_flags | m_theSpecifiedBit) : (m_flags & ~m_theSpecifiedBit));
  }

  /// True for the value holders whose members are always written.
  virtual bool isBasicType() const;
  /// Compares with a new default object of the same class.
  virtual bool equalsDefault() const;
  /// True when `other` is an object of the same class that compares equal.
  virtual bool equality(OxXmlObject const* other) const = 0;
  /// A new default-constructed object of the same class, owned by the caller.
  virtual OxXmlObject* newObject() const = 0;

  /// Reads the document at an HTTP URL.
  bool readFromUrl(std::string const& url);

protected:
  /// Runs xmlInit() once; const operations initialise lazily through it.
  void ensureXmlInit() const {
    // Registration is lazy and belongs to the object's identity, not its
    // value, so const operations may run it.
    if (!xmlInitialized()) const_cast<OxXmlObject*>(this)->xmlInit();
  }

private:
  std::uint8_t m_flags;
};

#endif
