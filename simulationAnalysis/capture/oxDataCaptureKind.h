#ifndef OX_SIMULATIONANALYSIS_CAPTURE_OXDATACAPTUREKIND_H
#define OX_SIMULATIONANALYSIS_CAPTURE_OXDATACAPTUREKIND_H

#include <string>
#include <typeinfo>
#include <vector>

#include "simulationAnalysis/capture/oxCaptureSources.h"
#include "simulationAnalysis/capture/oxDataCaptureType.h"
#include "xml/oxSelfTestRoundTrip.h"

/// The XML convention shared by the capture kinds, from the constants each
/// kind declares: `classToken()`, `m_theDescription`, `theLevel`,
/// `theDataSize`, `theClassName` (names the self test's file) and
/// `columnLabels()`. The constructor sets the labels and sizes the data with
/// zeros. A kind adds `captureFrom` and, when it has XML members or working
/// members of its own, its copy, assignment, equality and registration.
template <class Kind>
class OxDataCaptureKind : public OxDataCaptureType {
public:
  OxToken token() const override { return Kind::classToken(); }
  std::string const& description() const override { return Kind::m_theDescription; }
  unsigned int dataSize() const override { return Kind::theDataSize; }
  unsigned int type() const override { return Kind::theLevel; }

  OxXmlObject* clone() const override { return new Kind(static_cast<Kind const&>(*this)); }
  OxXmlObject* newObject() const override { return new Kind(); }
  bool equality(OxXmlObject const* other) const override {
    return other != nullptr && typeid(*other) == typeid(Kind) &&
           static_cast<Kind const&>(*this) == *static_cast<Kind const*>(other);
  }
  /// The document round trip of "<class name>.xml" with copies.
  bool selfTest() const override {
    return OxXml::roundTripSelfTest(Kind::testObject(), std::string(Kind::theClassName) + ".xml",
                                    Kind::classToken());
  }

  static OxXmlObject* creator() { return new Kind(); }
  static Kind nullObject() { return Kind(); }
  static Kind testObject() { return Kind(); }

protected:
  OxDataCaptureKind() {
    Labels labels;
    for (char const* text : Kind::columnLabels()) labels.pushBack(OxXmlBasicType<std::string>(text));
    setLabelsAndSize(labels, Kind::theDataSize);
  }
  OxDataCaptureKind(OxDataCaptureKind const& other) = default;
  OxDataCaptureKind& operator=(OxDataCaptureKind const& other) = default;

  /// Every value set to zero, the size set to the kind's: the first step of
  /// every capture. Allocates only when the data had been shrunk.
  void resetData() {
    // The data is a member of exactly this type: a qualified call spares the
    // virtual dispatch, which costs more than resetting a one-column kind.
    Values::Container& data = dataValues().Values::vectorContainer();
    if (data.size() != Kind::theDataSize) data.resize(Kind::theDataSize);
    setZeros(data);
  }

  /// The data reset, then `capture(s)` with manipulator m's sources `s`: the
  /// capture of a kind that reads those sources only. A row's case calls
  /// nothing, so that it saves and restores no registers: the data already
  /// of the kind's size and the row's sources resolved for m. Anything else
  /// is set right out of line first.
  template <class Capture>
  bool captureFromSources(OxCaptureSources const& sources, unsigned int m, Capture capture) {
    Values::Container& data = dataValues().Values::vectorContainer();
    OxManipulatorSources const* resolved = sources.resolved;
    if (data.size() != Kind::theDataSize || resolved == nullptr || resolved->index != m)
      return captureFromSourcesAfresh(sources, m, capture);
    setZeros(data);
    return capture(*resolved);
  }

  /// The kind's size is a constant of at most twenty: plain stores cost less
  /// than a loop.
  static void setZeros(Values::Container& data) {
#pragma GCC unroll 32
    for (unsigned int i = 0; i < Kind::theDataSize; ++i) data[i].value() = 0.0;
  }

  /// The size set back to the kind's after a computation that may have
  /// written more columns.
  void keepDataSize() {
    Values::Container& data = dataValues().Values::vectorContainer();
    if (data.size() != Kind::theDataSize) data.resize(Kind::theDataSize);
  }
  template <class Capture>
  __attribute__((noinline)) bool captureFromSourcesAfresh(OxCaptureSources const& sources, unsigned int m,
                                                          Capture capture) {
    resetData();
    return capture(sources.of(m));
  }
  /// Writes the translation and quaternion (q0 first) of `frame` from column
  /// `first`.
  template <class Frame>
  void storePlacement(Frame const& frame, unsigned int first) {
    Values& data = dataValues();
    for (unsigned int i = 0; i < 3; ++i) data[first + i].value() = frame.translation()[i];
    for (unsigned int i = 0; i < 4; ++i) data[first + 3 + i].value() = frame.orientation()[i];
  }
  /// Writes the six components of a motion or force (linear first).
  template <class SixVector>
  void storeSix(SixVector const& v) {
    Values& data = dataValues();
    for (unsigned int i = 0; i < 3; ++i) {
      data[i].value() = v.linear()[i];
      data[3 + i].value() = v.angular()[i];
    }
  }
  /// Column 0 from entry j of `values`; false when there is none (or no
  /// list).
  template <class List>
  bool storeEntry(List const* values, unsigned int j) {
    if (values == nullptr || j >= values->size()) return false;
    dataValues()[0].value() = (*values)[j].value();
    return true;
  }
};

namespace OxCaptureLabels {
using List = std::vector<char const*>;
inline List motion() { return {"Linear X", "Linear Y", "Linear Z", "Angular X", "Angular Y", "Angular Z"}; }
inline List placement() {
  return {"Translation X", "Translation Y", "Translation Z", "Quaternion 0",
          "Quaternion 1",  "Quaternion 2",  "Quaternion 3"};
}
inline List force() { return {"Force X", "Force Y", "Force Z", "Moment X", "Moment Y", "Moment Z"}; }
}  // namespace OxCaptureLabels

#endif
