#ifndef OX_XML_OXXMLFILEREADER_H
#define OX_XML_OXXMLFILEREADER_H

#include <istream>
#include <map>
#include <string>
#include <vector>

#include "xml/oxToken.h"
#include "xml/oxXmlTextBlock.h"

/// Tokenizer of one XML document read from a standard input stream.
///
/// Hands the document out as events (`readXml()` returns, `mode()` reports):
/// 0 end of document (or nothing read yet), 1 start tag, 2 end tag,
/// 3 empty element, 4 content with its end tag, 5 error (final).
/// Element and attribute names are handed out as local names with an empty
/// namespace: prefixes are dropped and no namespace URI is resolved.
/// Content and attribute values are decoded: the five predefined entities
/// and numeric character references below 256 become their characters
/// (an ampersand that starts none of them passes through unchanged, as does
/// a reference to a control character that XML does not allow). A UTF-8
/// byte order mark that starts the input is skipped.
/// Every irregularity is reported through `Ox::Print` (type 4) and reading
/// goes on; nothing is thrown. Markup that is not well formed and that the
/// tokenizer read past also clears `wellFormed()`.
///
/// The stream is read in chunks of at most 16383 bytes; delimiters are found
/// by searching the block. The "fast" operations scan the block directly and
/// produce no events, for bulk numbers whose layout the caller knows.
class OxXmlFileReader {
public:
  enum DEFAULT_NAMESPACE_OPTION { ELEMENT_NAMESPACE = 0, ATTRIBUTE_NAMESPACE = 1 };

  /// One open element: its local name (empty namespace) and the namespace
  /// declarations made on it (prefix, "" for the default, to the declared
  /// value); the declarations in scope are those along the element stack.
  struct ElementStruct {
    OxToken element;
    std::map<std::string, std::string> namespaces;
    // The local name holds a ":", which an end tag's prefix drop removes.
    bool colonInName = false;

    ElementStruct() = default;
    ElementStruct(ElementStruct const& other) = default;
    ElementStruct& operator=(ElementStruct const& other) = default;
    /// A stack that grows moves its records: deep input (mostly broken
    /// markup that closes nothing) would copy every name at each growth.
    ElementStruct(ElementStruct&& other) noexcept;
    ~ElementStruct() = default;
  };

  OxXmlFileReader(std::string const& name, std::istream& stream);
  /// Reads standard input under an empty name.
  OxXmlFileReader();
  /// The copy shares the stream and has its own buffer.
  OxXmlFileReader(OxXmlFileReader const& other);
  OxXmlFileReader& operator=(OxXmlFileReader const& other);
  /// Reports elements left open (more than one) and attributes not taken;
  /// does not close the stream.
  virtual ~OxXmlFileReader();

  /// Reads the next event and returns its code.
  virtual int readXml();
  /// What readXml() of this class does, for a caller that knows the reader
  /// to be of this class itself: defined in oxXmlFileReaderEvent.h, whose
  /// includers take it in line.
  int readXmlInLine();
  virtual int mode() const { return static_cast<int>(m_mode); }
  /// The innermost open element, or an empty token when none is open.
  virtual OxToken const& element() const {
    return m_depth == 0 ? m_theNullToken : m_elementStack[m_depth - 1].element;
  }

  virtual OxToken const& attributeName() const;
  /// The stored attribute whose local name equals the argument's, or empty.
  virtual OxToken const& attributeName(OxToken const& name) const;
  /// Takes the first remaining attribute (byte order of local names) and
  /// returns its value; an empty string when none remains.
  virtual std::string const& attributeValue();
  /// Takes the attribute with the argument's local name; empty when absent.
  virtual std::string const& attributeValue(OxToken const& name);
  /// Takes the attribute attributeValue() would take, without copying: its
  /// value is [begin, end), valid until the next event. False when none
  /// remains.
  bool attributeText(char const*& begin, char const*& end);
  virtual unsigned int numOfAttributes() const;
  virtual unsigned int remainingNumOfAttributes() const;

  /// The whole content, or one word at a time while the vector flag is set.
  virtual std::string const& content();
  /// Removes the first word and the white space after it and returns it.
  virtual std::string const& contentByWord();
  /// Takes the next word of the content as contentByWord does, without
  /// copying: [begin, end) stays valid until the next event. False when no
  /// content is left.
  bool contentWord(char const*& begin, char const*& end);
  /// The content words not yet taken, in place: [begin, end) starts at a
  /// word and stays valid until the next event or take. False when no
  /// content is left.
  bool remainingContent(char const*& begin, char const*& end) const;
  /// Takes the content before `to`: the start of a word of the remaining
  /// range, or its end.
  void takeContentTo(char const* to);
  virtual int contentCount() const;
  virtual bool isContentAvailable() const;
  virtual void setContentVectorFlag(bool flag);

