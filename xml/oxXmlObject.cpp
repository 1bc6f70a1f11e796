/*
 * Moves an OxXmlObject between memory and XML held in files, gzip files, memory buffers, TCP
 * sockets and URLs, and supplies the default behaviour that derived classes extend. Apart from the
 * entry point, the reading paths do the same thing: they turn their source into a std::istream and
 * pass it to readFromStream(), which checks the document and calls the virtual read(). Writing
 * wraps the virtual write() in a root element, mostly through writeToStream(). File output goes to
 * the path of an OxFileReplacement, and commit() is reached only once the stream has closed
 * without an error.
 */
#include "xml/oxXmlObject.h"

#include <boost/iostreams/filtering_stream.hpp>
#include <exception>
#include <fstream>
#include <memory>
#include <sstream>

#include "filterStream/oxFilterStream.h"
#include "filterStream/oxFilters.h"
#include "foundCore/oxFileReplacement.h"
#include "foundCore/oxFileUtil.h"
#include "foundCore/oxPrint.h"
#include "stream/oxGzStream.h"
#include "stream/oxGzStringStream.h"
#include "stream/oxHttpStream.h"
#include "stream/oxTcpStream.h"
#include "xml/oxTextViewBuffer.h"
#include "xml/oxToken.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlObjectVisitor.h"
#include "xml/oxXmlReader.h"
#include "xml/oxXmlSchema.h"
#include "xml/oxXmlWriter.h"

namespace {

// The size test comes first because size() - suffixLength is unsigned and would wrap for a shorter
// text. For "a.xml.gz" and a suffix of 7, the comparison starts at 8 - 7 = 1.
bool endsWith(std::string const& text, char const* suffix, std::size_t suffixLength) {
  return text.size() >= suffixLength && text.compare(text.size() - suffixLength, suffixLength, suffix) == 0;
}

/// Reader events of a root element: a start tag or an empty element.
bool isRootEvent(int event) { return event == 1 || event == 3; }

// Reader modes that readFromStream() treats as failure once read() has returned.
int const EndOfDocument = 0;
int const ErrorEvent = 5;

}  // namespace

// Here `this` has the static type OxXmlObject*, which selects the visit() overload. A class that
// wants an overload of its own must override accept() with the same body, as OxXmlMapType does.
void OxXmlObject::accept(OxXmlObjectVisitor* visitor) { visitor->visit(this); }

bool OxXmlObject::xmlInit() {
  setXmlInitialized(true);
  return true;
}

bool OxXmlObject::readAttribute(OxXmlReader& reader) { return read(reader); }

// Emits no markup. An override such as OxXmlMapType::write() calls this first, so the
// initialisation is ensured before any content is written, and returns its result.
bool OxXmlObject::write(OxXmlWriter&) const {
  ensureXmlInit();
  return true;
}

bool OxXmlObject::writeSchema(OxXmlSchema&) const {
  ensureXmlInit();
  return true;
}

// Describes the same layout that writeToFilePlain() produces: one root element carrying the
// version attribute, then the object's own content. The attribute is declared before writeSchema()
// adds the children.
bool OxXmlObject::createSchema(std::string const& file, OxToken const& root) const {
  OxXmlSchema schema;
  schema.writeStartTag(root, OxXmlSchemaElementType::XML_STARTTAG_SINGLE);
  schema.setAttributeName(OxXml::OxVersionToken);
  schema.setType(typeid(std::string));
  writeSchema(schema);
  schema.writeEndTag();
  schema.write(file);
  return true;
}

// Returns true only when a root element was found, the version flag is set, read() succeeded and
// the document was well formed up to the root's end. On failure after read() has started, the
// object may already be changed.
bool OxXmlObject::readFromStream(std::istream& stream, std::string const& name) {
  if (stream.fail()) return false;
  OxXmlReader reader(name, stream);
  if (!isRootEvent(reader.readXml())) {
    Ox::Print::instance().write(4, "OxXmlObject::readFromStream(): no root element found in %s\n",
                                name.c_str());
    return false;
  }
  if (!reader.versionFlag()) return false;
  bool const result = read(reader);
  // The result of read() is not enough: a loop like the one in OxXmlMapType::read() stops at any
  // event other than 1 or 3, so it can return true on an error or a premature end. The mode it
  // stopped on tells these apart.
  int const last = reader.mode();
  if (last == ErrorEvent) {
    Ox::Print::instance().write(4, "OxXmlObject::readFromStream(): %s is not well formed.\n", name.c_str());
    return false;
  }
  if (last == EndOfDocument) {
    // The root's read ends on its own end tag; the end of the input came first.
    Ox::Print::instance().write(
        4, "OxXmlObject::readFromStream(): %s ended before its root element closed.\n", name.c_str());
    return false;
  }
  // Markup the reader reported and read past (in this document or one it
  // includes) leaves an object made of the reader's guesses.
  if (!reader.wellFormed()) {
    Ox::Print::instance().write(4, "OxXmlObject::readFromStream(): %s is not well formed.\n", name.c_str());
    return false;
  }
  return result;
}

