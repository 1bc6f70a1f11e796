#ifndef OX_GEOMETRY_OXINTERVALINTERSECTIONPROCESSOR_H
#define OX_GEOMETRY_OXINTERVALINTERSECTIONPROCESSOR_H

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "geometry/convex/oxAxisAlignedBoundingBox.h"
#include "geometry/convex/oxIntervalEndPoint.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

/// Sweep and prune: keeps the set of overlapping pairs of a fixed list of
/// axis-aligned boxes while the boxes move a little between calls. The box
/// ends are held sorted along x, y and z; `update` re-sorts by insertion and
/// changes the pair set only where two ends pass each other, so coherent
/// motion costs O(n + swaps).
///
/// Use: `initialize` once with the boxes, then per step `updateAABB` for
/// every moved box and one `update`; `intersections()` then holds exactly
/// the pairs (i, j), i < j, of boxes that overlap on all three closed
/// intervals. The processor is written as an empty element; a reader
/// rebuilds it with `initialize`.
class OxIntervalIntersectionProcessor : public OxXmlCompoundType {
public:
  using Pair = std::pair<unsigned int, unsigned int>;

  OxIntervalIntersectionProcessor();
  explicit OxIntervalIntersectionProcessor(OxXmlVectorType<OxAxisAlignedBoundingBox> const& boxes);
  /// Copies all but the pair vector, which starts empty.
  OxIntervalIntersectionProcessor(OxIntervalIntersectionProcessor const& other);
  ~OxIntervalIntersectionProcessor() override;
  /// Copies all but the pair vector, which the target keeps.
  OxIntervalIntersectionProcessor& operator=(OxIntervalIntersectionProcessor const& other);

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxIntervalIntersectionProcessor(); }
  static OxIntervalIntersectionProcessor nullObject() { return OxIntervalIntersectionProcessor(); }
  static OxIntervalIntersectionProcessor testObject() { return OxIntervalIntersectionProcessor(); }

  virtual OxToken const& token() const;
  virtual void initialize(OxXmlVectorType<OxAxisAlignedBoundingBox> const& boxes);
  /// Stores box i and moves its six ends in place; the lists may be out of
  /// order until `update`. An index out of range prints a message and
  /// changes nothing.
  virtual void updateAABB(OxAxisAlignedBoundingBox const& box, unsigned int const& i);
  /// Box i, or a shared zero box for an index out of range.
  virtual OxAxisAlignedBoundingBox& getAABB(unsigned int const& i);
  virtual void update();
  virtual std::set<Pair> const& intersections() const;
  virtual std::vector<Pair> const& intersectionsVec() const;
  virtual void buildIntersectionVector();
  virtual void deletePair(Pair const& p);
  virtual void insertPair(Pair const& p);

  bool operator==(OxIntervalIntersectionProcessor const& other) const;

private:
  /// One end in the sorted lists, kept small for the sort: its coordinate
  /// and 2 box + type (0 lower end, 1 upper end).
  struct SortKey {
    double m_value;
    std::uint32_t m_end;
    bool operator==(SortKey const& o) const { return m_value == o.m_value && m_end == o.m_end; }
    bool operator!=(SortKey const& o) const { return !(*this == o); }
  };

  void sortAxis(std::vector<SortKey>& ends, std::vector<unsigned int>& positions);
  /// The pair set, through the bit mirror that spares the tree a lookup for
  /// every crossing of two boxes that do not overlap.
  void addPair(unsigned int a, unsigned int b);
  void removePair(unsigned int a, unsigned int b);

  static OxAxisAlignedBoundingBox m_theDummyBoundingBox;

  OxXmlVectorType<OxAxisAlignedBoundingBox> m_boxes;
  std::vector<SortKey> m_ends[3];
  std::vector<unsigned int> m_positions[3];
  std::set<Pair> m_pairs;
  std::vector<std::vector<unsigned int> > m_lists;
  std::vector<Pair> m_pairVector;
  std::vector<std::vector<bool> > m_membership;
  // Corners of box i at 8 i (x, y, z minima, then maxima, two unused): a
  // compact copy, one cache line a box, for the overlap test at every
  // crossing.
  std::vector<double> m_extents;
  // Bit (i, j), i < j, at i * n + j: set while (i, j) is in the pair set.
  std::vector<std::uint64_t> m_pairBits;
  // Scratch of the sort: the boxes whose ends one moving end passed.
  std::vector<std::uint32_t> m_crossed;
};

#endif
