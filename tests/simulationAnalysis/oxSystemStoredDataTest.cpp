// The stored-data driver: files per writer, the order of a run, and what it
// refuses and reports.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "foundCore/oxPrint.h"
#include "simulationAnalysis/writers/oxSystemStoredData.h"
#include "tests/simulationAnalysis/oxWriterTestRun.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

using namespace OxWriterTest;
using OxSystemStoredDataTest = OxSelfTestScratch;

// The order matters to the refusal test, which appends a second text writer and expects the
// message to name positions 0 and 2.
OxOutputWriterVector textAndMatlab() {
  OxOutputWriterVector writers;
  writers.pushBack(OxTextOutputWriter());
  writers.pushBack(OxMatlabOutputWriter());
  return writers;
}

/// Ready to begin a save: the text and MATLAB writers, storage laid out.
OxSystemStoredData prepared(OxOutputWriterVector const& writers = textAndMatlab()) {
  OxSystemStoredData stored;
  // An EXPECT is used because the fatal ASSERT macros return without a value and so cannot be used
  // in a function that returns an object.
  EXPECT_TRUE(stored.setOutputWriterVector(writers));
  // This capture only fixes the columns. Its value 0 does not appear in the files, because rows
  // come from saveCapturedData alone.
  stored.allocateStorage(captureOf("Value", 0));
  return stored;
}

// Counts the entries of the current folder, directories included. The tests can rely on absolute
// counts because the fixture starts each one in an empty folder.
std::size_t filesInFolder() {
  return static_cast<std::size_t>(
      std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()));
}

// The writer's extension is appended to the base name, not exchanged for an existing one:
// "out.txt" with the text writer gives "out.txt.csv".
TEST_F(OxSystemStoredDataTest, OneFilePerWriterNamedByBaseAndExtension) {
  OxSystemStoredData stored = prepared(allWriters());
  ASSERT_TRUE(stored.beginSaveToFile("out.txt"));
  ASSERT_TRUE(stored.finishSaveToFile());
  for (char const* name : {"out.txt.csv", "out.txt.m", "out.txt.mrd", "out.txt.nb", "out.txt.xml"})
    EXPECT_TRUE(std::filesystem::exists(name)) << name;
  EXPECT_EQ(filesInFolder(), 5u);

  // With no writers a save still goes through its normal stages and succeeds, but leaves no file
  // behind. The folder count therefore stays at 5.
  OxSystemStoredData none = prepared(OxOutputWriterVector());
  EXPECT_TRUE(none.beginSaveToFile("nothing"));
  EXPECT_TRUE(none.saveCapturedData(0.1, captureOf("Value", 1)));
  EXPECT_TRUE(none.finishSaveToFile());
  EXPECT_FALSE(none.saveOpen());
  EXPECT_EQ(filesInFolder(), 5u);
}

// The overload without an index reuses the last one given: the sample at 0.1 sets 4, and the
// sample at 0.2 is written with 4 as well.
TEST_F(OxSystemStoredDataTest, PathPointIndexStaysUntilGivenAgain) {
  OxSystemStoredData stored = prepared();
  ASSERT_TRUE(stored.beginSaveToFile("run"));
  ASSERT_TRUE(stored.saveCapturedData(0.1, 4, captureOf("Value", 1)));
  ASSERT_TRUE(stored.saveCapturedData(0.2, captureOf("Value", 2)));
  ASSERT_TRUE(stored.finishSaveToFile());
  EXPECT_EQ(fileText("run.csv"), "Time,Point Path Index,Manip[0]:Value\n0.1,4,1\n0.2,4,2\n");
}

TEST_F(OxSystemStoredDataTest, BeginningAgainStartsTheFilesOverAndFinishingTwiceDoesNothing) {
  OxSystemStoredData stored = prepared();
  ASSERT_TRUE(stored.beginSaveToFile("run"));
  ASSERT_TRUE(stored.saveCapturedData(0.1, captureOf("Value", 1)));
  // Beginning again without finishing is allowed. The files are started over, so the row at time
  // 0.1 must be gone from both of them.
  ASSERT_TRUE(stored.beginSaveToFile("run"));
  ASSERT_TRUE(stored.saveCapturedData(0.2, captureOf("Value", 2)));
  ASSERT_TRUE(stored.finishSaveToFile());
  // The closing "];" after the data is written by finishing the save. A second finish that wrote
  // it again would make this text differ.
  std::string const matlab =
      "Description=[\n'Time'\t'Point Path Index'\t'Manip[0]:Value'\n];\nData=[\n0.2\t0\t2;\n];\n";
  EXPECT_EQ(fileText("run.csv"), "Time,Point Path Index,Manip[0]:Value\n0.2,0,2\n");
  EXPECT_EQ(fileText("run.m"), matlab);

  Ox::PrintCapture messages;
  // Finishing with no save open counts as success and prints nothing, so callers need not track
  // whether they have already finished.
  EXPECT_TRUE(stored.finishSaveToFile());
  EXPECT_EQ(fileText("run.m"), matlab);
  EXPECT_EQ(messages.count(), 0);
}

