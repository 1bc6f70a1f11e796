#ifndef OX_SIMULATION_DEFORMATION_OXREGIONSOFVISIBLETWITCHPROCESSOR_H
#define OX_SIMULATION_DEFORMATION_OXREGIONSOFVISIBLETWITCHPROCESSOR_H

#include <memory>

#include "simulation/deformation/oxBaseDeformationProcessor.h"
#include "simulation/deformation/oxTwitchClock.h"

class OxDataMap;
class OxManipulatorLink;

/// Makes a touched body (shape B) twitch: a clock divides the contact time
/// into periods of 1/twitchFrequency s (1 s for a frequency of 0); in the
/// first third of each period B's surface bulges out along the vertex
/// normals around each control vertex, a little more at every call, and
/// for the rest of the period it is at rest. The toucher (shape A) stays
/// at rest. Every call prints the elapsed time and the decision.
///
/// The clock is the wall clock unless one is given; it starts at the
/// pair's first contact, or at the first call when it was never started.
/// One processor serves every contact of its material pair, so those
/// contacts share the clock. A copy-constructed processor gets a fresh
/// clock of the same kind; assignment copies the clock.
class OxRegionsOfVisibleTwitchProcessor : public OxBaseDeformationProcessor {
public:
  typedef OxXmlVectorType<OxXmlBasicType<double> > RealVector;
  typedef OxXmlVectorType<OxXmlBasicType<unsigned short> > VertexIdVector;

  OxRegionsOfVisibleTwitchProcessor();
  OxRegionsOfVisibleTwitchProcessor(OxRegionsOfVisibleTwitchProcessor const& other);
  OxRegionsOfVisibleTwitchProcessor& operator=(OxRegionsOfVisibleTwitchProcessor const& other);
  ~OxRegionsOfVisibleTwitchProcessor() override;

  /// The base, the six members and the clocks.
  bool operator==(OxRegionsOfVisibleTwitchProcessor const& other) const;
  bool operator!=(OxRegionsOfVisibleTwitchProcessor const& other) const { return !(*this == other); }

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxRegionsOfVisibleTwitchProcessor(*this); }
  OxXmlObject* newObject() const override { return new OxRegionsOfVisibleTwitchProcessor(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxRegionsOfVisibleTwitchProcessor.xml" with copies.
  bool selfTest() const override;
  void registerComponents() override;

  /// Radius handed to body A's call (which only puts A at rest).
  virtual double defaultRadiusOfInfluence() const { return m_defaultRadiusOfInfluence.value(); }
  virtual void setDefaultRadiusOfInfluence(double r) { m_defaultRadiusOfInfluence.value() = r; }
  /// Radius of each twitch region on B, one per region.
  virtual RealVector const& sizesOfRegion() const { return m_sizeOfRegion; }
  virtual void setSizesOfRegion(RealVector const& sizes) { m_sizeOfRegion = sizes; }
  /// B's vertex at the centre of each region; needs one per region.
  virtual VertexIdVector const& controlPtsIdOnRVT() const { return m_controlPtsIdOnRVT; }
  virtual void setControlPtsIdOnRVT(VertexIdVector const& ids) { m_controlPtsIdOnRVT = ids; }
  /// Twitches per second; 0 stands for one per second.
  virtual double twitchFrequency() const { return m_twitchFrequency.value(); }
  virtual void setTwitchFrequency(double f) { m_twitchFrequency.value() = f; }
  /// Bulge added at the control vertex per call during a twitch.
  virtual double twitchDeltaAmplitude() const { return m_twitchDeltaAmplitude.value(); }
  virtual void setTwitchDeltaAmplitude(double a) { m_twitchDeltaAmplitude.value() = a; }
  /// Largest displacement of any vertex from rest.
  virtual double twitchMaxAmplitude() const { return m_twitchMaxAmplitude.value(); }
  virtual void setTwitchMaxAmplitude(double a) { m_twitchMaxAmplitude.value() = a; }
  /// As the radius-of-influence processor's lookup; always true.
  virtual bool lookupSurfaceProperty(OxManipulatorLink const& link, unsigned int const& shapeIndex,
                                     unsigned int const& vertexIndex, OxDataMap const*& map) const;

  /// Takes ownership of `clock` (null keeps the current one).
  void setClock(std::unique_ptr<OxTwitchClock> clock);
  OxTwitchClock const& clock() const { return *m_clock; }

  /// False, with a message, when a key's manipulator has no deformation
  /// state or a region lacks a control vertex with a normal on B's mesh (B is
  /// put back at rest); false when a mesh that must twitch is not a
  /// triangle mesh or a vertex would pass the maximum amplitude (B back at
  /// rest).
  bool process(OxDeformationProcessorInput const& input, OxSystemActiveState& activeState,
               OxXmlVectorType<OxDeformationState>& deformationStates,
               OxXmlVectorType<OxManipulatorExternalForce>& externalForces) const override;

  static OxDataMap const& defaultSurfaceProperty();
  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxRegionsOfVisibleTwitchProcessor(); }
  static OxRegionsOfVisibleTwitchProcessor nullObject() { return OxRegionsOfVisibleTwitchProcessor(); }
  static OxRegionsOfVisibleTwitchProcessor testObject() { return OxRegionsOfVisibleTwitchProcessor(); }

private:
  /// Whether B twitches now, restarting the clock at the end of a period.
  bool decideTwitch(bool firstCollision) const;

  OxXmlBasicType<double> m_defaultRadiusOfInfluence{0.5};
  RealVector m_sizeOfRegion;
  VertexIdVector m_controlPtsIdOnRVT;
  OxXmlBasicType<double> m_twitchFrequency{0.0};
  OxXmlBasicType<double> m_twitchDeltaAmplitude{0.0};
  OxXmlBasicType<double> m_twitchMaxAmplitude{0.0};
  // The clock moves while process() runs, which does not change the
  // processor's settings.
  mutable std::unique_ptr<OxTwitchClock> m_clock;
};

#endif
