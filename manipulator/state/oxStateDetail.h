#ifndef OX_MANIPULATOR_STATE_OXSTATEDETAIL_H
#define OX_MANIPULATOR_STATE_OXSTATEDETAIL_H

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlVectorType.h"

class OxCoordinateSystemTransformation;
class OxGeneralMotion;
class OxReArray;

/// Helpers that the joint-space states share: the joint-vector comparison and
/// array setter, and the binary records.
namespace OxStateDetail {

typedef OxXmlVectorType<OxXmlBasicType<double> > JointVector;

/// The joint lists' own equality (equal sizes, equal values) with the values
/// read in place: states are compared whenever they are set, and a call per
/// joint to the out-of-line element equality costs more than the comparison.
bool sameJoints(JointVector const& a, JointVector const& b);

/// to = from, as the list's assignment does it; lists of one size, the
/// common case of a state set at every step, are copied value by value in
/// place, with no call into the vector's assignment.
inline void copyJoints(JointVector& to, JointVector const& from) {
  JointVector::Container& x = to.JointVector::vectorContainer();
  JointVector::Container const& y = from.JointVector::vectorContainer();
  if (&to == &from || x.size() != y.size()) {
    to = from;
    return;
  }
  static_cast<OxXmlObject&>(to) = from;
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = y[i];
}
/// Equal sizes and every pair within tol (neither exceeds the other by more
/// than tol).
bool jointsApproxEq(JointVector const& a, JointVector const& b, double tol);
/// Neither number exceeds the other by more than tol (a difference of exactly
/// tol passes).
bool within(double a, double b, double tol);

/// Column 0 of the array, one value per row, into v. False, with a message
/// naming `who` and v unchanged, when a row holds no value.
bool setFromFirstColumn(JointVector& v, OxReArray const& array, char const* who);

/// Binary records: fixed-width little-endian fields whatever the host, reals
/// as IEEE-754 doubles, counts as unsigned 32-bit integers.
void putU32(std::ostream& out, std::uint32_t value);
void putF64(std::ostream& out, double value);

/// Reads a binary input and keeps track of what is left of it, so that counts
/// can be checked before they allocate. On a stream that cannot tell its
/// length nothing is preallocated from a count: storage grows with the data
/// actually read.
class Input {
public:
  explicit Input(std::istream& in);

  bool getU32(std::uint32_t& value);
  bool getF64(double& value);
  /// True when `count` items of at least `itemBytes` bytes each can still
  /// follow.
  bool canHold(std::uint32_t count, std::uint64_t itemBytes) const;
  /// Bytes left when known.
  bool bounded() const { return m_bounded; }
  std::uint64_t left() const { return m_left; }

private:
  bool take(unsigned char* bytes, std::size_t n);

  std::istream& m_in;
  bool m_bounded;
  std::uint64_t m_left;
};

std::uint64_t const PositionRecordBytes = 60;
std::uint64_t const VelocityRecordBytes = 52;

/// A position record: translation, orientation (q0 first), count, values.
void putPositionRecord(std::ostream& out, OxCoordinateSystemTransformation const& x,
                       JointVector const& joints);
void putVelocityRecord(std::ostream& out, OxGeneralMotion const& v, JointVector const& joints);

/// What went wrong in a record read, for the caller's message.
enum RecordError { NoError, ShortInput, BadCount };

/// Reads one record into the outputs (the transformation's mode recomputed
/// from the values read). On failure the outputs hold partial data and the
/// caller discards them.
RecordError getPositionRecord(Input& in, OxCoordinateSystemTransformation& x, std::vector<double>& joints);
RecordError getVelocityRecord(Input& in, OxGeneralMotion& v, std::vector<double>& joints);

/// Copies raw values into a joint vector, resizing it.
void assignJoints(JointVector& v, std::vector<double> const& values);

/// The record-error message of `who` ("OxPositionState::readBin()", ...),
/// with an optional context such as "position state 2: ".
void reportRecordError(RecordError error, char const* who, char const* context, std::uint32_t contextIndex);

}  // namespace OxStateDetail

#endif