// Covers two ways for a save to end without being finished: another save begins, or the object is
// destroyed. In both, the writers must let go of the old stream before it goes away.
TEST_F(OxSystemStoredDataTest, UnfinishedSavesLeaveNoWriterPointingAtAClosedFile) {
  {
    OxSystemStoredData stored = prepared(allWriters());
    ASSERT_TRUE(stored.beginSaveToFile("run"));
    ASSERT_TRUE(stored.saveCapturedData(0.1, captureOf("Value", 1)));
    // Begins the second save while every writer is still in the middle of the first one's file.
    ASSERT_TRUE(stored.beginSaveToFile("run"));
    ASSERT_TRUE(stored.saveCapturedData(0.2, captureOf("Value", 2)));
    ASSERT_TRUE(stored.finishSaveToFile());
    OxSystemDataVector back;
    ASSERT_TRUE(readCapturedFile(back, "run.xml")) << fileText("run.xml");
    // The XML file holds the capture first and then one storage per saved sample. Two elements
    // mean that only the second save's sample is present.
    ASSERT_EQ(back.size(), 2u);
    std::vector<std::string> row;
    back[1].getStringElements(row);
    EXPECT_EQ(row, (std::vector<std::string>{"0.2", "0", "2"}));
    EXPECT_EQ(fileText("run.csv"), "Time,Point Path Index,Manip[0]:Value\n0.2,0,2\n");

    OxSystemStoredData open = prepared(allWriters());
    ASSERT_TRUE(open.beginSaveToFile("open"));
    ASSERT_TRUE(open.saveCapturedData(0.1, captureOf("Value", 1)));
  }  // destroyed with its save open
  // Read after the block, once the destructor has closed the file and its buffered text has
  // reached the disk.
  std::string const unfinished = fileText("open.xml");
  EXPECT_NE(unfinished.find("generalStorage"), std::string::npos) << unfinished;
  // Destruction does not finish the document: the sample is there, but the closing tag that
  // finishSaveToFile would have led to is missing.
  EXPECT_EQ(unfinished.find("</default>"), std::string::npos) << unfinished;
}

// The open files stay with the original. The copy takes over the configuration and compares equal,
// so whether a save is open is not part of equality.
TEST_F(OxSystemStoredDataTest, ACopyOfAnOpenSaveStartsIdle) {
  OxSystemStoredData stored = prepared();
  ASSERT_TRUE(stored.beginSaveToFile("run"));
  OxSystemStoredData copy(stored);
  EXPECT_EQ(copy, stored);
  EXPECT_FALSE(copy.saveOpen());
  // Finishing the idle copy does nothing, and in particular must not end the original's save,
  // which goes on to write its row below.
  EXPECT_TRUE(copy.finishSaveToFile());
  ASSERT_TRUE(stored.saveCapturedData(0.1, captureOf("Value", 1)));
  ASSERT_TRUE(stored.finishSaveToFile());
  EXPECT_EQ(fileText("run.csv"), "Time,Point Path Index,Manip[0]:Value\n0.1,0,1\n");
  EXPECT_NE(copy, OxSystemStoredData());
}

