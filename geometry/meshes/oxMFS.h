#ifndef OX_GEOMETRY_OXMFS_H
#define OX_GEOMETRY_OXMFS_H

#include <array>
#include <string>
#include <vector>

#include "foundCore/oxVector.h"
#include "matrixUtilities/oxReArray.h"

/// One node of the finite-sphere model: the centre of a sphere whose weight
/// vanishes at its radius and beyond.
struct OxMFSSphere {
  double m_Radius = 0;
  OxVector m_Center;
  /// Set by setValidSphereInInfluence: within the radius of influence of the
  /// contact node.
  bool m_InInfluence = false;
  /// Set by setGlobalMFSObject: on the fixed boundary of the global solution.
  bool m_Fixed = false;

  bool operator==(OxMFSSphere const& other) const {
    return m_Radius == other.m_Radius && m_Center == other.m_Center && m_InInfluence == other.m_InInfluence &&
           m_Fixed == other.m_Fixed;
  }
};

/// The meshfree deformation model of a mesh (point collocation of the method
/// of finite spheres): every mesh point is a node; displacements are
/// interpolated with Shepard functions of a quartic spline weight and Navier's
/// equations of linear isotropic elasticity (Young's modulus 10, Poisson's
/// ratio 0.3) are collocated at the nodes. A tool prescribes the displacement
/// of the contact node; the model gives the other nodes' displacements and the
/// reaction force on the tool.
///
/// The local solution moves the nodes within the radius of influence of the
/// contact node and is assembled for every contact; the global one moves all
/// nodes but a fixed boundary from the precomputed inverse of the global
/// collocation matrix.
///
/// Matrices are indexed by node blocks: rows and columns 3i to 3i + 2 belong
/// to node i (global) or to entry i of the node list (local).
///
/// The solutions report and return false, leaving their results as they were,
/// when a node has no weight (a sphere of no radius), a block or system is
/// singular, or an index lies outside the spheres: nothing non-finite reaches
/// the results.
class OxMFS {
public:
  /// Row-major 3 x 3 block.
  typedef std::array<std::array<double, 3>, 3> Block;

  OxMFS();
  OxMFS(OxMFS const& other);
  OxMFS& operator=(OxMFS const& other);
  virtual ~OxMFS();
  /// Spheres, lists, buffers, sizes, tool position and force and the nine
  /// matrices, exactly; not the radii, constants, flags or Shepard sums.
  virtual bool operator==(OxMFS const& other) const;
  /// Builds the eleven-node stretch model in memory and checks the uniform
  /// stretch.
  virtual bool selfTest();

  /// N = n fresh spheres (radius 0, centre zero, flags clear).
  void setNumberOfSphere(unsigned int n);
  unsigned int getNumberOfSphere() const { return m_NumberOfSphere; }
  void setRadiusOfInfluence(double r) { m_RadiusOfInfluence = r; }
  double getRadiusOfInfluence() const { return m_RadiusOfInfluence; }
  void setRadiusOfSupport(double r) { m_RadiusOfSupport = r; }
  double getRadiusOfSupport() const { return m_RadiusOfSupport; }
  /// Sets the prescribed displacement of the contact node.
  void getToolPosition(double x, double y, double z) { m_ToolPosition = OxVector(x, y, z); }
  /// Resets the prescribed displacement to zero.
  void getToolPosition() { m_ToolPosition = OxVector::zeroVector(); }
  unsigned int getNumberOfValidSphereInInfluence() const { return m_NumberOfValidSphere; }
  void setNumberOfBoundary(unsigned int b) { m_NumberOfBoundary = b; }
  unsigned int getNumberOfBoundary() const { return m_NumberOfBoundary; }
  /// Fixes the nodes whose coordinate along `axis` (1 x, 2 y, 3 z) is at most
  /// `threshold`; any other axis changes no flag and fixes nothing.
  void setGlobalMFSObject(double threshold, short axis);
  /// Stores the fixed nodes and sizes the global solution. False with a
  /// message, nothing changed, for an index outside the spheres.
  bool setBoundaryConditionForGlobalMFS(unsigned int const* nodes, unsigned int count);
  /// The nodes strictly closer than the radius of influence to the contact
  /// node. False with a message for a contact outside the spheres.
  bool setValidSphereInInfluence(unsigned int contact);

