/*
 * Stands in for a real converter so that tests can see which conversions ran, in what order, and
 * whose output was kept. Copies share one log through a shared pointer, so a test reads calls made
 * on clones held elsewhere.
 */
#ifndef OX_TESTS_WALKING_OXRECORDINGCONVERTER_H
#define OX_TESTS_WALKING_OXRECORDINGCONVERTER_H

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "control/endEffectors/oxManipEndEffectorPlacement.h"
#include "control/endEffectors/oxManipEndEffectorVelocity.h"
#include "walking/oxBaseEePlacementConverter.h"

/// A test double: logs "p<name>" and "v<name>" to a shared log for each
/// placement and velocity conversion, writes its marker frame into entry 0
/// of the output placement, and answers as configured.
class OxRecordingConverter : public OxBaseEndEffectorPlacementConverter {
public:
  typedef std::vector<std::string> Log;

  // By default the marker is a default vector and the placement succeeds; passing false simulates
  // a failed conversion.
  OxRecordingConverter(std::shared_ptr<Log> log, std::string const& name, unsigned int manipulator,
                       OxVector const& marker = OxVector(), bool placementResult = true)
      : m_log(std::move(log)), m_name(name), m_marker(marker), m_placementResult(placementResult) {
    setManipulatorIndex(manipulator);
  }

  // The copy constructor copies the log pointer, not the entries.
  OxXmlObject* clone() const override { return new OxRecordingConverter(*this); }
  // There is no default constructor, so a new object is a copy as well.
  OxXmlObject* newObject() const override { return new OxRecordingConverter(*this); }
  bool equality(OxXmlObject const* other) const override {
    // The exact type is checked before the cast. The name alone decides; marker and result are
    // ignored.
    return other != nullptr && typeid(*other) == typeid(*this) &&
           static_cast<OxRecordingConverter const*>(other)->m_name == m_name;
  }
  bool selfTest() const override { return true; }
  OxToken const& token() const override {
    // Static, because the caller receives a reference.
    static OxToken const kind("urn:ox-test#", "recordingConverter");
    return kind;
  }

  bool convertEndEffectorPlacement(double, OxIndividualManipulator const&, OxPositionControlSystem&,
                                   OxManipulatorActiveState&, OxManipulatorEndEffectorPlacement const&,
                                   OxManipulatorEndEffectorPlacement& output) override {
    m_log->push_back("p" + m_name);
    // An empty output has no entry 0 to mark.
    if (output.size() > 0) output.setOffsetInSystem(0, OxCoordinateSystemTransformation(m_marker));
    return m_placementResult;
  }
  bool convertEndEffectorVelocity(double, OxIndividualManipulator const&, OxPositionControlSystem const&,
                                  OxManipulatorActiveState&, OxManipulatorEndEffectorVelocity const&,
                                  OxManipulatorEndEffectorVelocity&) override {
    // The output velocity is left as it came.
    m_log->push_back("v" + m_name);
    return true;
  }

private:
  std::shared_ptr<Log> m_log;
  std::string m_name;
  OxVector m_marker;
  bool m_placementResult;
};

#endif
