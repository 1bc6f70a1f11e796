#ifndef OX_XML_BASE_VARIABLE_COMPOUND_TYPE_H
#define OX_XML_BASE_VARIABLE_COMPOUND_TYPE_H

#include <map>
#include <memory>
#include <string>

#include "xml/oxToken.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlObject.h"
#include "xml/oxXmlReader.h"
#include "xml/oxXmlVectorType.h"

/// Makes a new default object of one class, owned by the caller.
typedef OxXmlObject* (*OxXmlCreatorFunction)();

/// The two functions a run-time class library exports with unmangled names.
/// Index j of both describes the same class; a token with an empty local
/// name, or a null creator, ends the list. The token is held by the library.
typedef OxToken const& (*OxGetClassTokenFunction)(int index);
typedef OxXmlCreatorFunction (*OxGetCreatorFunction)(int index);

/// Creates objects from element tokens.
class OxBaseXmlFactory {
public:
  OxBaseXmlFactory() = default;
  OxBaseXmlFactory(const OxBaseXmlFactory&) = default;
  OxBaseXmlFactory& operator=(const OxBaseXmlFactory&) = default;
  virtual ~OxBaseXmlFactory();

  virtual void registerComponentCreator(const OxToken& token, OxXmlCreatorFunction creator) = 0;
  /// A new object for the token, owned by the caller, or null.
  virtual OxXmlObject* newObjectFromToken(const OxToken& token) const = 0;

  bool operator==(const OxBaseXmlFactory&) const { return true; }
};

/// The table from element token to creator, ordered and matched by local name.
///
/// Tables are shared copy-on-write: an assigned factory, or the containers of
/// one class that register the same creators, hold one table until one of
/// them registers a further creator.
class OxXmlFactory : public OxBaseXmlFactory {
public:
  typedef std::map<OxToken, OxXmlCreatorFunction> CreatorMap;

  OxXmlFactory() = default;
  /// A copy starts empty: its owner registers its own creators.
  OxXmlFactory(const OxXmlFactory&) : OxBaseXmlFactory() {}
  /// Assignment copies the table.
  OxXmlFactory& operator=(const OxXmlFactory& other) {
    m_creators = other.m_creators;
    return *this;
  }
  ~OxXmlFactory() override;

  /// Replaces an entry with the same local name, token included.
  void registerComponentCreator(const OxToken& token, OxXmlCreatorFunction creator) override;
  /// Null, with a message, for an unregistered local name.
  OxXmlObject* newObjectFromToken(const OxToken& token) const override;
  virtual const CreatorMap& creatorMap() const;

  /// Replaces the table by `table`, which is shared from now on: it is
  /// never changed, a registration copies it first.
  void shareTable(const std::shared_ptr<CreatorMap>& table) { m_creators = table; }
  /// The table, null while nothing is registered.
  const std::shared_ptr<CreatorMap>& table() const { return m_creators; }

  /// Equal sizes and, pairwise, equal tokens (namespace too) and creators.
  bool operator==(const OxXmlFactory& other) const;

private:
  std::shared_ptr<CreatorMap> m_creators;
};

/// Base of every polymorphic container: children are named by the token of
/// their own class and created through the creators the container registers
/// (lazily, on first xmlInit). An "addLibraries" child names run-time class
/// libraries that add further creators.
///
/// Loading code is guarded: only bare library names (no path separator) are
/// loaded, and only for documents read from local files. Documents read from
/// URLs, sockets ("TCP") and buffers ("buffer") load no library unless the
/// application allows it with setLibrariesFromAnyDocument(true).
class OxXmlBaseVariableCompoundType : public OxXmlObject {
public:
  typedef OxXmlVectorType<OxXmlBasicType<std::string> > LibraryList;

  OxXmlBaseVariableCompoundType() = default;
  /// Specified, not initialised, with an empty factory and a copy of the list.
  OxXmlBaseVariableCompoundType(const OxXmlBaseVariableCompoundType& other);
  /// Marks this container specified and copies the list; the factory stays.
  OxXmlBaseVariableCompoundType& operator=(const OxXmlBaseVariableCompoundType& other);
  ~OxXmlBaseVariableCompoundType() override;

  /// Factories compared only when both are initialised; lists always.
  bool operator==(const OxXmlBaseVariableCompoundType& other) const;

  void accept(OxXmlObjectVisitor* visitor) override;
  /// Marks the container initialised, then registerComponentCreators().
  bool xmlInit() override;
  /// Hands every child to readValueFromToken(); a refused child is reported
  /// as a bad token and skipped, and the other children are still read.
  /// False when a child was refused or failed to read (see refuseChild()).
  /// Attributes are not read.
  bool read(OxXmlReader& reader) override;
  /// Writes the "addLibraries" child when the list is not empty.
  bool write(OxXmlWriter& writer) const override;
  /// "addLibraries" and every registered kind as alternatives of one group.
  bool writeSchema(OxXmlSchema& schema) const override;

  /// The container's own element token.
  virtual OxToken token() const = 0;
  /// Registers the creator of every kind the container accepts.
  virtual void registerComponentCreators() = 0;
  virtual void registerComponentCreator(const OxToken& token, OxXmlCreatorFunction creator);
  /// Runs xmlInit() when needed; null, with the factory's message, for an
  /// unregistered token.
  virtual OxXmlObject* newObjectFromToken(const OxToken& token) const;
  virtual const LibraryList& addLibraries() const { return m_libraries; }
  virtual void setAddLibraries(const LibraryList& libraries) { m_libraries = libraries; }
  virtual const OxXmlFactory::CreatorMap& creatorMap() const { return m_factory.creatorMap(); }
  /// Reads one child element; false when the child is refused (it is then
  /// skipped). A child that was created but failed its own read is consumed:
  /// the container drops it, calls refuseChild() and gives true.
  virtual bool readValueFromToken(const OxToken& token, OxXmlReader& reader) = 0;
  /// Loads the first loadable library of the list (bare names only) and
  /// registers the classes it exports; later names are not tried.
  virtual void processLibraries();

  /// Whether documents not read from local files may load class libraries;
  /// false unless the application allows it.
  static bool librariesFromAnyDocument();
  static void setLibrariesFromAnyDocument(bool allow);
  /// True when the document being read came from a local file.
  static bool isLocalDocument(const OxXmlReader& reader);

protected:
  /// Reads the "addLibraries" child into the list, then processLibraries()
  /// when the document may load code (else a message). True.
  bool readLibraries(OxXmlReader& reader);
  /// Makes the running read() give false.
  void refuseChild() { m_childRefused = true; }

  /// The object for a child token as an ElementType: from the own creators,
  /// else from the reader's factory; null when neither gives one. The caller
  /// owns the result.
  template <class ElementType>
  ElementType* createElement(const OxToken& token, const OxXmlReader& reader) const {
    OxXmlObject* object = newObjectFromToken(token);
    if (auto* element = dynamic_cast<ElementType*>(object)) return element;
    delete object;
    const OxBaseXmlFactory* factory = reader.factoryPointer();
    if (!factory) return nullptr;
    object = factory->newObjectFromToken(token);
    if (auto* element = dynamic_cast<ElementType*>(object)) return element;
    delete object;
    return nullptr;
  }

private:
  OxXmlFactory m_factory;
  LibraryList m_libraries;
  bool m_childRefused = false;
};

#endif
