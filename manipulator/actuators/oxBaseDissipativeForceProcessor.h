#ifndef OX_MANIPULATOR_OXBASEDISSIPATIVEFORCEPROCESSOR_H
#define OX_MANIPULATOR_OXBASEDISSIPATIVEFORCEPROCESSOR_H

#include "manipulator/actuators/oxFrictionCoefficientLookupTool.h"
#include "xml/oxBaseExpressionTreeElement.h"

class OxDissipativeForceInput;
class OxDissipativeForceOutput;

/// The contract of a friction model of one contact: from the contact's
/// input record (materials, velocities, frames, stick state) it computes the
/// friction on both bodies and whether the contact sticks. It holds the
/// friction coefficients per material pair ("frictionCoefficientLookupTool").
class OxBaseDissipativeForceProcessor : public OxBaseExpressionTreeElement {
public:
  OxBaseDissipativeForceProcessor() = default;
  OxBaseDissipativeForceProcessor(OxBaseDissipativeForceProcessor const& other);
  OxBaseDissipativeForceProcessor& operator=(OxBaseDissipativeForceProcessor const& other);
  ~OxBaseDissipativeForceProcessor() override;

  /// The element comparison and equal lookup tools.
  bool operator==(OxBaseDissipativeForceProcessor const& other) const;
  bool operator!=(OxBaseDissipativeForceProcessor const& other) const { return !(*this == other); }

  void registerComponents() override;

  virtual void setFrictionCoefficientLUT(OxFrictionCoefficientLookupTool const& tool) { m_lookupTool = tool; }
  virtual OxFrictionCoefficientLookupTool const& frictionCoefficientLUT() const { return m_lookupTool; }
  /// Fills every member of `out` from `in`; true on success.
  virtual bool process(OxDissipativeForceInput const& in, OxDissipativeForceOutput& out) const = 0;

private:
  OxFrictionCoefficientLookupTool m_lookupTool;
};

#endif
