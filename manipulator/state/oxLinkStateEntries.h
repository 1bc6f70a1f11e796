#ifndef OX_MANIPULATOR_STATE_OXLINKSTATEENTRIES_H
#define OX_MANIPULATOR_STATE_OXLINKSTATEENTRIES_H

#include <algorithm>

#include "xml/oxXmlVectorType.h"

/// The per-link entries of an active sub-state. A counting sizing
/// (resizeCounting) of entries that were never built only counts them: they
/// are built, as default entries, when the owner hands them out or anything
/// else reaches the vector (its XML form, a visitor, any of its virtuals).
/// Most owners of an active state never ask for the quantities of some of
/// its parts, and their entries, tens of kilobytes a state, are then never
/// written, walked or freed.
///
/// Entries not yet built stand for the default entries they will be: they
/// count, compare and copy as those (a copy of them stands for copies of
/// default entries, which copying built ones gives).
///
/// Element reaches and size() are the plain vector's, with no test, so that
/// the link tree's recursions pay nothing for this: the owner builds the
/// entries (entries()) before it hands them out, and count() is the size
/// while they are only counted. Every other sizing builds first. Hold it as
/// a mutable member, since const reaches build the entries.
template <class Entry>
class OxLinkStateEntries : public OxXmlVectorType<Entry> {
  using Base = OxXmlVectorType<Entry>;

public:
  using typename Base::Container;

  OxLinkStateEntries() = default;
  OxLinkStateEntries(OxLinkStateEntries const& other)
      : Base(other),
        m_unbuilt(other.m_unbuilt),
        m_unbuiltAreCopies(other.m_unbuilt != 0),
        m_capacity(other.m_unbuilt) {}
  OxLinkStateEntries& operator=(OxLinkStateEntries const& other);
  ~OxLinkStateEntries() override = default;

  /// True while nothing is built: the entries (if any) are only counted.
  bool unbuilt() const { return m_unbuilt != 0 || m_capacity != 0; }
  /// The entry count, built or not.
  unsigned int count() const { return m_unbuilt != 0 ? m_unbuilt : Base::size(); }
  Base const& entries() const {
    build();
    return *this;
  }
  Base& entries() {
    build();
    return *this;
  }
  /// As the base's, without building either side.
  bool operator==(OxLinkStateEntries const& other) const;
  bool operator!=(OxLinkStateEntries const& other) const { return !(*this == other); }

  /// As resize, but counts only where the plain vector would hold default
  /// entries, or copies of them, only (no growth past its storage that
  /// copies them).
  void resizeCounting(unsigned int n);
  void resize(unsigned int n) override { entries().Base::resize(n); }
  void clear() override { entries().Base::clear(); }

  // Everything else reaches the entries.
  void accept(OxXmlObjectVisitor* visitor) override {
    build();
    Base::accept(visitor);
  }
  OxXmlObject* clone() const override {
    build();
    return Base::clone();
  }
  bool read(OxXmlReader& reader) override {
    build();
    return Base::read(reader);
  }
  bool readAttribute(OxXmlReader& reader) override {
    build();
    return Base::readAttribute(reader);
  }
  bool write(OxXmlWriter& writer) const override {
    build();
    return Base::write(writer);
  }
  bool equality(OxXmlObject const* other) const override {
    build();
    if (auto const* source = dynamic_cast<OxLinkStateEntries const*>(other)) source->build();
    return Base::equality(other);
  }
  void pushBack(Entry const& element) override { entries().Base::pushBack(element); }
  bool erase(unsigned int index) override { return entries().Base::erase(index); }
  bool erase(unsigned int first, unsigned int last) override { return entries().Base::erase(first, last); }
  Container const& vectorContainer() const override { return entries().Base::vectorContainer(); }
  Container& vectorContainer() override { return entries().Base::vectorContainer(); }
  void reserve(unsigned int n) override { entries().Base::reserve(n); }
  void resizeToAtLeast(unsigned int n) override { entries().Base::resizeToAtLeast(n); }
  void assign(unsigned int n, Entry const& value) override { entries().Base::assign(n, value); }
  bool leftRotate(unsigned int k) override { return entries().Base::leftRotate(k); }
  bool writeHeaderToStream(std::ostream& stream, OxXmlWriter*& writer, std::string const& name,
                           OxToken const& root) const override {
    return entries().Base::writeHeaderToStream(stream, writer, name, root);
  }
  bool writeBodyToStream(OxXmlWriter* writer) const override {
    return entries().Base::writeBodyToStream(writer);
  }
  void append(Base const& other) override {
    if (auto const* source = dynamic_cast<OxLinkStateEntries const*>(&other)) source->build();
    entries().Base::append(other);
  }

private:
  /// What the plain vector's storage would hold: its elements are copied
  /// when it grows past it, which makes them specified.
  unsigned int capacity() const {
    return std::max<unsigned int>(m_capacity, Base::vectorContainer().capacity());
  }
  void build() const {
    if (unbuilt()) buildCounted();
  }
  /// The entries counted become built ones, in storage of the plain
  /// vector's size. The object is never const itself (a mutable member), so
  /// building from a const reach is sound.
  void buildCounted() const;

