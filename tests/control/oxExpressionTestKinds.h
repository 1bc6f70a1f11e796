#ifndef OX_TESTS_CONTROL_OXEXPRESSIONTESTKINDS_H
#define OX_TESTS_CONTROL_OXEXPRESSIONTESTKINDS_H

#include <initializer_list>
#include <typeinfo>
#include <vector>

#include "control/expressions/oxExpressionBaseUnary.h"
#include "control/expressions/oxExpressionContainer.h"
#include "control/oxControlTokens.h"

namespace oxtest {

/// A matrix from its rows.
inline OxReArray matrix(std::initializer_list<std::initializer_list<double> > rows) {
  OxReArray a;
  for (auto const& row : rows) a.push_back(std::vector<double>(row));
  return a;
}

/// A leaf that yields a fixed matrix (and a determinant when one is given),
/// and counts its evaluations. Built in code only: it has no XML form.
class TestMatrix : public OxExpressionElement {
public:
  TestMatrix() = default;
  explicit TestMatrix(OxReArray const& m, double determinant = -2.0)
      : m_matrix(m), m_determinant(determinant) {}
  OxToken token() const override { return OxControl::OxControlNamespace + "testMatrix"; }
  OxXmlObject* clone() const override { return new TestMatrix(*this); }
  OxXmlObject* newObject() const override { return new TestMatrix(); }
  bool equality(OxXmlObject const* other) const override {
    auto const* same = dynamic_cast<TestMatrix const*>(other);
    return same && OxExpressionElement::operator==(*same) && same->m_matrix == m_matrix;
  }
  bool selfTest() const override { return true; }
  OxVelocityControlData const& value() const override {
    result() = m_matrix;
    if (m_determinant != -2.0) result().setPrimaryDeterminant(m_determinant);
    return result();
  }

private:
  OxReArray m_matrix;
  double m_determinant = -2.0;
};

/// A unary kind that doubles its child's value; the run-time class library
/// of the tests offers it.
class TestDoubler : public OxExpressionBaseUnary {
public:
  static OxToken const& classToken() {
    static OxToken const token = OxControl::OxControlNamespace + "testDoubler";
    return token;
  }
  static OxXmlObject* creator() { return new TestDoubler(); }
  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new TestDoubler(*this); }
  OxXmlObject* newObject() const override { return new TestDoubler(); }
  bool equality(OxXmlObject const* other) const override {
    return other && typeid(*other) == typeid(*this) &&
           OxExpressionBaseUnary::operator==(*static_cast<TestDoubler const*>(other));
  }
  bool selfTest() const override { return true; }
  OxVelocityControlData const& value() const override {
    if (child()) {
      result() = child()->value();
      result() *= 2.0;
    }
    return result();
  }
};

}  // namespace oxtest

#endif
