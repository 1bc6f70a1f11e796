#ifndef OX_MANIPULATOR_OXCONTACTMATERIALS_H
#define OX_MANIPULATOR_OXCONTACTMATERIALS_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

/// The material values of one pair of shapes in contact, resolved once and
/// kept between steps: the mass-spring model's spring constant, damper
/// constant and spring exponent, and the friction coefficients of the pair's
/// materials. Both sets belong to the two material names and the surface
/// revision (OxSurfaceRevision) they were resolved at; naming other
/// materials, or any change of a surface since, forgets them.
///
/// The values also depend on the contact and friction models' settings,
/// which this record does not see: its holder drops it when they change.
class OxContactMaterials {
public:
  struct Surface {
    double springConstant = 0.0;
    double damperConstant = 0.0;
    double springExponent = 0.0;
  };
  struct Friction {
    double viscous = 0.0;
    double tangentialStatic = 0.0;
    double rotationalScale = 0.0;
    double kinetic = 0.0;
  };

  /// Keeps the values when the materials are still `material1` and
  /// `material2` and no surface has changed since they were selected, else
  /// takes the names and the revision and forgets the values.
  void select(std::string const& material1, std::string const& material2);

  /// The surface values, or null before they are set for these materials.
  Surface const* surface() const { return m_hasSurface ? &m_surface : nullptr; }
  void setSurface(Surface const& values) {
    m_surface = values;
    m_hasSurface = true;
  }
  /// The friction coefficients, or null before they are set for these
  /// materials.
  Friction const* friction() const { return m_hasFriction ? &m_friction : nullptr; }
  void setFriction(Friction const& values) {
    m_friction = values;
    m_hasFriction = true;
  }

private:
  std::string m_material1;
  std::string m_material2;
  std::uint64_t m_revision = 0;
  bool m_hasSurface = false;
  bool m_hasFriction = false;
  Surface m_surface;
  Friction m_friction;
};

/// The contact materials of the shape pairs met so far, by the pair's
/// manipulator, link and shape indices in the order the contact names them.
/// A record keeps its address until clear().
///
/// A pass over the contacts of a scene that changes little meets the pairs
/// in the order of the pass before: the table remembers that order and
/// answers a pair that comes where it came last time without hashing.
class OxContactMaterialTable {
public:
  struct PairKey {
    unsigned int manipulator1, link1, shape1, manipulator2, link2, shape2;
    bool operator==(PairKey const& other) const;
  };

  /// The pair's record, made on the pair's first contact.
  OxContactMaterials& at(PairKey const& key);
  /// A new pass over the contacts begins.
  void rewind() { m_position = 0; }
  void clear();
  std::size_t size() const { return m_records.size(); }

private:
  struct PairHash {
    std::size_t operator()(PairKey const& key) const;
  };
  struct Visit {
    PairKey key;
    OxContactMaterials* record;
  };
  std::unordered_map<PairKey, OxContactMaterials, PairHash> m_records;
  /// The pairs of the current pass up to m_position, then those of the pass
  /// before.
  std::vector<Visit> m_visits;
  std::size_t m_position = 0;
};

#endif