  double weightFunction(OxVector x, OxVector c, double r) const;
  /// The weight polynomial at the signed coordinate ratio along `axis`.
  double weightFunction(OxVector x, OxVector c, double r, short axis) const;
  double dWeightFunction(OxVector x, OxVector c, double r) const;
  double ddWeightFunction(OxVector x, OxVector c, double r) const;
  double dAxisWeightFunction(OxVector x, unsigned int sphere, short axis) const;
  double ddAxisWeightFunction(OxVector x, unsigned int sphere, short axis) const;
  /// `pair` 4 xy, 5 yz, 6 zx.
  double ddCrossAxisWeightFunction(OxVector x, unsigned int sphere, short pair) const;
  double getSumOfWeight(OxVector x) const;
  double getSumOfdWeight(OxVector x, short axis) const;
  double getSumOfddWeight(OxVector x, short axis) const;
  /// The ten sums S, Sx, Sy, Sz, Sxx, Syy, Szz, Sxy, Syz, Szx at x.
  void getSumDataForShepardFunction(OxVector x);
  /// The sphere's Shepard function at x times the identity.
  Block getHI3(OxVector x, unsigned int sphere);
  /// Navier's operator applied to the sphere's Shepard function at x, from
  /// the Shepard sums at the same x.
  Block getBI3(OxVector x, unsigned int sphere);

  /// out = inverse of in; false, out unchanged, for a singular block.
  bool invMat3x3(double out[3][3], double in[3][3]) const;
  void multMat3x3(double out[3][3], double a[3][3], double b[3][3]) const;
  bool checkInNodes(unsigned int node, unsigned int const* list, unsigned int count) const;

  bool buildGlobalStiffnessMatrix();
  bool applyHomoBCIntoGlobalStiffnessMatrix();
  bool inverseMatrixOfKhat();
  /// Reads m_KHatInverse from the text file at `m_InverseMatrixFile`.
  bool readInverseMatrixOfKhatForGlobalMFS();
  bool computeToolForceFromGlobalMFS(unsigned int contact);
  bool computeNodalDeformationFromGlobalMFS(unsigned int contact);
  bool buildStiffnessMatrixForLocalMFS(unsigned int contact);
  bool computeNodalDeformationFromLocalMFS();
  bool computeToolForceFromLocalMFS();
  bool computeNodalDeformationAndForceFromLocalMFS();

  // The owning mesh writes the spheres' centres and radii and reads their
  // flags, the mode flags and the displacement buffers directly.
  OxMFSSphere* m_pSpheres;
  bool m_UseLocalMFS;
  bool m_UseGlobalMFS;
  bool m_NeedsSetUp;
  OxVector m_ToolForce;
  /// 3 + 3M: the contact node's displacement, then the nodes of the list.
  double* m_pLocalDisplacements;
  /// 3N: node i at 3i to 3i + 2.
  double* m_pNodalDisplacements;
  OxVector m_ToolPosition;
  unsigned int m_NumberOfSphere;
  unsigned int m_NumberOfValidSphere;
  double m_ShepardSums[10];
  double m_LambdaPlusTwoMu;
  double m_Lambda;
  double m_Mu;
  double m_RadiusOfInfluence;
  double m_RadiusOfSupport;
  unsigned int m_GlobalSize;
  unsigned int m_LocalSize;
  unsigned int* m_pBoundaryNodes;
  int* m_pNodeList;
  OxReArray m_LocalStiffness;
  OxReArray m_ContactBlock;
  OxReArray m_ContactColumn;
  OxReArray m_ContactRow;
  unsigned int m_NumberOfBoundary;
  OxReArray m_GlobalStiffness;
  OxReArray m_KHat;
  OxReArray m_KHatInverse;
  OxReArray m_WorkBlock;
  OxReArray m_WorkBlock2;
  /// The text file of the global inverse, relative to the working directory.
  std::string m_InverseMatrixFile;

private:
  void copyFrom(OxMFS const& other);
  void release();
  /// Distance ratio s of x in the sphere, and the offset d; false for a
  /// sphere without radius (no weight anywhere).
  bool ratio(OxVector const& x, OxVector const& c, double r, OxVector& d, double& s) const;
  bool sphereIndexValid(unsigned int sphere, char const* operation) const;
  /// Solves a x = b for a copy of a (kept in m_Work), with a residual check.
  bool solveChecked(OxReArray& a, std::vector<double> const& b, std::vector<double>& x,
                    char const* operation);

  /// Set by getHI3 and getBI3 when the sum of weights at their point is 0.
  bool m_NoWeight;
  /// The last local assembly gave every node a weight.
  bool m_LocalSystemValid;
  /// Lengths of the owned arrays, which the sizes above need not match (a
  /// local and a global set-up size them differently).
  unsigned int m_LocalDisplacementCount;
  unsigned int m_NodalDisplacementCount;
  unsigned int m_BoundaryListCount;
  OxReArray m_Work;
  std::vector<double> m_Rhs;
  std::vector<double> m_Solution;
  std::vector<double> m_Displacements;
};

#endif
