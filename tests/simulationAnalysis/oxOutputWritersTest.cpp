// The five file formats, written through the stored-data driver in a
// scratch folder and compared byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "simulationAnalysis/storage/oxSystemDataVector.h"
#include "simulationAnalysis/writers/oxSystemStoredData.h"
#include "tests/simulationAnalysis/oxWriterTestRun.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

using namespace OxWriterTest;
using OxOutputWriters = OxSelfTestScratch;

/// Labels Time, Point Path Index and "Manip[0]:" + description; the samples
/// (0.1, 2.5) and (0.2, 3) unless `samples` is false.
void run(std::string const& base, std::string const& description = "Value", bool samples = true) {
  // The order of the calls is fixed: writers first, then storage, then the file opened, filled and
  // finished. A failed ASSERT leaves only this function, so the calling test goes on to its own
  // comparisons.
  OxSystemStoredData stored;
  ASSERT_TRUE(stored.setOutputWriterVector(allWriters()));
  // This capture supplies the labels; its value 0 appears in no file as a sample.
  stored.allocateStorage(captureOf(description, 0));
  ASSERT_TRUE(stored.beginSaveToFile(base));
  if (samples) {
    ASSERT_TRUE(stored.saveCapturedData(0.1, captureOf(description, 2.5)));
    ASSERT_TRUE(stored.saveCapturedData(0.2, captureOf(description, 3)));
  }
  ASSERT_TRUE(stored.finishSaveToFile());
}

// The head is kept in two pieces because the text between them is not compared: notebookBody wants
// this piece at offset 0 and then searches for the second.
std::string const NotebookHeadStart =
    "(************** Content-type: application/mathematica **************\n"
    "                     CreatedBy='Norix'\n"
    "\n";
// The positions in these comments are fixed text, expected unchanged whatever the number of
// samples.
std::string const NotebookHeadEnd =
    "*******************************************************************)\n"
    "\n"
    "\n"
    "(*NotebookFileLineBreakTest\n"
    "NotebookFileLineBreakTest*)\n"
    "(*NotebookOptionsPosition[      2080,         67]*)\n"
    "(*NotebookOutlinePosition[      2744,         90]*)\n"
    "(*  CellTagsIndexPosition[      2700,         86]*)\n"
    "(*WindowFrame->Normal*)\n"
    "\n"
    "\n"
    "Notebook[{\n"
    "Cell[BoxData[\n"
    "    \\(\\(Data = {\n";
// When evaluated, this code strips ':', ' ', '-', '[' and ']' from each label in the first row and
// then assigns the column below it to a variable of that name, so "Manip[0]:Value" becomes
// Manip0Value. Label text therefore reaches ToExpression as code, which is why it matters which
// characters the writer lets through.
std::string const NotebookTail =
    "};\\)\\)], \"Input\",\n"
    "CellOpen->False],\n"
    "\n"
    "Cell[BoxData[\n"
    "    \\(Do[Data[\\([1, ii]\\)] = \n"
    "        StringReplace[\n"
    "          Data[\\([1, \n"
    "              ii]\\)], {\"\\<:\\>\" -> \"\\<\\>\", \"\\< \\>\" \\[Rule] \"\\<\\>\", \"\\<-\\>\" -> \\\n"
    "\"\\<\\>\", \"\\<[\\>\" -> \"\\<\\>\", \"\\<]\\>\" -> \"\\<\\>\"}]\\ ; \n"
    "      ToExpression[\n"
    "        Data[\\([1, ii]\\)] <> \"\\<=\\>\" <> \"\\<Table[Data[[jj,\\>\" <> \n"
    "          ToString[ii] <> \"\\<]],{jj,2,Length[Data]}]\\>\"], {ii, 1, \n"
    "        Length[Data[\\([1]\\)]]}]\\)], \"Input\",\n"
    "  CellOpen->False],\n"
    "\n"
    "Cell[BoxData[\n"
    "    \\(variables = Data[\\([1]\\)]\\)], \"Input\"]\n"
    "},\n"
    "FrontEndVersion->\"5.2 for Microsoft Windows\",\n"
    "ScreenRectangle->{{0, 1280}, {0, 911}},\n"
    "WindowSize->{532, 740},\n"
    "WindowMargins->{{0, Automatic}, {Automatic, 0}},\n"
    "ShowSelection->True\n"
    "]\n"
    "\n"
    "\n"
    "\n"
    "(*******************************************************************\n"
    "End of Mathematica Notebook file.\n"
    "*******************************************************************)\n"
    "\n";

