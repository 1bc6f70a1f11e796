#include "simulationAnalysis/writers/oxMathematicaOutputWriter.h"

#include "simulation/oxSimTokens.h"
#include "simulationAnalysis/capture/oxBaseSystemDataComponent.h"
#include "xml/oxSelfTestRoundTrip.h"

std::string const OxMathematicaOutputWriter::m_TheFormatDescriptor = "Mathematica";
std::string const OxMathematicaOutputWriter::m_TheFileExtension = ".nb";

namespace {

// Everything before the label line: the comment with the contact block, the
// notebook's position comments and the opening of the `Data` assignment.
char const NotebookHead[] =
    "(************** Content-type: application/mathematica **************\n"
    "                     CreatedBy='Norix'\n"
    "\n"
    "For more information on Norix, contact its maker:\n"
    "  Web:       http://www.example.com\n"
    "  E-mail:    info@example.com\n"
    "  Telephone: +00 000 000 0000\n"
    "\n"
    "For more information on Mathematica notebooks, contact the vendor of the\n"
    "notebook program, Wolfram Research, Inc.:\n"
    "  Web:       http://www.example.org\n"
    "  E-mail:    info@example.org\n"
    "  Telephone: +00 000 000 0000\n"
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

// Closes `Data`, then the cells that turn each column into a variable named
// after its cleaned label, and the notebook options.
char const NotebookTail[] =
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

/// Letters, digits and the characters the tail strips from a label before
/// it names a variable; any other character could turn the label into code
/// when the notebook is evaluated.
bool keptInLabel(char c) {
  // ASCII only, whatever the process locale calls a letter.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ':' || c == ' ' ||
         c == '-' || c == '[' || c == ']';
}

void appendLabel(std::string& line, std::string const& label) {
  line += '"';
  for (char c : label)
    if (keptInLabel(c)) line += c;
  line += '"';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

/// The end of the digits that start at `at`.
std::size_t skipDigits(std::string const& text, std::size_t at) {
  while (at < text.size() && isDigit(text[at])) ++at;
  return at;
}

/// A value text as the notebook reads it. The notebook takes "1e-05" for
/// 1 times the symbol e minus 5, so an exponent becomes "*^" (with a point
/// in the mantissa, which keeps the value a machine real); NaN and the
/// infinities become the notebook's own symbols. A text that is no decimal
/// number is written as Indeterminate: copied, it could run as code.
void appendValue(std::string& line, std::string const& text) {
  if (text == "inf") {
    line += "Infinity";
    return;
  }
  if (text == "-inf") {
    line += "-Infinity";
    return;
  }
  std::size_t const mantissaStart = !text.empty() && text[0] == '-' ? 1 : 0;
  std::size_t at = skipDigits(text, mantissaStart);
  std::size_t const integerDigits = at - mantissaStart;
  std::size_t fractionDigits = 0;
  bool const point = at < text.size() && text[at] == '.';
  if (point) {
    std::size_t const fraction = at + 1;
    at = skipDigits(text, fraction);
    fractionDigits = at - fraction;
  }
  std::size_t const mantissaEnd = at;
  std::size_t exponentStart = text.size();
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    exponentStart = at;
    at = skipDigits(text, at);
    if (at == exponentStart) exponentStart = std::string::npos;
  }
  if (integerDigits + fractionDigits == 0 || exponentStart == std::string::npos || at != text.size()) {
    line += "Indeterminate";
    return;
  }
  line.append(text, 0, mantissaEnd);
  if (exponentStart == text.size()) return;
  if (!point) line += '.';
  line += "*^";
  if (text[exponentStart - 1] == '-') line += '-';
  line.append(text, exponentStart, std::string::npos);
}

}  // namespace

OxToken const& OxMathematicaOutputWriter::classToken() { return OxSim::OxMathematicaOutputWriterToken; }

void OxMathematicaOutputWriter::openFile(std::string const& fileName, std::ofstream& stream) {
  openOutputFile(fileName, stream);
}

void OxMathematicaOutputWriter::initialize(OxSystemDataVector const&, std::ostream& stream) {
  stream << NotebookHead;
}

void OxMathematicaOutputWriter::finalize(OxSystemDataVector const&, std::ostream& stream) {
  stream << NotebookTail;
}

void OxMathematicaOutputWriter::writeDataComponent(OxBaseSystemDataComponent const& component,
                                                   std::ostream& stream) const {
  std::vector<std::string>& elements = m_scratch.elements();
  component.getStringElements(elements);
  std::string& line = m_scratch.line();
  line.clear();
  bool const labels = component.type() == OxBaseSystemDataComponent::captureComponent;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (i == 0)
      line += labels ? "{" : ",{";
    else
      line += " ,";
    if (labels)
      appendLabel(line, elements[i]);
    else
      appendValue(line, elements[i]);
  }
  line += "}\n";
  stream.write(line.data(), static_cast<std::streamsize>(line.size()));
}

bool OxMathematicaOutputWriter::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxMathematicaOutputWriter.xml", classToken());
}
