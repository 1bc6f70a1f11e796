/*
 * Keeps a vector split into a base part and a null-space part, with a determinant beside them, and
 * converts between the split and plain arrays. setComponentsFromTotalAndNull forms the split,
 * getComponents hands both parts out again, and getComponentCoordinates expresses a further vector
 * as a combination of the two.
 */
#include "control/velocity/oxCoreResult.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "control/oxControlTokens.h"
#include "matrixUtilities/oxReArray.h"
#include "xml/oxSelfTestRoundTrip.h"

OxCoreResult::OxCoreResult(OxCoreResult const& other)
    : OxXmlCompoundType(other),
      m_baseComponent(other.m_baseComponent),
      m_nullSpaceComponent(other.m_nullSpaceComponent),
      m_primaryDeterminant(other.m_primaryDeterminant) {}

OxCoreResult& OxCoreResult::operator=(OxCoreResult const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_baseComponent = other.m_baseComponent;
    m_nullSpaceComponent = other.m_nullSpaceComponent;
    m_primaryDeterminant.value() = other.m_primaryDeterminant.value();
  }
  return *this;
}

bool OxCoreResult::operator==(OxCoreResult const& other) const {
  return OxXmlCompoundType::operator==(other) && m_baseComponent == other.m_baseComponent &&
         m_nullSpaceComponent == other.m_nullSpaceComponent &&
         m_primaryDeterminant.value() == other.m_primaryDeterminant.value();
}

bool OxCoreResult::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) && *this == *static_cast<OxCoreResult const*>(other);
}

// Sets the base part and the determinant; the null-space part keeps its default.
OxCoreResult OxCoreResult::testObject() {
  OxCoreResult result;
  ValueVector base(2);
  base[0].value() = -1.0;
  base[1].value() = -3.0;
  result.setBaseComponent(base);
  result.setPrimaryDeterminant(5.0);
  return result;
}

void OxCoreResult::registerComponents() {
  OxXmlCompoundType::registerComponents();
  registerComponent(OxControl::OxBaseComponentToken, &m_baseComponent);
  registerComponent(OxControl::OxNullSpaceComponentToken, &m_nullSpaceComponent);
  registerComponent(OxControl::OxPrimaryDeterminantToken, &m_primaryDeterminant);
}

void OxCoreResult::setComponentsFromTotalAndNull(std::vector<double> const& total, std::vector<double> const& null) {
  // Entries beyond the shorter input are dropped, and both parts end up with the same length.
  unsigned int const k = static_cast<unsigned int>(std::min(total.size(), null.size()));
  m_baseComponent.resize(k);
  m_nullSpaceComponent.resize(k);
  for (unsigned int i = 0; i < k; ++i) {
    // The base part is what remains of the total: total (3, 1) with null (1, 4) gives base (2,
    // -3), so adding the parts restores the total.
    m_baseComponent[i].value() = total[i] - null[i];
    m_nullSpaceComponent[i].value() = null[i];
  }
}

// Each output takes the length of its own part, as the two may differ; earlier contents are
// overwritten.
void OxCoreResult::getComponents(std::vector<double>& base, std::vector<double>& null) const {
  base.resize(m_baseComponent.size());
  for (unsigned int i = 0; i < base.size(); ++i) base[i] = m_baseComponent[i].value();
  null.resize(m_nullSpaceComponent.size());
  for (unsigned int i = 0; i < null.size(); ++i) null[i] = m_nullSpaceComponent[i].value();
}

bool OxCoreResult::isNullSpaceComponentZero() const {
  // An empty part counts as zero. The negated test makes a NaN entry count as non-zero.
  for (unsigned int i = 0; i < m_nullSpaceComponent.size(); ++i)
    if (!(m_nullSpaceComponent[i].value() == 0.0)) return false;
  return true;
}

// Finds a and b so that a * base + b * null comes closest to the first column of v in the
// least-squares sense, by solving the 2x2 normal equations. Entries beyond the shorter part are
// ignored, and missing rows of v act as zeros.
bool OxCoreResult::getComponentCoordinates(OxReArray const& v, double& a, double& b) const {
  unsigned int const k = std::min(m_baseComponent.size(), m_nullSpaceComponent.size());
  unsigned int const rows = v.rows();
  // Scaled by the largest magnitude so the sums of squares stay in range.
  double largest = 1e-300;
  for (unsigned int r = 0; r < rows; ++r)
    if (!v[r].empty()) largest = std::max(largest, std::fabs(v[r][0]));
  for (unsigned int j = 0; j < k; ++j)
    largest = std::max({largest, std::fabs(m_baseComponent[j].value()), std::fabs(m_nullSpaceComponent[j].value())});
  // The same factor scales all three vectors, so it cancels out of a and b. The 1e-300 floor keeps
  // this division finite when everything is zero.
  double const s = 1.0 / largest;
  double cc = 0, cz = 0, zz = 0, cv = 0, zv = 0;
  for (unsigned int j = 0; j < k; ++j) {
    double const c = s * m_baseComponent[j].value(), z = s * m_nullSpaceComponent[j].value();
    cc += c * c;
    cz += c * z;
    zz += z * z;
    if (j < rows && !v[j].empty()) {
      cv += c * s * v[j][0];
      zv += z * s * v[j][0];
    }
  }
  double const d = cc * zz - cz * cz;
  a = b = 0.0;
  // Cramer's rule. For base (1, 0), null (1, 1) and v (3, 2), leaving out the scale, cc = 1, cz =
  // 1, zz = 2, cv = 3, zv = 5 and d = 1, so a = 6 - 5 = 1 and b = 5 - 3 = 2.
  if (d != 0.0) {
    a = (zz * cv - cz * zv) / d;
    b = (cc * zv - cz * cv) / d;
    return true;
  }
  // With one part zero the determinant vanishes, but projecting onto the other still works: base
  // (-1, -3) and v (2, 6) give a = -20 / 10 = -2, while b stays 0.
  if (cc != 0.0 && zz == 0.0) {
    a = cv / cc;
    return true;
  }
  if (cc == 0.0 && zz != 0.0) {
    b = zv / zz;
    return true;
  }
  // Reached when both parts are zero, or when neither is but d came out as zero, as for parallel
  // parts, where a and b are not unique. Both outputs are 0 then.
  return false;
}
