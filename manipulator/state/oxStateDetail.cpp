#include "manipulator/state/oxStateDetail.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <istream>
#include <ostream>

#include "foundCore/oxPrint.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "matrixUtilities/oxReArray.h"

namespace OxStateDetail {

bool within(double a, double b, double tol) { return a > b ? !(a > b + tol) : !(b > a + tol); }

bool sameJoints(JointVector const& a, JointVector const& b) {
  // The lists' base adds nothing to their equality; qualified calls, as the
  // lists are members of the states and have no subclass.
  JointVector::Container const& x = a.JointVector::vectorContainer();
  JointVector::Container const& y = b.JointVector::vectorContainer();
  if (x.size() != y.size()) return false;
  for (std::size_t i = 0; i < x.size(); ++i)
    if (!(x[i].value() == y[i].value())) return false;
  return true;
}

bool jointsApproxEq(JointVector const& a, JointVector const& b, double tol) {
  if (a.size() != b.size()) return false;
  for (unsigned int i = 0; i < a.size(); ++i)
    if (!within(a[i].value(), b[i].value(), tol)) return false;
  return true;
}

bool setFromFirstColumn(JointVector& v, OxReArray const& array, char const* who) {
  unsigned int const rows = static_cast<unsigned int>(array.size());
  for (unsigned int i = 0; i < rows; ++i) {
    if (array[i].empty()) {
      Ox::Print::instance().write(4, "%s: row %u of the %u-row array holds no value; nothing set\n", who, i,
                                  rows);
      return false;
    }
  }
  if (v.size() != rows) v.resize(rows);
  for (unsigned int i = 0; i < rows; ++i) v[i].value() = array[i][0];
  return true;
}

namespace {

void putBytes(std::ostream& out, std::uint64_t bits, int n) {
  unsigned char bytes[8];
  for (int i = 0; i < n; ++i) bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
  out.write(reinterpret_cast<char const*>(bytes), n);
}

std::uint64_t fromBytes(unsigned char const* bytes, int n) {
  std::uint64_t bits = 0;
  for (int i = 0; i < n; ++i) bits |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
  return bits;
}

void putVector(std::ostream& out, OxVector const& v) {
  putF64(out, v.x);
  putF64(out, v.y);
  putF64(out, v.z);
}

bool getVector(Input& in, OxVector& v) { return in.getF64(v.x) && in.getF64(v.y) && in.getF64(v.z); }

void putJoints(std::ostream& out, JointVector const& joints) {
  putU32(out, joints.size());
  for (unsigned int i = 0; i < joints.size(); ++i) putF64(out, joints[i].value());
}

RecordError getJoints(Input& in, std::vector<double>& joints) {
  std::uint32_t count = 0;
  if (!in.getU32(count)) return ShortInput;
  if (!in.canHold(count, 8)) return BadCount;
  joints.clear();
  // Without a known length the count is not trusted for the allocation.
  joints.reserve(in.bounded() ? count : std::min<std::uint32_t>(count, 4096));
  for (std::uint32_t i = 0; i < count; ++i) {
    double value;
    if (!in.getF64(value)) return ShortInput;
    joints.push_back(value);
  }
  return NoError;
}

}  // namespace

void putU32(std::ostream& out, std::uint32_t value) { putBytes(out, value, 4); }

void putF64(std::ostream& out, double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  putBytes(out, bits, 8);
}

Input::Input(std::istream& in) : m_in(in), m_bounded(false), m_left(0) {
  if (!in) return;
  std::streambuf* const buffer = in.rdbuf();
  if (!buffer) return;
  std::streampos const here = buffer->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
  if (here == std::streampos(-1)) return;
  std::streampos const end = buffer->pubseekoff(0, std::ios_base::end, std::ios_base::in);
  buffer->pubseekpos(here, std::ios_base::in);
  if (end == std::streampos(-1) || end < here) return;
  m_bounded = true;
  m_left = static_cast<std::uint64_t>(end - here);
}

bool Input::take(unsigned char* bytes, std::size_t n) {
  if (m_bounded && m_left < n) return false;
  if (!m_in.read(reinterpret_cast<char*>(bytes), static_cast<std::streamsize>(n))) return false;
  if (m_bounded) m_left -= n;
  return true;
}

bool Input::getU32(std::uint32_t& value) {
  unsigned char bytes[4];
  if (!take(bytes, 4)) return false;
  value = static_cast<std::uint32_t>(fromBytes(bytes, 4));
  return true;
}

bool Input::getF64(double& value) {
  unsigned char bytes[8];
  if (!take(bytes, 8)) return false;
  std::uint64_t const bits = fromBytes(bytes, 8);
  std::memcpy(&value, &bits, sizeof value);
  return true;
}

bool Input::canHold(std::uint32_t count, std::uint64_t itemBytes) const {
  return !m_bounded || count <= m_left / itemBytes;
}

void putPositionRecord(std::ostream& out, OxCoordinateSystemTransformation const& x,
                       JointVector const& joints) {
  putVector(out, x.translation());
  OxOrientation const& q = x.orientation();
  for (unsigned int i = 0; i < 4; ++i) putF64(out, q[i]);
  putJoints(out, joints);
}

void putVelocityRecord(std::ostream& out, OxGeneralMotion const& v, JointVector const& joints) {
  putVector(out, v.linear());
  putVector(out, v.angular());
  putJoints(out, joints);
}

RecordError getPositionRecord(Input& in, OxCoordinateSystemTransformation& x, std::vector<double>& joints) {
  OxVector t;
  double q[4];
  if (!getVector(in, t) || !in.getF64(q[0]) || !in.getF64(q[1]) || !in.getF64(q[2]) || !in.getF64(q[3]))
    return ShortInput;
  // The same normalising constructor as the transformation's own binary read.
  OxOrientation const orientation(q[0], q[1], q[2], q[3]);
  x = OxCoordinateSystemTransformation(t, orientation);
  bool const noRotation = orientation == OxOrientation::identity();
  bool const noTranslation = t == OxVector::zeroVector();
  x.setMode(noRotation ? (noTranslation ? OxCoordinateSystemTransformation::Identity
                                        : OxCoordinateSystemTransformation::TranslationOnly)
                       : (noTranslation ? OxCoordinateSystemTransformation::RotationOnly
                                        : OxCoordinateSystemTransformation::General));
  return getJoints(in, joints);
}

RecordError getVelocityRecord(Input& in, OxGeneralMotion& v, std::vector<double>& joints) {
  OxVector linear, angular;
  if (!getVector(in, linear) || !getVector(in, angular)) return ShortInput;
  v = OxGeneralMotion(linear, angular);
  return getJoints(in, joints);
}

void assignJoints(JointVector& v, std::vector<double> const& values) {
  unsigned int const n = static_cast<unsigned int>(values.size());
  if (v.size() != n) v.resize(n);
  for (unsigned int i = 0; i < n; ++i) v[i].value() = values[i];
}

void reportRecordError(RecordError error, char const* who, char const* context, std::uint32_t contextIndex) {
  char prefix[64] = "";
  if (context) std::snprintf(prefix, sizeof prefix, "%s %u: ", context, contextIndex);
  if (error == BadCount)
    Ox::Print::instance().write(
        4, "%s: %sthe count of values exceeds what is left of the input; nothing read\n", who, prefix);
  else
    Ox::Print::instance().write(4, "%s: %sthe input ends inside the record; nothing read\n", who, prefix);
}

}  // namespace OxStateDetail
