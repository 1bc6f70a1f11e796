// Every class of the function library written, read into a fresh object and
// compared; hostile documents are refused with a message and never crash.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "foundCore/oxPrint.h"
#include "function/oxCompositeFunctionContainer.h"
#include "function/oxFunctionTokens.h"
#include "function/oxLinearScalarFunction.h"
#include "function/oxSCurveUnitaryMap.h"
#include "function/oxScalarFunctionContainer.h"
#include "function/oxTableFunctionInterpolator.h"
#include "function/oxTableFunctionVectorSearch.h"
#include "function/oxUnitaryMapContainer.h"

namespace {

// Turns function objects into XML text and back, and checks what happens when that text is
// damaged. A table of factories supplies one filled and one default object per entry; the round
// trip writes the first, reads the text into the second and compares them through the common base
// class. The refusal tests start from text the writer made, swap one passage and expect the read
// to fail with a message, leaving an object that answers with zeros or false. A PrintCapture has
// to exist before the read whose message it is to collect.
struct Kind {
  char const* name;
  // Makes a new heap copy of the filled object on each call; the caller owns it.
  std::function<std::unique_ptr<OxXmlObject>()> sample;
  // Makes a default-constructed object of the same class, the target of the read. What the
  // document fails to carry keeps its default value and shows up in the comparison wherever the
  // sample differs from it.
  std::function<std::unique_ptr<OxXmlObject>()> empty;
  OxToken root;
};

// T is deduced as the concrete class, so both factories build the full object although they return
// it as OxXmlObject.
template <class T>
Kind kind(char const* name, T const& sample, OxToken const& root) {
  // The sample is captured by value: the test objects passed in are temporaries, gone long before
  // the factory runs.
  return {name, [sample] { return std::unique_ptr<OxXmlObject>(new T(sample)); },
          [] { return std::unique_ptr<OxXmlObject>(new T()); }, root};
}

// OxScalarFunctionContainer appears twice, filled and empty, because a container holding nothing
// must also write a document that reads back successfully.
std::vector<Kind> kinds() {
  return {
      kind("linear", OxLinearScalarFunction::testObject(), OxLinearScalarFunction::classToken()),
      kind("scalarContainer", OxScalarFunctionContainer::testObject(), OxScalarFunctionContainer::classToken()),
      kind("emptyScalarContainer", OxScalarFunctionContainer(), OxScalarFunctionContainer::classToken()),
      kind("sCurve", OxSCurveUnitaryMap::testObject(), OxSCurveUnitaryMap::classToken()),
      kind("unitaryContainer", OxUnitaryMapContainer::testObject(), OxUnitaryMapContainer::classToken()),
      kind("search", OxTableFunctionVectorSearch::testObject(), OxTableFunctionVectorSearch::classToken()),
      kind("interpolator", OxTableFunctionInterpolator::testObject(), OxTableFunctionInterpolator::classToken()),
      kind("compositeContainer", OxCompositeFunctionContainer::testObject1(),
           OxCompositeFunctionContainer::classToken()),
  };
}

}  // namespace

TEST(OxFunctionXml, EveryClassRoundTrips) {
  for (Kind const& k : kinds()) {
    SCOPED_TRACE(k.name);
    std::unique_ptr<OxXmlObject> const sample = k.sample();
    std::unique_ptr<OxXmlObject> const fresh = k.empty();
    std::string buffer;
    // ASSERT stops the test here, since after a failed write there is no document worth reading.
    ASSERT_TRUE(sample->writeToBuffer(buffer, k.root));
    ASSERT_TRUE(fresh->readFromBuffer(buffer)) << buffer;
    EXPECT_TRUE(fresh->equality(sample.get())) << buffer;
    EXPECT_TRUE(sample->selfTest());
    // clone() hands over a raw pointer; the unique_ptr takes ownership of it.
    std::unique_ptr<OxXmlObject> const copy(sample->clone());
    EXPECT_TRUE(copy->equality(sample.get()));
  }
}

TEST(OxFunctionXml, ContainerDocumentNamesItsKind) {
  std::string buffer;
  ASSERT_TRUE(OxScalarFunctionContainer::testObject().writeToBuffer(buffer, OxScalarFunctionContainer::classToken()));
  EXPECT_NE(buffer.find("linearScalarFunction"), std::string::npos);
  EXPECT_NE(buffer.find("startValue"), std::string::npos);
  ASSERT_TRUE(
      OxCompositeFunctionContainer::testObject1().writeToBuffer(buffer, OxCompositeFunctionContainer::classToken()));
  EXPECT_NE(buffer.find("tableFunctionInterpolator"), std::string::npos);
  EXPECT_NE(buffer.find("binarySearch"), std::string::npos);
}