  unsigned int m_unbuilt = 0;
  bool m_unbuiltAreCopies = false;
  /// Storage the plain vector would have beyond the built one's, while
  /// nothing is built.
  unsigned int m_capacity = 0;
};

template <class Entry>
void OxLinkStateEntries<Entry>::buildCounted() const {
  auto& self = const_cast<OxLinkStateEntries&>(*this);
  unsigned int const n = m_unbuilt;
  if (m_capacity > Base::vectorContainer().capacity()) self.Base::reserve(m_capacity);
  self.m_unbuilt = 0;
  self.m_capacity = 0;
  if (m_unbuiltAreCopies)
    self.Base::assign(n, Entry());
  else
    self.Base::resize(n);
}

template <class Entry>
OxLinkStateEntries<Entry>& OxLinkStateEntries<Entry>::operator=(OxLinkStateEntries const& other) {
  if (this == &other) return *this;
  bool const empty = Base::size() == 0;
  if (empty && other.Base::size() == 0 && (m_unbuilt == 0 || other.m_unbuilt > capacity())) {
    // Every entry is copy-built from the source's (or there are none).
    unsigned int const storage = std::max(capacity(), other.m_unbuilt);
    Base::operator=(other);
    m_unbuilt = other.m_unbuilt;
    m_unbuiltAreCopies = true;
    m_capacity = storage;
    return *this;
  }
  if (empty && other.Base::size() == 0 && other.m_unbuilt == 0) {
    m_unbuilt = 0;
    Base::operator=(other);
    return *this;
  }
  // Entries assigned element by element.
  build();
  other.build();
  Base::operator=(other);
  return *this;
}

template <class Entry>
bool OxLinkStateEntries<Entry>::operator==(OxLinkStateEntries const& other) const {
  if (m_unbuilt == 0 && other.m_unbuilt == 0) return Base::operator==(other);
  if (count() != other.count()) return false;
  if (m_unbuilt != 0 && other.m_unbuilt != 0) return true;
  Entry const model;
  unsigned int const n = count();
  for (unsigned int i = 0; i < n; ++i)
    if (m_unbuilt != 0 ? !(model == other.Base::operator[](i)) : !(Base::operator[](i) == model))
      return false;
  return true;
}

template <class Entry>
void OxLinkStateEntries<Entry>::resizeCounting(unsigned int n) {
  if (Base::size() == 0) {
    if (n <= m_unbuilt) {
      m_unbuilt = n;
      return;
    }
    if (m_unbuilt == 0 || (!m_unbuiltAreCopies && n <= capacity())) {
      if (m_unbuilt == 0) m_unbuiltAreCopies = false;
      m_capacity = std::max(capacity(), n);
      m_unbuilt = n;
      return;
    }
  }
  build();
  Base::resize(n);
}

#endif
