/*
 * Checks that a writer vector recognises its writers by the local name of their token, and that a
 * copy of the vector is equal but holds writers of its own. SilentWriter implements the whole
 * writer interface with empty output, so the vector can be filled without a real file format.
 */
#include <gtest/gtest.h>

#include "simulation/oxSimTokens.h"
#include "simulationAnalysis/writers/oxOutputWriterVector.h"

namespace {

/// A writer kind that writes nothing, standing in for the file formats.
class SilentWriter : public OxBaseOutputWriter {
public:
  OxToken token() const override { return OxToken(OxSim::OxSimNamespace + "textOutputWriter"); }
  std::string formatDescriptor() const override { return "Silent"; }
  std::string fileExtension() const override { return ".none"; }
  void openFile(std::string const&, std::ofstream&) override {}
  void initialize(OxSystemDataVector const&, std::ostream&) override {}
  void finalize(OxSystemDataVector const&, std::ostream&) override {}
  void writeComponentOpening(OxBaseSystemDataComponent const&, std::ostream&) const override {}
  void writeDataComponent(OxBaseSystemDataComponent const&, std::ostream&) const override {}
  void writeComponentClosing(OxBaseSystemDataComponent const&, std::ostream&) const override {}
  OxXmlObject* clone() const override { return new SilentWriter(*this); }
  OxXmlObject* newObject() const override { return new SilentWriter(); }
  bool selfTest() const override { return true; }
  bool equality(OxXmlObject const* other) const override {
    // The class has no state, so two writers of this kind are equal whenever the types match.
    // Comparing vectors of them therefore depends only on which kinds they hold.
    return dynamic_cast<SilentWriter const*>(other) != nullptr;
  }
};

TEST(OxOutputWriterVector, WritersAreFoundByLocalName) {
  OxOutputWriterVector writers;
  EXPECT_FALSE(writers.isWriterIncluded(OxToken(OxSim::OxSimNamespace + "textOutputWriter")));
  writers.pushBack(SilentWriter());
  EXPECT_TRUE(writers.isWriterIncluded(OxToken(OxSim::OxSimNamespace + "textOutputWriter")));
  // A token without a namespace matches too, since only the local name counts.
  EXPECT_TRUE(writers.isWriterIncluded(OxToken("textOutputWriter")));
  EXPECT_FALSE(writers.isWriterIncluded(OxToken(OxSim::OxSimNamespace + "xmlOutputWriter")));

  OxOutputWriterVector copy(writers);
  EXPECT_EQ(copy, writers);
  EXPECT_NE(&copy[0], &writers[0]);
  EXPECT_NE(copy, OxOutputWriterVector());
}

}  // namespace
