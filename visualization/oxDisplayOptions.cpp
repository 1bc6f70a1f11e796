/*
 * Chooses the highlight colour of one link from three competing categories, end-effector,
 * collision and joint limit, each with a flag table and a parameter object. The tables are shaped
 * first, by setFlagsManipulatorSize and then setFlagsLinkSize, or assigned whole; after that the
 * single-flag setters mark entries. setTime, setManipIndex and setLinkIndex store the context that
 * getDisplayColor reads, so they come before it for each link. getDisplayColor picks the winning
 * category and leaves blinking and colour to its parameter object. Tables and parameters are
 * registered as XML components, the context is not.
 */
#include "visualization/oxDisplayOptions.h"

#include <typeinfo>
#include <utility>

#include "xml/oxSelfTestRoundTrip.h"
#include "visualization/oxVisTokens.h"
#include "xml/oxXmlRegistersAlike.h"

namespace {

// The row test has to stand first: table[m] is evaluated only once m is known to be a valid row.
// The link bound is taken from that row, since rows can differ in length.
bool hasFlag(OxDisplayFlagTable const& table, unsigned int m, unsigned int l) {
  return m < table.size() && l < table[m].size();
}

// A table read from a document or assigned whole can have any shape, so a
// flag it lacks is a flag that is not set.
bool flagSet(OxDisplayFlagTable const& table, unsigned int m, unsigned int l) {
  return hasFlag(table, m, l) && table[m][l].value();
}

// An index outside the table is dropped silently and the table never grows here, so a flag set
// before the table has its shape is lost.
void setFlag(OxDisplayFlagTable& table, unsigned int m, unsigned int l) {
  if (hasFlag(table, m, l)) table[m][l] = true;
}

// Asks each row for its own size, so ragged tables and empty rows need no special case.
void clearFlags(OxDisplayFlagTable& table) {
  for (unsigned int m = 0; m < table.size(); ++m)
    for (unsigned int l = 0; l < table[m].size(); ++l) table[m][l] = false;
}

// Clears all n entries, including those that were there before the resize. With two rows, m = 2 is
// out of range and changes nothing.
void resizeRow(OxDisplayFlagTable& table, unsigned int m, unsigned int n) {
  if (m >= table.size()) return;
  table[m].resize(n);
  for (unsigned int l = 0; l < n; ++l) table[m][l] = false;
}

}  // namespace

// Switching the category on does not make it visible yet: the default frequency is 0, and a
// highlight with that frequency never enters its visible half period.
OxDisplayOptions::OxDisplayOptions() : m_time(0.0), m_manipIndex(0), m_linkIndex(0) {
  m_endEffectorParameters.setIsOn(true);
}

// Members are copied by hand here, in operator= and in the comparison operator==, so a new member
// has to be added to all three.
OxDisplayOptions::OxDisplayOptions(OxDisplayOptions const& other)
    : OxXmlCompoundType(other),
      m_collisionDisplayFlags(other.m_collisionDisplayFlags),
      m_collisionParameters(other.m_collisionParameters),
      m_endDisplayFlags(other.m_endDisplayFlags),
      m_endEffectorParameters(other.m_endEffectorParameters),
      m_jointLimitDisplayFlags(other.m_jointLimitDisplayFlags),
      m_jointLimitParameters(other.m_jointLimitParameters),
      m_time(other.m_time),
      m_manipIndex(other.m_manipIndex),
      m_linkIndex(other.m_linkIndex) {}

OxDisplayOptions::~OxDisplayOptions() = default;

OxDisplayOptions& OxDisplayOptions::operator=(OxDisplayOptions const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_collisionDisplayFlags = other.m_collisionDisplayFlags;
    m_collisionParameters = other.m_collisionParameters;
    m_endDisplayFlags = other.m_endDisplayFlags;
    m_endEffectorParameters = other.m_endEffectorParameters;
    m_jointLimitDisplayFlags = other.m_jointLimitDisplayFlags;
    m_jointLimitParameters = other.m_jointLimitParameters;
    m_time = other.m_time;
    m_manipIndex = other.m_manipIndex;
    m_linkIndex = other.m_linkIndex;
  }
  return *this;
}