// Each call returns true if anything that should have been refused went through, so one
// EXPECT_FALSE serves every case. Cases that do begin a save use an empty writer list, which keeps
// the folder empty for the file count at the end.
TEST_F(OxSystemStoredDataTest, RefusedCallsWriteNothingAndSaySo) {
  struct Case {
    char const* name;
    bool (*call)();
    char const* message;
  } const cases[] = {
      {"two writers of one kind",
       [] {
         OxOutputWriterVector writers = textAndMatlab();
         writers.pushBack(OxTextOutputWriter());
         OxSystemStoredData stored;
         // The refused list must not be kept in part. The writer vector stays empty, and with no
         // storage laid out the save cannot begin either.
         bool const result = stored.setOutputWriterVector(writers);
         return result || stored.outputWriterVector().size() != 0 || stored.beginSaveToFile("run");
       },
       "writers 0 (textOutputWriter) and 2 (textOutputWriter) would both write the file ending in \".csv\""},
      {"saving without a begun save",
       [] {
         OxSystemStoredData stored = prepared();
         return stored.saveCapturedData(0.1, captureOf("Value", 1));
       },
       "saveCapturedData: no save has been begun"},
      {"saving after finishing",
       [] {
         // With no writers the save opens and finishes without creating files, which isolates the
         // refusal of the late sample.
         OxSystemStoredData stored = prepared(OxOutputWriterVector());
         stored.beginSaveToFile("run");
         stored.finishSaveToFile();
         return stored.saveCapturedData(0.1, 3, captureOf("Value", 1));
       },
       "saveCapturedData: no save has been begun"},
      {"beginning without a laid-out storage",
       [] {
         OxSystemStoredData stored;
         // Writers alone are not enough: allocateStorage has to come before a save can begin.
         stored.setOutputWriterVector(textAndMatlab());
         return stored.beginSaveToFile("run");
       },
       "beginSaveToFile: no capture and storage to save"},
      {"an empty base name",
       [] {
         OxSystemStoredData stored = prepared();
         return stored.beginSaveToFile("");
       },
       "beginSaveToFile: the base name \"\" gives no file name"},
      {"a base name that ends in a folder",
       [] {
         OxSystemStoredData stored = prepared();
         return stored.beginSaveToFile("./");
       },
       "beginSaveToFile: the base name \"./\" gives no file name"},
      {"changing the writers while a save is open",
       [] {
         // A save counts as open even without writers, so replacing the writer list is refused
         // here too.
         OxSystemStoredData stored = prepared(OxOutputWriterVector());
         stored.beginSaveToFile("run");
         return stored.setOutputWriterVector(textAndMatlab());
       },
       "setOutputWriterVector: a save is open"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Ox::PrintCapture messages;
    EXPECT_FALSE(c.call());
    EXPECT_NE(messages.text().find(c.message), std::string::npos) << messages.text();
    EXPECT_EQ(messages.lastType(), 4);
    // All cases share one folder, so a file left by any of them would also fail the cases after
    // it.
    EXPECT_EQ(filesInFolder(), 0u);
  }
}

// The label line is written when a save begins, so a new column layout during the save would put
// values under the wrong labels. The change is refused, the old layout stays in use, and saving
// goes on.
TEST_F(OxSystemStoredDataTest, AChangedCaptureWhileASaveIsOpenLeavesTheRowsUnderTheirLabels) {
  OxSystemStoredData stored = prepared(allWriters());
  ASSERT_TRUE(stored.beginSaveToFile("run"));
  ASSERT_TRUE(stored.saveCapturedData(0.1, captureOf("Value", 1)));
  // Two columns where the label line written has one.
  OxManipulatorDataCapture manipulator = captureOf("Value", 2).manipulatorDataCaptureVector()[0];
  OxCaptureTest::TestKind second("otherDataCaptureType", 0, "Other", {}, 1);
  second.setValue(0, 5.0);
  manipulator.dataCaptureVector().pushBack(second);
  OxSystemDataCapture wider;
  wider.addManipulatorDataCapture(manipulator);
  Ox::PrintCapture messages;
  EXPECT_FALSE(stored.allocateStorage(wider));
  EXPECT_NE(messages.text().find("allocateStorage: a save is open"), std::string::npos) << messages.text();
  EXPECT_EQ(messages.lastType(), 4);
  // The refused allocation must not have disturbed the open save: a sample with the original
  // layout is still accepted.
  ASSERT_TRUE(stored.saveCapturedData(0.2, captureOf("Value", 3)));
  ASSERT_TRUE(stored.finishSaveToFile());
  EXPECT_EQ(fileText("run.csv"), "Time,Point Path Index,Manip[0]:Value\n0.1,0,1\n0.2,0,3\n");
  // Once the save is finished the new capture is taken.
  EXPECT_TRUE(stored.allocateStorage(wider));
  // The new save writes the wider label line, and its row carries both values, 2 and 5, from the
  // capture passed in.
  ASSERT_TRUE(stored.beginSaveToFile("next"));
  ASSERT_TRUE(stored.saveCapturedData(0.3, wider));
  ASSERT_TRUE(stored.finishSaveToFile());
  EXPECT_EQ(fileText("next.csv"), "Time,Point Path Index,Manip[0]:Value,Manip[0]:Other\n0.3,0,2,5\n");
}

// Each sample's capture is compared with the layout fixed when the save began. A changed label, a
// changed column count or a changed manipulator index is enough for refusal, even if the number of
// values would fit.
TEST_F(OxSystemStoredDataTest, ASampleOfACaptureLaidOutOtherwiseThanTheLabelLineIsRefused) {
  OxManipulatorDataCapture wide = captureOf("Value", 8).manipulatorDataCaptureVector()[0];
  OxCaptureTest::TestKind second("otherDataCaptureType", 0, "Other", {}, 1);
  second.setValue(0, 9.0);
  wide.dataCaptureVector().pushBack(second);
  OxSystemDataCapture wider;
  wider.addManipulatorDataCapture(wide);
  OxSystemDataCapture otherManipulator;
  OxManipulatorDataCapture moved = captureOf("Value", 8).manipulatorDataCaptureVector()[0];
  // The label and value count stay the same. Only the prefix changes, from Manip[0] to Manip[1],
  // which makes it a different column.
  moved.setManipulatorIndex(1);
  otherManipulator.addManipulatorDataCapture(moved);
  struct Case {
    char const* what;
    OxSystemDataCapture capture;
  } const cases[] = {
      {"another label", captureOf("Other", 8)},
      {"a column more", wider},
      {"another manipulator", otherManipulator},
      {"no columns", OxSystemDataCapture()},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    OxSystemStoredData stored = prepared(allWriters());
    ASSERT_TRUE(stored.beginSaveToFile("run"));
    ASSERT_TRUE(stored.saveCapturedData(0.1, captureOf("Value", 1)));
    Ox::PrintCapture messages;
    // Both overloads have to refuse. This one also carries index 7, which would show up in the
    // next row if it were stored before the check.
    EXPECT_FALSE(stored.saveCapturedData(0.2, 7, c.capture));
    EXPECT_FALSE(stored.saveCapturedData(0.2, c.capture));
    EXPECT_NE(messages.text().find("OxSystemStoredData::saveCapturedData: the capture's columns differ from "
                                   "the label line of the open save; the sample is not written.\n"),
              std::string::npos)
        << messages.text();
    EXPECT_EQ(messages.lastType(), 4);
    // Neither the time nor the path point index of the refused samples stays.
    ASSERT_TRUE(stored.saveCapturedData(0.3, captureOf("Value", 3)));
    ASSERT_TRUE(stored.finishSaveToFile());
    // The row at 0.3 has path index 0, not the refused 7, and no row at 0.2 exists.
    EXPECT_EQ(fileText("run.csv"), "Time,Point Path Index,Manip[0]:Value\n0.1,0,1\n0.3,0,3\n");
  }
}

TEST_F(OxSystemStoredDataTest, AFileThatCannotBeOpenedIsNamedAndTheOthersGoOn) {
  // A directory with the text writer's file name makes opening that file fail, while "run.m" can
  // still be created.
  std::filesystem::create_directory("run.csv");
  OxSystemStoredData stored = prepared();
  Ox::PrintCapture messages;
  EXPECT_FALSE(stored.beginSaveToFile("run"));
  EXPECT_NE(messages.text().find("could not open \"run.csv\" for writing"), std::string::npos)
      << messages.text();
  EXPECT_EQ(messages.lastType(), 4);
  // The result is false for as long as one file is missing, yet the sample still goes to the
  // MATLAB file, as its full text below shows. A false result therefore does not mean that nothing
  // was written.
  EXPECT_FALSE(stored.saveCapturedData(0.1, captureOf("Value", 1)));
  EXPECT_FALSE(stored.finishSaveToFile());
  EXPECT_EQ(messages.count(), 1) << "the file is named once per save:\n" << messages.text();
  EXPECT_EQ(fileText("run.m"),
            "Description=[\n'Time'\t'Point Path Index'\t'Manip[0]:Value'\n];\nData=[\n0.1\t0\t1;\n];\n");
}

// On Linux, writes to /dev/full fail for lack of space, so linking the text file to it provokes
// errors after a successful open. The test is skipped where that device does not exist.
TEST_F(OxSystemStoredDataTest, AFailedWriteOrCloseIsReported) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  std::filesystem::create_symlink("/dev/full", "run.csv");
  OxSystemStoredData stored = prepared();
  Ox::PrintCapture messages;
  bool result = stored.beginSaveToFile("run");
  // Output is buffered, so an error may surface only after many rows or at the close. The call
  // stands before && so that it runs on every pass, even once the result is false.
  for (int i = 0; i < 2000; ++i) result = stored.saveCapturedData(0.1 * i, captureOf("Value", i)) && result;
  result = stored.finishSaveToFile() && result;
  EXPECT_FALSE(result);
  EXPECT_NE(messages.text().find("\"run.csv\" failed"), std::string::npos) << messages.text();
  // Only the failing file may be named. The MATLAB file is written normally and must not appear in
  // the messages.
  EXPECT_EQ(messages.text().find("run.m"), std::string::npos) << messages.text();
  EXPECT_EQ(messages.lastType(), 4);
}

}  // namespace
