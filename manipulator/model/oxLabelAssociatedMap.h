#ifndef OX_MANIPULATOR_OXLABELASSOCIATEDMAP_H
#define OX_MANIPULATOR_OXLABELASSOCIATEDMAP_H

#include <string>

#include "foundCore/oxPrint.h"
#include "manipulator/oxManipTokens.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlMapType.h"
#include "xml/oxXmlVectorType.h"

/// One value of type T (an XML value type such as OxXmlBasicType<double>)
/// for every unordered pair of labels, the label paired with itself
/// included: a friction coefficient for every pair of surface materials.
/// Labels are numbered in order of addition; the values sit in a
/// lower-triangular table whose row i holds the pairs (i, j), j = 0..i, so
/// (a, b) and (b, a) share one entry.
///
/// Every lookup checks its indices against the table, so a table read from
/// a document with short rows or labels mapped beyond the rows answers with
/// a message and the default value instead of reading outside it. XML
/// members "labelAssociationMap" (the table) and
/// "labelAssociationIdentifierMap" (label to row).
template <class T>
class OxLabelAssociatedMap : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxXmlVectorType<T> > Table;
  typedef OxXmlMapType<OxXmlBasicType<std::string>, OxXmlBasicType<unsigned int> > LabelMap;

  OxLabelAssociatedMap() = default;
  OxLabelAssociatedMap(OxLabelAssociatedMap const& other)
      : OxXmlCompoundType(other), m_table(other.m_table), m_labels(other.m_labels) {}
  ~OxLabelAssociatedMap() override = default;
  OxLabelAssociatedMap& operator=(OxLabelAssociatedMap const& other) {
    if (this != &other) {
      OxXmlCompoundType::operator=(other);
      m_table = other.m_table;
      m_labels = other.m_labels;
    }
    return *this;
  }
  bool operator==(OxLabelAssociatedMap const& other) const {
    return OxXmlCompoundType::operator==(other) && m_table == other.m_table && m_labels == other.m_labels;
  }
  bool operator!=(OxLabelAssociatedMap const& other) const { return !(*this == other); }

  void registerComponents() override {
    registerComponent(OxManip::OxLabelAssociationMapToken, &m_table);
    registerComponent(OxManip::OxLabelAssociationIdentifierMapToken, &m_labels);
  }

  Table const& table() const { return m_table; }
  LabelMap const& labels() const { return m_labels; }

  /// Meant for an empty map: n + 1 rows (row i of i + 1 default values) and
  /// the single label "null" naming the last row. On a map with rows, rows
  /// 0..n that exist gain i + 1 default values and the appended rows stay
  /// empty.
  virtual void resize(unsigned int n) {
    unsigned int const first = m_table.size();
    m_table.reserve(first + n + 1);
    for (unsigned int i = 0; i <= n; ++i) {
      m_table.pushBack(OxXmlVectorType<T>());
      OxXmlVectorType<T>& row = m_table[i];
      row.reserve(row.size() + i + 1);
      m_labels.add(OxXmlBasicType<std::string>("null"), OxXmlBasicType<unsigned int>(i));
      for (unsigned int k = 0; k <= i; ++k) row.pushBack(T());
    }
  }

  /// False, with a message naming the missing label, when either is absent.
  virtual bool setValue(std::string const& a, std::string const& b, T const& value) {
    unsigned int i = 0, j = 0;
    if (!rowOf(a, i)) return missingLabel(a);
    if (!rowOf(b, j)) return missingLabel(b);
    return setValueByIndex(i, j, value);
  }

  /// Appends a row of default values for a new label; a known label changes
  /// nothing.
  virtual void addLabel(std::string const& label) {
    OxXmlBasicType<std::string> const key(label);
    if (m_labels.lookupPointer(key)) return;
    unsigned int const n = m_table.size();
    m_table.pushBack(OxXmlVectorType<T>(n + 1));
    m_labels.add(key, OxXmlBasicType<unsigned int>(n));
  }

  /// The default value, with a message, when either label is absent.
  virtual T value(std::string const& a, std::string const& b) const {
    unsigned int i = 0, j = 0;
    if (!rowOf(a, i) || !rowOf(b, j)) {
      Ox::Print::instance().write(4, "OxLabelAssociatedMap::value-->label does not exist");
      return T();
    }
    return valueByIndex(i, j);
  }

  /// Indices in either order; the default value, with a message naming the
  /// index that fell outside the table, when they do not name an entry.
  virtual T valueByIndex(unsigned int i, unsigned int j) const {
    makeIndicesCompatible(i, j);
    unsigned int failed = 0;
    if (!inTable(i, j, failed)) {
      Ox::Print::instance().write(
          4, "OxLabelAssociatedMap::setLinkCollisionCanditate link value (%d) exceeds link map dimension\n",
          static_cast<int>(failed));
      return T();
    }
    return m_table[i][j];
  }

  /// Orders the pair so that i >= j; always true.
  virtual bool makeIndicesCompatible(unsigned int& i, unsigned int& j) const {
    if (i < j) std::swap(i, j);
    return true;
  }

  /// False, with a message naming the index that fell outside the table,
  /// when the indices name no entry; the map is then unchanged.
  bool setValueByIndex(unsigned int i, unsigned int j, T const& value) {
    makeIndicesCompatible(i, j);
    unsigned int failed = 0;
    if (!inTable(i, j, failed)) {
      Ox::Print::instance().write(4, "OxLabelAssociatedMap::setValueByIndex value (%d) exceeds link map dimension\n",
                                  static_cast<int>(failed));
      return false;
    }
    m_table[i][j] = value;
    return true;
  }

private:
  bool rowOf(std::string const& label, unsigned int& row) const {
    OxXmlBasicType<unsigned int> const* found = m_labels.lookupPointer(OxXmlBasicType<std::string>(label));
    if (!found) return false;
    row = found->value();
    return true;
  }
  bool missingLabel(std::string const& label) const {
    Ox::Print::instance().write(4, "OxLabelAssociatedMap::setValue-->label (%s) does not exist", label.c_str());
    return false;
  }
  bool inTable(unsigned int i, unsigned int j, unsigned int& failed) const {
    if (i >= m_table.size()) {
      failed = i;
      return false;
    }
    if (j >= m_table[i].size()) {
      failed = j;
      return false;
    }
    return true;
  }

  Table m_table;
  LabelMap m_labels;
};

#endif