// The copy comes from new and no pointer to it is kept here, so the caller takes over its
// deletion. The same holds for newObject, which starts from defaults instead of this object's
// state.
OxXmlObject* OxDisplayOptions::clone() const { return new OxDisplayOptions(*this); }

OxXmlObject* OxDisplayOptions::newObject() const { return new OxDisplayOptions(); }

// The null test must precede typeid, which throws when applied to a dereferenced null pointer.
// Requiring the exact same dynamic type makes the downcast valid, and an object of a derived class
// compares unequal even when all fields here match.
bool OxDisplayOptions::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxDisplayOptions const*>(other);
}

// Works on a fresh testObject, so the result does not depend on the state of the object it is
// called on.
bool OxDisplayOptions::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxDisplayOptions.xml", OxVis::OxDisplayOptionsToken);
}

bool OxDisplayOptions::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxDisplayOptions::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxDisplayOptions::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

// Hands over the addresses of this object's own members, so the registrations are tied to this
// instance. Time and indices are left out because they are drawing context, not settings.
void OxDisplayOptions::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxDisplayOptions));
  registerComponent(OxVis::OxCollisionDisplayFlagVectorVectorToken, &m_collisionDisplayFlags);
  registerComponent(OxVis::OxCollisionDisplayOptionParasToken, &m_collisionParameters);
  registerComponent(OxVis::OxEndDisplayFlagVectorVectorToken, &m_endDisplayFlags);
  registerComponent(OxVis::OxEndEffectorDisplayOptionParametersToken, &m_endEffectorParameters);
  registerComponent(OxVis::OxJointLimitDisplayFlagVectorVectorToken, &m_jointLimitDisplayFlags);
  registerComponent(OxVis::OxJointLimitDisplayOptionParasToken, &m_jointLimitParameters);
}

OxDisplayOptionsParameters const& OxDisplayOptions::endEffectorDisplayOptionParas() const {
  return m_endEffectorParameters;
}

void OxDisplayOptions::setEndEffectorDisplayOptionParas(OxDisplayOptionsParameters const& parameters) {
  m_endEffectorParameters = parameters;
}

OxJointLimitDisplayParameters const& OxDisplayOptions::jointLimitDisplayOptionParas() const {
  return m_jointLimitParameters;
}

void OxDisplayOptions::setJointLimitDisplayOptionParas(OxJointLimitDisplayParameters const& parameters) {
  m_jointLimitParameters = parameters;
}

OxDisplayOptionsParameters const& OxDisplayOptions::collisionDisplayOptionParas() const {
  return m_collisionParameters;
}

void OxDisplayOptions::setCollisionDisplayOptionParas(OxDisplayOptionsParameters const& parameters) {
  m_collisionParameters = parameters;
}

OxDisplayFlagTable const& OxDisplayOptions::endDisplayFlagVec2D() const { return m_endDisplayFlags; }

// Replaces shape and contents together. Nothing aligns the other two tables with the new shape,
// which is why lookups check each table separately.
void OxDisplayOptions::setEndDisplayFlagVec2D(OxDisplayFlagTable const& table) { m_endDisplayFlags = table; }

void OxDisplayOptions::resetEndDisplayFlagVec2D() { clearFlags(m_endDisplayFlags); }

void OxDisplayOptions::setEndDisplayFlag(unsigned int manipulator, unsigned int link) {
  setFlag(m_endDisplayFlags, manipulator, link);
}

OxDisplayFlagTable const& OxDisplayOptions::jointLimitDisplayFlagVec2D() const {
  return m_jointLimitDisplayFlags;
}

void OxDisplayOptions::setJointLimitDisplayFlagVec2D(OxDisplayFlagTable const& table) {
  m_jointLimitDisplayFlags = table;
}

void OxDisplayOptions::resetJointLimitDisplayFlagVec2D() { clearFlags(m_jointLimitDisplayFlags); }

OxDisplayFlagTable const& OxDisplayOptions::collisionDisplayFlagVec2D() const {
  return m_collisionDisplayFlags;
}

void OxDisplayOptions::setCollisionDisplayFlagVec2D(OxDisplayFlagTable const& table) {
  m_collisionDisplayFlags = table;
}

void OxDisplayOptions::resetCollisionDisplayFlagVec2D() { clearFlags(m_collisionDisplayFlags); }