/// The notebook's text between its head and its tail; fails the test when
/// either is not where it belongs.
std::string notebookBody(std::string const& notebook) {
  // EXPECT is used because ASSERT cannot be used in a function that returns a value. The checks do
  // not stop the function, so the tests below must guard the arithmetic themselves.
  EXPECT_EQ(notebook.compare(0, NotebookHeadStart.size(), NotebookHeadStart), 0);
  std::size_t const head = notebook.find(NotebookHeadEnd);
  EXPECT_NE(head, std::string::npos);
  EXPECT_GE(notebook.size(), NotebookTail.size());
  // Without this, the unsigned subtraction for `tail` could wrap, and substr would throw on the
  // huge offset.
  if (head == std::string::npos || notebook.size() < NotebookTail.size()) return "";
  std::size_t const tail = notebook.size() - NotebookTail.size();
  EXPECT_EQ(notebook.substr(tail), NotebookTail);
  std::size_t const body = head + NotebookHeadEnd.size();
  // Head and tail could overlap in a damaged notebook; tail - body would then wrap to a huge
  // length.
  return body <= tail ? notebook.substr(body, tail - body) : "";
}

std::string bytes(std::initializer_list<unsigned int> list) {
  std::string out;
  for (unsigned int b : list) out += static_cast<char>(b);
  return out;
}

std::string mrdHeader(std::string const& fields) {
  // `fields` may hold at most 80 characters, or the padding length wraps. "6\t3\t2\t1000" has 10,
  // so 70 spaces follow and the line with its newline takes 81 bytes.
  return fields + std::string(80 - fields.size(), ' ') + "\n";
}

TEST_F(OxOutputWriters, TwoSamplesInEveryFormat) {
  run("run1");
  EXPECT_EQ(fileText("run1.csv"), "Time,Point Path Index,Manip[0]:Value\n0.1,0,2.5\n0.2,0,3\n");
  EXPECT_EQ(fileText("run1.m"),
            "Description=[\n"
            "'Time'\t'Point Path Index'\t'Manip[0]:Value'\n"
            "];\n"
            "Data=[\n"
            "0.1\t0\t2.5;\n"
            "0.2\t0\t3;\n"
            "];\n");
  // The header starts with the number of values, columns and rows: 2 rows of 3 columns make 6. The
  // values follow as big-endian 32-bit floats, so 0.1 is 3D CC CC CD and 2.5 is 40 20 00 00.
  EXPECT_EQ(fileText("run1.mrd"), mrdHeader("6\t3\t2\t1000") +
                                      "Time  -  Point_Path_Index  -  Manip[0]:Value  -\n\n\n" +
                                      bytes({0x3D, 0xCC, 0xCC, 0xCD, 0, 0, 0, 0, 0x40, 0x20, 0, 0,  //
                                             0x3E, 0x4C, 0xCC, 0xCD, 0, 0, 0, 0, 0x40, 0x40, 0, 0}));
  EXPECT_EQ(notebookBody(fileText("run1.nb")),
            "{\"Time\" ,\"Point Path Index\" ,\"Manip[0]:Value\"}\n"
            ",{0.1 ,0 ,2.5}\n"
            ",{0.2 ,0 ,3}\n");

  std::string const xml = fileText("run1.xml");
  std::size_t const root = xml.find("<default");
  ASSERT_NE(root, std::string::npos) << xml;
  std::string const rootTag = xml.substr(root, xml.find('>', root) - root);
  // The root says size 0 although three components follow, and reading the file back below still
  // finds all of them; the attribute cannot be used as a count.
  EXPECT_NE(rootTag.find("size=\"0\""), std::string::npos) << rootTag;
  EXPECT_NE(rootTag.find("capturedDataStream"), std::string::npos) << rootTag;
  OxSystemDataVector back;
  ASSERT_TRUE(readCapturedFile(back, "run1.xml"));
  // One component holds the labels, and each of the two samples adds another.
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[0].type(), 0);
  std::vector<std::string> row;
  back[2].getStringElements(row);
  EXPECT_EQ(row, (std::vector<std::string>{"0.2", "0", "3"}));
}

