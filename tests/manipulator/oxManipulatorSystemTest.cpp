/*
 * Checks the manipulator system together with its two collision maps: the exclusions between
 * manipulators and the self-collision pairs within one. Systems are built from small labelled
 * chains, changed through the system's own methods, and compared with hand-built expectations,
 * copies or documents read back. Two mechanisms run through the tests: copies of a system share
 * one manipulator list until one of them changes, and a manipulator may be a reference that takes
 * its links from another one found by label. Changes therefore have to detach the list, hand
 * shared content on and renumber whatever is stored by index.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "geometry/spatial/oxXmlVector.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/model/oxManipulatorSelfCollisionLinkMap.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/model/oxSystemCollisionExclusionMap.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxManipActivePositionState.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/state/oxVelocityState.h"

namespace {

// The element name under which the typed tests and the re-reading test write their documents.
OxToken const theRoot = OxManip::OxManipNamespace + "sample";
// Stands for the base in place of a link index in the collision queries. Links themselves count
// from 0.
unsigned int const theBase = 0xFFFFFFFEu;

/// A manipulator labelled `label` with a chain of links "link-0" ... placed
/// at x = `x`; base and links are the sample manipulator's, which keep
/// their values through a document.
OxIndividualManipulator chain(std::string const& label, unsigned int links, double x = 0.0) {
  OxIndividualManipulator const sample = OxIndividualManipulator::testObject();
  OxIndividualManipulator manipulator = sample;
  // The sample's own links are removed first, so that the joint count of the result equals
  // `links`.
  manipulator.clearChildLinks();
  manipulator.setLabel(label);
  OxManipulatorLink link = sample.childLinks()[0];
  // The template link must carry no children, or each append would add a whole subtree instead of
  // one joint.
  link.clearChildLinks();
  for (unsigned int i = 0; i < links; ++i) {
    link.setLabel("link-" + std::to_string(i));
    // Each link hangs below the one before it. A chain of three therefore has one child link at
    // the base but three joints, which is why later tests expect childLinks().size() to be 1 and
    // jointDof() to be 3.
    manipulator.addLinkToEndOfChain(link);
  }
  manipulator.setCoordSysXForm(OxCoordinateSystemTransformation(OxVector(x, 0.0, 0.0)));
  return manipulator;
}

// Only records the label. The referent is looked up within the system that holds the manipulator,
// so a description can name a manipulator that does not exist there.
OxManipulatorReferenceDescription referenceTo(std::string const& label) {
  OxManipulatorReferenceDescription description;
  description.setIsManipulatorReferenced(true);
  description.setReferencedManipulatorLabel(label);
  return description;
}

// Tells what the description says, not whether its label can be resolved: a manipulator that
// refers to "nobody" still counts as a reference.
bool isReference(OxIndividualManipulator const& manipulator) {
  return manipulator.manipulatorReferenceDescription().isManipulatorReferenced();
}

// ---------------------------------------------------------------------------
// XML round trips and the object protocol of the system's classes.

template <class T>
class SystemXmlTypes : public ::testing::Test {};

using Types =
    ::testing::Types<OxManipulatorSystem, OxSystemCollisionExclusionMap, OxManipulatorSelfCollisionLinkMap>;
// A type added to the list needs a testObject() that differs from a default-constructed object,
// besides equality, cloning and reading and writing of documents.
TYPED_TEST_SUITE(SystemXmlTypes, Types);

TYPED_TEST(SystemXmlTypes, RoundTripAndObjectProtocol) {
  TypeParam const sample = TypeParam::testObject();
  std::string text;
  ASSERT_TRUE(sample.writeToBuffer(text, theRoot));
  TypeParam back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_TRUE(back == sample) << text;
  // Without this difference the round trip would prove little, since a read that changed nothing
  // could also end in equality.
  EXPECT_FALSE(sample == TypeParam());
  {
    // The refused reads below may print; the capture keeps that text out of the test's output.
    Ox::PrintCapture quiet;
    TypeParam bad;
    EXPECT_FALSE(bad.readFromBuffer(""));
    EXPECT_FALSE(bad.readFromBuffer("no markup here"));
    // Cutting the document in half leaves elements unclosed, which has to make the read fail.
    EXPECT_FALSE(bad.readFromBuffer(text.substr(0, text.size() / 2)));
    std::string hostile = text;
    // The last "</" opens the root's closing tag, so the unknown element becomes the final child
    // of the root. The escaped brackets keep its content plain text. The value read must be the
    // same as without that element.
    hostile.insert(hostile.rfind("</"),
                   "<m:unknown xmlns:m=\"" + OxManip::OxManipNamespace + "\">&lt;x&gt;</m:unknown>");
    TypeParam skipped;
    skipped.readFromBuffer(hostile);
    EXPECT_TRUE(skipped == sample) << hostile;
  }
  // clone() and newObject() hand over ownership of what they return, so each result goes straight
  // into a unique_ptr.
  std::unique_ptr<OxXmlObject> clone(sample.clone());
  EXPECT_TRUE(sample.equality(clone.get()));
  std::unique_ptr<OxXmlObject> fresh(sample.newObject());
  EXPECT_TRUE(TypeParam().equality(fresh.get()));
  EXPECT_FALSE(sample.equality(fresh.get()));
  // Equality through the base class has to cope with a null pointer and with an object of another
  // type, and answer false for both.
  EXPECT_FALSE(sample.equality(nullptr));
  OxXmlVector const other;
  EXPECT_FALSE(sample.equality(&other));
}

TEST(OxManipulatorSystem, SampleAndDocument) {
  OxManipulatorSystem const sample = OxManipulatorSystem::testObject();
  ASSERT_EQ(sample.numberOfManipulators(), 2u);
  EXPECT_EQ(sample.environment().upGravityVector(), OxVector(0.0, 9.8, 0.0));
  EXPECT_EQ(sample.environment().coordSysXForm().translation(), OxVector(1.0, 1.0, 0.0));
  OxIndividualManipulator const& first = sample.manipulators()[0];
  OxIndividualManipulator const& second = sample.manipulators()[1];
  EXPECT_FALSE(isReference(first));
  EXPECT_TRUE(isReference(second));
  EXPECT_TRUE(second.childLinks().size() == first.childLinks().size());
  EXPECT_EQ(second.jointDof(), first.jointDof());
  // Compares addresses: the reference must resolve to the element in this system's own list, not
  // to an equal manipulator elsewhere.
  EXPECT_EQ(second.referencedManipulator(), &first);
  EXPECT_EQ(first.manipulatorIndex(), 0u);
  EXPECT_EQ(second.manipulatorIndex(), 1u);
  EXPECT_EQ(sample.jointDof(), 2 * first.jointDof());
  // The 12 is six degrees of freedom for the base of each of the two manipulators. The reference
  // counts in full, with the joints it takes from its referent.
  EXPECT_EQ(sample.jointAndBaseDof(), 2 * first.jointDof() + 12);

  std::string text;
  ASSERT_TRUE(sample.writeToBuffer(text, OxManip::OxManipulatorSystemToken));
  EXPECT_NE(text.find("manipulatorSystem"), std::string::npos);
  EXPECT_NE(text.find("<manipulators"), std::string::npos) << text;
  EXPECT_NE(text.find("<environment"), std::string::npos);
  EXPECT_NE(text.find("<systemCollisionExclusionSet"), std::string::npos);
  // Read back, the reference resolves into the new list.
  OxManipulatorSystem back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_EQ(back.manipulators()[1].referencedManipulator(), &back.manipulators()[0]);
  EXPECT_EQ(back.manipulators()[1].jointDof(), first.jointDof());
}

TEST(OxManipulatorSystem, FileWithSchema) {
  // The directory has to exist before the file is written; the call does nothing if it is already
  // there.
  std::filesystem::create_directories("systemFiles");
  OxManipulatorSystem const sample = OxManipulatorSystem::testObject();
  ASSERT_TRUE(sample.writeToFile("systemFiles/system.xml", OxManip::OxManipulatorSystemToken));
  OxManipulatorSystem back;
  ASSERT_TRUE(back.readFromFile("systemFiles/system.xml"));
  EXPECT_TRUE(back == sample);
  std::string schema;
  // Writing the file also leaves schema files beside it. Their names are not assumed: every .xsd
  // in the directory is joined into one text, and the element names are looked for in the whole.
  for (auto const& entry : std::filesystem::directory_iterator("systemFiles")) {
    if (entry.path().extension() != ".xsd") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    schema += text.str();
  }
  for (char const* name :
       {"manipulators", "systemCollisionExclusionSet", "linkLinkExclusionMap", "environment"})
    EXPECT_NE(schema.find(name), std::string::npos) << name;
}

// A reference has no links or self-collision map of its own: it answers its
// referent's pairs, without a message, through copies too.
TEST(OxManipulatorSystem, AReferenceAnswersItsReferentsSelfCollisionPairs) {
  OxIndividualManipulator arm = chain("arm", 4);
  OxManipulatorSelfCollisionLinkMap map;
  // Enters every pair of labels as not to be checked. The call after it then switches on a single
  // pair, so that order matters.
  map.buildMapFromSystem(arm);
  map.setLinkCollisionCanditateByIdentifier("link-3", "link-1", true);
  // The map has to be in place before the arm is added twice, because the two entries must be
  // equal for the second to be turned into a reference.
  arm.setSelfCollisionLinkMap(map);
  OxManipulatorSystem system;
  system.addManipulator(arm);
  system.addManipulator(arm);
  system.findAndConvertToReferences();
  ASSERT_TRUE(isReference(system.manipulators()[1]));
  OxManipulatorSystem const copy(system);
  Ox::PrintCapture messages;
  // The cast gives both pointers the same type, without which the type of the braced list could
  // not be deduced.
  for (OxManipulatorSystem const* s : {static_cast<OxManipulatorSystem const*>(&system), &copy}) {
    OxIndividualManipulator const& first = s->manipulators()[0];
    OxIndividualManipulator const& second = s->manipulators()[1];
    for (unsigned int a = 0; a < 4; ++a)
      for (unsigned int b = 0; b < 4; ++b)
        EXPECT_EQ(second.canCollide(a, b), first.canCollide(a, b)) << a << b;
    // The pair was entered as link-3 with link-1 and is asked for here as (1, 3): the order of the
    // two does not matter. The pair with the base stayed unchecked.
    EXPECT_TRUE(second.canCollide(1, 3));
    EXPECT_FALSE(second.canCollide(0, theBase));
  }
  EXPECT_EQ(messages.count(), 0) << messages.text();
}

// The map of every pair, built at once, holds what entering the pairs one
// at a time holds, over a map that already holds pairs (some candidates,
// some of other labels), with labels that repeat.
TEST(OxManipulatorSelfCollisionLinkMap, BuildingFromTheManipulatorEntersEveryPairOnce) {
  // The fixed seed gives the same sequence of draws on each run, so the trial number printed with
  // a failure identifies the case.
  std::mt19937 random(3);
  // Up to twelve links draw their labels from only ten names, so repeated labels are common, and a
  // link may also share the manipulator's label. With 0 links the manipulator's own label is the
  // only one.
  std::uniform_int_distribution<int> links(0, 12), name(0, 9), coin(0, 1);
  OxIndividualManipulator const sample = OxIndividualManipulator::testObject();
  for (unsigned int trial = 0; trial < 20; ++trial) {
    OxIndividualManipulator manipulator = sample;
    manipulator.clearChildLinks();
    manipulator.setLabel("L" + std::to_string(name(random)));
    OxManipulatorLink link = sample.childLinks()[0];
    link.clearChildLinks();
    for (int i = links(random); i > 0; --i) {
      link.setLabel("L" + std::to_string(name(random)));
      manipulator.addLinkToEndOfChain(link);
    }
    OxManipulatorSelfCollisionLinkMap start;
    // No link or manipulator here has a label beginning with "M", so these pairs lie outside what
    // the build enters and have to survive it with their values.
    for (int i = 0; i < 6; ++i)
      start.setLinkCollisionCanditateByIdentifier("L" + std::to_string(name(random)),
                                                  "M" + std::to_string(name(random)), coin(random) == 1);
    // These pairs may name labels of the manipulator. Where they do, the build has to set them
    // back from true to false; the others stay as they are.
    for (int i = 0; i < 6; ++i)
      start.setLinkCollisionCanditateByIdentifier("L" + std::to_string(name(random)),
                                                  "L" + std::to_string(name(random)), true);
    OxManipulatorSelfCollisionLinkMap expected = start, built = start;
    unsigned int const dof = manipulator.jointDof();
    std::vector<std::string> labels;
    for (unsigned int j = 0; j < dof; ++j) labels.push_back(manipulator.linkByIndex(j)->label());
    // The manipulator's own label comes last, after the links in index order. It stands for the
    // base among the pairs.
    labels.push_back(manipulator.label());
    // Runs over each unordered pair once, a label with itself included: two links and the base
    // give three labels and 3 + 2 + 1 = 6 pairs.
    for (unsigned int b = 0; b <= dof; ++b)
      for (unsigned int i = 0; i <= b; ++i)
        expected.setLinkCollisionCanditateByIdentifier(labels[b], labels[i], false);
    EXPECT_TRUE(built.buildMapFromSystem(manipulator));
    EXPECT_TRUE(built == expected) << trial;
    // Beyond comparing equal, the two maps must write the same text, character for character.
    std::string builtText, expectedText;
    built.writeToBuffer(builtText, OxManip::OxManipulatorSelfCollisionLinkMapToken);
    expected.writeToBuffer(expectedText, OxManip::OxManipulatorSelfCollisionLinkMapToken);
    EXPECT_EQ(builtText, expectedText) << trial;
  }
}

// ---------------------------------------------------------------------------
// Copy-on-write of the shared list.

TEST(OxManipulatorSystem, CopiesShareUntilOneChanges) {
  OxManipulatorSystem original;
  for (unsigned int m = 0; m < 3; ++m) original.addManipulator(chain("m" + std::to_string(m), 4, m));
  // Has the label, the links and the placement of the first manipulator, so the conversion makes
  // entry 3 a reference to entry 0. This gives the copies an internal pointer that must be kept
  // right.
  original.addManipulator(chain("m0", 4));
  original.findAndConvertToReferences();
  ASSERT_TRUE(isReference(original.manipulators()[3]));

  OxManipulatorSystem copy(original);
  OxManipulatorSystem assigned;
  assigned = original;
  EXPECT_TRUE(copy.sharesManipulatorsWith(original));
  EXPECT_TRUE(assigned.sharesManipulatorsWith(original));
  // Equal addresses show that there is one list, not two equal ones.
  EXPECT_EQ(&copy.manipulators(), &original.manipulators());
  EXPECT_TRUE(copy == original);

  // Reading from a copy does not un-share it.
  EXPECT_EQ(copy.jointDof(), original.jointDof());
  EXPECT_NE(copy.manipulatorByIdentifier("m1"), nullptr);
  EXPECT_TRUE(copy.sharesManipulatorsWith(original));

  // The first change to the copy must detach it before writing. `assigned` takes no part in this
  // and keeps sharing with the original.
  ASSERT_TRUE(copy.setJointLimit(1, "link-2", true, -0.5));
  EXPECT_FALSE(copy.sharesManipulatorsWith(original));
  EXPECT_TRUE(assigned.sharesManipulatorsWith(original));
  EXPECT_FALSE(copy == original);
  EXPECT_TRUE(assigned == original);
  // The copy's reference points into the copy's own list.
  EXPECT_EQ(copy.manipulators()[3].referencedManipulator(), &copy.manipulators()[0]);
  EXPECT_EQ(original.manipulators()[3].referencedManipulator(), &original.manipulators()[0]);

  // Changes through the non-const look-up un-share too.
  OxIndividualManipulator* changed = assigned.manipulatorByLabel("m2");
  // The list is already detached when the pointer is handed out, before anything is written,
  // because the system cannot see what the caller later does through it.
  ASSERT_NE(changed, nullptr);
  EXPECT_FALSE(assigned.sharesManipulatorsWith(original));
  changed->setCoordSysXForm(OxCoordinateSystemTransformation(OxVector(9.0, 0.0, 0.0)));
  // Manipulator 2 was placed at x = 2 by the loop above; the 9.0 written through the other system
  // must not show here.
  EXPECT_EQ(original.manipulators()[2].coordSysXForm().translation(), OxVector(2.0, 0.0, 0.0));

  // A copy read into starts its own list.
  std::string text;
  ASSERT_TRUE(original.writeToBuffer(text, theRoot));
  // Starts out sharing the original's list. The read must leave that list untouched, even though
  // the document holds the same content.
  OxManipulatorSystem reread(original);
  ASSERT_TRUE(reread.readFromBuffer(text));
  EXPECT_FALSE(reread.sharesManipulatorsWith(original));
  EXPECT_TRUE(reread == original);
}

// ---------------------------------------------------------------------------
// aboutToModifyManipulator.

/// A, B, C of equal content; B and C refer to A.
OxManipulatorSystem threeSharing() {
  OxManipulatorSystem system;
  OxIndividualManipulator a = chain("A", 3, 0.0);
  OxManipulatorSelfCollisionLinkMap checked;
  // One pair is switched on so that the map has content whose transfer can be checked.
  checked.setLinkCollisionCanditateByIdentifier("link-0", "link-2", true);
  a.setSelfCollisionLinkMap(checked);
  system.addManipulator(a);
  // B and C are built without links. The three joints they report come from A through the label,
  // while their labels and placements are their own.
  OxIndividualManipulator b = chain("B", 0, 1.0);
  b.setManipulatorReferenceDescription(referenceTo("A"));
  system.addManipulator(b);
  OxIndividualManipulator c = chain("C", 0, 2.0);
  c.setManipulatorReferenceDescription(referenceTo("A"));
  system.addManipulator(c);
  return system;
}

// Before A changes, its links and self-collision map are copied into B, the first manipulator that
// refers to it. B stops being a reference, and C's label is redirected from A to B. A is then free
// to change without affecting either of them.
TEST(OxManipulatorSystem, ModifyingSharedContentHandsItToTheFirstReferrer) {
  OxManipulatorSystem system = threeSharing();
  ASSERT_EQ(system.manipulators()[1].jointDof(), 3u);
  ASSERT_TRUE(system.aboutToModifyManipulator(0));
  // The references are bound after the call, so they show the list as the call leaves it.
  OxIndividualManipulator const& a = system.manipulators()[0];
  OxIndividualManipulator const& b = system.manipulators()[1];
  OxIndividualManipulator const& c = system.manipulators()[2];
  EXPECT_FALSE(isReference(b));
  EXPECT_EQ(b.label(), "B");
  EXPECT_EQ(b.childLinks().size(), 1u);
  EXPECT_EQ(b.jointDof(), 3u);
  // A manipulator that is no reference answers with itself, so callers can follow the pointer
  // without asking first.
  EXPECT_EQ(b.referencedManipulator(), &b);
  EXPECT_TRUE(b.childLinks() == a.childLinks());
  EXPECT_TRUE(b.selfCollisionLinkMap() == a.selfCollisionLinkMap());
  EXPECT_EQ(b.selfCollisionLinkMap().size(), 1u);
  // B keeps its own manipulator members.
  EXPECT_EQ(b.coordSysXForm().translation(), OxVector(1.0, 0.0, 0.0));
  EXPECT_TRUE(isReference(c));
  EXPECT_EQ(c.manipulatorReferenceDescription().referencedManipulatorLabel(), "B");
  EXPECT_EQ(c.referencedManipulator(), &b);
  EXPECT_EQ(c.coordSysXForm().translation(), OxVector(2.0, 0.0, 0.0));
  EXPECT_EQ(a.referencedManipulator(), &a);
}

TEST(OxManipulatorSystem, JointLimitsReachOnlyTheManipulatorNamed) {
  // A and its two references B and C share one link tree until one of them
  // is changed: a limit set on the referent or on a reference stays there.
  struct Case {
    unsigned int index;
    bool lower;
  };
  for (Case const c : {Case{0, true}, Case{2, false}}) {
    OxManipulatorSystem system = threeSharing();
    // The limits are read from A, but hold for B and C as well, since all three still reach the
    // same links.
    double const before[] = {system.manipulators()[0].linkByIdentifier("link-1")->jointActuator().lowerLimit(),
                             system.manipulators()[0].linkByIdentifier("link-1")->jointActuator().upperLimit()};
    ASSERT_TRUE(system.setJointLimit(c.index, "link-1", c.lower, 0.75)) << c.index;
    for (unsigned int k = 0; k < 3; ++k) {
      OxJointActuator const& actuator = system.manipulators()[k].linkByIdentifier("link-1")->jointActuator();
      // Just one limit of one manipulator may differ: for index 2 with lower false, only C's upper
      // limit becomes 0.75, and A, B and C's lower limit keep the earlier values.
      bool const named = k == c.index;
      EXPECT_EQ(actuator.lowerLimit(), named && c.lower ? 0.75 : before[0]) << c.index << " " << k;
      EXPECT_EQ(actuator.upperLimit(), named && !c.lower ? 0.75 : before[1]) << c.index << " " << k;
    }
  }
}

TEST(OxManipulatorSystem, ModifyingAReferenceCopiesWhatItReaches) {
  {
    OxManipulatorSystem system = threeSharing();
    // C receives its own copy of A's links and keeps its label and placement. B still refers to A,
    // because changing C does not concern it.
    ASSERT_TRUE(system.aboutToModifyManipulator(2));
    OxIndividualManipulator const& c = system.manipulators()[2];
    EXPECT_FALSE(isReference(c));
    EXPECT_EQ(c.label(), "C");
    EXPECT_EQ(c.jointDof(), 3u);
    EXPECT_EQ(c.coordSysXForm().translation(), OxVector(2.0, 0.0, 0.0));
    EXPECT_TRUE(isReference(system.manipulators()[1]));
    EXPECT_EQ(system.manipulators()[1].referencedManipulator(), &system.manipulators()[0]);
  }
  {
    // C -> B -> A, B itself a reference.
    OxManipulatorSystem system = threeSharing();
    // The reference is changed on a copy, which is then put back by label. This goes through the
    // system, so the references are resolved anew.
    OxIndividualManipulator c = system.manipulators()[2];
    c.setManipulatorReferenceDescription(referenceTo("B"));
    ASSERT_TRUE(system.exchangeManipulator("C", c));
    // Reaching content takes two steps here, from C to B and from B to A. The copy must hold A's
    // three joints, not the empty list of links that B itself has.
    ASSERT_TRUE(system.aboutToModifyManipulator(2));
    EXPECT_FALSE(isReference(system.manipulators()[2]));
    EXPECT_EQ(system.manipulators()[2].jointDof(), 3u);
    EXPECT_TRUE(system.manipulators()[2].childLinks() == system.manipulators()[0].childLinks());
  }
  {
    // Modifying B, a reference with a referrer: the referrer follows B's own reference.
    OxManipulatorSystem system = threeSharing();
    OxIndividualManipulator c = system.manipulators()[2];
    c.setManipulatorReferenceDescription(referenceTo("B"));
    system.exchangeManipulator("C", c);
    ASSERT_TRUE(system.aboutToModifyManipulator(1));
    EXPECT_FALSE(isReference(system.manipulators()[1]));
    // C is led past B to A. Had it gone on naming B, it would have picked up whatever is changed
    // in B next.
    EXPECT_EQ(system.manipulators()[2].manipulatorReferenceDescription().referencedManipulatorLabel(), "A");
    EXPECT_EQ(system.manipulators()[2].jointDof(), 3u);
  }
}

// Only an index outside the list makes the call return false. A reference that cannot be resolved
// is reported by message, the call still returns true, and the manipulator remains a reference.
TEST(OxManipulatorSystem, ModifyingReportsBadReferences) {
  struct Case {
    char const* name;
    std::vector<std::pair<std::string, std::string> > manipulators;  // label, referenced label ("" none)
    unsigned int index;
    bool result;
    std::string message;
  };
  // In the cycle, the search starts at 0, goes to 1 and is led back to 0, so the report names
  // manipulator 1. The self-reference produces two messages, one for naming itself and one for the
  // cycle this forms.
  Case const cases[] = {
      {"bad index",
       {{"A", ""}},
       1,
       false,
       "OxManipulatorSystem::aboutToModifyManipulator(): bad index (1).\n"},
      {"missing label",
       {{"A", ""}, {"B", "nobody"}},
       1,
       true,
       "OxManipulatorSystem::aboutToModifyManipulator(): could not find referenced manipulator nobody\n."},
      {"self reference",
       {{"A", "A"}},
       0,
       true,
       "OxManipulatorSystem::aboutToModifyManipulator(): self-reference error for manipulator 0.\n"
       "OxManipulatorSystem::aboutToModifyManipulator(): reference cycle at manipulator 0.\n"},
      {"cycle",
       {{"A", "B"}, {"B", "A"}},
       0,
       true,
       "OxManipulatorSystem::aboutToModifyManipulator(): reference cycle at manipulator 1.\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxManipulatorSystem::ManipulatorVector list;
    for (auto const& entry : c.manipulators) {
      OxIndividualManipulator manipulator = chain(entry.first, 0);
      if (!entry.second.empty()) manipulator.setManipulatorReferenceDescription(referenceTo(entry.second));
      list.pushBack(manipulator);
    }
    OxManipulatorSystem system;
    system.setManipulators(list);
    // The capture begins after the list is set, so the expected text covers
    // aboutToModifyManipulator() alone.
    Ox::PrintCapture capture;
    EXPECT_EQ(system.aboutToModifyManipulator(c.index), c.result);
    EXPECT_EQ(capture.text(), c.message);
    // The size is tested first because the bad-index case has index 1 in a list of one, where the
    // next look-up would go past the end.
    if (c.index < list.size() && !c.manipulators[c.index].second.empty()) {
      EXPECT_TRUE(isReference(system.manipulators()[c.index]));
    }
  }
}

// ---------------------------------------------------------------------------
// Changes of the list.

TEST(OxManipulatorSystem, DeleteHandsContentOnAndRenumbersExclusions) {
  // Indices before the deletion: A 0, B 1, C 2, D 3. Each exclusion below names D, at index 3, and
  // one of the others.
  OxManipulatorSystem system = threeSharing();
  system.addManipulator(chain("D", 2, 3.0));
  OxSystemCollisionExclusionMap exclusions;
  // What deleting A does to the four entries: (0, 3) disappears with A, (2, 3) becomes (1, 2), D's
  // link-1 against manipulator 1 becomes index 2 against 0, and the link pair of D and C becomes 2
  // against 1.
  exclusions.excludeManipulatorCollisionCandidates(0, 3);
  exclusions.excludeManipulatorCollisionCandidates(2, 3);
  exclusions.excludeLinkCollisionCandidates(3, "link-1", 1);
  exclusions.excludeLinkCollisionCandidate(3, "link-0", 2, "link-0");
  system.setCollisionExclusionMap(exclusions);
  EXPECT_FALSE(system.canCollide(2, theBase, 3, 1));

  {
    Ox::PrintCapture capture;
    // An unknown label gives the value 0xFFFFFFFF, changes nothing and prints nothing. A
    // successful deletion returns the index that was freed, here 0 for A.
    EXPECT_EQ(system.deleteManipulator("nobody"), 0xFFFFFFFFu);
    EXPECT_EQ(system.numberOfManipulators(), 4u);
    EXPECT_EQ(capture.count(), 0);
  }
  EXPECT_EQ(system.deleteManipulator("A"), 0u);
  ASSERT_EQ(system.numberOfManipulators(), 3u);
  OxIndividualManipulator const& b = system.manipulators()[0];
  EXPECT_EQ(b.label(), "B");
  // Before A goes, its content passes to B, just as when A is about to be modified, and C then
  // refers to B.
  EXPECT_FALSE(isReference(b));
  EXPECT_EQ(b.jointDof(), 3u);
  EXPECT_EQ(system.manipulators()[1].referencedManipulator(), &b);
  EXPECT_EQ(system.manipulators()[1].jointDof(), 3u);
  EXPECT_EQ(system.manipulators()[2].manipulatorIndex(), 2u);

  // D is now 2, C is 1: the exclusions follow them; the one naming A went.
  OxSystemCollisionExclusionMap const& map = system.collisonExclusionMap();
  EXPECT_FALSE(map.isManipulatorCollisionExcluded(0, 2));
  EXPECT_TRUE(map.isManipulatorCollisionExcluded(1, 2));
  EXPECT_FALSE(system.canCollide(1, theBase, 2, 1));
  // D's link 0 is excluded against C only, so against B it remains a candidate. D's link 1 is
  // excluded against the whole of B, the base included.
  EXPECT_TRUE(system.canCollide(0, theBase, 2, 0));
  EXPECT_TRUE(map.isLinkCollisionCandidateExcluded(2u, std::string("link-1"), 0u, std::string("B")));
  EXPECT_FALSE(system.canCollide(2, 1, 0, theBase));
  EXPECT_FALSE(system.canCollide(0, 2, 2, 1));
  EXPECT_TRUE(system.canCollide(0, 2, 2, 0));
}

// The replacement takes A's place at index 0 with its own label and a single joint. Those who
// referred to A must keep the three joints they had, so the hand-over has to come before the
// exchange.
TEST(OxManipulatorSystem, ExchangeKeepsReferrersWhole) {
  OxManipulatorSystem system = threeSharing();
  EXPECT_FALSE(system.exchangeManipulator("nobody", chain("X", 1)));
  ASSERT_TRUE(system.exchangeManipulator("A", chain("X", 1)));
  EXPECT_EQ(system.manipulators()[0].label(), "X");
  EXPECT_EQ(system.manipulators()[0].jointDof(), 1u);
  // B received A's content first, and C now refers to B.
  EXPECT_FALSE(isReference(system.manipulators()[1]));
  EXPECT_EQ(system.manipulators()[1].jointDof(), 3u);
  EXPECT_EQ(system.manipulators()[2].referencedManipulator(), &system.manipulators()[1]);
  EXPECT_EQ(system.manipulators()[2].jointDof(), 3u);
}

TEST(OxManipulatorSystem, SetFromOneOfItsOwnManipulatorsKeepsThatOne) {
  OxManipulatorSystem system;
  system.addManipulator(chain("A", 2));
  system.addManipulator(chain("B", 3));
  system.addManipulator(chain("C", 1));
  // An independent copy is needed, because the call below replaces the list in which its own
  // argument lives.
  OxIndividualManipulator const expected(system.manipulators()[1]);
  // The argument is an element of the list being replaced, so it has to be secured before the old
  // list is given up.
  system.setFromIndividualManipulator(system.manipulators()[1]);
  ASSERT_EQ(system.numberOfManipulators(), 1u);
  EXPECT_TRUE(system.manipulators()[0] == expected);
  EXPECT_EQ(system.jointDof(), 3u);
  EXPECT_EQ(system.manipulatorByIdentifier("B"), &system.manipulators()[0]);
  EXPECT_EQ(system.manipulators()[0].manipulatorIndex(), 0u);
}

// A manipulator taken over, by the move constructor or by the system, is
// the one a copy gives, its links mapped to their new owner and its pairs
// checked as before; the one it was taken from keeps no link. A
// self-collision map handed over as a temporary selects the pairs its copy
// selects, and taken back out leaves none checked.
TEST(OxManipulatorSystem, AManipulatorTakenOverIsTheCopyOfIt) {
  OxIndividualManipulator original = OxIndividualManipulator::testObject();
  // Link 1 is looked up further down, and pairs of different links need at least two joints.
  ASSERT_GT(original.jointDof(), 1u);
  original.setSelfCollisionLinkMap(OxManipulatorSelfCollisionLinkMap::testObject());
  // Lists the answers for all ordered pairs of links, row by row: three joints give nine values.
  // The base is left out.
  auto pairsOf = [](OxIndividualManipulator const& m) {
    std::vector<bool> pairs;
    for (unsigned int a = 0; a < m.jointDof(); ++a)
      for (unsigned int b = 0; b < m.jointDof(); ++b) pairs.push_back(m.canCollide(a, b));
    return pairs;
  };
  // Makes sure that the map set above changes at least one answer. Otherwise the comparisons below
  // would hold even if the map were lost.
  ASSERT_NE(pairsOf(original), pairsOf(OxIndividualManipulator::testObject()));
  // Links point back to their manipulator, so after a move each pointer must hold the address of
  // the new object. Every link after the first must also have a parent.
  auto mappedTo = [](OxIndividualManipulator const& owner) {
    for (unsigned int j = 0; j < owner.jointDof(); ++j) {
      OxManipulatorLink const* link = owner.linkByIndex(j);
      if (link == nullptr || link->manipulator() != &owner) return false;
      if (j > 0 && link->parentLink() == nullptr) return false;
    }
    return true;
  };

  // The move is made from a second copy, so that `original` stays whole for the comparisons.
  OxIndividualManipulator given(original);
  OxIndividualManipulator const taken(std::move(given));
  EXPECT_TRUE(taken == original);
  EXPECT_TRUE(mappedTo(taken));
  // The look-up by label must lead to the new object's link, the very one found by index.
  EXPECT_EQ(taken.linkByIdentifier(original.linkByIndex(1)->label()), taken.linkByIndex(1));
  EXPECT_EQ(pairsOf(taken), pairsOf(original));
  EXPECT_EQ(given.jointDof(), 0u);
  EXPECT_EQ(given.childLinks().size(), 0u);

  OxIndividualManipulator copiedMap = OxIndividualManipulator::testObject();
  OxIndividualManipulator movedMap = OxIndividualManipulator::testObject();
  OxManipulatorSelfCollisionLinkMap map = OxManipulatorSelfCollisionLinkMap::testObject();
  copiedMap.setSelfCollisionLinkMap(map);
  // Passing the named map copies it and std::move hands it over. The results must be equal, and
  // afterwards the source map is empty.
  movedMap.setSelfCollisionLinkMap(std::move(map));
  EXPECT_TRUE(movedMap == copiedMap);
  EXPECT_EQ(pairsOf(movedMap), pairsOf(original));
  EXPECT_TRUE(map.mapContainer().empty());

  // Taken back out, the map keeps its pairs and the manipulator checks none.
  OxManipulatorSelfCollisionLinkMap takenMap;
  // The target starts with a pair of its own. It has to be gone after the call, since the map
  // taken out must equal the one that was put in.
  takenMap.setLinkCollisionCanditateByIdentifier("widget", "gadget", true);
  movedMap.takeSelfCollisionLinkMap(takenMap);
  EXPECT_TRUE(takenMap == copiedMap.selfCollisionLinkMap());
  EXPECT_TRUE(movedMap.selfCollisionLinkMap().mapContainer().empty());
  // With its map taken away, the manipulator answers false for each pair, and the number of pairs
  // is unchanged because its links remain.
  EXPECT_EQ(pairsOf(movedMap), std::vector<bool>(pairsOf(original).size(), false));

  OxManipulatorSystem copied, moved;
  copied.setFromIndividualManipulator(original);
  // The temporary selects the path that takes the manipulator over, while the line above uses the
  // path that copies it. Both must end in equal systems and equal documents.
  moved.setFromIndividualManipulator(OxIndividualManipulator(original));
  EXPECT_TRUE(moved == copied);
  ASSERT_EQ(moved.numberOfManipulators(), 1u);
  EXPECT_TRUE(mappedTo(moved.manipulators()[0]));
  EXPECT_EQ(moved.jointDof(), original.jointDof());
  std::string copiedText, movedText;
  copied.writeToBuffer(copiedText, OxManip::OxManipulatorSystemToken);
  moved.writeToBuffer(movedText, OxManip::OxManipulatorSystemToken);
  EXPECT_EQ(movedText, copiedText);
}

TEST(OxManipulatorSystem, AddMergeAndSetFromOne) {
  OxManipulatorSystem system;
  system.addManipulator(chain("A", 2));
  // The argument lies in the very list that grows, so its content must be taken before the storage
  // can move.
  system.addManipulator(system.manipulators()[0]);
  EXPECT_EQ(system.numberOfManipulators(), 2u);
  // Merging a system with itself doubles it from two to four. The number to be appended must be
  // fixed beforehand, or the loop would chase its own growth.
  EXPECT_TRUE(system.mergeWith(system));
  ASSERT_EQ(system.numberOfManipulators(), 4u);
  for (unsigned int k = 0; k < 4; ++k) EXPECT_EQ(system.manipulators()[k].manipulatorIndex(), k);
  // All four manipulators carry the label "A", and the first one is found. The match is exact:
  // other case or a trailing blank finds nothing.
  EXPECT_EQ(system.manipulatorByIdentifier("A"), &system.manipulators()[0]);
  EXPECT_EQ(system.manipulatorByIdentifier("a"), nullptr);
  EXPECT_EQ(system.manipulatorByIdentifier("A "), nullptr);
  system.setFromIndividualManipulator(chain("Z", 1));
  ASSERT_EQ(system.numberOfManipulators(), 1u);
  EXPECT_EQ(system.jointDof(), 1u);
  Ox::PrintCapture capture;
  EXPECT_EQ(system.jointDof(5u), 0u);
  EXPECT_FALSE(system.setJointLimit(1, "link-0", true, 0.0));
  EXPECT_FALSE(system.replaceLinkProperties(1, "link-0", OxManipulatorLink(), false));
  // The look-up by an unknown label fails silently, which is why the expected text holds just the
  // three messages before it.
  EXPECT_FALSE(system.aboutToModifyManipulator("nobody"));
  EXPECT_EQ(capture.text(),
            "OxManipulatorSystem::jointDof-->manipulator at index (5) undefined\n"
            "OxManipulatorSystem::setJointLimit() - invalid manipulator index.\n"
            "OxManipulatorSystem::replaceLinkProperties() - invalid manipulator index.\n");
}

// A merge grows the list once; what it holds is the two lists one after
// the other, as a system given that list whole holds them.
TEST(OxManipulatorSystem, MergeHoldsWhatTheJoinedListHolds) {
  std::mt19937 random(5);
  // Counts from 0 to 4 let either list be empty, so merging into nothing and merging nothing can
  // both come up.
  std::uniform_int_distribution<int> count(0, 4), links(1, 4);
  for (unsigned int trial = 0; trial < 8; ++trial) {
    OxManipulatorSystem::ManipulatorVector first, second, joined;
    // Labels count down, for instance A3, A2, A1, and differ between the two lists by their first
    // letter, so no label occurs twice in the joined list.
    for (int k = count(random); k > 0; --k) first.pushBack(chain("A" + std::to_string(k), links(random)));
    for (int k = count(random); k > 0; --k) second.pushBack(chain("B" + std::to_string(k), links(random)));
    for (OxIndividualManipulator const& m : first.vectorContainer()) joined.pushBack(m);
    for (OxIndividualManipulator const& m : second.vectorContainer()) joined.pushBack(m);
    OxManipulatorSystem merged, other, expected;
    merged.setManipulators(first);
    other.setManipulators(second);
    expected.setManipulators(joined);
    EXPECT_TRUE(merged.mergeWith(other));
    EXPECT_TRUE(merged == expected) << trial;
    for (unsigned int k = 0; k < merged.numberOfManipulators(); ++k)
      EXPECT_EQ(merged.manipulators()[k].manipulatorIndex(), k) << trial;
  }
}

TEST(OxManipulatorSystem, FindAndConvertToReferences) {
  OxManipulatorSystem equalLabels;
  OxIndividualManipulator twin = chain("A", 2);
  // The map gets content before the conversion, so that the size of 0 expected for the reference
  // shows that its own map was dropped.
  twin.buildSelfCollisionLinkMap();
  equalLabels.addManipulator(twin);
  equalLabels.addManipulator(twin);
  equalLabels.findAndConvertToReferences();
  EXPECT_FALSE(isReference(equalLabels.manipulators()[0]));
  ASSERT_TRUE(isReference(equalLabels.manipulators()[1]));
  EXPECT_EQ(equalLabels.manipulators()[1].manipulatorReferenceDescription().referencedManipulatorLabel(),
            "A");
  EXPECT_EQ(equalLabels.manipulators()[1].jointDof(), 2u);
  EXPECT_EQ(equalLabels.manipulators()[1].selfCollisionLinkMap().size(), 0u);
  // Links are reached through the referent, whereas selfCollisionLinkMap() returns the reference's
  // own map, which is now empty.
  EXPECT_EQ(equalLabels.manipulators()[1].childLinks().size(), 1u);

  // Equal links are not enough: with different labels both manipulators stay as they are.
  OxManipulatorSystem otherLabels;
  otherLabels.addManipulator(chain("A", 2));
  otherLabels.addManipulator(chain("B", 2));
  otherLabels.findAndConvertToReferences();
  EXPECT_FALSE(isReference(otherLabels.manipulators()[0]));
  EXPECT_FALSE(isReference(otherLabels.manipulators()[1]));

  OxManipulatorSystem empty;
  EXPECT_TRUE(empty.findAndConvertToReferences());
  EXPECT_EQ(empty.numberOfManipulators(), 0u);
}

// ---------------------------------------------------------------------------
// States.

TEST(OxManipulatorSystem, RightSizeState) {
  OxManipulatorSystem system;
  system.addManipulator(chain("A", 2));
  system.addManipulator(chain("B", 3));
  OxManipulatorSystemState state;
  // Starting from an empty state, the call creates an entry for each manipulator. New joint
  // positions are set to 1e-9 and new joint velocities to 0.
  system.rightSizeState(state);
  ASSERT_TRUE(system.isCompatible(state));
  ASSERT_EQ(state.positionStates().size(), 2u);
  EXPECT_EQ(state.positionStates()[1].jointPositions().size(), 3u);
  EXPECT_EQ(state.positionStates()[1].jointPositions()[2].value(), 1e-9);
  EXPECT_EQ(state.velocityStates()[1].jointVelocities()[2].value(), 0.0);

  // Carried values are kept exactly; compatible states are left alone.
  OxCoordinateSystemTransformation const placement(OxVector(1.0, 2.0, 3.0));
  state.positionStates()[0].setCoordSysXForm(placement);
  state.positionStates()[0].jointPositions()[1] = 0.25;
  state.velocityStates()[0].jointVelocities()[0] = -2.0;
  OxGeneralMotion const baseVelocity(OxVector(0.5, 0.0, 0.0), OxVector(0.0, 0.0, -1.5));
  state.velocityStates()[0].setGeneralVelocity(baseVelocity);
  state.setTime(4.0);
  // A second call on a state that already fits must change nothing, the values and the time set
  // above included.
  OxManipulatorSystemState const before = state;
  system.rightSizeState(state);
  EXPECT_TRUE(state == before);

  system.addManipulator(chain("C", 1));
  EXPECT_FALSE(system.isCompatible(state));
  // Only the entry for C is missing. Existing entries keep their values exactly, and the new one
  // gets an identity placement, a zero base velocity and the starting joint value.
  system.rightSizeState(state);
  ASSERT_TRUE(system.isCompatible(state));
  EXPECT_EQ(state.time(), 4.0);
  EXPECT_TRUE(state.positionStates()[0].coordSysXForm() == placement);
  EXPECT_EQ(state.positionStates()[0].jointPositions()[0].value(), 1e-9);
  EXPECT_EQ(state.positionStates()[0].jointPositions()[1].value(), 0.25);
  EXPECT_EQ(state.velocityStates()[0].jointVelocities()[0].value(), -2.0);
  EXPECT_EQ(state.velocityStates()[0].generalVelocity(), baseVelocity);
  EXPECT_EQ(state.velocityStates()[2].generalVelocity(), OxGeneralMotion());
  EXPECT_EQ(state.positionStates()[2].jointPositions()[0].value(), 1e-9);
  EXPECT_TRUE(state.positionStates()[2].coordSysXForm() == OxCoordinateSystemTransformation());

  // A shorter system drops the surplus entries and joints.
  OxManipulatorSystem smaller;
  smaller.addManipulator(chain("A", 1));
  // The state had entries for three manipulators and is cut to one with a single joint; the joint
  // velocity of -2.0 that still fits is kept.
  smaller.rightSizeState(state);
  ASSERT_TRUE(smaller.isCompatible(state));
  EXPECT_EQ(state.velocityStates()[0].jointVelocities()[0].value(), -2.0);

  // Joint rates missing where the joint values are right are still a misfit.
  state.velocityStates()[0].jointVelocities().resize(0);
  EXPECT_FALSE(smaller.isCompatible(state));
  // The lost joint velocity is created anew as 0.0, not recovered as -2.0.
  smaller.rightSizeState(state);
  ASSERT_TRUE(smaller.isCompatible(state));
  EXPECT_EQ(state.velocityStates()[0].jointVelocities()[0].value(), 0.0);
}

// The state moves as each manipulator propagates its own entry, as far as
// there are manipulators, positions and velocities; the time moves by dt.
TEST(OxManipulatorSystem, PropagateStateByMovesEachManipulatorAndTheTime) {
  OxManipulatorSystem system;
  system.addManipulator(chain("A", 2));
  system.addManipulator(chain("B", 3));
  OxManipulatorSystemState state;
  system.rightSizeState(state);
  state.velocityStates()[0].jointVelocities()[1] = 0.5;
  state.velocityStates()[1].jointVelocities()[0] = -2.0;
  state.velocityStates()[1].setGeneralVelocity(OxGeneralMotion(OxVector(1, 0, 0), OxVector(0, 0, 0)));
  state.setTime(1.0);
  // The expectation starts from the same state and is moved one manipulator at a time, which is
  // how the system's own call should act.
  OxManipulatorSystemState expected = state;
  for (unsigned int i = 0; i < 2; ++i)
    system.manipulators()[i].propagateState(expected.velocityStates()[i], 0.1, expected.positionStates()[i]);
  system.propagateStateBy(state, 0.1);
  EXPECT_DOUBLE_EQ(state.time(), 1.1);
  // The time was checked on its own above, so it is copied over. The comparison with tolerance 0
  // then covers the positions and velocities.
  expected.setTime(state.time());
  EXPECT_TRUE(state.approxEq(expected, 0.0));
  // The joint started at 1e-9 and moved at -2.0 for 0.1, which gives 1e-9 - 0.2. The base moved at
  // 1 along x for the same time, hence 0.1 below.
  EXPECT_NEAR(state.positionStates()[1].jointPositions()[0].value(), 1e-9 - 0.2, 1e-15);
  EXPECT_NEAR(state.positionStates()[1].coordSysXForm().translation().x, 0.1, 1e-15);

  // A third entry with no manipulator behind it stays; fewer velocity
  // states than position states move only as many.
  OxManipulatorSystemState extra = state;
  extra.positionStates().pushBack(OxPositionState::testObject());
  extra.velocityStates().pushBack(OxVelocityState::testObject());
  // Leaves three positions, one velocity and two manipulators. Entry 0 has all three and moves,
  // entry 1 lacks a velocity, and entry 2 lacks a velocity and a manipulator as well.
  extra.velocityStates().resize(1);
  OxManipulatorSystemState const before = extra;
  system.propagateStateBy(extra, 0.1);
  EXPECT_TRUE(extra.positionStates()[1] == before.positionStates()[1]);
  EXPECT_TRUE(extra.positionStates()[2] == before.positionStates()[2]);
  EXPECT_FALSE(extra.positionStates()[0] == before.positionStates()[0]);
}

// The base velocity is in system axes: under a turned mounting every link
// frame moves rigidly with it, as forward kinematics of the new state shows.
TEST(OxManipulatorSystem, APropagatedBaseFollowsItsVelocityUnderATurnedMounting) {
  OxIndividualManipulator arm = chain("A", 2);
  // The mounting is both shifted and turned, so a velocity taken in the mounting's axes instead of
  // the system's would give a visibly different result. The four quaternion components of 0.5 have
  // unit length.
  arm.setCoordSysXForm(
      OxCoordinateSystemTransformation(OxVector(0.5, -1.0, 2.0), OxOrientation(0.5, 0.5, -0.5, 0.5)));
  // The base must be free for its velocity to have an effect.
  arm.setIsFixedBase(false);
  OxPositionState before;
  before.setJointPositions(OxPositionState::JointVector(2));
  before.jointPositions()[0] = 0.3;
  before.jointPositions()[1] = -0.7;
  before.setCoordSysXForm(
      OxCoordinateSystemTransformation(OxVector(0.1, 0.2, -0.3), OxOrientation(0.8, 0.0, 0.6, 0.0)));
  OxVelocityState velocity;
  // No joint velocity is set, so the links are expected to keep their places relative to the base.
  velocity.setJointVelocities(OxVelocityState::JointVector(2));
  OxVector const v(1.0, -2.0, 0.5);
  OxVector const w(0.3, -0.4, 1.2);
  velocity.setGeneralVelocity(OxGeneralMotion(v, w));
  double const dt = 0.1;
  OxPositionState after = before;
  arm.propagateState(velocity, dt, after);

  OxManipulatorActivePositionState from;
  from.setPositionState(before);
  OxManipulatorActivePositionState to;
  to.setPositionState(after);
  OxCoordinateSystemTransformation const D0 = arm.dhFrameInSystem(from);
  // The expected frame is built by hand: the origin moves by v * dt = (0.1, -0.2, 0.05), and the
  // orientation is turned by w over the same time.
  OxOrientation turned = D0.orientation();
  turned.integrateReferenceFrameAngularVelocity(w, dt);
  OxCoordinateSystemTransformation const D1(D0.translation() + v * dt, turned);
  EXPECT_TRUE(arm.dhFrameInSystem(to).approxEq(D1, 1e-12));
  for (unsigned int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    OxManipulatorLink const* link = arm.linkByIndex(i);
    ASSERT_NE(link, nullptr);
    OxCoordinateSystemTransformation const L0 = link->primaryFrameInSystem(from);
    // D0.inverse() * L0 is the link's frame as seen from the base. Because the joints stand still,
    // the same frame set on the moved base D1 gives where the link has to be.
    EXPECT_TRUE(link->primaryFrameInSystem(to).approxEq(D1 * D0.inverse() * L0, 1e-12));
  }
}

TEST(OxManipulatorSystem, AbsoluteBoundingSphereHoldsTheOrigin) {
  OxManipulatorSystem system;
  OxIndividualManipulator far = chain("A", 1, 0.0);
  far.setAbsoluteBoundingSphere(OxSphere(OxVector(0.0, 0.0, 0.0), 1.0, 3));
  // The mounting at x = 10 and the base position of y = 5 set below add up, so the arm's unit
  // sphere is centred at (10, 5, 0).
  far.setCoordSysXForm(OxCoordinateSystemTransformation(OxVector(10.0, 0.0, 0.0)));
  system.addManipulator(far);
  OxManipulatorSystemState state;
  system.rightSizeState(state);
  state.positionStates()[0].setCoordSysXForm(OxCoordinateSystemTransformation(OxVector(0.0, 5.0, 0.0)));
  OxSphere const sphere = system.absoluteBoundingSphere(state);
  OxVector const centre(10.0, 5.0, 0.0);
  // One sphere holds another if the distance of the centres plus the inner radius does not exceed
  // the outer radius. The origin must lie inside too. It is about 11.18 from the arm's centre, so
  // the radius has to be at least about (11.18 + 1) / 2 = 6.09.
  EXPECT_LE((sphere.center() - centre).mag() + 1.0, sphere.radius() + 1e-9);
  EXPECT_LE(sphere.center().mag(), sphere.radius() + 1e-9);

  Ox::PrintCapture capture;
  OxManipulatorSystemState const empty;
  // A state whose size does not match the system's is refused with a message, and the result is a
  // sphere of radius 0.
  OxSphere const none = system.absoluteBoundingSphere(empty);
  EXPECT_EQ(none.radius(), 0.0);
  EXPECT_EQ(capture.text(),
            "OxManipulatorSystem::absoluteBoundingSphere(): system size, 1, not equal to state size, 0.");
}

// ---------------------------------------------------------------------------
// Collision exclusions.

/// Manipulators 0 and 1 with links "link-0" ... "link-2", and 2 with one link.
OxManipulatorSystem exclusionSystem() {
  OxManipulatorSystem system;
  system.addManipulator(chain("m0", 3));
  system.addManipulator(chain("m1", 3));
  system.addManipulator(chain("m2", 1));
  return system;
}

TEST(OxSystemCollisionExclusionMap, ManipulatorPairs) {
  OxSystemCollisionExclusionMap map;
  // A pair is stored once, under the smaller index: (3, 1) is found under key 1. The queries
  // accept either order.
  EXPECT_TRUE(map.excludeManipulatorCollisionCandidates(3, 1));
  // A manipulator cannot be excluded against itself here. The call returns false and adds no
  // entry, so the size stays at 1.
  EXPECT_FALSE(map.excludeManipulatorCollisionCandidates(2, 2));
  EXPECT_EQ(map.manipulatorExclusionMap().size(), 1u);
  ASSERT_NE(map.manipulatorExclusionMap().lookupPointer(OxXmlBasicType<unsigned int>(1u)), nullptr);
  EXPECT_TRUE(map.isManipulatorCollisionExcluded(1, 3));
  EXPECT_TRUE(map.isManipulatorCollisionExcluded(3, 1));
  EXPECT_FALSE(map.isManipulatorCollisionExcluded(1, 2));
  // Both queries see it at once, without a rebuild.
  EXPECT_TRUE(map.isLinkCollisionCandidateExcluded(3u, 0u, 1u, theBase));
  EXPECT_TRUE(map.isLinkCollisionCandidateExcluded(3u, std::string("x"), 1u, std::string("y")));
}

TEST(OxSystemCollisionExclusionMap, LinkPairs) {
  OxManipulatorSystem const system = exclusionSystem();
  OxSystemCollisionExclusionMap map;
  // Both links belong to manipulator 1, and pairs within one manipulator are refused, since this
  // map covers different manipulators only.
  EXPECT_FALSE(map.excludeLinkCollisionCandidate(1, "link-2", 1, "link-0"));
  EXPECT_TRUE(map.excludeLinkCollisionCandidate(1, "link-2", 0, "link-0"));
  // The entry was given with manipulator 1 first but is stored under the identifier of manipulator
  // 0, so the pair has a single place in the map.
  auto const* set = map.linkLinkExclusionMap().lookupPointer(OxManipulatorLinkIdentifier(0, "link-0"));
  ASSERT_NE(set, nullptr);
  EXPECT_TRUE(set->find(OxManipulatorLinkIdentifier(1, "link-2")));
  // The index query waits for the rebuild.
  EXPECT_FALSE(map.isLinkCollisionCandidateExcluded(0u, 0u, 1u, 2u));
  // Entries are kept by label. The rebuild looks the labels up in the system and fills the table
  // that the query by index uses.
  map.buildMapFromSystem(system);
  EXPECT_TRUE(map.isLinkCollisionCandidateExcluded(0u, 0u, 1u, 2u));
  EXPECT_TRUE(map.isLinkCollisionCandidateExcluded(1u, 2u, 0u, 0u));
  // Swapping both sides together leaves the pair the same, but exchanging only the links names
  // another pair: link 2 of manipulator 0 with link 0 of manipulator 1 was not excluded.
  EXPECT_FALSE(map.isLinkCollisionCandidateExcluded(0u, 2u, 1u, 0u));
  EXPECT_TRUE(map.isLinkCollisionCandidateExcluded(1u, std::string("link-2"), 0u, std::string("link-0")));
  EXPECT_FALSE(map.isLinkCollisionCandidateExcluded(1u, std::string("link-0"), 0u, std::string("link-2")));
}

TEST(OxSystemCollisionExclusionMap, LinkAgainstManipulator) {
  OxManipulatorSystem const system = exclusionSystem();
  OxSystemCollisionExclusionMap map;
  EXPECT_FALSE(map.excludeLinkCollisionCandidates(1, "link-1", 1));
  EXPECT_TRUE(map.excludeLinkCollisionCandidates(1, "link-1", 0));
  EXPECT_TRUE(map.excludeLinkCollisionCandidates(1, "link-2", 0));
  EXPECT_TRUE(map.excludeLinkCollisionCandidates(1, "link-1", 2));
  // Already covered by the line above, which excludes link-1 against the whole of manipulator 2.
  // The narrower entry is accepted all the same.
  EXPECT_TRUE(map.excludeLinkCollisionCandidate(1, "link-1", 2, "link-0"));
  map.buildMapFromSystem(system);
  // An exclusion against a manipulator covers its three links and its base, in either order of the
  // arguments. Link 0 of manipulator 1 was not named and stays a candidate.
  for (unsigned int link : {0u, 1u, 2u, theBase}) {
    SCOPED_TRACE(link);
    EXPECT_TRUE(map.isLinkCollisionCandidateExcluded(1u, 1u, 0u, link));
    EXPECT_TRUE(map.isLinkCollisionCandidateExcluded(0u, link, 1u, 1u));
    EXPECT_TRUE(map.isLinkCollisionCandidateExcluded(0u, link, 1u, 2u));
    EXPECT_FALSE(map.isLinkCollisionCandidateExcluded(0u, link, 1u, 0u));
  }
  EXPECT_TRUE(map.isLinkCollisionCandidateExcluded(1u, 1u, 2u, 0u));
  EXPECT_TRUE(map.isLinkCollisionCandidateExcluded(2u, theBase, 1u, 1u));
  EXPECT_FALSE(map.isLinkCollisionCandidateExcluded(2u, 0u, 1u, 2u));
  // In a query by label, the manipulator's own label "m0" stands for its base.
  EXPECT_TRUE(map.isLinkCollisionCandidateExcluded(1u, std::string("link-1"), 0u, std::string("m0")));
  // The label on the side of the whole manipulator is not looked up, so even one that no link has
  // counts as excluded.
  EXPECT_TRUE(map.isLinkCollisionCandidateExcluded(0u, std::string("anything"), 1u, std::string("link-2")));
}

TEST(OxSystemCollisionExclusionMap, FollowsExchangedManipulators) {
  OxManipulatorSystem system = exclusionSystem();
  OxSystemCollisionExclusionMap map;
  map.excludeLinkCollisionCandidates(1, "link-2", 0);
  map.excludeManipulatorCollisionCandidates(1, 2);
  // Handing the map to the system also resolves its labels, as the index query right below shows
  // without an explicit rebuild.
  system.setCollisionExclusionMap(map);
  ASSERT_FALSE(system.canCollide(0, 1, 1, 2));
  // The replacement lacks "link-2": the lookup, rebuilt, drops the link.
  ASSERT_TRUE(system.exchangeManipulator("m1", chain("n1", 2)));
  EXPECT_TRUE(system.canCollide(0, 1, 1, 2));
  // Only the resolved table lost the link. The entry itself stays in the map under its label,
  // which the query by label still finds.
  EXPECT_TRUE(system.collisonExclusionMap().isLinkCollisionCandidateExcluded(1u, std::string("link-2"), 0u,
                                                                             std::string("link-0")));
  // The exclusion of manipulators 1 and 2 is held by index, so it is unaffected by the new label
  // n1.
  EXPECT_FALSE(system.canCollide(1, 0, 2, 0));
  // With four links there is a link-2 again, and the stored entry takes effect once more. Link 3
  // was not named and can collide.
  ASSERT_TRUE(system.exchangeManipulator("n1", chain("n1", 4)));
  EXPECT_FALSE(system.canCollide(0, theBase, 1, 2));
  EXPECT_TRUE(system.canCollide(0, theBase, 1, 3));
}

TEST(OxSystemCollisionExclusionMap, UnresolvedAndSameManipulator) {
  OxManipulatorSystem const system = exclusionSystem();
  OxSystemCollisionExclusionMap map;
  // Neither this label nor manipulator 7 in the next line exists in the system. Such entries are
  // accepted and skipped when the table is built: queries by label find them, queries by index do
  // not.
  map.excludeLinkCollisionCandidate(0, "missing", 1, "link-0");
  map.excludeLinkCollisionCandidates(7, "link-0", 0);
  map.excludeManipulatorCollisionCandidates(0, 1);
  // A document may list a manipulator against itself.
  map.excludeLinkCollisionCandidates(2, "link-0", 0);
  map.buildMapFromSystem(system);
  EXPECT_TRUE(map.isLinkCollisionCandidateExcluded(0u, std::string("missing"), 1u, std::string("link-0")));
  EXPECT_TRUE(map.isLinkCollisionCandidateExcluded(7u, std::string("link-0"), 0u, std::string("link-0")));
  EXPECT_FALSE(map.isLinkCollisionCandidateExcluded(0u, 0u, 7u, 0u));
  EXPECT_FALSE(map.isLinkCollisionCandidateExcluded(1u, 0u, 1u, 0u));
  EXPECT_FALSE(map.isLinkCollisionCandidateExcluded(0u, 1u, 2u, 1u));
  // Starts with one element, which shows that a failed call leaves the list alone and a successful
  // one replaces its content instead of appending to it.
  std::vector<OxManipulatorLinkIndex> links(1);
  EXPECT_FALSE(map.obtainManipulatorLinkIndices(system.manipulators(), 3, links));
  EXPECT_EQ(links.size(), 1u);
  ASSERT_TRUE(map.obtainManipulatorLinkIndices(system.manipulators(), 2, links));
  // Manipulator 2 has one link, so the list holds that link and then the base, which comes last.
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[1], OxManipulatorLinkIndex(2, theBase));
  OxManipulatorLinkIndex index;
  // The label "m1" belongs to the manipulator itself, so it is converted to the base's index.
  // Manipulator 3 does not exist and the conversion fails.
  EXPECT_TRUE(
      map.convertToManipulatorLinkIndex(system.manipulators(), OxManipulatorLinkIdentifier(1, "m1"), index));
  EXPECT_EQ(index, OxManipulatorLinkIndex(1, theBase));
  EXPECT_FALSE(
      map.convertToManipulatorLinkIndex(system.manipulators(), OxManipulatorLinkIdentifier(3, "m1"), index));
}

TEST(OxSystemCollisionExclusionMap, SampleAgainstTheSampleSystem) {
  OxSystemCollisionExclusionMap const map = OxSystemCollisionExclusionMap::testObject();
  EXPECT_EQ(map.manipulatorExclusionMap().size(), 1u);
  EXPECT_EQ(map.linkManipulatorExclusionMap().size(), 1u);
  EXPECT_EQ(map.linkLinkExclusionMap().size(), 1u);
  // Copies carry the lookup.
  OxSystemCollisionExclusionMap const copy(map);
  // The resolved table is copied along with the entries, so a copy can answer by index without a
  // rebuild.
  EXPECT_EQ(copy.indexLookup(), map.indexLookup());
}

// ---------------------------------------------------------------------------
// Self-collision link maps.

TEST(OxManipulatorSelfCollisionLinkMap, CanonicalPairs) {
  OxManipulatorSelfCollisionLinkMap map;
  EXPECT_TRUE(map.setLinkCollisionCanditateByIdentifier("link-1", "link-2", true));
  bool value = false;
  EXPECT_TRUE(map.linkCollisionCanditateByIdentifier("link-2", "link-1", value));
  EXPECT_TRUE(value);
  // The pair is stored once, under the greater of the two labels: link-2 is the outer key and
  // link-1 has no entry of its own.
  ASSERT_NE(map.lookupPointer(OxXmlBasicType<std::string>("link-2")), nullptr);
  EXPECT_EQ(map.lookupPointer(OxXmlBasicType<std::string>("link-1")), nullptr);
  // Given in the other order, the same pair is found and its value overwritten; no second entry
  // appears.
  map.setLinkCollisionCanditateByIdentifier("link-2", "link-1", false);
  EXPECT_TRUE(map.linkCollisionCanditateByIdentifier("link-1", "link-2", value));
  EXPECT_FALSE(value);
  // Set to true so that the failed look-ups can be seen to leave the output argument unchanged.
  // The return value tells whether the pair is known.
  value = true;
  EXPECT_FALSE(map.linkCollisionCanditateByIdentifier("link-1", "link-3", value));
  EXPECT_FALSE(map.linkCollisionCanditateByIdentifier("link-0", "link-1", value));
  EXPECT_TRUE(value);
}

TEST(OxManipulatorSelfCollisionLinkMap, BuiltFromAManipulator) {
  OxIndividualManipulator const manipulator = chain("m", 2);
  ASSERT_EQ(manipulator.jointDof(), 2u);
  OxManipulatorSelfCollisionLinkMap map;
  // The first pair names labels of this manipulator and is set back to false by the build. The
  // second names "gone", which no link here has, and keeps its true.
  map.setLinkCollisionCanditateByIdentifier("m", "link-0", true);
  map.setLinkCollisionCanditateByIdentifier("gone", "link-0", true);
  EXPECT_TRUE(map.buildMapFromSystem(manipulator));
  char const* const labels[] = {"link-0", "link-1", "m"};
  unsigned int pairs = 0;
  for (auto const& outer : map.mapContainer()) pairs += outer.second.size();
  // Three labels give six unordered pairs, each label with itself included. The pair with "gone"
  // that was there before makes seven.
  EXPECT_EQ(pairs, 7u);
  for (char const* a : labels)
    for (char const* b : labels) {
      // Starts as the opposite of the expected value, so a look-up that wrote nothing would be
      // noticed.
      bool value = true;
      EXPECT_TRUE(map.linkCollisionCanditateByIdentifier(a, b, value));
      EXPECT_FALSE(value);
    }
  bool kept = false;
  EXPECT_TRUE(map.linkCollisionCanditateByIdentifier("link-0", "gone", kept));
  EXPECT_TRUE(kept);
}

}  // namespace