// Sets only the number of rows; setFlagsLinkSize then gives each row its length. It has to run in
// that order, because a row that does not exist yet is skipped there.
void OxDisplayOptions::setFlagsManipulatorSize(unsigned int const& n) {
  m_endDisplayFlags.resize(n);
  m_jointLimitDisplayFlags.resize(n);
  m_collisionDisplayFlags.resize(n);
}

void OxDisplayOptions::setTime(double const& time) { m_time = time; }

// The index is stored without a range check; getDisplayColor tests it against the tables when it
// is used.
void OxDisplayOptions::setManipIndex(unsigned int const& manipulator) { m_manipIndex = manipulator; }

void OxDisplayOptions::setLinkIndex(unsigned int const& link) { m_linkIndex = link; }

void OxDisplayOptions::getDisplayColor(float* rgba) const {
  unsigned int const m = m_manipIndex;
  unsigned int const l = m_linkIndex;
  // The end-effector table decides whether the link is considered at all: without an entry there,
  // set or not, the other two tables are not consulted.
  if (!hasFlag(m_endDisplayFlags, m, l)) return;
  OxDisplayOptionsParameters const* chosen = nullptr;
  // Starting at 0 means that a collision or joint-limit category with priority 0 is never chosen,
  // even when no other category is flagged. The end-effector category is chosen at any priority
  // because it is not compared with best.
  unsigned int best = 0;
  if (flagSet(m_endDisplayFlags, m, l) && m_endEffectorParameters.isOn()) {
    chosen = &m_endEffectorParameters;
    best = m_endEffectorParameters.priority().value();
  }
  // Later categories take over only with a strictly higher priority, so on a
  // tie the earlier one keeps the highlight.
  for (auto const& [table, parameters] :
       {std::pair<OxDisplayFlagTable const*, OxDisplayOptionsParameters const*>{&m_collisionDisplayFlags,
                                                                                &m_collisionParameters},
        {&m_jointLimitDisplayFlags, &m_jointLimitParameters}}) {
    // With priorities 1 for end-effector, 3 for collision and 3 for joint limit, all flagged and
    // on, collision replaces end-effector since 1 < 3, and joint limit fails 3 < 3, so collision
    // stays.
    if (flagSet(*table, m, l) && parameters->isOn() && best < parameters->priority().value()) {
      chosen = parameters;
      best = parameters->priority().value();
    }
  }
  // Only the winner is asked. While it is in the dark half of its blink, rgba stays untouched and
  // no lower-priority category fills in.
  if (chosen != nullptr) chosen->getDisplayColor(rgba, m_time);
}

void OxDisplayOptions::setCollisionDisplayFlag(unsigned int manipulator, unsigned int link) {
  setFlag(m_collisionDisplayFlags, manipulator, link);
}

void OxDisplayOptions::setJointLimitDisplayFlag(unsigned int manipulator, unsigned int link) {
  setFlag(m_jointLimitDisplayFlags, manipulator, link);
}

void OxDisplayOptions::resetAllFlags() {
  resetEndDisplayFlagVec2D();
  resetJointLimitDisplayFlagVec2D();
  resetCollisionDisplayFlagVec2D();
}

// The sizes passed here cover the base as well: a manipulator with six links and a base needs n =
// 7. Flags for row m must be set after this call, which clears them.
void OxDisplayOptions::setFlagsLinkSize(unsigned int const& m, unsigned int const& n) {
  resizeRow(m_endDisplayFlags, m, n);
  resizeRow(m_jointLimitDisplayFlags, m, n);
  resizeRow(m_collisionDisplayFlags, m, n);
}

// The drawing context counts too, so two objects with equal tables and parameters but different
// times are unequal.
bool OxDisplayOptions::operator==(OxDisplayOptions const& other) const {
  return OxXmlCompoundType::operator==(other) && m_collisionDisplayFlags == other.m_collisionDisplayFlags &&
         m_collisionParameters == other.m_collisionParameters &&
         m_endDisplayFlags == other.m_endDisplayFlags &&
         m_endEffectorParameters == other.m_endEffectorParameters &&
         m_jointLimitDisplayFlags == other.m_jointLimitDisplayFlags &&
         m_jointLimitParameters == other.m_jointLimitParameters && m_time == other.m_time &&
         m_manipIndex == other.m_manipIndex && m_linkIndex == other.m_linkIndex;
}
