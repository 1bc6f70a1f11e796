/*
 * Answers friction questions for two material names given in either order. Each pair has one home
 * in a two-level table, and writes, lookups and the repair of whole tables all rest on the same
 * choice of outer and inner name, so a change to it in one place has to be made in all. The named
 * getters hand their table and default to one shared lookup, and the named setters hand their
 * table to one shared store. Tables that arrive whole, by reading or through a table setter, are
 * repaired before they are used.
 */
#include "manipulator/actuators/oxFrictionCoefficientLookupTool.h"

#include <typeinfo>
#include <vector>

#include "manipulator/oxManipTokens.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

namespace {

typedef OxFrictionCoefficientLookupTool::FrictionTable FrictionTable;
typedef OxFrictionCoefficientLookupTool::PartnerTable PartnerTable;

/// The lookup keys of this thread: assigning a name reuses their storage, so
/// the lookups of a simulation step allocate nothing.
struct ScratchKeys {
  OxXmlBasicType<std::string> outer;
  OxXmlBasicType<std::string> inner;
  void set(std::string const& a, std::string const& b) {
    // For "steel" and "wood", "wood" < "steel" is false, so outer becomes "wood" and inner
    // "steel"; swapping the arguments gives the same keys. Equal names fill both keys alike.
    // storePair makes the same choice on its own and has to agree with this one, or stored pairs
    // would not be found.
    bool const aOuter = b < a;
    outer.value().assign(aOuter ? a : b);
    inner.value().assign(aOuter ? b : a);
  }
};

// One pair of keys per thread, so threads can look up at the same time without sharing a buffer.
// The next lookup on the same thread overwrites them, so no reference to a key may be kept beyond
// the lookup.
ScratchKeys& scratchKeys() {
  thread_local ScratchKeys keys;
  return keys;
}

/// Copies the outer name's partners, puts the value under the inner name
/// and stores the partners back.
void storePair(std::string const& a, std::string const& b, double value, FrictionTable& table) {
  bool const aOuter = b < a;
  OxXmlBasicType<std::string> const outer(aOuter ? a : b);
  OxXmlBasicType<std::string> const inner(aOuter ? b : a);
  PartnerTable partners;
  // The lookup gives read access only, so the row is copied, extended and put back. Starting from
  // an empty row each time would lose partners: with "ice" at 0.1 already under "steel", storing
  // steel with steel at 0.42 would leave 0.42 alone. An outer name that is new does start with an
  // empty row.
  if (PartnerTable const* stored = table.lookupPointer(outer)) partners = *stored;
  partners.add(inner, OxXmlBasicType<double>(value));
  table.add(outer, partners);
}

}  // namespace

// The members are listed by hand, so a field left out here would start with its default in every
// copy, clone included. The assignment and the comparison keep lists of their own that have to
// grow along with this one.
OxFrictionCoefficientLookupTool::OxFrictionCoefficientLookupTool(OxFrictionCoefficientLookupTool const& other)
    : OxXmlCompoundType(other),
      m_normalStatic(other.m_normalStatic),
      m_tangentialStatic(other.m_tangentialStatic),
      m_kinetic(other.m_kinetic),
      m_viscous(other.m_viscous),
      m_rotational(other.m_rotational),
      m_defaultKinetic(other.m_defaultKinetic),
      m_defaultNormalStatic(other.m_defaultNormalStatic),
      m_defaultTangentialStatic(other.m_defaultTangentialStatic),
      m_defaultAngularScale(other.m_defaultAngularScale),
      m_defaultViscous(other.m_defaultViscous) {}

OxFrictionCoefficientLookupTool& OxFrictionCoefficientLookupTool::operator=(
    OxFrictionCoefficientLookupTool const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_normalStatic = other.m_normalStatic;
    m_tangentialStatic = other.m_tangentialStatic;
    m_kinetic = other.m_kinetic;
    m_viscous = other.m_viscous;
    m_rotational = other.m_rotational;
    // For the defaults only the number is taken over, not the wrapper around it.
    m_defaultKinetic.value() = other.m_defaultKinetic.value();
    m_defaultNormalStatic.value() = other.m_defaultNormalStatic.value();
    m_defaultTangentialStatic.value() = other.m_defaultTangentialStatic.value();
    m_defaultAngularScale.value() = other.m_defaultAngularScale.value();
    m_defaultViscous.value() = other.m_defaultViscous.value();
  }
  return *this;
}

OxFrictionCoefficientLookupTool::~OxFrictionCoefficientLookupTool() = default;