  /// False once markup that is not well formed was met and read past.
  bool wellFormed() const { return m_wellFormed; }
  virtual std::string const& filename() const;
  virtual int lineCountOfFile() const;
  /// Skips the rest of the innermost open element; false at end of input.
  virtual bool nextMatchingEndTag();
  /// Everything between the current start tag and its end tag as raw text;
  /// closes the element.
  virtual std::string const& getChildrenAsString();
  virtual std::istream* stream() const;
  /// Deletes the stream (streams opened by include elements).
  virtual void close();
  /// Gives the end-of-reading messages that destruction gives and drops the
  /// document and its stream (not closed), keeping the buffers and records;
  /// nothing is read until `restart`.
  void finish();
  /// Reads `stream` under `name` from its start, as a reader newly made on
  /// it would; a document not yet finished is finished first.
  void restart(std::string const& name, std::istream& stream);

  virtual std::string const& getComplexStartTagFast();
  virtual std::string const& getSimpleStartTagFast();
  virtual std::string const& getAttributeValueFast();
  virtual std::string const& getLastAttributeValueFast();
  virtual std::string const& getContentByWordFast();
  virtual void getEndTagFast();

protected:
  virtual int nextEvent();
  virtual int tagType(std::string& tag);
  /// Pushes the element of the start tag text [begin, end) (no "<", ">" or
  /// trailing "/", no white space at its ends) and takes its attributes.
  virtual bool parseElementAndAttributes(char const* begin, char const* end);
  virtual void swapNamespacePrefixWithUri(OxToken& token, DEFAULT_NAMESPACE_OPTION option);
  virtual std::string nextWord(std::string& s);
  virtual int wordCount(std::string const& s) const;
  virtual std::string nextQuotedToken(std::string& s);
  /// Reads up to `delim` into `out`; false when the input ends first.
  virtual bool getLineWithLineCount(std::string& out, char delim, bool skip);
  virtual bool isComment(std::string& tag);
  virtual void stripWhiteSpaceFromBounds(std::string& s);
  virtual void stripLeadingWhiteSpace(std::string& s);
  virtual void stripTrailingWhiteSpace(std::string& s);
  virtual void stripLeadingSlash(std::string& s);
  virtual void stripTrailingSlash(std::string& s);
  virtual void stripQuotes(std::string& s);
  virtual bool isWhiteSpace(std::string const& s) const;
  virtual void warnMessage(char const* message);
  /// Clears wellFormed(), then warnMessage().
  void malformed(char const* message);

  void readBlock(bool force);
  void moveToIndex(std::size_t index);
  void moveToBlockEnd();
  void moveToNextWord();
  void moveToDelim(char delim);
  char getCurrentChar();
  void ensureNewlineExists();

  static OxToken const m_theNullToken;
  static std::string const m_theNullString;
  static std::string const m_schemaInstanceNamespace;

private:
  static constexpr std::size_t BufferSize = 16384;
  // What a stream's ready bytes may add to one reservation of the content:
  // address space only, as pages are touched when the content reaches them.
  static constexpr std::size_t MaxContentHint = std::size_t(64) << 20;
  static constexpr std::size_t npos = std::string::npos;
  // Attribute counts up to which insertion beats a general sort.
  static constexpr std::size_t SortedByInsertion = 8;
  static constexpr std::size_t InitialDepth = 8;
  static constexpr std::size_t InitialAttributes = 4;

