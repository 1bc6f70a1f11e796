/*
 * Runs a table of XML classes through one save and load check, then looks closely at the filter of
 * the orientation end-effector. Each table row holds a root token and two factories, one for a
 * changed sample and one for a default object. The first test writes the sample under its token,
 * reads the text into a default object and compares the two. The second cuts the filter element
 * out of a saved text, to show what a reader does when it is absent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "control/endEffectors/oxEndEffectorRelativeLinkData.h"
#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/endEffectors/oxFreeSpinInZEndEffector.h"
#include "control/endEffectors/oxGeneralMotionAccFilter.h"
#include "control/endEffectors/oxGeneralMotionFilter.h"
#include "control/endEffectors/oxLookAtEndEffector.h"
#include "control/endEffectors/oxManipEndEffectorAcceleration.h"
#include "control/endEffectors/oxManipEndEffectorForce.h"
#include "control/endEffectors/oxManipEndEffectorPlacement.h"
#include "control/endEffectors/oxManipEndEffectorVelocity.h"
#include "control/endEffectors/oxOrientationEndEffector.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/endEffectors/oxPointMotionFilter.h"
#include "control/oxControlTokens.h"
#include "foundCore/oxPrint.h"

// Every XML class of the end-effectors writes, reads into a fresh object and
// compares equal, from a sample with every member away from its default.
// Later kinds join with one table line.

namespace {

// One row of the table. Both factories return a new object that the caller owns, and the base
// class pointer lets a single test body serve every class.
struct Case {
  std::string name;
  OxToken root;
  std::function<OxXmlObject*()> sample;  // members away from the defaults
  std::function<OxXmlObject*()> fresh;   // a default object
};

// Builds a row for the class T. T has to be named at the call, because it cannot be deduced from a
// lambda. The change is captured by value, since the row outlives this call.
template <class T>
Case entry(std::string const& name, OxToken const& root, std::function<void(T&)> change) {
  return {name, root,
          [change] {
            // The sample starts from the class's test object, and the change then moves the
            // members which that object leaves at their defaults or which need a further value.
            T* t = new T(T::testObject());
            change(*t);
            return t;
          },
          [] { return new T(); }};
}

OxEndEffectorRelativeLinkData relative() { return OxEndEffectorRelativeLinkData::testObject(); }

// A filter that also has an offset, shared by the rows whose class takes a general motion filter,
// so the nested element is tested with more than its test object's values.
OxGeneralMotionFilter changedFilter() {
  OxGeneralMotionFilter f = OxGeneralMotionFilter::testObject();
  f.setOffset(OxVector(0.5, -1, 2));
  return f;
}

// Sets what the five end-effector rows have in common. The constraint is made soft because hard is
// the default, and a default value would not show whether the flag was read.
template <class T>
void common(T& e) {
  e.setRelativeLinkData(relative());
  e.setIsHardConstraint(false);
}

std::vector<Case> const& cases() {
  typedef OxManipulatorEndEffectorVelocity::Lists Lists;
  // Built once, on the first call, and handed out by reference, so the loop in the test can hold
  // references to the rows.
  static std::vector<Case> const table = {
      entry<OxEndEffectorRelativeLinkData>("relativeLinkData", OxControl::OxRelativeLinkDataToken,
                                           [](OxEndEffectorRelativeLinkData&) {}),
      entry<OxPointMotionFilter>("pointMotionFilter", OxControl::OxPointMotionFilterToken,
                                 [](OxPointMotionFilter&) {}),
      entry<OxGeneralMotionFilter>("generalMotionFilter", OxControl::OxGeneralMotionFilterToken,
                                   [](OxGeneralMotionFilter& f) { f = changedFilter(); }),
      entry<OxGeneralMotionAccFilter>("generalMotionAccFilter",
                                      OxControl::OxGeneralMotionAccelerationFilterToken,
                                      [](OxGeneralMotionAccFilter& f) { f.setAngularGain(3.0); }),
      entry<OxPointEndEffector>("point", OxControl::OxPointEndEffectorToken,
                                [](OxPointEndEffector& e) {
                                  common(e);
                                  e.setPointMotionFilter(OxPointMotionFilter::testObject());
                                }),
      entry<OxFrameEndEffector>("frame", OxControl::OxFrameEndEffectorToken,
                                [](OxFrameEndEffector& e) {
                                  common(e);
                                  e.setMotionFilter(changedFilter());
                                  e.setLinearErrorWeight(0.7);
                                  e.setAngularErrorWeight(0.9);
                                }),
      entry<OxFreeSpinInZEndEffector>("freeSpinInZ", OxControl::OxFreeSpinInZEndEffectorToken,
                                      [](OxFreeSpinInZEndEffector& e) {
                                        common(e);
                                        e.setMotionFilter(changedFilter());
                                        e.setAngularErrorWeight(0.9);
                                      }),
      entry<OxLookAtEndEffector>("lookAt", OxControl::OxLookAtEndEffectorToken,
                                 [](OxLookAtEndEffector& e) {
                                   common(e);
                                   e.setMotionFilter(changedFilter());
                                   e.setFocusDistance(2.5);
                                   e.setLinearErrorWeight(0.3);
                                 }),
      entry<OxOrientationEndEffector>("orientation", OxControl::OxOrientationEndEffectorToken,
                                      [](OxOrientationEndEffector& e) {
                                        common(e);
                                        e.setMotionFilter(changedFilter());
                                        e.setErrorWeight(0.6);
                                      }),
      entry<OxManipulatorEndEffectorPlacement>("placement", OxControl::OxManipulatorEndEffectorPlacementToken,
                                               [](OxManipulatorEndEffectorPlacement&) {}),
      entry<OxManipulatorEndEffectorVelocity>("velocity", OxControl::OxManipulatorEndEffectorVelocityToken,
                                              [](OxManipulatorEndEffectorVelocity&) {}),
      entry<OxManipulatorEndEffectorAcceleration>("acceleration",
                                                  OxControl::OxManipulatorEndEffectorAccelerationToken,
                                                  [](OxManipulatorEndEffectorAcceleration& a) {
                                                    // Works on a copy of the lists and sets it back
                                                    // through the setter, which keeps one frame per
                                                    // list. Repeating the first list gives the record
                                                    // one more entry than its test object has.
                                                    Lists lists = a.generalEndEffectorAccelerations();
                                                    lists.pushBack(lists[0]);
                                                    a.setGeneralEndEffectorAccelerations(lists);
                                                  }),
      entry<OxManipulatorEndEffectorForce>("force", OxControl::OxManipulatorEndEffectorForceToken,
                                           [](OxManipulatorEndEffectorForce&) {}),
  };
  return table;
}

TEST(OxEndEffectorRoundTrip, EveryClassReadsBackWhatItWrote) {
  for (Case const& c : cases()) {
    SCOPED_TRACE(c.name);
    // Three separate objects: the sample to write, a default one to read into, and another default
    // one that stays untouched for the comparison below.
    std::unique_ptr<OxXmlObject> sample(c.sample()), back(c.fresh()), fresh(c.fresh());
    // The sample has to differ from a default object. Otherwise a reader that ignored the whole
    // document would still pass the equality check.
    EXPECT_FALSE(sample->equality(fresh.get()));
    std::string text;
    ASSERT_TRUE(sample->writeToBuffer(text, c.root));
    // The capture begins after the write, so the count covers what the reader prints. A document
    // that the class wrote itself must be read without a message.
    Ox::PrintCapture capture;
    ASSERT_TRUE(back->readFromBuffer(text));
    EXPECT_EQ(capture.count(), 0) << capture.text();
    EXPECT_TRUE(sample->equality(back.get())) << text;
    // The clone is compared too, so a member that is saved but forgotten when copying is also
    // found.
    std::unique_ptr<OxXmlObject> copy(sample->clone());
    EXPECT_TRUE(sample->equality(copy.get()));
  }
}

TEST(OxEndEffectorRoundTrip, AnOrientationFilterSurvivesASaveAndMayBeMissing) {
  OxOrientationEndEffector e = OxOrientationEndEffector::testObject();
  // The threshold goes into the saved text as 0.25, and the reader below starts at 0.75, so the
  // final value tells which of the two was kept.
  e.setMotionThreshold(0.25);
  std::string text;
  ASSERT_TRUE(e.writeToBuffer(text, OxControl::OxOrientationEndEffectorToken));
  OxOrientationEndEffector back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_EQ(back.motionThreshold(), 0.25);
  // An older document without the filter keeps the reader's.
  std::string::size_type const open = text.find("<motionFilter");
  std::string::size_type const close = text.find("</motionFilter>");
  // Both positions must be found before the text is cut. The largest position plus the 15
  // characters of the closing tag would wrap round to 14 and splice the wrong text without an
  // error.
  ASSERT_NE(open, std::string::npos);
  ASSERT_NE(close, std::string::npos);
  // Joins the text before the opening tag to the text after the closing one. The search gives the
  // start of the closing tag, so its length is added to remove it as well.
  std::string const older = text.substr(0, open) + text.substr(close + std::string("</motionFilter>").size());
  OxOrientationEndEffector reader;
  reader.setMotionThreshold(0.75);
  ASSERT_TRUE(reader.readFromBuffer(older));
  EXPECT_EQ(reader.motionThreshold(), 0.75);
  // The missing filter must not stop the rest of the document from being read.
  EXPECT_EQ(reader.orientation(), e.orientation());
}

}  // namespace