TEST_F(OxOutputWriters, ARunWithoutSamples) {
  run("empty", "Value", false);
  EXPECT_EQ(fileText("empty.csv"), "Time,Point Path Index,Manip[0]:Value\n");
  EXPECT_EQ(fileText("empty.m"),
            "Description=[\n'Time'\t'Point Path Index'\t'Manip[0]:Value'\n];\nData=[\n];\n");
  EXPECT_EQ(fileText("empty.mrd"),
            mrdHeader("0\t3\t0\t1000") + "Time  -  Point_Path_Index  -  Manip[0]:Value  -\n\n\n");
  EXPECT_EQ(notebookBody(fileText("empty.nb")), "{\"Time\" ,\"Point Path Index\" ,\"Manip[0]:Value\"}\n");
  OxSystemDataVector back;
  ASSERT_TRUE(readCapturedFile(back, "empty.xml"));
  // Only the component with the labels is left.
  EXPECT_EQ(back.size(), 1u);
}

TEST_F(OxOutputWriters, HostileLabelsStayInsideTheirField) {
  // The description holds characters that mean something in at least one format: quotes, a comma,
  // an apostrophe, a newline, comment marks, braces and a call. Each writer must turn them into
  // plain label text by its own rules.
  run("hostile", "q\"u,o'te\nx(*{}*)Run[\"rm\"]");
  // The field is put in quotes and each quote inside it is doubled, which lets the comma and the
  // newline stay as they are.
  EXPECT_EQ(fileText("hostile.csv"),
            "Time,Point Path Index,\"Manip[0]:q\"\"u,o'te\nx(*{}*)Run[\"\"rm\"\"]\"\n0.1,0,2.5\n0.2,0,3\n");
  // The apostrophe is doubled because it delimits the text, and the newline becomes a space
  // because a MATLAB character literal cannot span lines.
  EXPECT_EQ(fileText("hostile.m"),
            "Description=[\n"
            "'Time'\t'Point Path Index'\t'Manip[0]:q\"u,o''te x(*{}*)Run[\"rm\"]'\n"
            "];\n"
            "Data=[\n"
            "0.1\t0\t2.5;\n"
            "0.2\t0\t3;\n"
            "];\n");
  // Quotes, comma, apostrophe, newline, parentheses, stars and braces are dropped here. Square
  // brackets may stay, as the notebook's own code strips them before it evaluates the name.
  EXPECT_EQ(notebookBody(fileText("hostile.nb")),
            "{\"Time\" ,\"Point Path Index\" ,\"Manip[0]:quotexRun[rm]\"}\n"
            ",{0.1 ,0 ,2.5}\n"
            ",{0.2 ,0 ,3}\n");
  std::string const mrd = fileText("hostile.mrd");
  // Skips the 81 bytes of the header line and leaves off the 24 bytes of data, which are 2 rows *
  // 3 columns * 4 bytes. Spaces and the newline within a label become underscores, because blanks
  // separate the labels.
  EXPECT_EQ(mrd.substr(81, mrd.size() - 81 - 24),
            "Time  -  Point_Path_Index  -  Manip[0]:q\"u,o'te_x(*{}*)Run[\"rm\"]  -\n\n\n");
}

TEST(OxMrdOutputWriter, HeaderCountsSurviveCopiesAndFinalizing) {
  OxMrdOutputWriter writer;
  std::ostringstream stream;
  OxSystemDataVector data;
  writer.initialize(data, stream);
  OxSystemDataCapture const capture = captureOf("Value", 0);
  writer.writeDataComponent(capture, stream);
  EXPECT_EQ(writer.columnCount(), 3u);
  OxMrdOutputWriter const copy(writer);
  EXPECT_EQ(copy.columnCount(), 3u);
  EXPECT_EQ(copy, writer);
  writer.finalize(data, stream);
  // A second call must leave the header with the same counts. Only labels were written, so there
  // are 3 columns but neither rows nor values.
  writer.finalize(data, stream);
  EXPECT_EQ(stream.str().substr(0, 81), mrdHeader("0\t3\t0\t1000"));
}