// Numbers are compared exactly, without a tolerance. A NaN among the defaults makes a tool unequal
// even to itself.
bool OxFrictionCoefficientLookupTool::operator==(OxFrictionCoefficientLookupTool const& other) const {
  return OxXmlCompoundType::operator==(other) && m_kinetic == other.m_kinetic &&
         m_tangentialStatic == other.m_tangentialStatic && m_normalStatic == other.m_normalStatic &&
         m_viscous == other.m_viscous && m_rotational == other.m_rotational &&
         m_defaultKinetic.value() == other.m_defaultKinetic.value() &&
         m_defaultAngularScale.value() == other.m_defaultAngularScale.value() &&
         m_defaultNormalStatic.value() == other.m_defaultNormalStatic.value() &&
         m_defaultTangentialStatic.value() == other.m_defaultTangentialStatic.value() &&
         m_defaultViscous.value() == other.m_defaultViscous.value();
}

OxXmlObject* OxFrictionCoefficientLookupTool::clone() const {
  return new OxFrictionCoefficientLookupTool(*this);
}

OxXmlObject* OxFrictionCoefficientLookupTool::newObject() const {
  return new OxFrictionCoefficientLookupTool();
}

bool OxFrictionCoefficientLookupTool::equality(OxXmlObject const* other) const {
  // The cast is reached only after the types have matched, so a derived tool is unequal even if
  // all its coefficients agree.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxFrictionCoefficientLookupTool const*>(other);
}

OxToken const& OxFrictionCoefficientLookupTool::classToken() {
  return OxManip::OxFrictionCoefficientLookupToolToken;
}

bool OxFrictionCoefficientLookupTool::selfTest() const {
  static char const* const fileName = "OxFrictionCoefficientLookupTool.xml";
  OxFrictionCoefficientLookupTool const sample = testObject();
  bool result = OxXml::roundTripSelfTest(sample, fileName, classToken());
  // The lookups on a tool read back, in the material orders a caller meets:
  // a table that answered only one order would fail here.
  OxFrictionCoefficientLookupTool back;
  // The call stands before "&& result" so that it runs and fills back even if the first round trip
  // failed. The checks below are ordered the same way.
  result = OxXml::writeAndReadLiterally(sample, back, OxXml::selfTestPath(fileName), classToken()) && result;
  // The expected numbers differ from the defaults of their tables, so a lost entry cannot pass:
  // without its entry this pair would give 0.3, not 0.42.
  result = back.coefficientOfKineticFriction("steel", "steel") == 0.42 && result;
  result = back.coefficientOfKineticFriction("wood", "wood") == 0.4 && result;
  // The sample stored this pair as wood and steel; asked the other way round, it still leads to
  // outer "wood" and inner "steel".
  result = back.normalCoefficientOfStaticFriction("steel", "wood") == 0.94 && result;
  result = back.coefficientOfViscousFriction("water", "steel") == 0.2 && result;
  return result;
}

bool OxFrictionCoefficientLookupTool::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxFrictionCoefficientLookupTool::read(OxXmlReader& reader) {
  bool const result = OxXmlCompoundType::read(reader);
  // Runs even when the base read reported failure, so the entries that did arrive can be found.
  // The result returned is still that of the base read.
  for (FrictionTable* table : {&m_normalStatic, &m_tangentialStatic, &m_kinetic, &m_viscous, &m_rotational})
    bringIntoKeyOrder(*table);
  return result;
}

bool OxFrictionCoefficientLookupTool::write(OxXmlWriter& writer) const {
  return OxXmlCompoundType::write(writer);
}

void OxFrictionCoefficientLookupTool::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxFrictionCoefficientLookupTool));
  // Each token is tied to the address of a member of this very object, so the registration holds
  // for this object and not for its copies.
  registerComponent(OxManip::OxKineticFrictionMapToken, &m_kinetic);
  registerComponent(OxManip::OxTangentialStaticFrictionMapToken, &m_tangentialStatic);
  registerComponent(OxManip::OxNormalStaticFrictionMapToken, &m_normalStatic);
  registerComponent(OxManip::OxViscousFrictionMapToken, &m_viscous);
  registerComponent(OxManip::OxRotationalFrictionScaleFactorToken, &m_rotational);
  registerComponent(OxManip::OxDefaultLinearKineticFrictionCoefficientToken, &m_defaultKinetic);
  registerComponent(OxManip::OxDefaultAngularFrictionScaleFactorToken, &m_defaultAngularScale);
  registerComponent(OxManip::OxDefaultLinearNormalStaticFrictionCoefficientToken, &m_defaultNormalStatic);
  registerComponent(OxManip::OxDefaultLinearTangentialStaticFrictionCoefficientToken,
                    &m_defaultTangentialStatic);
  registerComponent(OxManip::OxDefaultViscousFrictionCoefficientToken, &m_defaultViscous);
}

