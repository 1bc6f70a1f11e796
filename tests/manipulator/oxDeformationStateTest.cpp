/*
 * Checks two kinds of state kept beside a manipulator model: one holds its own copies of
 * deformable shapes, link by link, and the other holds a stamp per pair of shapes that is judged
 * against a running generation counter. The first group builds a small arm, hands it to init() and
 * then looks shapes up by link index and shape id. The second group uses a fixture with two
 * manipulators and names shapes by key; setValid() stamps a pair with the current generation and
 * invalidateAll() moves the counter on. Comparison and the XML form leave the contents out in both
 * states, so the tests also look at sizes, pointers and stamps.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/primitives/oxSphere.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxDeformationState.h"
#include "manipulator/state/oxDeformationStatusState.h"
#include "tests/support/oxBuiltOnFilledMemory.h"

namespace {

// This is -2 converted to unsigned int, 4294967294. The lookups take unsigned link indices, so the
// base gets a value far above the joint indices, which count up from 0.
unsigned int const theBase = 0xFFFFFFFEu;

// A sphere of radius 0.25 on the x axis. Tests that change a copy's radius compare the model with
// this 0.25.
OxSphere sphere(double x, bool deformable) {
  OxSphere s(OxVector(x, 0, 0), 0.25, 3);
  s.setDeformable(deformable);
  return s;
}

OxManipulatorLink link(std::string const& label) {
  OxManipulatorLink l;
  l.setLabel(label);
  return l;
}

OxManipulatorLink shapedLink(std::string const& label, OxShape const& shape) {
  OxManipulatorLink l = link(label);
  l.setShape(shape);
  return l;
}

/// base (deformable sphere) -> link 0 (deformable sphere) -> link 1 (rigid
/// sphere), and link 2 without shapes.
OxIndividualManipulator threeLinks() {
  OxIndividualManipulator m;
  m.setLabel("arm");
  m.setShape(sphere(0.0, true));
  OxManipulatorLink first = shapedLink("soft", sphere(1.0, true));
  // Children are attached from the leaf upwards, so each link is complete when it is added to its
  // parent. The indices then run depth first: "soft" is 0, its child "rigid" is 1 and "bare" is 2.
  first.addChild(shapedLink("rigid", sphere(2.0, false)));
  m.addChild(first);
  m.addChild(link("bare"));
  return m;
}

// The state looks shapes up by this id rather than by pointer. The result of shapeByIndex(0) is
// dereferenced unchecked, so the link must have at least one shape; do not call it for "bare".
unsigned int firstShapeId(OxManipulatorLink const& l) { return l.shapeByIndex(0)->proximityDatabaseIndex(); }

// ---------------------------------------------------------------------------

TEST(DeformationState, InitGivesOneEntryPerLinkAndTheBaseLast) {
  OxIndividualManipulator const m = threeLinks();
  // These two are assertions, not expectations, because the fixed link indices used below mean
  // nothing if the model is numbered differently.
  ASSERT_EQ(m.jointDof(), 3u);
  ASSERT_EQ(m.linkByIndex(1)->label(), "rigid");
  OxDeformationState state;
  state.init(m);
  OxDeformationState::LinkVector const& entries = state.deformableManipulatorLinkVector();
  ASSERT_EQ(entries.size(), 4u);
  for (unsigned int i = 0; i < 3; ++i) EXPECT_EQ(entries[i].pLink(), m.linkByIndex(i)) << i;
  // In the vector the base stands at position jointDof(), here 3, yet the getters below return
  // null for link index 3 and reach the base through -2. Vector positions and lookup indices agree
  // for the links alone.
  EXPECT_EQ(entries[3].pLink(), &m);

  // The base's copy through -2; indices past the links have no entry.
  unsigned int const baseShape = firstShapeId(m);
  OxShape* copy = state.getDeformableShape(theBase, baseShape);
  ASSERT_NE(copy, nullptr);
  // A different address with equal contents shows that init() made a copy instead of keeping the
  // model's pointer.
  EXPECT_NE(copy, m.shapeByIndex(0));
  EXPECT_TRUE(copy->equality(m.shapeByIndex(0)));
  OxDeformationState const& view = state;
  EXPECT_EQ(view.getDeformableShape(theBase, baseShape), copy);
  EXPECT_EQ(view.getOriginalShape(theBase, baseShape), m.shapeByIndex(0));
  EXPECT_EQ(state.getDeformableShape(3, baseShape), nullptr);
  EXPECT_EQ(state.getDeformableShape(7, baseShape), nullptr);
  EXPECT_EQ(view.getOriginalShape(3, baseShape), nullptr);
  // This is -1 as unsigned, one above the base's value. The base must be matched exactly; treating
  // every huge index as the base would fail here.
  EXPECT_EQ(view.getOriginalShape(0xFFFFFFFFu, baseShape), nullptr);

  // A deformable link: its copy, which changes while the model stays.
  unsigned int const softShape = firstShapeId(*m.linkByIndex(0));
  OxShape* soft = state.getDeformableShape(0, softShape);
  ASSERT_NE(soft, nullptr);
  EXPECT_EQ(view.getDeformableShape(0, softShape), soft);
  // An id that the link does not have gives null, not some other shape of that link.
  EXPECT_EQ(state.getDeformableShape(0, softShape + 1), nullptr);
  static_cast<OxSphere*>(soft)->setRadius(0.75);
  EXPECT_DOUBLE_EQ(static_cast<OxSphere const*>(m.linkByIndex(0)->shapeByIndex(0))->radius(), 0.25);

  // A rigid link has no copy, but its model shape; a link without shapes
  // has neither.
  unsigned int const rigidShape = firstShapeId(*m.linkByIndex(1));
  EXPECT_EQ(state.getDeformableShape(1, rigidShape), nullptr);
  EXPECT_EQ(view.getDeformableShape(1, rigidShape), nullptr);
  EXPECT_EQ(view.getOriginalShape(1, rigidShape), m.linkByIndex(1)->shapeByIndex(rigidShape));
  // The comparison before this would also hold if both sides were null, so the pointer is checked
  // on its own.
  EXPECT_NE(view.getOriginalShape(1, rigidShape), nullptr);
  EXPECT_EQ(view.getOriginalShape(1, 5), nullptr);
  EXPECT_EQ(state.getDeformableShape(2, 0), nullptr);
  EXPECT_EQ(view.getOriginalShape(2, 0), nullptr);
}

TEST(DeformationState, EntriesBuiltOnUnclearedMemoryActAsBuiltOnZeroedMemory) {
  // A resized entry vector used to zero each link before building it. Links
  // built on garbage must hold, write and report the same as links built on
  // zeroed memory, the unwritten run-time parts included, before and after
  // taking each link of a model as their source.
  typedef OxDeformableManipulatorLink Link;
  // The entries keep pointers to links of this model, as pLink() shows, so it has to outlive the
  // links built by the helper below.
  OxIndividualManipulator const m = threeLinks();
  std::vector<OxManipulatorLink const*> sources;
  for (unsigned int i = 0; i < m.jointDof(); ++i) sources.push_back(m.linkByIndex(i));
  sources.push_back(&m);
  // Compares the parts one by one, so that a failure names the part that differs. It runs on
  // freshly built links as well as after each init().
  auto runTimeParts = [](Link const& zeroed, Link const& dirty) {
    EXPECT_EQ(dirty.deformable(), zeroed.deformable());
    EXPECT_EQ(dirty.pLink(), zeroed.pLink());
    EXPECT_EQ(dirty.parentLink(), zeroed.parentLink());
    EXPECT_EQ(dirty.linkIndex(), zeroed.linkIndex());
    EXPECT_EQ(dirty.manipulator(), zeroed.manipulator());
    EXPECT_EQ(dirty.numShapes(), zeroed.numShapes());
    EXPECT_EQ(dirty.numberOfShapes(), zeroed.numberOfShapes());
    EXPECT_EQ(dirty.massPropertiesInDHFrame(), zeroed.massPropertiesInDHFrame());
    EXPECT_EQ(dirty.linkShapeToMorphedShapeMap(), zeroed.linkShapeToMorphedShapeMap());
    // Each actuator must point back to the link that contains it. The two pointers therefore
    // differ by design and are checked against their own link instead of against each other.
    EXPECT_EQ(dirty.jointActuator().manipulatorLink(), &dirty);
    EXPECT_EQ(zeroed.jointActuator().manipulatorLink(), &zeroed);
  };
  expectBuiltOnZeroedAndFilledMemoryAlike<Link>(
      OxManip::OxDeformableManipulatorLinkToken, [&](Link& zeroed, Link& dirty) {
        runTimeParts(zeroed, dirty);
        // The same two links take all four sources in turn: soft, rigid, bare and base. Anything
        // left over from an earlier source in one of them, but not in the other, would show up as
        // a difference.
        for (OxManipulatorLink const* source : sources) {
          SCOPED_TRACE(source->label());
          zeroed.init(source);
          dirty.init(source);
          EXPECT_EQ(dirty, zeroed);
          runTimeParts(zeroed, dirty);
          for (unsigned int s = 0; s < source->numberOfShapes(); ++s) {
            unsigned int const id = source->shapeByIndex(s)->proximityDatabaseIndex();
            // The cast to const selects the const overload of the lookup.
            OxShape const* const z = static_cast<Link const&>(zeroed).getDeformableShape(id);
            OxShape const* const d = static_cast<Link const&>(dirty).getDeformableShape(id);
            // Whether a copy exists must agree before contents are compared. For the rigid source
            // both are null and nothing more is checked; past this line a non-null z implies a
            // non-null d, so the dereference holds.
            ASSERT_EQ(d == nullptr, z == nullptr) << s;
            if (z) {
              EXPECT_TRUE(d->equality(z)) << s;
            }
          }
        }
      });
}

TEST(DeformationState, NothingIsFoundBeforeInit) {
  OxDeformationState state;
  OxDeformationState const& view = state;
  // The base, two ordinary indices and -1 are all tried on an empty vector, where even index 0 is
  // out of range.
  for (unsigned int const l : {theBase, 0u, 1u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(l);
    EXPECT_EQ(state.getDeformableShape(l, 0), nullptr);
    EXPECT_EQ(view.getDeformableShape(l, 0), nullptr);
    EXPECT_EQ(view.getOriginalShape(l, 0), nullptr);
  }
  // An entry without a source link: no model shape either.
  state.setDeformableManipulatorLinkVector(OxDeformationState::LinkVector(1));
  // The vector now has one entry, so a check for emptiness is not enough: the entry's source
  // pointer has to be tested before its shapes are read.
  EXPECT_EQ(view.getOriginalShape(theBase, 0), nullptr);
  EXPECT_EQ(view.getDeformableShape(theBase, 0), nullptr);
}

TEST(DeformationState, CopiesStartEmptyAndAllCompareEqual) {
  OxIndividualManipulator const m = threeLinks();
  OxDeformationState state;
  state.init(m);
  OxDeformationState const copy(state);
  EXPECT_EQ(copy.deformableManipulatorLinkVector().size(), 0u);
  // One side has no entries and the other has four, and still they compare equal. Equality here
  // says only that the types match, so it cannot be used to detect a changed deformation.
  EXPECT_TRUE(copy == state);
  EXPECT_TRUE(copy.equality(&state));
  EXPECT_FALSE(copy.equality(nullptr));
  EXPECT_FALSE(copy.equality(&m));

  // Assignment keeps the target's entries, both ways.
  OxDeformationState target;
  target = state;
  // Assigning a filled state to an empty one brings no entries over; the opposite case below
  // leaves four entries in place although the source has none.
  EXPECT_EQ(target.deformableManipulatorLinkVector().size(), 0u);
  OxDeformationState kept;
  kept.init(m);
  kept = OxDeformationState();
  EXPECT_EQ(kept.deformableManipulatorLinkVector().size(), 4u);

  // The setter copies; a new init starts from fresh entries.
  target.setDeformableManipulatorLinkVector(state.deformableManipulatorLinkVector());
  ASSERT_EQ(target.deformableManipulatorLinkVector().size(), 4u);
  // Different addresses for the same link and shape id show that the setter copies the shapes too,
  // so deforming one state leaves the other alone.
  EXPECT_NE(target.getDeformableShape(0, firstShapeId(*m.linkByIndex(0))),
            state.getDeformableShape(0, firstShapeId(*m.linkByIndex(0))));
  OxIndividualManipulator rigid;
  rigid.setShape(sphere(0.0, false));
  rigid.addChild(shapedLink("only", sphere(1.0, false)));
  // The target held four entries and the new model needs two, one link and the base. Entries of
  // the earlier model must not survive a second init().
  target.init(rigid);
  ASSERT_EQ(target.deformableManipulatorLinkVector().size(), 2u);
  EXPECT_FALSE(target.deformableManipulatorLinkVector()[0].deformable());
  EXPECT_EQ(target.getDeformableShape(theBase, firstShapeId(rigid)), nullptr);
  EXPECT_EQ(target.deformableManipulatorLinkVector()[1].pLink(), &rigid);
}

TEST(DeformationState, FormIsEmptyAndReadingChangesNothing) {
  OxIndividualManipulator const m = threeLinks();
  OxDeformationState state;
  state.init(m);
  std::string text;
  ASSERT_TRUE(state.writeToBuffer(text, OxDeformationState::classToken()));
  // One empty element in the manipulator namespace.
  EXPECT_NE(text.find("<deformationState "), std::string::npos) << text;
  EXPECT_NE(text.find("xmlns=\"http://www.oxtoolkit.org/namespace/mn\""), std::string::npos) << text;
  // Without an end tag the element has to be self-closing, and the next check finds no second '<'
  // after the first, so there is neither a child nor an XML declaration behind it.
  EXPECT_EQ(text.find("</deformationState>"), std::string::npos) << text;
  EXPECT_EQ(text.find('<', text.find("<deformationState ") + 1), std::string::npos) << text;
  EXPECT_EQ(text.find("morphed"), std::string::npos) << text;

  OxDeformationState back;
  ASSERT_TRUE(back.readFromBuffer(text));
  // This would hold for any two states, as the copy test shows; the size check after it is what
  // proves that reading created no entries.
  EXPECT_TRUE(back == state);
  EXPECT_EQ(back.deformableManipulatorLinkVector().size(), 0u);

  // Members a document offers are not taken; what the state holds stays.
  std::string const hostile =
      "<deformationState xmlns=\"" + OxManip::OxManipNamespace +
      "\" size=\"4000000000\"><deformableManipulatorLinkVector size=\"4000000000\"><x/>"
      "</deformableManipulatorLinkVector></deformationState>";
  Ox::PrintCapture capture;
  // The return value is left open on purpose of the checks below: what counts is that the unknown
  // member is reported by name and that the four entries remain, whatever size the document
  // declares.
  state.readFromBuffer(hostile);
  EXPECT_NE(capture.text().find("deformableManipulatorLinkVector"), std::string::npos) << capture.text();
  EXPECT_EQ(state.deformableManipulatorLinkVector().size(), 4u);
  EXPECT_NE(state.getDeformableShape(theBase, firstShapeId(m)), nullptr);
  // Empty text, text without markup and a document cut in half must each fail, and a failed read
  // must leave the four entries as they were.
  for (std::string const& bad : {std::string(), std::string("no markup"), text.substr(0, text.size() / 2)}) {
    OxDeformationState target;
    target.init(m);
    EXPECT_FALSE(target.readFromBuffer(bad)) << bad;
    EXPECT_EQ(target.deformableManipulatorLinkVector().size(), 4u);
  }
}

// ---------------------------------------------------------------------------

/// Manipulator 0: base and two links, manipulator 1: base and one link; one
/// sphere each.
class DeformationStatus : public ::testing::Test {
protected:
  // The fixture's indices follow from the order of the calls. "first" becomes manipulator 0 with
  // "a" as link 0 and "b" as link 1; "second" becomes manipulator 1 with "c" as link 0.
  DeformationStatus() {
    OxIndividualManipulator first;
    first.setLabel("first");
    first.setShape(sphere(0.0, true));
    OxManipulatorLink a = shapedLink("a", sphere(1.0, true));
    a.addChild(shapedLink("b", sphere(2.0, true)));
    first.addChild(a);
    m_system.addManipulator(first);
    OxIndividualManipulator second;
    second.setLabel("second");
    // This base is rigid, yet pairs that contain it can be set valid. The status does not ask
    // whether a shape is deformable.
    second.setShape(sphere(5.0, false));
    second.addChild(shapedLink("c", sphere(6.0, true)));
    m_system.addManipulator(second);
  }

  OxManipulatorSystem m_system;
  // The key's parts are manipulator, link and shape, with -2 as the link for the base. They must
  // match what the constructor adds to the system.
  OxShapeStateCacheKey const m_base0{0, -2, 0};
  OxShapeStateCacheKey const m_link0{0, 0, 0};
  OxShapeStateCacheKey const m_link1{0, 1, 0};
  OxShapeStateCacheKey const m_base1{1, -2, 0};
  OxShapeStateCacheKey const m_other{1, 0, 0};
};

// Trace of one stamp: set at generation 0, it is valid at 0, last valid at 1 and neither at 2.
// Setting it again at 2 makes it valid once more. Valid and last valid exclude each other.
TEST_F(DeformationStatus, GenerationsOfOnePair) {
  ASSERT_EQ(m_system.numberOfManipulators(), 2u);
  OxDeformationStatusState status;
  EXPECT_EQ(status.updateTime(), 0u);
  EXPECT_TRUE(status.setValid(m_link0, m_base1, m_system));
  EXPECT_TRUE(status.isValid(m_link0, m_base1, m_system));
  EXPECT_FALSE(status.isLastValid(m_link0, m_base1, m_system));
  status.invalidateAll();
  EXPECT_EQ(status.updateTime(), 1u);
  EXPECT_FALSE(status.isValid(m_link0, m_base1, m_system));
  EXPECT_TRUE(status.isLastValid(m_link0, m_base1, m_system));
  status.invalidateAll();
  EXPECT_FALSE(status.isValid(m_link0, m_base1, m_system));
  EXPECT_FALSE(status.isLastValid(m_link0, m_base1, m_system));
  EXPECT_TRUE(status.setValid(m_link0, m_base1, m_system));
  EXPECT_TRUE(status.isValid(m_link0, m_base1, m_system));
}

TEST_F(DeformationStatus, APairNeverSetIsNeverUpToDate) {
  OxDeformationStatusState status;
  // Generation 0 (what a new cell would hold without the mark) and the one
  // after it (where 0 would read as last valid).
  EXPECT_FALSE(status.isValid(m_base0, m_other, m_system));
  EXPECT_FALSE(status.isLastValid(m_base0, m_other, m_system));
  // This getter takes no system and gives null when the pair has no cell, so a non-null result
  // proves that a cell was made.
  unsigned long long const* stamp = status.getData(m_base0, m_other);
  ASSERT_NE(stamp, nullptr);  // the const lookup made the cell
  // A new cell holds the largest 64-bit value instead of 0, since 0 is a real generation and would
  // make an untouched pair look valid at the start.
  EXPECT_EQ(*stamp, OxDeformationStatusState::neverWritten());
  status.invalidateAll();
  EXPECT_FALSE(status.isValid(m_base0, m_other, m_system));
  EXPECT_FALSE(status.isLastValid(m_base0, m_other, m_system));

  // The counter wraps past the mark: from the last generation to 0, and a
  // pair set in the last generation is last valid in generation 0.
  unsigned long long const last = std::numeric_limits<unsigned long long>::max() - 1;
  status.setUpdateTime(last);
  EXPECT_FALSE(status.isValid(m_base0, m_other, m_system));
  EXPECT_FALSE(status.isLastValid(m_base0, m_other, m_system));
  EXPECT_TRUE(status.setValid(m_link1, m_other, m_system));
  status.invalidateAll();
  EXPECT_EQ(status.updateTime(), 0u);
  EXPECT_TRUE(status.isLastValid(m_link1, m_other, m_system));
  EXPECT_FALSE(status.isValid(m_link1, m_other, m_system));
  // At generation 0 a plain "counter minus one" would wrap to the mark and report this untouched
  // pair as last valid. The generation before 0 has to be taken as the one below the mark.
  EXPECT_FALSE(status.isLastValid(m_base0, m_other, m_system));
  EXPECT_FALSE(status.isValid(m_base0, m_other, m_system));

  // The mark itself is refused as a generation.
  Ox::PrintCapture capture;
  status.setUpdateTime(OxDeformationStatusState::neverWritten());
  EXPECT_EQ(status.updateTime(), 0u);
  EXPECT_EQ(capture.text(),
            "OxDeformationStatusState::setUpdateTime() 18446744073709551615 marks pairs never set valid; "
            "update time kept\n");
  EXPECT_FALSE(status.isValid(m_base0, m_other, m_system));
}

TEST_F(DeformationStatus, OnePairOneCellAcrossManipulators) {
  OxDeformationStatusState status;
  // Keys of two manipulators reach one cell in either order.
  EXPECT_TRUE(status.setValid(m_link1, m_base1, m_system));
  EXPECT_TRUE(status.isValid(m_base1, m_link1, m_system));
  // Keys of one manipulator: two cells.
  EXPECT_TRUE(status.setValid(m_base0, m_link0, m_system));
  EXPECT_TRUE(status.isValid(m_base0, m_link0, m_system));
  // Within one manipulator the order of the keys counts, so the reversed pair has its own cell,
  // which was never set. Callers must ask in the same order in which they set.
  EXPECT_FALSE(status.isValid(m_link0, m_base0, m_system));
}

TEST_F(DeformationStatus, KeysOutsideTheSystemAllocateNothing) {
  struct Case {
    char const* name;
    OxShapeStateCacheKey key;
  };
  // Manipulator 0 has links 0 and 1 with one shape each, so link 2 and shape 9 are just absent.
  // Link -1 is neither a link nor the base, which is -2. The last case has a good link and fails
  // on its shape alone.
  Case const cases[] = {
      {"invalid key", OxShapeStateCacheKey::invalidKey()},
      {"no such manipulator", OxShapeStateCacheKey(2, 0, 0)},
      {"no such link", OxShapeStateCacheKey(0, 2, 0)},
      {"unset link", OxShapeStateCacheKey(0, -1, 0)},
      {"no such shape", OxShapeStateCacheKey(0, 0, 9)},
      {"unset shape", OxShapeStateCacheKey(0, -2, -1)},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // A new state for each case, so that growth caused by one key cannot hide behind another.
    OxDeformationStatusState status;
    // The bad key is tried in both positions, as checking only the first argument would let the
    // second one through.
    for (bool const first : {true, false}) {
      OxShapeStateCacheKey const& k1 = first ? c.key : m_other;
      OxShapeStateCacheKey const& k2 = first ? m_other : c.key;
      EXPECT_FALSE(status.setValid(k1, k2, m_system));
      EXPECT_FALSE(status.isValid(k1, k2, m_system));
      EXPECT_FALSE(status.isLastValid(k1, k2, m_system));
    }
    // Nothing grew: a pair of the system still has no cell.
    EXPECT_EQ(status.getData(m_base0, m_base1), nullptr);
  }
}

TEST_F(DeformationStatus, OnlyThePathToTheCellGrows) {
  OxDeformationStatusState status;
  // A cell is reached through manipulators, then links, then shapes. Setting this pair creates the
  // levels on its own path, and the null results below show that neighbouring paths are not filled
  // in advance.
  ASSERT_TRUE(status.setValid(m_link0, m_base1, m_system));
  // Same manipulator and link rows: the shape level is there.
  EXPECT_NE(status.getData(m_link0, m_base1), nullptr);
  // Other link rows of the same manipulators stay unmade.
  EXPECT_EQ(status.getData(m_link1, m_other), nullptr);
  // Another manipulator pair likewise.
  EXPECT_EQ(status.getData(m_base0, m_link0), nullptr);
  // Cells kept when the path grows again.
  ASSERT_TRUE(status.setValid(m_link1, m_other, m_system));
  EXPECT_TRUE(status.isValid(m_link0, m_base1, m_system));
}

TEST_F(DeformationStatus, CopiesKeepStampsAndAnyTwoCompareEqual) {
  OxDeformationStatusState status;
  status.setUpdateTime(41);
  ASSERT_TRUE(status.setValid(m_link0, m_base1, m_system));
  // Unlike OxDeformationState, whose copies start empty, this state copies its counter and stamps,
  // by construction as well as by assignment.
  OxDeformationStatusState const copy(status);
  EXPECT_EQ(copy.updateTime(), 41u);
  EXPECT_TRUE(copy.isValid(m_link0, m_base1, m_system));
  OxDeformationStatusState assigned;
  assigned = status;
  EXPECT_EQ(assigned.updateTime(), 41u);
  EXPECT_TRUE(assigned.isValid(m_link0, m_base1, m_system));
  status.invalidateAll();
  // The original has moved on to generation 42 while the copy stays at 41 with a stamp of 41, so
  // neither counter nor cells are shared.
  EXPECT_TRUE(copy.isValid(m_link0, m_base1, m_system));

  OxDeformationStatusState const fresh;
  EXPECT_TRUE(fresh == status);
  EXPECT_TRUE(fresh.equality(&status));
  EXPECT_FALSE(fresh.equality(nullptr));
  OxDeformationState const other;
  EXPECT_FALSE(fresh.equality(&other));
  // The test owns the clone, and the smart pointer frees it. Since equality ignores contents, the
  // counter is compared separately.
  std::unique_ptr<OxXmlObject> const clone(status.clone());
  EXPECT_TRUE(clone->equality(&status));
  EXPECT_EQ(static_cast<OxDeformationStatusState const&>(*clone).updateTime(), 42u);

  // The form is empty: written and read back it compares equal, and reading
  // leaves counter and stamps alone.
  OxToken const root = OxManip::OxManipNamespace + "status";
  std::string text;
  ASSERT_TRUE(status.writeToBuffer(text, root));
  EXPECT_EQ(text.find("42"), std::string::npos) << text;
  OxDeformationStatusState back = copy;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_TRUE(back == status);
  // The text was written by a state at generation 42; the reader started as a copy at 41 and has
  // to stay there.
  EXPECT_EQ(back.updateTime(), 41u);
  EXPECT_TRUE(back.isValid(m_link0, m_base1, m_system));
  // Catches whatever the failing read prints, to keep it out of the test output.
  Ox::PrintCapture quiet;
  EXPECT_FALSE(back.readFromBuffer(""));
  EXPECT_EQ(back.updateTime(), 41u);
}

}  // namespace
