/*
 * Stores one iteration limit in an XML component and passes it through a virtual getter and
 * setter, with factories for a default and a test instance; both accessors work directly on the
 * same component.
 */
#ifndef OX_MANIPULATOR_STATED_OXSYSTEMPROCESSINGPARAMETERS_H
#define OX_MANIPULATOR_STATED_OXSYSTEMPROCESSINGPARAMETERS_H

#include <cstdint>

#include "xml/oxToken.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

/// Processing parameters of a stated system: the iteration limit of its GJK
/// distance engine ("maxGjkIterations", 120 by default).
class OxSystemProcessingParameters : public OxXmlCompoundType {
public:
  OxSystemProcessingParameters() = default;
  OxSystemProcessingParameters(OxSystemProcessingParameters const& other);
  OxSystemProcessingParameters& operator=(OxSystemProcessingParameters const& other);
  ~OxSystemProcessingParameters() override;

  bool operator==(OxSystemProcessingParameters const& other) const;
  // Defined through operator==, so the two cannot disagree.
  bool operator!=(OxSystemProcessingParameters const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual unsigned int maxGJKIterations() const { return m_maxGjkIterations.value(); }
  // Stores any limit as given, 0 included; there is no range check here.
  virtual void setMaxGJKIterations(unsigned int limit) { m_maxGjkIterations.value() = limit; }

  static OxToken const& classToken();
  /// The default, 120 iterations.
  static OxSystemProcessingParameters nullObject() { return OxSystemProcessingParameters(); }
  /// 110 iterations.
  static OxSystemProcessingParameters testObject();
  // Returns a heap object, which the caller must delete.
  static OxXmlObject* creator() { return new OxSystemProcessingParameters(); }

private:
  // This initialiser is the source of the default: the defaulted constructor, and with it
  // nullObject() and creator(), start from 120.
  OxXmlBasicType<std::uint32_t> m_maxGjkIterations{120u};
};

#endif
