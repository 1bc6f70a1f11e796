/*
 * Runs a table of samples through one test that writes each to a buffer, reads the buffer into a
 * default object and compares the two through the OxXmlObject interface. Each table row carries
 * the root token and two factories, one for a changed test object and one for the empty target, so
 * a new kind needs only a new row. A member that is lost in writing or reading shows up only if
 * the sample's value for it differs from the default, which is why the rows change members.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "control/force/oxDesiredForce.h"
#include "control/force/oxForceControlSystem.h"
#include "control/force/oxForceControllerParameters.h"
#include "control/force/oxSensorProcessorContainer.h"
#include "control/force/oxSixAxisSensorProcessor.h"
#include "control/force/oxTouchSensorProcessor.h"
#include "control/oxControlTokens.h"

// Every document kind of force control writes, reads into a fresh object and
// compares equal, from a sample with members away from their defaults.

namespace {

struct Case {
  std::string name;
  OxToken root;
  // Both factories return a new object that the caller owns and must delete.
  std::function<OxXmlObject*()> sample;
  std::function<OxXmlObject*()> fresh;
};

// T appears only inside std::function, where a lambda argument cannot deduce it, so callers name
// it explicitly.
template <class T>
Case entry(std::string const& name, OxToken const& root, std::function<void(T&)> change) {
  // The change is captured by value because the factory is called long after this function has
  // returned.
  return {name, root,
          [change] {
            T* t = new T(T::testObject());
            change(*t);
            return t;
          },
          [] { return new T(); }};
}

std::vector<Case> const& cases() {
  static std::vector<Case> const table = {
      entry<OxDesiredForce>("desiredForce", OxControl::OxDesiredForceToken,
                            [](OxDesiredForce& f) { f.setType(OxDesiredForce::GENERAL_PRIMARY); }),
      entry<OxForceControllerParameters>("forceControllerParameters",
                                         OxControl::OxForceControllerParametersToken,
                                         [](OxForceControllerParameters& p) {
                                           OxForceControllerParameters::Matrix D = p.D();
                                           // An entry off the diagonal, where the default is 0, so
                                           // a matrix stored only by its diagonal or read back
                                           // transposed would compare unequal.
                                           D[1][4].value() = -0.25;
                                           p.setD(D);
                                         }),
      entry<OxSensorProcessorContainer>("touch", OxControl::OxSensorProcessorContainerToken,
                                        [](OxSensorProcessorContainer& c) {
                                          OxTouchSensorProcessor touch = OxTouchSensorProcessor::testObject();
                                          // The two constants get different values, so exchanging
                                          // them between writing and reading would be noticed.
                                          touch.setCollisionForceToSensorReadingConstant(2.5);
                                          touch.setSensorReadingToForceConstant(0.4);
                                          touch.setSensorFrame(
                                              OxCoordinateSystemTransformation::testObject());
                                          touch.setSensorReadingsReady(true);
                                          // Handed over last, once the members have their changed
                                          // values. The container is the object written, so this
                                          // row also covers how it records which kind of processor
                                          // it holds.
                                          c.setTopElement(touch);
                                        }),
      entry<OxSensorProcessorContainer>("sixAxis", OxControl::OxSensorProcessorContainerToken,
                                        [](OxSensorProcessorContainer& c) {
                                          OxSixAxisSensorProcessor six =
                                              OxSixAxisSensorProcessor::testObject();
                                          six.setManipulatorIndex(2);
                                          six.setSensorFrame(OxCoordinateSystemTransformation::testObject());
                                          // Same container and root token as the touch row, with
                                          // another kind of element inside: the reader has to find
                                          // the kind from the document, as the fresh container is
                                          // default-built.
                                          c.setTopElement(six);
                                        }),
      entry<OxForceControlSystem>("forceControlSystem", OxControl::OxForceControlSystemToken,
                                  [](OxForceControlSystem& s) {
                                    s.setDefaultKp(0.5);
                                    s.setDefaultKi(0.25);
                                    s.setInited(true);
                                  }),
      entry<OxForceControlSystem>("forceControlSystem2", OxControl::OxForceControlSystemToken,
                                  [](OxForceControlSystem&) {}),
  };
  return table;
}

TEST(OxForceRoundTripTest, EveryKindReadsBackEqual) {
  for (Case const& c : cases()) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<OxXmlObject> sample(c.sample());
    std::string buffer;
    // A failed assertion leaves the whole test, so the rows after it are not run, while a failed
    // EXPECT lets the loop go on.
    ASSERT_TRUE(sample->writeToBuffer(buffer, c.root));
    std::unique_ptr<OxXmlObject> back(c.fresh());
    ASSERT_TRUE(back->readFromBuffer(buffer)) << buffer;
    EXPECT_TRUE(sample->equality(back.get())) << buffer;
    // The clone is made through the base pointer and must still equal the full sample, so a clone
    // that dropped members of the derived type would fail.
    std::unique_ptr<OxXmlObject> copy(sample->clone());
    EXPECT_TRUE(sample->equality(copy.get()));
  }
}

}  // namespace
