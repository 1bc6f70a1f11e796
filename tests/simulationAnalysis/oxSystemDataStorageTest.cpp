/*
 * Checks the numeric rows that are stored beside a capture's label row. A storage holds lists of
 * values per manipulator, flattened on request into strings or doubles, with a separately computed
 * element size fixing the row length. OxCaptureStorageLayout connects the two sides:
 * allocateStorage shapes the storage after a capture, and storeData then copies in the enabled
 * values. Further tests cover bounds, damaged XML and the vector that holds captures and storages
 * together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simulationAnalysis/capture/oxSystemDataCapture.h"
#include "simulationAnalysis/storage/oxCaptureStorageLayout.h"
#include "simulationAnalysis/storage/oxSystemDataStorage.h"
#include "simulationAnalysis/storage/oxSystemDataVector.h"
#include "tests/simulationAnalysis/oxTestCaptureKind.h"

namespace {

typedef OxManipulatorDataStorage::RealList RealList;
typedef OxManipulatorDataStorage::RealLists RealLists;
typedef OxManipulatorDataStorage::RealListGroups RealListGroups;

// Wraps plain doubles in the list element type, so the tests can write their rows as ordinary
// initialiser lists.
RealList reals(std::vector<double> const& values) {
  RealList list;
  for (double v : values) list.pushBack(OxXmlBasicType<double>(v));
  return list;
}

/// One manipulator: manipulator-level lists {1, 2} and {3}, one link group
/// with {4}, one end-effector group with {5, 6}.
OxManipulatorDataStorage numbered(double offset) {
  // The values are numbered in row order, so a value out of place shows at once which list was
  // misplaced. An offset of 10 turns 1 to 6 into 11 to 16.
  OxManipulatorDataStorage m;
  RealLists own;
  own.pushBack(reals({offset + 1, offset + 2}));
  own.pushBack(reals({offset + 3}));
  m.setManipulatorLevelData(own);
  // The nesting is group, then type, then element, the order in which the setSpecific calls take
  // their indices after the manipulator index.
  m.setLinkLevelData(RealListGroups(1, RealLists(1, reals({offset + 4}))));
  m.setEndEffectorData(RealListGroups(1, RealLists(1, reals({offset + 5, offset + 6}))));
  return m;
}

/// Two numbered manipulators (values 1-6 and 11-16), time 0.1, index 7.
OxSystemDataStorage twoManipulators() {
  OxSystemDataStorage storage;
  OxSystemDataStorage::ManipulatorStorages list;
  list.pushBack(numbered(0));
  list.pushBack(numbered(10));
  storage.setManipulatorDataVector(list);
  storage.setTime(0.1);
  storage.setPathPointIndex(7);
  // Must come after the manipulator list is set, because the size is stored and not updated by the
  // setters. Here it becomes 2 + 6 + 6 = 14.
  storage.computeElementSize();
  return storage;
}

TEST(OxSystemDataStorage, RowsFollowTheColumnOrder) {
  OxSystemDataStorage const storage = twoManipulators();
  // The argument chooses whether time and path index are left out: false counts all 14 columns,
  // true only the 12 data values.
  EXPECT_EQ(storage.elementSize(false), 14u);
  EXPECT_EQ(storage.elementSize(true), 12u);

  // Starts longer than the row, so the comparison also proves that surplus entries are cut off.
  std::vector<std::string> text(30, "stale");
  storage.getStringElements(text);
  EXPECT_EQ(text, (std::vector<std::string>{"0.1", "7", "1", "2", "3", "4", "5", "6", "11", "12", "13", "14",
                                            "15", "16"}));
  std::vector<double> values;
  // Time and path index come first as doubles, so the integer index 7 appears as 7.0 in this form.
  storage.getRealElements(values, false);
  EXPECT_EQ(values, (std::vector<double>{0.1, 7, 1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16}));
  storage.getRealElements(values, true);
  EXPECT_EQ(values, (std::vector<double>{1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16}));

  OxSystemDataStorage empty;
  empty.setTime(2.5);
  empty.computeElementSize();
  EXPECT_EQ(empty.elementSize(false), 2u);
  empty.getStringElements(text);
  EXPECT_EQ(text, (std::vector<std::string>{"2.5", "0"}));
  // The vector still holds twelve values from the call above. It has to come back empty, since
  // this storage has no data columns.
  empty.getRealElements(values, true);
  EXPECT_TRUE(values.empty());
}

// The first four cases hit an existing place and change just that. The others have an index out of
// range and must leave all twelve values as they were. The start index 4294967295 matters because,
// in 32 bits, adding the list length of 1 wraps to 0, so a bounds check based on that sum would
// let it pass.
TEST(OxSystemDataStorage, SetOperationsChangeOnlyWhatTheyReach) {
  struct Case {
    char const* name;
    void (*change)(OxSystemDataStorage&);
    std::vector<double> values;  // all twelve values afterwards
  } const cases[] = {
      {"manipulator value",
       [](OxSystemDataStorage& s) { s.setSpecificManipulatorLevelData(1, 0, 1, 9.0); },
       {1, 2, 3, 4, 5, 6, 11, 9, 13, 14, 15, 16}},
      {"manipulator list",
       [](OxSystemDataStorage& s) {
         // Writing starts at element 0 and replaces both values of the first list, 1 and 2, by 8
         // and 9.
         s.setSpecificManipulatorLevelData(0, 0, 0, reals({8, 9}));
       },
       {8, 9, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16}},
      {"link value",
       [](OxSystemDataStorage& s) { s.setSpecificLinkLevelData(0, 0, 0, 0, 9.0); },
       {1, 2, 3, 9, 5, 6, 11, 12, 13, 14, 15, 16}},
      {"end-effector list from 1",
       [](OxSystemDataStorage& s) { s.setSpecificEndEffectorData(1, 0, 0, 1, reals({9})); },
       {1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 9}},
      {"list running past the end",
       [](OxSystemDataStorage& s) {
         // The target list has two elements, so only the 8 would fit from position 1. The whole
         // list is refused and nothing is written in part.
         s.setSpecificEndEffectorData(0, 0, 0, 1, reals({8, 9}));
       },
       {1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16}},
      {"start index at the top",
       [](OxSystemDataStorage& s) { s.setSpecificLinkLevelData(0, 0, 0, 4294967295u, reals({9})); },
       {1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16}},
      {"manipulator index equal to the count",
       [](OxSystemDataStorage& s) { s.setSpecificManipulatorLevelData(2, 0, 0, 9.0); },
       {1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16}},
      {"type index past the lists",
       [](OxSystemDataStorage& s) { s.setSpecificManipulatorLevelData(0, 2, 0, 9.0); },
       {1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16}},
      {"element index past the list",
       [](OxSystemDataStorage& s) { s.setSpecificManipulatorLevelData(0, 1, 1, 9.0); },
       {1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16}},
      {"link group past the groups",
       [](OxSystemDataStorage& s) { s.setSpecificLinkLevelData(0, 1, 0, 0, 9.0); },
       {1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a new storage, so a change made by one cannot hide or cause a failure
    // in the next.
    OxSystemDataStorage storage = twoManipulators();
    c.change(storage);
    std::vector<double> values;
    storage.getRealElements(values, true);
    EXPECT_EQ(values, c.values);
  }
}

TEST(OxSystemDataStorage, ElementSizeTakesPartInEqualityAndReadingRecountsIt) {
  OxSystemDataStorage const written = twoManipulators();
  OxSystemDataStorage fresh;
  fresh.setManipulatorDataVector(written.manipulatorDataVector());
  fresh.setTime(0.1);
  fresh.setPathPointIndex(7);
  // Only the element size differs here. Two storages with the same content are equal only once
  // both have been counted.
  EXPECT_NE(fresh, written) << "same data, element size not computed";

  std::string text;
  ASSERT_TRUE(written.writeToBuffer(text, OxSystemDataStorage::classToken()));
  OxSystemDataStorage back;
  ASSERT_TRUE(back.readFromBuffer(text));
  // Equality holds without a computeElementSize call on the reader, so reading must have counted
  // the elements itself.
  EXPECT_EQ(back, written);
  std::vector<std::string> row;
  back.getStringElements(row);
  ASSERT_EQ(row.size(), 14u);
  EXPECT_EQ(row[13], "16");
}

TEST(OxSystemDataStorage, BadDocumentsAreRefusedOrReadSafely) {
  std::string text;
  ASSERT_TRUE(twoManipulators().writeToBuffer(text, OxSystemDataStorage::classToken()));
  std::string hostile = text;
  // Finds the first size attribute of 2 in real output. The replacement length of 8 below covers
  // the whole text size="2".
  std::size_t const size = hostile.find("size=\"2\"");
  ASSERT_NE(size, std::string::npos) << text;
  hostile.replace(size, 8, "size=\"4294967295\"");
  struct Case {
    char const* name;
    std::string document;
  } const cases[] = {
      {"empty", ""},
      {"truncated", text.substr(0, text.size() / 2)},
      {"not XML", "generalStorage 0.1 7"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxSystemDataStorage storage;
    // A refused document may still leave the storage partly filled, so what is required is
    // consistency between the row and the element size, not emptiness.
    EXPECT_FALSE(storage.readFromBuffer(c.document));
    std::vector<std::string> row;
    storage.getStringElements(row);  // whatever was read, the row matches it
    EXPECT_EQ(row.size(), storage.elementSize(false));
  }
  OxSystemDataStorage storage;
  // The return value is deliberately not tested. What counts is that the huge announced size
  // neither drives the allocation nor changes the number of manipulators read.
  storage.readFromBuffer(hostile);
  EXPECT_EQ(storage.manipulatorDataVector().size(), 2u) << "the children decide the size";
  EXPECT_EQ(storage.elementSize(false), 14u);
}

TEST(OxSystemDataStorage, AStaleElementSizeNeverReachesPastTheRow) {
  OxSystemDataStorage storage;
  storage.computeElementSize();  // 2: time and index only
  OxSystemDataStorage::ManipulatorStorages list(1, numbered(0));
  // Six values are added without a recount, so the size stays at 2 and the row holds just time and
  // path index.
  storage.setManipulatorDataVector(list);
  std::vector<std::string> text;
  storage.getStringElements(text);
  EXPECT_EQ(text.size(), 2u);
  std::vector<double> values;
  // With time and path index left out, a size of 2 leaves room for no values, although six are
  // stored.
  storage.getRealElements(values, true);
  EXPECT_TRUE(values.empty());

  OxSystemDataStorage grown = twoManipulators();
  // The opposite case: two manipulators shrink to one while the size stays at 14. The six values
  // fill positions 2 to 7, and the remaining strings are empty.
  grown.setManipulatorDataVector(list);  // six values, size still 14
  grown.getStringElements(text);
  ASSERT_EQ(text.size(), 14u);
  EXPECT_EQ(text[7], "6");
  EXPECT_EQ(text[8], "");
}

/// Manipulator 0 with base positions (column 3 disabled), "link-3" with joint
/// positions and end-effector 1 with placements: 14 values per row.
OxSystemDataCapture exampleCapture() {
  using namespace OxCaptureTest;
  OxManipulatorDataCapture manipulator;
  TestKind base = basePositions();
  base.setFlags({false, false, false, true});
  // Column 3 is given the value 4 and is disabled, so a correct row jumps from 3 to 5.
  for (unsigned int i = 0; i < 7; ++i) base.setValue(i, i + 1);
  manipulator.dataCaptureVector().pushBack(base);
  OxLinkDataCapture link;
  link.setLinkIdentifier("link-3");
  TestKind joint = jointPositions();
  joint.setValue(0, 0.5);
  link.dataCaptureVector().pushBack(joint);
  manipulator.linkDataCaptureVector().pushBack(link);
  OxEndEffectorDataCapture end;
  end.setEndEffectorIndex(1);
  TestKind placement = endEffectorPlacements();
  for (unsigned int i = 0; i < 7; ++i) placement.setValue(i, 10 + i);
  end.dataCaptureVector().pushBack(placement);
  manipulator.endEffectorDataCaptureVector().pushBack(end);
  OxSystemDataCapture capture;
  capture.addManipulatorDataCapture(manipulator);
  return capture;
}

// Labels come from the capture and values from the storage, so the two rows have to agree in
// length and order: 2 + 6 + 1 + 7 = 16 columns. Storage must be allocated from the capture before
// data is stored into it.
TEST(OxCaptureStorageLayout, RowsMatchTheLabelRowAndHoldTheActiveValues) {
  OxSystemDataCapture const capture = exampleCapture();
  OxSystemDataStorage storage;
  OxCaptureStorageLayout::allocateStorage(capture, storage);
  std::vector<std::string> labels;
  capture.getStringElements(labels);
  EXPECT_EQ(storage.elementSize(false), 16u);
  EXPECT_EQ(storage.elementSize(false), labels.size());

  // A work list supplied by the caller, which lets repeated calls share one list.
  OxDataCaptureType::Values scratch;
  OxCaptureStorageLayout::storeData(capture, storage, scratch);
  std::vector<double> values;
  storage.getRealElements(values, true);
  EXPECT_EQ(values, (std::vector<double>{1, 2, 3, 5, 6, 7, 0.5, 10, 11, 12, 13, 14, 15, 16}));

  OxSystemDataCapture empty;
  // The storage is still laid out for the earlier capture. Allocating again must discard that
  // shape and recount, down to the two leading columns.
  OxCaptureStorageLayout::allocateStorage(empty, storage);
  EXPECT_EQ(storage.manipulatorDataVector().size(), 0u);
  EXPECT_EQ(storage.elementSize(false), 2u);
}

// The vector holds two different classes. Reading has to pick the right one from each element's
// name, which the types 0 and 1 below confirm, along with the order.
TEST(OxSystemDataVector, MakesCapturesAndStoragesByElementName) {
  OxSystemDataVector data;
  // Capture kinds are not registered here, so the capture holds none.
  data.pushBack(OxSystemDataCapture::testObject());
  data.pushBack(twoManipulators());
  std::string text;
  ASSERT_TRUE(data.writeToBuffer(text, OxSystemDataVector::classToken()));
  OxSystemDataVector back;
  ASSERT_TRUE(back.readFromBuffer(text));
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].type(), 0);
  EXPECT_EQ(back[1].type(), 1);
  EXPECT_EQ(back, data);
}

}  // namespace