bool OxXmlObject::writeToStream(std::ostream& stream, std::string const& name, OxToken const& root) const {
  if (stream.fail()) return false;
  {
    // The inner scope destroys the writer before the flush, so whatever it still hands over at its
    // end is covered by the fail() test below.
    OxXmlWriter writer(name, stream);
    writer.writeStartTag(root);
    write(writer);
    writer.writeEndTag();
  }
  stream.flush();
  if (stream.fail()) {
    Ox::Print::instance().write(4, "OxXmlObject::writeToStream(): writing %s failed.\n", name.c_str());
    return false;
  }
  return true;
}

/// Names longer than 6 characters ending in ".xml.gz", or longer than 3
/// ending in ".oxz", are gzip files (case matters).
bool OxXmlObject::isCompressedName(std::string const& file) {
  // The size limits are already met by any name with the suffix, so a bare ".oxz" (4 characters)
  // counts as compressed, while "data.gz" and "DATA.OXZ" are plain.
  return (file.size() > 6 && endsWith(file, ".xml.gz", 7)) || (file.size() > 3 && endsWith(file, ".oxz", 4));
}

bool OxXmlObject::readFromFile(std::string const& file) {
  // URLs are taken out before the file search. compare() clamps to the text's length, so a name
  // shorter than seven characters, even an empty one, simply compares unequal.
  if (file.compare(0, 7, "http://") == 0) return readFromUrl(file);
  std::string const path = OxFileUtil::findFile(file);
  if (path.empty()) return false;
  // The extension of the name asked for decides, not that of the path found.
  if (isCompressedName(file)) return readFromFileWithCompression(path);
  return readFromFilePlain(path);
}

bool OxXmlObject::writeToFile(std::string const& file, OxToken const& root) const {
  if (isCompressedName(file)) return writeToFileWithCompression(file, root);
  return writeToFilePlain(file, root);
}

bool OxXmlObject::readFromFilePlain(std::string const& file) {
  std::ifstream stream(file.c_str());
  if (!stream) return false;
  return readFromStream(stream, file);
}

bool OxXmlObject::writeToFilePlain(std::string const& file, OxToken const& root) const {
  // The schema is written first and its result is not used; the return value speaks for the
  // document alone.
  createSchema(file, root);
  OxFileReplacement replacement(file);
  std::ofstream stream(replacement.path().c_str(), std::ios_base::out | std::ios_base::trunc);
  if (!stream) {
    Ox::Print::instance().write(4, "OxXmlObject::writeToFilePlain(): cannot open %s for writing.\n",
                                file.c_str());
    return false;
  }
  {
    OxXmlWriter writer(file, stream);
    writer.writeStartTag(root);
    writer.setAttributeName(OxXml::OxVersionToken);
    writer << OxVersion;
    write(writer);
    writer.writeEndTag();
  }
  stream.close();
  // Buffered output may reach the disk only in close(), so an error such as a full disk can first
  // show here. The test must stay between close() and commit().
  if (stream.fail()) {
    Ox::Print::instance().write(4, "OxXmlObject::writeToFilePlain(): writing %s failed.\n", file.c_str());
    return false;
  }
  return replacement.commit();
}

bool OxXmlObject::readFromFileWithCompression(std::string const& file) {
  {
    // Opened only to find out whether the file can be read, and closed again before the gzip
    // stream opens it.
    std::ifstream test(file.c_str());
    if (!test) return false;
  }
  OxIfGzStream stream(file.c_str(), std::ios_base::in);
  bool const result = !stream.fail() && readFromStream(stream, file);
  stream.close();
  return result;
}

bool OxXmlObject::readFromFileWithCompression2(std::string const& file) {
  std::ifstream source(file.c_str(), std::ios_base::in | std::ios_base::binary);
  if (!source) return false;
  try {
    Ox::OxFilters filters;
    filters.addGzipDecompress();
    // Declared after `source`, so it is destroyed first and never outlives the stream it draws
    // from.
    boost::iostreams::filtering_istream chain;
    if (!Ox::OxFilterStream().getReaderStream(filters, source, chain)) return false;
    return readFromStream(chain, file);
  } catch (std::exception const& e) {
    Ox::Print::instance().write(4, "OxXmlObject::readFromFileWithCompression2(): %s: %s\n", file.c_str(),
                                e.what());
  }
  return false;
}