// Works in two passes: the first takes misfiled entries out into a list, the second stores them
// where they belong. Storing during the walk would change the table while it is being iterated.
// For example, "steel" holding "wood" at 0.94 becomes "wood" holding "steel" at 0.94. A second run
// on the result changes nothing.
void OxFrictionCoefficientLookupTool::bringIntoKeyOrder(FrictionTable& table) {
  struct Misfiled {
    std::string outer;
    std::string inner;
    double value;
  };
  std::vector<Misfiled> misfiled;
  auto& outerMap = table.mapContainer();
  for (auto outer = outerMap.begin(); outer != outerMap.end();) {
    auto& innerMap = outer->second.mapContainer();
    for (auto inner = innerMap.begin(); inner != innerMap.end();) {
      // Equal names are not smaller than each other, so an entry such as steel under steel stays
      // where it is.
      if (outer->first.value() < inner->first.value()) {
        // The names are swapped as they are noted, so entry.outer is already the larger one. This
        // has to happen before the erase, which destroys the key and value being copied.
        misfiled.push_back({inner->first.value(), outer->first.value(), inner->second.value()});
        inner = innerMap.erase(inner);
      } else {
        ++inner;
      }
    }
    // A row that has lost all its entries is removed, and so is one that arrived empty. Both
    // branches yield the next row, so the walk continues correctly after an erase.
    outer = innerMap.empty() ? outerMap.erase(outer) : std::next(outer);
  }
  for (Misfiled const& entry : misfiled) {
    // The row is looked up afresh for each entry, because storing an earlier one may have replaced
    // it. If the table held wood under steel at 0.9 and steel under wood at 0.94, the 0.94 is
    // found here and the 0.9 is dropped.
    PartnerTable const* partners = table.lookupPointer(OxXmlBasicType<std::string>(entry.outer));
    if (partners && partners->lookupPointer(OxXmlBasicType<std::string>(entry.inner))) continue;
    storePair(entry.outer, entry.inner, entry.value, table);
  }
}

// Goes down the two levels with this thread's scratch keys and stops at the first name that is
// missing. The number is copied out, so the caller's result does not depend on the table or the
// keys afterwards.
bool OxFrictionCoefficientLookupTool::lookupValue(std::string const& a, std::string const& b,
                                                  FrictionTable const& table, double& value) const {
  ScratchKeys& keys = scratchKeys();
  keys.set(a, b);
  PartnerTable const* partners = table.lookupPointer(keys.outer);
  if (!partners) return false;
  OxXmlBasicType<double> const* found = partners->lookupPointer(keys.inner);
  if (!found) return false;
  value = found->value();
  return true;
}

// Works on whichever table it is handed, not just one of this tool's own. The named setters all go
// through this virtual method, so an override in a derived tool affects each of them.
bool OxFrictionCoefficientLookupTool::setFrictionValue(std::string const& a, std::string const& b,
                                                       double const& value, FrictionTable& table) {
  storePair(a, b, value, table);
  return true;
}

namespace {

// Relies on lookupValue leaving value alone when the pair is missing, which is why its return is
// not tested. Only a missing entry gives the fallback: a stored 0.0 comes back as 0.0. The call is
// virtual, so an override serves all the named getters.
double lookupOr(OxFrictionCoefficientLookupTool const& tool, std::string const& a, std::string const& b,
                FrictionTable const& table, double fallback) {
  double value = fallback;
  tool.lookupValue(a, b, table, value);
  return value;
}

}  // namespace

// With the sample table, metal with metal gives 0.25, while steel with ice has no entry here and
// gives the default of 1.0.
double OxFrictionCoefficientLookupTool::rotationalFrictionScaleFactor(std::string const& a,
                                                                      std::string const& b) const {
  return lookupOr(*this, a, b, m_rotational, m_defaultAngularScale.value());
}

double OxFrictionCoefficientLookupTool::tangentialCoefficientOfStaticFriction(std::string const& a,
                                                                              std::string const& b) const {
  return lookupOr(*this, a, b, m_tangentialStatic, m_defaultTangentialStatic.value());
}

double OxFrictionCoefficientLookupTool::normalCoefficientOfStaticFriction(std::string const& a,
                                                                          std::string const& b) const {
  return lookupOr(*this, a, b, m_normalStatic, m_defaultNormalStatic.value());
}

// With the sample table, ice with steel gives the 0.1 that was stored as steel with ice; ice with
// wood has no entry and gives 0.3.
double OxFrictionCoefficientLookupTool::coefficientOfKineticFriction(std::string const& a,
                                                                     std::string const& b) const {
  return lookupOr(*this, a, b, m_kinetic, m_defaultKinetic.value());
}

