// The program that writes the sample documents, run as a user runs it: an
// argument that names no folder is a usage error, not a place to write.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/oxProgramRun.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

namespace fs = std::filesystem;

// Runs in the scratch folder, which is the working folder of the test.
OxProgramRun writeDocuments(fs::path const& scratch, std::string const& quotedArguments) {
  fs::path const errors = scratch.parent_path() / (scratch.filename().string() + ".err");
  OxProgramRun const run =
      runProgram(std::string("'") + OX_ROVEL_SAMPLE_DOCUMENTS + "' " + quotedArguments, errors);
  fs::remove(errors);
  return run;
}

using RovelSampleDocumentsProgram = OxSelfTestScratch;

TEST_F(RovelSampleDocumentsProgram, WritesTheDocumentsIntoTheFolderNamed) {
  OxProgramRun const run = writeDocuments(m_scratch, "'documents/new'");
  ASSERT_TRUE(WIFEXITED(run.status)) << run.errors;
  EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.errors;
  for (char const* name :
       {"arm7.xml", "arm7Control.xml", "arm4.xml", "arm4Control.xml", "arm7Simulation.xml"})
    EXPECT_TRUE(fs::is_regular_file(m_scratch / "documents/new" / name)) << name;
}

// An empty name made the documents' paths "/arm7.xml" and so on: they went
// into the root folder; an option was taken for a folder and filled.
TEST_F(RovelSampleDocumentsProgram, RefusesArgumentsThatNameNoFolder) {
  for (char const* arguments : {"", "''", "'--help'", "'-o' 'documents'", "'a' 'b'"}) {
    SCOPED_TRACE(arguments);
    OxProgramRun const run = writeDocuments(m_scratch, arguments);
    ASSERT_TRUE(WIFEXITED(run.status)) << run.errors;
    EXPECT_EQ(WEXITSTATUS(run.status), 2) << run.errors;
    EXPECT_NE(run.errors.find("usage:"), std::string::npos) << run.errors;
    EXPECT_TRUE(fs::is_empty(m_scratch));
    EXPECT_FALSE(fs::exists("/arm7.xml"));
  }
}

// A file where the folder should be: each document fails to open.
TEST_F(RovelSampleDocumentsProgram, FailsWhenTheFolderIsAFile) {
  std::FILE* file = std::fopen((m_scratch / "documents").c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  OxProgramRun const run = writeDocuments(m_scratch, "'documents'");
  ASSERT_TRUE(WIFEXITED(run.status)) << run.errors;
  EXPECT_EQ(WEXITSTATUS(run.status), 1) << run.errors;
  EXPECT_NE(run.errors.find("documents/arm7.xml"), std::string::npos) << run.errors;
}

}  // namespace