bool OxXmlObject::writeToFileWithCompression(std::string const& file, OxToken const& root) const {
  OxFileReplacement replacement(file);
  OxOfGzStream stream(replacement.path().c_str(), std::ios_base::out);
  bool result = writeToStream(stream, file, root);
  stream.close();
  if (result && stream.fail()) {
    Ox::Print::instance().write(4, "OxXmlObject::writeToFileWithCompression(): writing %s failed.\n",
                                file.c_str());
    result = false;
  }
  // commit() is skipped when writing or closing failed.
  return result && replacement.commit();
}

bool OxXmlObject::writeToFileWithCompression2(std::string const& file, OxToken const&) const {
  OxFileReplacement replacement(file);
  std::ofstream sink(replacement.path().c_str(),
                     std::ios_base::out | std::ios_base::trunc | std::ios_base::binary);
  if (!sink) {
    Ox::Print::instance().write(
        4, "OxXmlObject::writeToFileWithCompression2(): cannot open %s for writing.\n", file.c_str());
    return false;
  }
  bool result = false;
  try {
    Ox::OxFilters filters;
    filters.addGzipCompress();
    boost::iostreams::filtering_ostream chain;
    if (!Ox::OxFilterStream().getWriterStream(filters, sink, chain)) return false;
    result = writeToStream(chain, file, OxXml::OxDefaultToken);
    // Closing the chain writes the gzip trailer into the file.
    chain.reset();
  } catch (std::exception const& e) {
    Ox::Print::instance().write(4, "OxXmlObject::writeToFileWithCompression2(): %s: %s\n", file.c_str(),
                                e.what());
    result = false;
  }
  // Must follow the chain's reset, which still writes to the sink; closing then brings out any
  // remaining write error.
  sink.close();
  if (result && sink.fail()) {
    Ox::Print::instance().write(4, "OxXmlObject::writeToFileWithCompression2(): writing %s failed.\n",
                                file.c_str());
    result = false;
  }
  return result && replacement.commit();
}

bool OxXmlObject::readFromBuffer(std::string const& buffer) {
  // The reader lives within this call, so within the buffer's life.
  OxTextViewBuffer view(buffer, true);
  // The stream only refers to `view`, which is declared earlier and therefore outlives it.
  std::istream stream(&view);
  return readFromStream(stream, "buffer");
}

bool OxXmlObject::writeToBuffer(std::string& buffer, OxToken const& root) const {
  // The writer writes into the buffer's own storage: a buffer written again
  // is neither copied into nor grown.
  OxXmlWriter writer("buffer", buffer);
  writer.writeStartTag(root);
  write(writer);
  writer.writeEndTag();
  return true;
}

bool OxXmlObject::readFromCompressedBuffer(std::string const& buffer) {
  OxGzStringStream stream(buffer, 30);
  return readFromStream(stream, "buffer");
}

bool OxXmlObject::writeToCompressedBuffer(std::string& buffer, OxToken const& root) const {
  OxGzStringStream stream;
  bool const result = writeToStream(stream, "buffer", root);
  // Taken after writeToStream() has flushed the text into the stream. The caller's buffer is
  // replaced even when writing failed.
  buffer = stream.strCompressed();
  // The stream reported a failed compression already.
  return result && !buffer.empty();
}

bool OxXmlObject::readFromTcpSocket(OxTcpSocket const* socket) {
  OxTcpStream stream(socket);
  // The message has to be received into the stream before parsing can start.
  if (!stream.strTcpReceive()) return false;
  return readFromStream(stream, "TCP");
}

bool OxXmlObject::writeToTcpSocket(OxTcpSocket const* socket, OxToken const& root, int flag) const {
  OxTcpStream stream(socket);
  // strTcpSend() is called only after the whole document has been written to the stream without
  // failure.
  if (!writeToStream(stream, "TCP", root)) return false;
  return stream.strTcpSend(flag);
}

bool OxXmlObject::readFromUrl(std::string const& url) {
  OxIfHttpStream stream(url.c_str(), std::ios_base::in);
  bool const result = readFromStream(stream, url);
  stream.close();
  return result;
}

bool OxXmlObject::isBasicType() const { return false; }

bool OxXmlObject::equalsDefault() const {
  // newObject() is virtual, so the comparison is with a fresh object of the derived type, owned
  // and deleted here. For an OxXmlMapType that is an empty table: a map with one entry has size 1
  // against 0 and gives false.
  std::unique_ptr<OxXmlObject> const defaultObject(newObject());
  return equality(defaultObject.get());
}