double OxFrictionCoefficientLookupTool::coefficientOfViscousFriction(std::string const& a,
                                                                     std::string const& b) const {
  return lookupOr(*this, a, b, m_viscous, m_defaultViscous.value());
}

bool OxFrictionCoefficientLookupTool::setRotationalFrictionScaleFactor(std::string const& a,
                                                                       std::string const& b,
                                                                       double const& value) {
  return setFrictionValue(a, b, value, m_rotational);
}

bool OxFrictionCoefficientLookupTool::setTangentialCoefficientOfStaticFriction(std::string const& a,
                                                                               std::string const& b,
                                                                               double const& value) {
  return setFrictionValue(a, b, value, m_tangentialStatic);
}

bool OxFrictionCoefficientLookupTool::setNormalCoefficientOfStaticFriction(std::string const& a,
                                                                           std::string const& b,
                                                                           double const& value) {
  return setFrictionValue(a, b, value, m_normalStatic);
}

bool OxFrictionCoefficientLookupTool::setCoefficientOfKineticFriction(std::string const& a,
                                                                      std::string const& b,
                                                                      double const& value) {
  return setFrictionValue(a, b, value, m_kinetic);
}

bool OxFrictionCoefficientLookupTool::setCoefficientOfViscousFriction(std::string const& a,
                                                                      std::string const& b,
                                                                      double const& value) {
  return setFrictionValue(a, b, value, m_viscous);
}

// The old table is replaced as a whole, not merged. Copying first means the caller's table keeps
// its own order.
void OxFrictionCoefficientLookupTool::setNormalCoefficientOfStaticFrictionMap(FrictionTable const& table) {
  m_normalStatic = table;
  bringIntoKeyOrder(m_normalStatic);
}

void OxFrictionCoefficientLookupTool::setTangentialCoefficientOfStaticFrictionMap(
    FrictionTable const& table) {
  m_tangentialStatic = table;
  bringIntoKeyOrder(m_tangentialStatic);
}

void OxFrictionCoefficientLookupTool::setKineticFrictionMap(FrictionTable const& table) {
  m_kinetic = table;
  bringIntoKeyOrder(m_kinetic);
}

void OxFrictionCoefficientLookupTool::setViscousFrictionMap(FrictionTable const& table) {
  m_viscous = table;
  bringIntoKeyOrder(m_viscous);
}

// The default scale factor is not part of the table, so it stays as it was and goes on answering
// for pairs the new table lacks.
void OxFrictionCoefficientLookupTool::setRotationalFrictionScaleFactorMap(FrictionTable const& table) {
  m_rotational = table;
  bringIntoKeyOrder(m_rotational);
}

OxFrictionCoefficientLookupTool OxFrictionCoefficientLookupTool::testObject() {
  OxFrictionCoefficientLookupTool tool;
  tool.setTangentialCoefficientOfStaticFriction("steel", "steel", 0.78);
  tool.setTangentialCoefficientOfStaticFriction("wood", "steel", 0.94);
  // Replaces the 0.78 stored two lines above, so the sample ends with 0.84 and covers overwriting
  // an entry.
  tool.setTangentialCoefficientOfStaticFriction("steel", "steel", 0.84);
  // Goes into the "steel" row beside the steel entry, so the sample has a row with more than one
  // partner.
  tool.setTangentialCoefficientOfStaticFriction("steel", "ice", 0.1);
  tool.setNormalCoefficientOfStaticFriction("steel", "steel", 0.78);
  tool.setNormalCoefficientOfStaticFriction("wood", "steel", 0.94);
  tool.setNormalCoefficientOfStaticFriction("steel", "steel", 0.84);
  tool.setNormalCoefficientOfStaticFriction("steel", "ice", 0.1);
  tool.setCoefficientOfKineticFriction("steel", "steel", 0.42);
  tool.setCoefficientOfKineticFriction("wood", "wood", 0.4);
  tool.setCoefficientOfKineticFriction("steel", "ice", 0.1);
  // "water" is the larger name and becomes the outer key, although it is given second.
  tool.setCoefficientOfViscousFriction("steel", "water", 0.2);
  tool.setCoefficientOfViscousFriction("steel", "steel", 0.5);
  tool.setCoefficientOfViscousFriction("metal", "metal", 0.5);
  tool.setTangentialCoefficientOfStaticFriction("metal", "metal", 0.5);
  tool.setNormalCoefficientOfStaticFriction("metal", "metal", 0.5);
  tool.setCoefficientOfKineticFriction("metal", "metal", 0.25);
  tool.setRotationalFrictionScaleFactor("metal", "metal", 0.25);
  return tool;
}