/// A value row of given texts, which a writer must take as they come.
class TextRow : public OxBaseSystemDataComponent {
public:
  // Passes texts straight to a writer, including ones that no captured double would ever produce.
  explicit TextRow(std::vector<std::string> texts = {}) : m_texts(std::move(texts)) {}
  OxToken token() const override { return OxToken("textRow"); }
  // Makes the writers treat the component as a row of values instead of a row of labels.
  int type() const override { return storageComponent; }
  void getStringElements(std::vector<std::string>& elements) const override { elements = m_texts; }
  void registerComponents() override {}
  OxXmlObject* clone() const override { return new TextRow(*this); }
  OxXmlObject* newObject() const override { return new TextRow(); }
  bool selfTest() const override { return true; }
  bool equality(OxXmlObject const*) const override { return false; }

private:
  std::vector<std::string> m_texts;
};

TEST_F(OxOutputWriters, NotebookValuesTakeTheNotebooksNumberForm) {
  struct Case {
    char const* name;
    double value;
    char const* form;
  };
  double const infinity = std::numeric_limits<double>::infinity();
  // An exponent is written as *^ after a mantissa that must have a decimal point, so 1e-05 becomes
  // 1.*^-05 with its exponent digits kept, while 2.5e-07 already has its point. The long integral
  // shows all digits of the nearest double, which is why they differ from the literal's last ones.
  Case const cases[] = {
      {"tiny", 1e-05, "1.*^-05"},
      {"negative tiny", -2.5e-07, "-2.5*^-07"},
      {"subnormal", 5e-324, "5.*^-324"},
      {"huge", 1e21, "1.*^21"},
      {"largest", 1.7976931348623157e308, "1.7976931348623157*^308"},
      {"integral", 3, "3"},
      {"negative", -0.125, "-0.125"},
      {"long integral", 123456789012345680000.0, "123456789012345683968"},
      {"nan", std::numeric_limits<double>::quiet_NaN(), "Indeterminate"},
      {"infinity", infinity, "Infinity"},
      {"negative infinity", -infinity, "-Infinity"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxSystemStoredData stored;
    ASSERT_TRUE(stored.setOutputWriterVector(only<OxMathematicaOutputWriter>()));
    stored.allocateStorage(captureOf("Value", 0));
    // Each case saves to the same name, so the file must be replaced and not appended to.
    ASSERT_TRUE(stored.beginSaveToFile("forms"));
    ASSERT_TRUE(stored.saveCapturedData(0.5, captureOf("Value", c.value)));
    ASSERT_TRUE(stored.finishSaveToFile());
    EXPECT_EQ(
        notebookBody(fileText("forms.nb")),
        "{\"Time\" ,\"Point Path Index\" ,\"Manip[0]:Value\"}\n,{0.5 ,0 ," + std::string(c.form) + "}\n");
  }
}

TEST(OxMathematicaOutputWriter, ValueTextsThatAreNoNumberAreIndeterminate) {
  OxMathematicaOutputWriter writer;
  std::ostringstream stream;
  // The whole text has to be a number: "1e" and "2e5x" are rejected although they begin like one,
  // and "Run[1]" must not arrive as an expression. "1.5E+3" is accepted and loses its plus sign,
  // and ".5" passes unchanged.
  writer.writeDataComponent(TextRow({"x", "", "-", "1e", ".", "2e5x", "1.5E+3", "Run[1]", ".5", "-nan"}),
                            stream);
  EXPECT_EQ(
      stream.str(),
      ",{Indeterminate ,Indeterminate ,Indeterminate ,Indeterminate ,Indeterminate ,Indeterminate ,1.5*^3 "
      ",Indeterminate ,.5 ,Indeterminate}\n");
}

TEST(OxMrdOutputWriter, ValueTextsThatAreNoNumberAreWrittenAsZero) {
  OxMrdOutputWriter writer;
  std::ostringstream stream;
  // Here, unlike in the notebook, a leading number is enough: " 1.5" gives 3F C0 00 00 and
  // "-2e1tail" gives -20, or C1 A0 00 00. The rest become 0 and still take four bytes each, which
  // keeps the columns aligned.
  writer.writeDataComponent(TextRow({" 1.5", "x", "-2e1tail", ""}), stream);
  EXPECT_EQ(stream.str(), bytes({0x3F, 0xC0, 0, 0, 0, 0, 0, 0, 0xC1, 0xA0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(writer.rowCount(), 1u);
}

TEST(OxXmlOutputWriter, AFailedStreamGetsNoDocument) {
  OxXmlOutputWriter writer;
  OxSystemDataVector data;
  std::ostringstream failed;
  failed.setstate(std::ios::failbit);
  writer.initialize(data, failed);
  // With no document open, the row and the finalizing below must write nothing either.
  EXPECT_FALSE(writer.documentOpen());
  writer.writeDataComponent(captureOf("Value", 0), failed);
  writer.finalize(data, failed);
  EXPECT_EQ(failed.str(), "");

  std::ostringstream first;
  writer.initialize(data, first);
  EXPECT_TRUE(writer.documentOpen());
  OxXmlOutputWriter const copy(writer);
  // An open document stays with the writer that began it; a copy starts without one.
  EXPECT_FALSE(copy.documentOpen());
  std::ostringstream second;
  writer.initialize(data, second);  // drops the first document unfinished
  writer.writeDataComponent(captureOf("Value", 0), second);
  writer.finalize(data, second);
  EXPECT_FALSE(writer.documentOpen());
  // The closing tag shows that the second document was finished in its own stream.
  EXPECT_NE(second.str().find("</default>"), std::string::npos) << second.str();
}

TEST(OxOutputWriterKinds, TokensDescriptorsAndExtensions) {
  struct Case {
    char const* token;
    char const* descriptor;
    char const* extension;
  } const cases[] = {
      {"mathematicaOutputWriter", "Mathematica", ".nb"},
      {"matlabOutputWriter", "MATLAB", ".m"},
      {"mrdOutputWriter", "MRD", ".mrd"},
      {"textOutputWriter", "Comma-Delimited Text", ".csv"},
      {"xmlOutputWriter", "XML", ".xml"},
  };
  // The table above follows the order of allWriters(), since the two are matched by index.
  OxOutputWriterVector const writers = allWriters();
  ASSERT_EQ(writers.size(), 5u);
  for (unsigned int i = 0; i < 5; ++i) {
    SCOPED_TRACE(cases[i].token);
    EXPECT_EQ(writers[i].token().localName(), cases[i].token);
    EXPECT_EQ(writers[i].formatDescriptor(), cases[i].descriptor);
    EXPECT_EQ(writers[i].fileExtension(), cases[i].extension);
  }
  std::string text;
  ASSERT_TRUE(writers.writeToBuffer(text, OxOutputWriterVector::classToken()));
  OxOutputWriterVector back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_EQ(back, writers);
  EXPECT_TRUE(back.isWriterIncluded(OxToken("mrdOutputWriter")));
}

TEST_F(OxOutputWriters, OpenFileLeavesAnOpenStreamAloneAndFailsOnABadName) {
  OxOutputWriterVector writers = allWriters();
  for (unsigned int i = 0; i < writers.size(); ++i) {
    OxBaseOutputWriter& writer = writers[i];
    SCOPED_TRACE(writer.formatDescriptor());
    std::string const first = "first" + writer.fileExtension();
    std::ofstream open(first);
    // The stream is already open, so the call must neither switch it to another file nor create
    // that file.
    writer.openFile("second" + writer.fileExtension(), open);
    open << "kept";
    // Closing flushes the text, so that the file can be read back.
    open.close();
    EXPECT_EQ(fileText(first), "kept");
    EXPECT_FALSE(std::ifstream("second" + writer.fileExtension()).is_open());

    std::ofstream bad;
    // A missing folder is not created; the failure shows in the state of the stream, which the
    // caller has to test.
    writer.openFile("no/such/folder" + writer.fileExtension(), bad);
    EXPECT_TRUE(bad.fail());
    EXPECT_FALSE(bad.is_open());
  }
}

}  // namespace
