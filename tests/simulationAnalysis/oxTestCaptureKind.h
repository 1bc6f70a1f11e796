/*
 * Gives tests a capture kind whose columns are filled by hand, so code that stores, writes or
 * compares captured data can run without a simulation computing anything. A TestKind fixes its
 * name, level, description and column count when built; setValue(), resizeData() and setFlags()
 * then change the inherited values and flags. The free functions build variants of levels 0, 1 and
 * 2.
 */
#ifndef OX_TESTS_SIMULATIONANALYSIS_OXTESTCAPTUREKIND_H
#define OX_TESTS_SIMULATIONANALYSIS_OXTESTCAPTUREKIND_H

#include <string>
#include <vector>

#include "simulation/oxSimTokens.h"
#include "simulationAnalysis/capture/oxDataCaptureType.h"
#include "simulationAnalysis/capture/oxDataCaptureTypeVector.h"

namespace OxCaptureTest {

/// A capture kind of any level, size, description and labels, whose
/// "captured" values the test sets; it reads nothing of a simulation. Its
/// tokens are none of the registered kinds'.
class TestKind : public OxDataCaptureType {
public:
  TestKind() : TestKind("testCaptureType", 0, "Test", {}) {}
  TestKind(char const* name, unsigned int level, std::string description, std::vector<std::string> labels,
           unsigned int size = 0)
      : m_name(name), m_level(level), m_description(std::move(description)) {
    Labels written;
    for (std::string const& l : labels) written.pushBack(OxXmlBasicType<std::string>(l));
    // An explicit size wins; 0 means one column per label. Seven labels without a size give 7
    // columns, while no labels with size 1 give one unlabelled column.
    m_size = size > 0 ? size : static_cast<unsigned int>(labels.size());
    setLabelsAndSize(written, m_size);
  }

  void setValue(unsigned int i, double v) { dataValues()[i].value() = v; }
  /// As a kind whose computation wrote more or fewer columns.
  void resizeData(unsigned int n) { dataValues().resize(n); }
  void setFlags(std::vector<bool> const& flags) {
    Flags f;
    for (bool b : flags) f.pushBack(OxXmlBasicType<bool>(b));
    setDisableFlags(f);
  }

  OxToken token() const override { return OxToken(OxSim::OxSimNamespace + m_name); }
  std::string const& description() const override { return m_description; }
  bool captureFrom(OxCaptureSources const&, unsigned int, unsigned int) override { return false; }
  // Keeps the size set at construction even after resizeData(), so the declared and the stored
  // column counts can differ.
  unsigned int dataSize() const override { return m_size; }
  unsigned int type() const override { return m_level; }
  OxXmlObject* clone() const override { return new TestKind(*this); }
  // Unlike clone(), this drops the object's own name, level and labels and starts from the
  // defaults.
  OxXmlObject* newObject() const override { return new TestKind(); }
  bool selfTest() const override { return true; }
  bool equality(OxXmlObject const* other) const override {
    auto const* kind = dynamic_cast<TestKind const*>(other);
    return kind != nullptr && *this == *kind;
  }
  // Level, description and size are not compared here; the name is, on top of what the base
  // compares.
  bool operator==(TestKind const& other) const {
    return OxDataCaptureType::operator==(other) && m_name == other.m_name;
  }

  // Static, so its address can be given to a factory; the new object has the default name whatever
  // token it is registered under.
  static OxXmlObject* creator() { return new TestKind(); }

private:
  std::string m_name;
  unsigned int m_level;
  std::string m_description;
  unsigned int m_size;
};

/// The base-position-like kind of seven columns.
inline TestKind basePositions() {
  return TestKind("testBasePositionDataCaptureType", 0, "Base Positions",
                  {"Translation X", "Translation Y", "Translation Z", "Quaternion 0", "Quaternion 1",
                   "Quaternion 2", "Quaternion 3"});
}

inline TestKind jointPositions() {
  return TestKind("testJointPositionDataCaptureType", 1, "Joint Positions", {}, 1);
}

inline TestKind endEffectorPlacements() {
  return TestKind("testEndEffectorPlacementDataCaptureType", 2, "End Effector Placements",
                  {"Translation X", "Translation Y", "Translation Z", "Quaternion 0", "Quaternion 1",
                   "Quaternion 2", "Quaternion 3"});
}

}  // namespace OxCaptureTest

#endif
