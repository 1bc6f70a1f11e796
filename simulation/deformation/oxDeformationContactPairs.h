#ifndef OX_SIMULATION_DEFORMATION_OXDEFORMATIONCONTACTPAIRS_H
#define OX_SIMULATION_DEFORMATION_OXDEFORMATIONCONTACTPAIRS_H

#include <array>

#include "geometry/shapes/oxStateCacheKey.h"

class OxShape;

/// One deforming contact as the deformation processing remembers it: the
/// two shapes' own keys, and the keys under which the processing marked the
/// pair in the deformation status. The release test reads the mark keys,
/// so a contact that persists is found marked whatever its shape indices.
struct OxDeformationContactPair {
  OxShapeStateCacheKey tested;
  OxShapeStateCacheKey contact;
  OxShapeStateCacheKey markA;
  OxShapeStateCacheKey markB;
};

/// The deforming contacts of one processing and of the one before, so that
/// contacts that ended get one reset call. At most
/// m_MaxNumConcurrentDeformationPoints contacts are remembered per
/// processing; further ones are processed but not remembered. Fixed storage:
/// nothing allocates. Copies carry the remembered contacts with their count.
class OxDeformationContactPairs {
public:
  static constexpr unsigned int m_MaxNumConcurrentDeformationPoints = 20;
  typedef std::array<OxDeformationContactPair, m_MaxNumConcurrentDeformationPoints> PairList;

  /// Starts a processing: nothing recorded yet.
  void beginUpdate() { m_recorded = 0; }
  /// Remembers a processed contact; false when the list is full.
  bool record(OxDeformationContactPair const& pair);
  unsigned int recorded() const { return m_recorded; }
  /// Calls release(pair) once for every contact of the previous processing
  /// for which marked(markA, markB) is false in this one.
  template <class Marked, class Release>
  void releaseEnded(Marked marked, Release release) const {
    for (unsigned int i = 0; i < m_lastCount; ++i)
      if (!marked(m_last[i].markA, m_last[i].markB)) release(m_last[i]);
  }
  /// Ends a processing: its contacts become the previous ones.
  void endUpdate();
  unsigned int lastCount() const { return m_lastCount; }
  OxDeformationContactPair const& last(unsigned int i) const { return m_last[i]; }

  /// A contact event deforms when the tested shape can deform or the
  /// contacted shape exists and can; a contacted link without an undeformed
  /// shape leaves only the tested shape's flag.
  static bool deforms(OxShape const& tested, OxShape const* contacted);

private:
  PairList m_current{};
  PairList m_last{};
  unsigned int m_recorded = 0;
  unsigned int m_lastCount = 0;
};

#endif
