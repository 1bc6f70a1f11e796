#ifndef OX_SIMULATION_INTEGRATORS_OXADAMSBASHFORTHMOULTON_H
#define OX_SIMULATION_INTEGRATORS_OXADAMSBASHFORTHMOULTON_H

#include <vector>

#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "simulation/integrators/oxBaseIntegrator.h"

/// Linear multistep integration of orders 1 to 4: velocities (values) by the
/// explicit Adams-Bashforth formula from the stored derivatives, positions by
/// the Adams-Moulton formula evaluated with the velocity just computed (order
/// 1 is the semi-implicit Euler step). After a reset the first step uses order
/// 1 and each step raises the order by one up to the integration order, so
/// every step uses only the history that exists.
///
/// The histories hold integration order + 1 slots; a ring of slot numbers
/// names the slot being computed (entry 0) and the newest ones (entries 1,
/// 2, ...). A slot holds one instant's state together with the derivative
/// used there. Only the histories of the active form are sized.
///
/// Between steps the integrator owns the newest state: the caller's state
/// arguments are read only when the history is (re)filled, and are otherwise
/// outputs. Entries a mask marks false are not integrated: they come back as
/// the caller gave them, and the history takes them so. Nothing allocates
/// once the histories have their sizes.
class OxAdamsBashforthMoulton : public OxBaseIntegrator {
public:
  static constexpr unsigned int m_theMaxIntegrationOrder = 4;
  static unsigned int const m_theMinIntegrationOrder = 1;

  /// Order 4, FIRST_AND_SECOND_DERIVATIVES, step 0.001; no history yet, so
  /// the first step resets.
  OxAdamsBashforthMoulton();
  OxAdamsBashforthMoulton(OxAdamsBashforthMoulton const& other) = default;
  OxAdamsBashforthMoulton& operator=(OxAdamsBashforthMoulton const& other);
  ~OxAdamsBashforthMoulton() override = default;

  OxToken const& token() const override { return classToken(); }
  /// Clamps the order to 1..4, sizes the active form's histories to order + 1
  /// slots (empty ones for the other forms) and restarts at order 0.
  void reset() override;
  /// Stores the order and resets.
  void setIntegrationOrder(unsigned int order) override;
  using OxBaseIntegrator::integrateOneStep;
  bool integrateOneStep(RealVector& position, RealVector& velocity, RealVector const& acceleration,
                        MaskVector const* mask) override;
  bool integrateOneStep(OxOrientation const& rotation, OxCoordinateSystemTransformation& placement,
                        OxGeneralMotion& velocity, OxGeneralMotion const& acceleration) override;
  bool integrateOneStep(RealVector& values, RealVector const& derivatives, MaskVector const* mask) override;
  void setCurrentPosition(RealVector const& p) override;
  void setCurrentVelocity(RealVector const& v) override;
  void setCurrentTransformation(OxCoordinateSystemTransformation const& placement) override;
  void setCurrentVelocityMotion(OxGeneralMotion const& velocity) override;

  /// The order the next step uses: 0 right after a reset.
  unsigned int activeOrder() const { return m_activeOrder; }

  OxXmlObject* clone() const override { return new OxAdamsBashforthMoulton(*this); }
  OxXmlObject* newObject() const override { return new OxAdamsBashforthMoulton(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxAdamsBashforthMoulton.xml", then x'' = t
  /// from rest to t = 2 (4/3) and y' = t to t = 2.5 (3.125), both within 1e-6.
  bool selfTest() const override;
  void registerComponents() override;

  /// The base's members, the six histories, the ring and the active order.
  bool operator==(OxAdamsBashforthMoulton const& other) const;
  bool operator!=(OxAdamsBashforthMoulton const& other) const { return !(*this == other); }

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxAdamsBashforthMoulton(); }
  static OxAdamsBashforthMoulton nullObject() { return OxAdamsBashforthMoulton(); }
  static OxAdamsBashforthMoulton testObject() { return OxAdamsBashforthMoulton(); }

private:
  typedef std::vector<double> Values;

  /// Common start of a step: the type check (false with the message), the
  /// reset when the history is too short.
  bool beginStep(unsigned int type, std::size_t historySize);
  /// The message that the integration type must be `type`; false.
  static bool refuseType(unsigned int type);
  /// The position and velocity step once there are entries: apart, so that
  /// a step without them sets up no more than it needs.
  void integrateEntries(RealVector& position, RealVector& velocity, RealVector const& acceleration,
                        MaskVector const* mask);
  /// Ring entry e becomes e - 1, 0 becomes the order.
  void rotateRing();
  /// Every slot of `history` holds `v`.
  static void fill(std::vector<Values>& history, RealVector const& v);
  static void copyInto(Values& slot, RealVector const& v);
  /// The smallest slot among the k newest of `history` (ring entries 1..k).
  std::size_t newestSize(std::vector<Values> const& history, unsigned int k) const;
  /// Adams-Bashforth sum of entry j over the k newest derivatives, times h.
  double bashforth(std::vector<Values> const& f, unsigned int k, std::size_t j, double h) const;
  /// Adams-Moulton sum of entry j over the new value and the k - 1 newest, times h.
  double moulton(std::vector<Values> const& g, unsigned int k, std::size_t j, double h) const;

  std::vector<Values> m_positions;
  std::vector<Values> m_velocities;
  std::vector<Values> m_accelerations;
  std::vector<OxCoordinateSystemTransformation> m_transformations;
  std::vector<OxGeneralMotion> m_velocityMotions;
  std::vector<OxGeneralMotion> m_accelerationMotions;
  std::vector<unsigned int> m_ring;
  unsigned int m_activeOrder = 1;
};

#endif