TEST(OxFunctionXml, ContainersOfDifferentKindsOrValuesDiffer) {
  OxScalarFunctionContainer a = OxScalarFunctionContainer::testObject();
  OxScalarFunctionContainer b = a;
  EXPECT_TRUE(a == b);
  // If the two containers shared one function, this would change both and the next comparison
  // would still find them equal.
  b.setEndValue(7.0);
  EXPECT_FALSE(a == b);
  EXPECT_FALSE(a == OxScalarFunctionContainer());
  EXPECT_EQ(a.endValue(), OxLinearScalarFunction::testObject().endValue()) << "the copy is deep";
}

namespace {

std::string const ns = OxFunction::OxFunctionNamespace;

// Wraps the body in a root element that carries the library's namespace. Both strings go in
// unescaped, so callers must pass a valid element name and well-formed markup.
std::string document(std::string const& root, std::string const& body) {
  return "<?xml version=\"1.0\"?>\n<" + root + " xmlns=\"" + ns + "\">" + body + "</" + root + ">\n";
}

}  // namespace

TEST(OxFunctionXml, HostileTableDocumentsAreRefused) {
  // Documents written by hand: the writer's own layout, with bad content.
  std::string sample;
  ASSERT_TRUE(OxTableFunctionVectorSearch::testObject().writeToBuffer(sample,
                                                                      OxTableFunctionVectorSearch::classToken()));
  // Each `from` must match the writer's text exactly, line break and indentation included. The
  // single-breakpoint case changes the size attribute together with the values, so the count
  // agrees and the refusal is about having one breakpoint.
  struct Case {
    char const* name;
    std::string from, to;
  } const cases[] = {
      {"falling breakpoints", "0 0.5 2 3", "0 5 2 3"},
      {"non-finite breakpoint", "0 0.5 2 3", "0 0.5 nan 3"},
      {"one breakpoint", "<independentVector size=\"4\">\n  <group>0 0.5 2 3",
       "<independentVector size=\"1\">\n  <group>0"},
      {"unknown option", ">clamp<", ">7<"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = sample;
    std::size_t const at = text.find(c.from);
    // Without this check a changed writer layout would leave the text intact, and the case would
    // test a good document.
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, c.from.size(), c.to);
    Ox::PrintCapture capture;
    OxTableFunctionVectorSearch search;
    EXPECT_FALSE(search.readFromBuffer(text)) << text;
    EXPECT_FALSE(search.isInitialised());
    EXPECT_NE(capture.text().find("OxTableFunctionVectorSearch::init(): "), std::string::npos) << capture.text();
    // Starting at 9 shows that the failed search itself writes index 0.
    unsigned int i = 9;
    double t = 9;
    EXPECT_FALSE(search.search(1.0, i, t));
    EXPECT_EQ(i, 0u);
  }
}

TEST(OxFunctionXml, InterpolatorWhoseTableMissesTheGridIsRefused) {
  OxTableFunctionInterpolator interpolator = OxTableFunctionInterpolator::testObject();
  std::string buffer;
  ASSERT_TRUE(interpolator.writeToBuffer(buffer, OxTableFunctionInterpolator::classToken()));
  // The last table one value short.
  std::string const full = "<element size=\"6\">\n   <group>0 0 0 0 1 2</group>";
  std::size_t const at = buffer.find(full);
  ASSERT_NE(at, std::string::npos) << buffer;
  // Size and values shrink together, so the list is consistent in itself and only disagrees with
  // the grid, which needs six values.
  buffer.replace(at, full.size(), "<element size=\"5\">\n   <group>0 0 0 0 1</group>");
  Ox::PrintCapture capture;
  OxTableFunctionInterpolator fresh;
  EXPECT_FALSE(fresh.readFromBuffer(buffer));
  EXPECT_NE(capture.text().find("table 1: expected 6 values, got 5"), std::string::npos) << capture.text();
  bool inRange = true;
  std::vector<double> const& out = fresh.evaluate({0.5, 0.5}, inRange);
  EXPECT_FALSE(inRange);
  // Two tables were read, so the refused interpolator still gives two values, both zero.
  EXPECT_EQ(out, std::vector<double>(2, 0.0));
}

TEST(OxFunctionXml, EmptyAndGarbageDocumentsFail) {
  for (std::string const& text : {std::string(), std::string("not xml at all"), std::string("<a><b></a>")}) {
    SCOPED_TRACE(text);
    Ox::PrintCapture capture;
    OxCompositeFunctionContainer container;
    EXPECT_FALSE(container.readFromBuffer(text));
    // A failed read must not leave a partly read element behind.
    EXPECT_EQ(container.topElement(), nullptr);
  }
  // A kind that does not exist is skipped and the container stays empty.
  Ox::PrintCapture capture;
  OxScalarFunctionContainer scalar;
  scalar.readFromBuffer(document("scalarFunctionContainer", "<cubicScalarFunction/>"));
  EXPECT_TRUE(scalar.isEmpty());
  EXPECT_EQ(scalar.evaluate(0.5), 0.0);
}