  /// Finds `delim` from the read position, reading further blocks as
  /// needed; [begin, end) is the text before it in the block (valid until the
  /// next read). Moves past the delimiter when `skip`. False, with the
  /// position at npos and the rest of the input in the range, when the input
  /// ends first.
  bool scanTo(char delim, bool skip, std::size_t& begin, std::size_t& end);
  /// Reads up to n bytes, dropping NUL bytes with a message. A text read in
  /// place hands out the `got` bytes where they lie (the result); any other
  /// stream is read onto the end of the block, which grows by `got` bytes,
  /// and the result is null.
  char const* readChunk(std::size_t n, std::size_t& got);
  /// The size of the byte order mark that starts the first chunk of the
  /// input (`size` bytes at `chunk`), or 0; 0 for every later chunk.
  std::size_t byteOrderMarkAt(char const* chunk, std::size_t size);
  /// Reads the text up to the next "<" and past it, appending it to the
  /// content while the last event is a start tag (nothing when it is blank).
  /// False when the input ends first.
  bool readText(bool& blank);
  /// The usual step between tags: blank text, or the content of a start
  /// tag, then a whole tag, all in the block. Moves past the tag's ">" with
  /// [begin, end) its text and `content` set for a content (viewed in the
  /// block), as readText and scanTo would; false, with nothing changed, for
  /// anything else. `contentCleared`: readXml() has just cleared the
  /// content of a start tag, which no text can join then.
  bool textThenTag(std::size_t& begin, std::size_t& end, bool& content, bool contentCleared);
  /// What nextEvent() of this class does; readXml() takes it in line when
  /// the reader is of this class itself, whose nextEvent() it is. `exact`
  /// says so: the start tag's parse is then taken in line too.
  int readEvent(bool exact);
  /// The rest of nextEvent: from the tag [begin, end) that textThenTag found
  /// when `tagFound`, else from reading the next text and tag. `hasContent`
  /// says that a content precedes the tag.
  [[gnu::noinline]] int eventFromTag(bool tagFound, std::size_t begin, std::size_t end, bool hasContent);
  /// The event `result` of the tag that ends a content: an end tag makes it
  /// event 4 with the content finished; any other tag is reported.
  int concludeContent(int result);
  /// With the document read in place (OxTextViewBuffer), finds the end of a
  /// text that runs beyond the block in the document itself and makes it the
  /// content without copying it. [from, from + left) is the text's part in
  /// the block. False, with nothing changed, when the text cannot be viewed
  /// so (another buffer, NUL bytes, no "<" before the end).
  bool viewTextInPlace(char const* from, std::size_t left, bool& blank);
  /// The stream is a text read in place that outlives this reader: its
  /// chunks are viewed in the block, not copied. Line counts and messages
  /// look into the block up to the reader's end, so a text that may end
  /// first (a network message) is copied.
  bool viewsChunks() const;
  /// The capacity that the content takes when it has to hold `needed` bytes.
  std::size_t grownContentCapacity(std::size_t needed) const;
  /// The content is either m_content or a range of the caller's text.
  char const* contentData() const { return m_viewedContent ? m_viewedContent : m_content.data(); }
  std::size_t contentSize() const { return m_viewedContent ? m_viewedSize : m_content.size(); }
  /// Copies a viewed content into m_content.
  void ownContent();
  void clearContent();
  /// Trims the content of white space at both ends and decodes references.
  void finishContent();
  /// The rest of finishContent() for a trimmed viewed content that holds an
  /// "&", or a content held in m_content.
  void decodeContent();
  /// Declares m_prefix as `value` on `record` unless an open element
  /// declares it already (the same binding again is reported).
  [[gnu::noinline]] void declareNamespace(ElementStruct& record, std::string const& value);
  bool atEnd() const;
  /// Marks the block bytes [from, to) as passed; their lines are counted
  /// when asked for or before the block changes.
  void passLines(std::size_t from, std::size_t to);
  void countPassedLines() const;
  /// Counts the passed lines and copies the attribute values and a content
  /// viewed in the block out of it, as it is about to change.
  void prepareBlockChange();
  void ownAttributeValues();
  /// The line of the read position, as messages report it.
  int passedLineCount() const;
  /// The messages of elements left open and attributes not taken.
  void reportUnfinished();

  /// One attribute of the last start tag: local name and decoded value.
  struct AttributeStruct {
    OxToken name;
    std::string value;
    // When set, the value is [text, text + size) of the block instead.
    char const* text = nullptr;
    std::size_t size = 0;
    bool taken = false;
  };
  /// Closes the innermost element with the end tag held in m_endTag, or
  /// reports why it cannot; returns 2.
  int closeElement();
  /// The local name of the last end tag.
  OxToken const& endTag() const;
  /// Opens an element on the stack, reusing a record left by a closed one.
  ElementStruct& pushElement();
  void popElement();
  /// Drops the declarations of the record at `depth` from the open ones.
  void forgetDeclarations(std::size_t depth);
  /// Takes the attributes of the start tag text [p, end) after the name of
  /// `record`'s element; `inBlock` says that the text lies in the block.
  [[gnu::noinline]] void parseAttributes(ElementStruct& record, char const* p, char const* end, bool inBlock);
  /// Orders the attributes read from the last start tag by local name; of a
  /// repeated name the first one written stays.
  void orderAttributes();
  /// The name order of attributes not written in it: m_attributeOrder.
  void sortAttributes();
  /// Position in the name order of the attribute not yet taken whose local
  /// name equals `name`'s, or npos.
  std::size_t findAttribute(OxToken const& name) const;
  /// Marks the attribute at `position` of the name order taken; returns it.
  AttributeStruct const& takeEntry(std::size_t position);
  /// Takes the attribute at `position` of the name order; returns its value.
  std::string const& takeAttribute(std::size_t position);
  void clearAttributes();
  /// The record at `position` of the name order, and the order's length.
  std::size_t orderedIndex(std::size_t position) const {
    return m_orderWritten ? position : m_attributeOrder[position];
  }
  std::size_t orderSize() const { return m_orderWritten ? m_attributeCount : m_attributeOrder.size(); }

