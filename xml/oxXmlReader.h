#ifndef OX_XML_OXXMLREADER_H
#define OX_XML_OXXMLREADER_H

#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "xml/oxToken.h"

class OxBaseXmlFactory;
class OxXmlFileReader;

/// The reading cursor handed to every class's `read`.
///
/// Keeps a stack of tokenizers: the bottom one reads the document the caller
/// opened (its stream stays the caller's); an include element
/// `<OxInclude type="simple" href="..."/>` pushes a tokenizer for the
/// referenced document, whose root then takes the include element's place in
/// the event stream. The root of every opened document gets a version check
/// against `OxVersion`.
///
/// Includes resolve against the including document's name, nest at most 16
/// deep and never re-enter a document that is still being read. A document
/// named "buffer", "TCP" or "TRANSPORT" (read from memory or a socket)
/// includes no local files, and one read from an "http://" name includes only
/// from its own server. An included document refused by the version check is skipped.
///
/// Every other operation forwards to the current (top) tokenizer; with no
/// document open they report nothing and give empty results.
///
/// `close` ends reading and keeps the main tokenizer's storage, so that one
/// reader serves a stream of documents (the viewer's messages) without
/// making a tokenizer for each.
class OxXmlReader {
public:
  OxXmlReader();
  OxXmlReader(std::string const& name, std::istream& stream);
  OxXmlReader(OxXmlReader const&) = delete;
  OxXmlReader& operator=(OxXmlReader const&) = delete;
  virtual ~OxXmlReader();

  /// Pushes a tokenizer on the stream under the name; the stream is not owned.
  /// On a reader with no document open this reads as a new reader would.
  virtual void open(std::string const& name, std::istream& stream);
  /// Drops every open document from the top, as destruction does (an
  /// included document's stream is deleted, and each tokenizer's
  /// end-of-reading messages appear now). The reader is then as a new one,
  /// except that it keeps its factory and the storage of its main tokenizer
  /// for the next `open`.
  void close();
  /// The next event (0 to 5) after includes and the version check.
  virtual int readXml();
  /// Result of the last version check; true means accepted.
  virtual bool versionFlag() const;
  /// False once the markup of a document read through this reader (the main
  /// one or an included one) was not well formed: the tokenizer reported it
  /// and read on, so what was read need not be what the document meant.
  bool wellFormed() const;
  virtual int mode() const;
  virtual OxToken const& element() const;
  virtual OxToken const& attributeName() const;
  virtual OxToken const& attributeName(OxToken const& name) const;
  virtual std::string const& attributeValue();
  virtual std::string const& attributeValue(OxToken const& name);
  /// The next attribute's value in place (see OxXmlFileReader::attributeText);
  /// false with no document open or no attribute left.
  bool attributeText(char const*& begin, char const*& end);
  virtual unsigned int numOfAttributes() const;
  virtual unsigned int remainingNumOfAttributes() const;
  virtual std::string const& content();
  virtual std::string const& contentByWord();
  /// The next content word in place (see OxXmlFileReader::contentWord);
  /// false with no document open or no content left.
  bool contentWord(char const*& begin, char const*& end);
  /// The content not yet taken and its taking, in place (see
  /// OxXmlFileReader::remainingContent); false with no document open.
  bool remainingContent(char const*& begin, char const*& end) const;
  void takeContentTo(char const* to);
  virtual int contentCount() const;
  virtual bool isContentAvailable() const;
  virtual void setContentVectorFlag(bool flag);
  virtual std::string const& filename() const;
  virtual int lineCountOfFile() const;
  virtual bool nextMatchingEndTag();
  virtual std::string const& getChildrenAsString();
  virtual std::istream* stream() const;
  virtual std::string const& getComplexStartTagFast();
  virtual std::string const& getSimpleStartTagFast();
  virtual std::string const& getAttributeValueFast();
  virtual std::string const& getLastAttributeValueFast();
  virtual std::string const& getContentByWordFast();
  virtual void getEndTagFast();
  /// Fallback class factory of polymorphic containers; not owned, may be null.
  virtual void setFactoryPointer(OxBaseXmlFactory const* factory);
  virtual OxBaseXmlFactory const* factoryPointer() const;

  /// Largest number of documents stacked by include elements, the main one
  /// included.
  static constexpr std::size_t MaxIncludeDepth = 16;

protected:
  /// Replaces an include element by the referenced document; true whenever
  /// the current element was an include element.
  virtual bool openFileTest();
  /// Pops an included document that has ended; true when one was popped.
  virtual bool closeFileTest();
  /// Splits a reference into its URL part ("http://host"), directory and
  /// file name.
  virtual void parseHref(std::string const& s, std::string& url, std::string& dir, std::string& file) const;
  virtual bool checkVersion();

private:
  /// The resolved path of an href inside the current document; empty with a
  /// message when the include is not allowed.
  std::string resolveHref(std::string const& href) const;
  /// A new stream on an included document, or null.
  std::istream* openStream(std::string const& path) const;
  /// Replaces the include element that `reader` (the top tokenizer) just
  /// gave as `event` (1 or 3) by the referenced document, or skips it with
  /// a message; true.
  bool openInclude(OxXmlFileReader& reader, int event);
  /// Pops the top document, closing its stream when an include opened it.
  void popTop();
  /// Pops an included document and consumes the end tag of its include
  /// element, when it has one.
  void endInclude();

  // Vectors, which allocate nothing until a document is opened.
  std::vector<std::unique_ptr<OxXmlFileReader>> m_fileReaders;
  // Per document: whether its stream was opened by an include element.
  std::vector<bool> m_ownedStreams;
  // The main tokenizer of a closed reader, finished, for the next open.
  std::unique_ptr<OxXmlFileReader> m_spare;
  bool m_versionCheckPending;
  bool m_versionFlag;
  OxBaseXmlFactory const* m_factory;
  // The pending version check applies to the root of a pushed document.
  bool m_checkIncludedRoot;
  // An included document that was not well formed has been popped.
  bool m_recoveredIncluded = false;
};

#endif