  std::istream* m_stream;
  std::string m_filename;
  // Open elements are the first m_depth records; the records beyond keep
  // their strings' capacity for the next elements.
  std::vector<ElementStruct> m_elementStack;
  std::size_t m_depth = 0;
  // Each prefix declared on an open element, to the record that declares it
  // (a prefix in scope is not declared again): a declaration is checked
  // without a walk along the stack, which deep input makes long.
  std::map<std::string, std::size_t> m_declaringRecord;
  // The attributes of the last start tag are the first m_attributeCount
  // records, in the order written; the name order (orderedIndex) is that
  // order or m_attributeOrder, and every position before m_attributeCursor
  // is taken.
  std::vector<AttributeStruct> m_attributes;
  std::size_t m_attributeCount = 0;
  std::vector<std::size_t> m_attributeOrder;
  // The names were written in order: m_attributeOrder stays empty.
  bool m_orderWritten = true;
  std::size_t m_attributeCursor = 0;
  unsigned int m_remainingAttributes = 0;
  unsigned int m_numOfAttributes;
  std::string m_content;
  bool m_contentVectorFlag;
  unsigned int m_mode;
  // Lines are counted when asked for: m_lineCount holds those before the
  // bytes [m_linesFrom, m_linesTo) of the block, which were passed uncounted.
  mutable int m_lineCount;
  mutable std::size_t m_linesFrom = 0;
  mutable std::size_t m_linesTo = 0;
  OxToken m_endTag;
  // The last end tag's name is that of the record closed by it, the one
  // beyond the open elements, unless this is npos and m_endTag holds it.
  std::size_t m_closedRecord = npos;
  std::string m_value;
  // A chunk of a text read in place is viewed there when viewsChunks().
  OxXmlTextBlock m_block;
  std::size_t m_position;
  std::string m_prefix;
  // Start of the words not yet taken by `contentByWord` in the content.
  std::size_t m_contentOffset;
  // A content viewed in the caller's text, or null when m_content holds it.
  char const* m_viewedContent = nullptr;
  std::size_t m_viewedSize = 0;
  // The viewed content lies in m_block: it is copied out before the block
  // changes.
  bool m_contentInBlock = false;
  // The viewed content was found by a scan that saw no "&" in it: no
  // reference is to be looked for. Cleared with the view.
  bool m_viewedWithoutReference = false;
  // Scratch text of the event loop, reused.
  std::string m_tag;
  // While nextMatchingEndTag runs: the depth of the element it skips. The
  // texts of the elements inside it are not gathered, as nobody reads them.
  std::size_t m_skipDepth = npos;
  bool m_wellFormed = true;
  // Nothing of the stream read yet: a byte order mark may start it.
  bool m_atInputStart = true;

  /// The start tag or empty element [begin, end) between "<" and ">": 1 or
  /// 3, as tagType() gives for a tag that is not blank and no end tag.
  /// `exact`: the reader is of this class itself, whose
  /// parseElementAndAttributes() is taken in line.
  int startTag(char const* begin, char const* end, bool exact);
  /// What parseElementAndAttributes() of this class does; `inBlock` says
  /// that the tag lies in the block.
  bool elementAndAttributes(char const* begin, char const* end, bool inBlock);
  /// One event of nextMatchingEndTag as readXml() would give it, read
  /// straight from the block: blank text (or, inside a child of the skipped
  /// element, any text after a start tag), then a tag that is no comment,
  /// declaration or blank tag; a start tag without attributes is pushed
  /// without the attribute scan. -1, with nothing changed, for anything
  /// else.
  int skippedEventInBlock();
};

#endif
