/*
 * Computes how an elastic body, described by overlapping spheres around its nodes, deforms when a
 * tool displaces one contact node. Each sphere carries a quartic weight that is divided by the sum
 * over all spheres, and derivatives of that quotient fill 3 x 3 blocks of a system matrix. The
 * global path fixes boundary nodes, assembles and inverts once, then reads force and displacements
 * off the inverse for a chosen contact. The local path gathers the neighbours of one contact and
 * solves a small system. Both set-ups write the same node list and local size, so the later call
 * decides what these hold.
 */
#include "geometry/meshes/oxMFS.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

#include "foundCore/oxPrint.h"

namespace {

double polynomial(double s) { return 1 - 6 * s * s + 8 * s * s * s - 3 * s * s * s * s; }

// The first derivative of the weight divided by s, with the division already carried out: (-12s +
// 24s^2 - 12s^3) / s. Callers can therefore evaluate it at a sphere's centre, where it is -12,
// without meeting 0/0.
double g(double s) { return -12 + 24 * s - 12 * s * s; }

// Axes count from 1 here, while the 3 x 3 blocks count from 0. Any other axis gives 0 rather than
// an error.
double component(OxVector const& v, short axis) {
  switch (axis) {
    case 1:
      return v.x;
    case 2:
      return v.y;
    case 3:
      return v.z;
    default:
      return 0;
  }
}

bool finite(OxReArray const& a) {
  for (std::vector<double> const& row : a)
    for (double v : row)
      if (!std::isfinite(v)) return false;
  return true;
}

bool finite(std::vector<double> const& v) {
  for (double x : v)
    if (!std::isfinite(x)) return false;
  return true;
}

template <class T>
T* copyArray(T const* source, std::size_t n) {
  // Null stands for an empty array throughout the class, and the result belongs to the caller, who
  // frees it with delete[].
  if (source == nullptr || n == 0) return nullptr;
  T* out = new T[n];
  std::copy(source, source + n, out);
  return out;
}

template <class T>
bool sameArray(T const* a, T const* b, std::size_t n) {
  // Empty arrays are equal whatever the pointers say. With a non-zero length, a null pointer
  // matches only another null pointer.
  if (n == 0) return true;
  if (a == nullptr || b == nullptr) return a == b;
  return std::equal(a, a + n, b);
}

// Row and column are scalar positions, so callers pass 3 times the node's place. The matrix must
// already be large enough; nothing is checked here.
void setBlock(OxReArray& m, unsigned int row, unsigned int column, OxMFS::Block const& b) {
  for (unsigned int i = 0; i < 3; ++i)
    for (unsigned int j = 0; j < 3; ++j) m[row + i][column + j] = b[i][j];
}

void getBlock(OxReArray const& m, unsigned int row, unsigned int column, double out[3][3]) {
  for (unsigned int i = 0; i < 3; ++i)
    for (unsigned int j = 0; j < 3; ++j) out[i][j] = m[row + i][column + j];
}

OxMFS::Block const theZeroBlock = {{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}};

}  // namespace

// The first elastic coefficient equals the second plus twice the third (5.769 + 2 * 3.846 =
// 13.46). getBI3 reads all three as stored, so a change to one has to be carried over to the
// others.
OxMFS::OxMFS()
    : m_pSpheres(nullptr),
      m_UseLocalMFS(true),
      m_UseGlobalMFS(false),
      m_NeedsSetUp(true),
      m_pLocalDisplacements(nullptr),
      m_pNodalDisplacements(nullptr),
      m_NumberOfSphere(0),
      m_NumberOfValidSphere(0),
      m_ShepardSums{0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      m_LambdaPlusTwoMu(13.461538461538462),
      m_Lambda(5.769230769230769),
      m_Mu(3.8461538461538467),
      m_RadiusOfInfluence(0.5),
      m_RadiusOfSupport(0),
      m_GlobalSize(0),
      m_LocalSize(0),
      m_pBoundaryNodes(nullptr),
      m_pNodeList(nullptr),
      m_NumberOfBoundary(0),
      m_InverseMatrixFile("../../../data/foundation/KINV(NorixTest).dat"),
      m_NoWeight(false),
      m_LocalSystemValid(false),
      m_LocalDisplacementCount(0),
      m_NodalDisplacementCount(0),
      m_BoundaryListCount(0) {}

OxMFS::OxMFS(OxMFS const& other)
    : m_pSpheres(nullptr),
      m_pLocalDisplacements(nullptr),
      m_pNodalDisplacements(nullptr),
      m_pBoundaryNodes(nullptr),
      m_pNodeList(nullptr) {
  // copyFrom overwrites pointers without freeing what they held, which is why the initialiser list
  // starts from null and the assignment operator calls release first.
  copyFrom(other);
}

OxMFS& OxMFS::operator=(OxMFS const& other) {
  if (this != &other) {
    release();
    copyFrom(other);
  }
  return *this;
}

OxMFS::~OxMFS() { release(); }

// Pointers go back to null and the array lengths to 0, so a second call does no harm. The sphere
// and node counts are left alone, because copyFrom sets them right afterwards.
void OxMFS::release() {
  delete[] m_pSpheres;
  delete[] m_pLocalDisplacements;
  delete[] m_pNodalDisplacements;
  delete[] m_pBoundaryNodes;
  delete[] m_pNodeList;
  m_pSpheres = nullptr;
  m_pLocalDisplacements = nullptr;
  m_pNodalDisplacements = nullptr;
  m_pBoundaryNodes = nullptr;
  m_pNodeList = nullptr;
  m_LocalDisplacementCount = 0;
  m_NodalDisplacementCount = 0;
  m_BoundaryListCount = 0;
}

// Makes a deep copy of each owned array. The lengths of the displacement and boundary arrays are
// assigned before those arrays are copied, since the copies read this object's own counts. The
// scratch vectors and the matrix kept for residuals are not copied: each solve fills them afresh.
void OxMFS::copyFrom(OxMFS const& other) {
  m_pSpheres = copyArray(other.m_pSpheres, other.m_NumberOfSphere);
  m_UseLocalMFS = other.m_UseLocalMFS;
  m_UseGlobalMFS = other.m_UseGlobalMFS;
  m_NeedsSetUp = other.m_NeedsSetUp;
  m_ToolForce = other.m_ToolForce;
  m_LocalDisplacementCount = other.m_LocalDisplacementCount;
  m_NodalDisplacementCount = other.m_NodalDisplacementCount;
  m_BoundaryListCount = other.m_BoundaryListCount;
  m_pLocalDisplacements = copyArray(other.m_pLocalDisplacements, m_LocalDisplacementCount);
  m_pNodalDisplacements = copyArray(other.m_pNodalDisplacements, m_NodalDisplacementCount);
  m_ToolPosition = other.m_ToolPosition;
  m_NumberOfSphere = other.m_NumberOfSphere;
  m_NumberOfValidSphere = other.m_NumberOfValidSphere;
  std::copy(other.m_ShepardSums, other.m_ShepardSums + 10, m_ShepardSums);
  m_LambdaPlusTwoMu = other.m_LambdaPlusTwoMu;
  m_Lambda = other.m_Lambda;
  m_Mu = other.m_Mu;
  m_RadiusOfInfluence = other.m_RadiusOfInfluence;
  m_RadiusOfSupport = other.m_RadiusOfSupport;
  m_GlobalSize = other.m_GlobalSize;
  m_LocalSize = other.m_LocalSize;
  m_pBoundaryNodes = copyArray(other.m_pBoundaryNodes, m_BoundaryListCount);
  m_pNodeList = copyArray(other.m_pNodeList, other.m_NumberOfValidSphere);
  m_LocalStiffness = other.m_LocalStiffness;
  m_ContactBlock = other.m_ContactBlock;
  m_ContactColumn = other.m_ContactColumn;
  m_ContactRow = other.m_ContactRow;
  m_NumberOfBoundary = other.m_NumberOfBoundary;
  m_GlobalStiffness = other.m_GlobalStiffness;
  m_KHat = other.m_KHat;
  m_KHatInverse = other.m_KHatInverse;
  m_WorkBlock = other.m_WorkBlock;
  m_WorkBlock2 = other.m_WorkBlock2;
  m_InverseMatrixFile = other.m_InverseMatrixFile;
  // This flag has meaning only during an assembly, which clears it at the start, so a copy begins
  // without it.
  m_NoWeight = false;
  m_LocalSystemValid = other.m_LocalSystemValid;
}

// Each count is compared before the array it measures, so the && chain stops before sameArray
// could read past the shorter one. The mode flags, elastic coefficients, radii and file name are
// not compared, while the work blocks left by the last solution are.
bool OxMFS::operator==(OxMFS const& other) const {
  return m_NumberOfSphere == other.m_NumberOfSphere && m_NumberOfValidSphere == other.m_NumberOfValidSphere &&
         m_GlobalSize == other.m_GlobalSize && m_LocalSize == other.m_LocalSize &&
         m_NumberOfBoundary == other.m_NumberOfBoundary &&
         sameArray(m_pSpheres, other.m_pSpheres, m_NumberOfSphere) &&
         m_BoundaryListCount == other.m_BoundaryListCount &&
         sameArray(m_pBoundaryNodes, other.m_pBoundaryNodes, m_BoundaryListCount) &&
         sameArray(m_pNodeList, other.m_pNodeList, m_NumberOfValidSphere) &&
         m_LocalDisplacementCount == other.m_LocalDisplacementCount &&
         sameArray(m_pLocalDisplacements, other.m_pLocalDisplacements, m_LocalDisplacementCount) &&
         m_NodalDisplacementCount == other.m_NodalDisplacementCount &&
         sameArray(m_pNodalDisplacements, other.m_pNodalDisplacements, m_NodalDisplacementCount) &&
         m_ToolPosition == other.m_ToolPosition && m_ToolForce == other.m_ToolForce &&
         m_LocalStiffness == other.m_LocalStiffness && m_ContactBlock == other.m_ContactBlock &&
         m_ContactColumn == other.m_ContactColumn && m_ContactRow == other.m_ContactRow &&
         m_GlobalStiffness == other.m_GlobalStiffness && m_KHat == other.m_KHat &&
         m_KHatInverse == other.m_KHatInverse && m_WorkBlock == other.m_WorkBlock &&
         m_WorkBlock2 == other.m_WorkBlock2;
}

// Set-up

void OxMFS::setNumberOfSphere(unsigned int n) {
  // The old spheres are dropped, not carried over into the new array. The node list and the matrix
  // sizes do not follow the new count until a boundary condition or an influence zone is set
  // again.
  delete[] m_pSpheres;
  m_pSpheres = n > 0 ? new OxMFSSphere[n] : nullptr;
  m_NumberOfSphere = n;
}

bool OxMFS::sphereIndexValid(unsigned int sphere, char const* operation) const {
  if (sphere < m_NumberOfSphere) return true;
  Ox::Print::instance().write(4, "OxMFS::%s(): node %u outside the %u spheres\n", operation, sphere,
                              m_NumberOfSphere);
  return false;
}

// Fixes the nodes whose coordinate on the axis is at or below the threshold, then derives the
// lists from them. An axis outside 1 to 3 leaves the marks on the spheres as they are and sets an
// empty boundary.
void OxMFS::setGlobalMFSObject(double threshold, short axis) {
  std::vector<unsigned int> fixed;
  if (axis >= 1 && axis <= 3) {
    for (unsigned int i = 0; i < m_NumberOfSphere; ++i) {
      m_pSpheres[i].m_Fixed = component(m_pSpheres[i].m_Center, axis) <= threshold;
      if (m_pSpheres[i].m_Fixed) fixed.push_back(i);
    }
  }
  setBoundaryConditionForGlobalMFS(fixed.data(), static_cast<unsigned int>(fixed.size()));
}

// Turns a list of fixed nodes into the free-node list and the sizes of the global system. All
// indices are checked before anything changes, so a bad one leaves the former set-up intact. With
// 11 spheres and one fixed node there are 10 free nodes, a local size of 30 and a global size of
// 33.
bool OxMFS::setBoundaryConditionForGlobalMFS(unsigned int const* nodes, unsigned int count) {
  for (unsigned int k = 0; k < count; ++k)
    if (!sphereIndexValid(nodes[k], "setBoundaryConditionForGlobalMFS")) return false;
  delete[] m_pBoundaryNodes;
  m_pBoundaryNodes = copyArray(nodes, count);
  m_NumberOfBoundary = count;
  m_BoundaryListCount = count;
  std::vector<int> free;
  for (unsigned int i = 0; i < m_NumberOfSphere; ++i)
    if (!checkInNodes(i, m_pBoundaryNodes, m_BoundaryListCount)) free.push_back(static_cast<int>(i));
  // Counted, not N - B, so that a node listed twice cannot overrun the list.
  m_NumberOfValidSphere = static_cast<unsigned int>(free.size());
  delete[] m_pNodeList;
  m_pNodeList = copyArray(free.data(), free.size());
  m_LocalSize = 3 * m_NumberOfValidSphere;
  m_GlobalSize = 3 * m_NumberOfSphere;
  delete[] m_pNodalDisplacements;
  // The trailing parentheses zero the array, so displacements read before the first solution are
  // 0.
  m_pNodalDisplacements = m_GlobalSize > 0 ? new double[m_GlobalSize]() : nullptr;
  m_NodalDisplacementCount = m_GlobalSize;
  return true;
}

// Collects the nodes strictly closer to the contact than the radius of influence and sizes the
// local system for them. This has to run before buildStiffnessMatrixForLocalMFS with the same
// contact, because that method takes its unknowns from the list made here.
bool OxMFS::setValidSphereInInfluence(unsigned int contact) {
  if (!sphereIndexValid(contact, "setValidSphereInInfluence")) return false;
  std::vector<int> inside;
  OxVector const& ca = m_pSpheres[contact].m_Center;
  for (unsigned int i = 0; i < m_NumberOfSphere; ++i) {
    // The contact's displacement is prescribed by the tool, so it must not appear among the
    // unknowns. Its own influence mark is not touched.
    if (i == contact) continue;
    bool const in = (m_pSpheres[i].m_Center - ca).mag() < m_RadiusOfInfluence;
    m_pSpheres[i].m_InInfluence = in;
    if (in) inside.push_back(static_cast<int>(i));
  }
  m_NumberOfValidSphere = static_cast<unsigned int>(inside.size());
  delete[] m_pNodeList;
  m_pNodeList = copyArray(inside.data(), inside.size());
  m_LocalSize = 3 * m_NumberOfValidSphere;
  delete[] m_pLocalDisplacements;
  // Three extra places at the front hold the contact's displacement: two neighbours need 6 + 3 = 9
  // values. The array exists even when there are no neighbours.
  m_pLocalDisplacements = new double[m_LocalSize + 3]();
  m_LocalDisplacementCount = m_LocalSize + 3;
  return true;
}

// Weights

bool OxMFS::ratio(OxVector const& x, OxVector const& c, double r, OxVector& d, double& s) const {
  // A sphere without radius weighs nothing anywhere (its ratio would be 0/0).
  if (!(r > 0)) return false;
  // The outputs are written only from here on. After a false return they are unset, so callers
  // test the result before they look at s.
  d = x - c;
  s = d.mag() / r;
  return true;
}

double OxMFS::weightFunction(OxVector x, OxVector c, double r) const {
  OxVector d;
  double s;
  // Written as a negation so that a NaN distance also ends up with weight 0.
  if (!ratio(x, c, r, d, s) || !(s < 1)) return 0;
  return polynomial(s);
}

double OxMFS::weightFunction(OxVector x, OxVector c, double r, short axis) const {
  if (!(r > 0)) return 0;
  double const t = component(x - c, axis) / r;
  return t < 1 ? polynomial(t) : 0;
}

// Derivative with respect to the ratio s, not to a coordinate; at s = 0.5 it is -6 + 6 - 1.5 =
// -1.5. The axis versions below add the chain rule.
double OxMFS::dWeightFunction(OxVector x, OxVector c, double r) const {
  OxVector d;
  double s;
  if (!ratio(x, c, r, d, s) || !(s < 1)) return 0;
  return -12 * s + 24 * s * s - 12 * s * s * s;
}

// Second derivative with respect to s. It changes sign inside the sphere: -12 at the centre, 0 at
// s = 1/3, and 3 at s = 0.5.
double OxMFS::ddWeightFunction(OxVector x, OxVector c, double r) const {
  OxVector d;
  double s;
  if (!ratio(x, c, r, d, s) || !(s < 1)) return 0;
  return -12 + 48 * s - 36 * s * s;
}

double OxMFS::dAxisWeightFunction(OxVector x, unsigned int sphere, short axis) const {
  OxMFSSphere const& j = m_pSpheres[sphere];
  OxVector d;
  double s;
  if (!ratio(x, j.m_Center, j.m_Radius, d, s) || !(s <= 0.99999999)) return 0;
  // The chain rule gives W'(s) * d / (s * r^2). Using g for W'(s) / s removes the division, so the
  // slope at the centre comes out as 0.
  return g(s) * component(d, axis) / (j.m_Radius * j.m_Radius);
}

// Differentiates g(s) * d / r^2 once more along the same axis. The product rule leaves g(s) / r^2
// plus a term for the change of g with s, which is W''/s - W'/s^2 times the slope of s.
double OxMFS::ddAxisWeightFunction(OxVector x, unsigned int sphere, short axis) const {
  OxMFSSphere const& j = m_pSpheres[sphere];
  OxVector d;
  double s;
  if (!ratio(x, j.m_Center, j.m_Radius, d, s) || !(s <= 0.99999999)) return 0;
  double const r2 = j.m_Radius * j.m_Radius;
  double result = g(s) / r2;
  double const da = component(d, axis);
  // A non-zero component means the point is off the centre, so the divisions by s are defined. At
  // the centre only the first term remains, which is -12 / r^2.
  if (da != 0) {
    double const w1 = dWeightFunction(x, j.m_Center, j.m_Radius);
    double const w2 = ddWeightFunction(x, j.m_Center, j.m_Radius);
    result += da * da / (r2 * r2 * s) * (w2 / s - w1 / (s * s));
  }
  return result;
}

double OxMFS::ddCrossAxisWeightFunction(OxVector x, unsigned int sphere, short pair) const {
  OxMFSSphere const& j = m_pSpheres[sphere];
  OxVector d;
  double s;
  if (!ratio(x, j.m_Center, j.m_Radius, d, s) || !(s <= 0.99999999)) return 0;
  double a = 0, b = 0;
  // Pair numbers 4, 5 and 6 stand for xy, yz and zx, the order in which the last three Shepard
  // sums are stored. An unknown pair leaves both factors 0 and so gives 0.
  switch (pair) {
    case 4:
      a = d.x;
      b = d.y;
      break;
    case 5:
      a = d.y;
      b = d.z;
      break;
    case 6:
      a = d.z;
      b = d.x;
      break;
    default:
      break;
  }
  // Besides saving work, this keeps the centre, where s is 0, away from the divisions below.
  if (a == 0 || b == 0) return 0;
  double const r2 = j.m_Radius * j.m_Radius;
  double const w1 = dWeightFunction(x, j.m_Center, j.m_Radius);
  double const w2 = ddWeightFunction(x, j.m_Center, j.m_Radius);
  return a * b / (r2 * r2) * (w2 / (s * s) - w1 / (s * s * s));
}

double OxMFS::getSumOfWeight(OxVector x) const {
  double sum = 0;
  for (unsigned int j = 0; j < m_NumberOfSphere; ++j)
    sum += weightFunction(x, m_pSpheres[j].m_Center, m_pSpheres[j].m_Radius);
  return sum;
}

double OxMFS::getSumOfdWeight(OxVector x, short axis) const {
  double sum = 0;
  for (unsigned int j = 0; j < m_NumberOfSphere; ++j) sum += dAxisWeightFunction(x, j, axis);
  return sum;
}

double OxMFS::getSumOfddWeight(OxVector x, short axis) const {
  double sum = 0;
  for (unsigned int j = 0; j < m_NumberOfSphere; ++j) sum += ddAxisWeightFunction(x, j, axis);
  return sum;
}

// Fills the ten sums that getBI3 needs at x: the weight at 0, first derivatives at 1 to 3, pure
// second derivatives at 4 to 6, and the mixed ones xy, yz, zx at 7 to 9. The sums belong to this
// one point, so they must be refreshed each time the evaluation point moves.
void OxMFS::getSumDataForShepardFunction(OxVector x) {
  std::fill(m_ShepardSums, m_ShepardSums + 10, 0.0);
  for (unsigned int j = 0; j < m_NumberOfSphere; ++j) {
    OxMFSSphere const& sphere = m_pSpheres[j];
    OxVector d;
    double s;
    if (!ratio(x, sphere.m_Center, sphere.m_Radius, d, s) || !(s < 1)) continue;
    m_ShepardSums[0] += polynomial(s);
    for (short a = 1; a <= 3; ++a) {
      m_ShepardSums[a] += dAxisWeightFunction(x, j, a);
      m_ShepardSums[3 + a] += ddAxisWeightFunction(x, j, a);
      m_ShepardSums[6 + a] += ddCrossAxisWeightFunction(x, j, static_cast<short>(3 + a));
    }
  }
}

// Normalised weight of one sphere at x, on the diagonal of a block. It adds up its own total and
// does not depend on the stored sums. For a row of nodes 0.1 apart with radius 0.15, a neighbour
// weighs 1/9, so at an inner node the sphere centred there gets 1 / (11/9) = 9/11 and each
// neighbour 1/11.
OxMFS::Block OxMFS::getHI3(OxVector x, unsigned int sphere) {
  double const sum = getSumOfWeight(x);
  if (!(sum != 0) || !std::isfinite(sum)) {
    // The flag is the only sign of failure, since a zero block is also a possible result. The
    // assembling methods clear it before their loops and test it afterwards.
    m_NoWeight = true;
    return theZeroBlock;
  }
  double const h = weightFunction(x, m_pSpheres[sphere].m_Center, m_pSpheres[sphere].m_Radius) / sum;
  Block b = theZeroBlock;
  b[0][0] = b[1][1] = b[2][2] = h;
  return b;
}

// Applies the equilibrium operator of linear elasticity to the normalised weight of one sphere at
// x. getSumDataForShepardFunction must have run for the same x: the denominator and its
// derivatives come from the stored sums, while the numerator is computed here.
OxMFS::Block OxMFS::getBI3(OxVector x, unsigned int sphere) {
  double const S = m_ShepardSums[0];
  if (!(S != 0) || !std::isfinite(S)) {
    m_NoWeight = true;
    return theZeroBlock;
  }
  OxMFSSphere const& node = m_pSpheres[sphere];
  double const W = weightFunction(x, node.m_Center, node.m_Radius);
  double Wa[3], Waa[3], Wab[3];
  for (short a = 0; a < 3; ++a) {
    Wa[a] = dAxisWeightFunction(x, sphere, static_cast<short>(a + 1));
    Waa[a] = ddAxisWeightFunction(x, sphere, static_cast<short>(a + 1));
    Wab[a] = ddCrossAxisWeightFunction(x, sphere, static_cast<short>(a + 4));
  }
  double const* Sa = m_ShepardSums + 1;
  double const* Saa = m_ShepardSums + 4;
  double const* Sab = m_ShepardSums + 7;
  double const S2 = S * S, S3 = S2 * S;
  double haa[3];
  // Quotient rule for the second derivative of W / S, where both the weight W and the sum S vary
  // with x.
  for (int a = 0; a < 3; ++a)
    haa[a] = Waa[a] / S - 2 * Wa[a] * Sa[a] / S2 - W * Saa[a] / S2 + 2 * W * Sa[a] * Sa[a] / S3;
  Block B = theZeroBlock;
  // Stretch along the axis itself takes the combined coefficient, and the two other axes, reached
  // by wrapping the index, take the shear one.
  for (int a = 0; a < 3; ++a)
    B[a][a] = m_LambdaPlusTwoMu * haa[a] + m_Mu * (haa[(a + 1) % 3] + haa[(a + 2) % 3]);
  // Pair k joins axes k and k + 1: xy, yz, zx.
  for (int k = 0; k < 3; ++k) {
    int const a = k, b = (k + 1) % 3;
    double const hab =
        Wab[k] / S - (Wa[a] * Sa[b] + Wa[b] * Sa[a]) / S2 + 2 * W * Sa[a] * Sa[b] / S3 - W * Sab[k] / S2;
    B[a][b] = B[b][a] = (m_Mu + m_Lambda) * hab;
  }
  return B;
}

// 3 x 3 helpers

bool OxMFS::invMat3x3(double out[3][3], double in[3][3]) const {
  // Inverts through cofactors and the determinant. Only an exactly zero or non-finite determinant
  // is refused up front; a tiny one passes here and is caught later if the quotients overflow.
  double const det = in[0][0] * (in[1][1] * in[2][2] - in[1][2] * in[2][1]) -
                     in[0][1] * (in[1][0] * in[2][2] - in[1][2] * in[2][0]) +
                     in[0][2] * (in[1][0] * in[2][1] - in[1][1] * in[2][0]);
  if (det == 0 || !std::isfinite(det)) return false;
  double inverse[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      // Cofactor of in[j][i], by the cyclic rule.
      int const r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
      // Cyclic indices carry the sign of the cofactor with them. For i = 0, j = 1 this is in[2][1]
      // * in[0][2] - in[2][2] * in[0][1], already negated.
      inverse[i][j] = (in[r0][c0] * in[r1][c1] - in[r0][c1] * in[r1][c0]) / det;
    }
  }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (!std::isfinite(inverse[i][j])) return false;
  // Writing the result last leaves out untouched on failure and lets out and in be the same array.
  std::copy(&inverse[0][0], &inverse[0][0] + 9, &out[0][0]);
  return true;
}

void OxMFS::multMat3x3(double out[3][3], double a[3][3], double b[3][3]) const {
  // The product is built aside so that out may be one of the operands.
  double product[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) product[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
  std::copy(&product[0][0], &product[0][0] + 9, &out[0][0]);
}

bool OxMFS::checkInNodes(unsigned int node, unsigned int const* list, unsigned int count) const {
  for (unsigned int k = 0; k < count; ++k)
    if (list[k] == node) return true;
  return false;
}

bool OxMFS::solveChecked(OxReArray& a, std::vector<double> const& b, std::vector<double>& x,
                         char const* operation) {
  // Solves a * x = b and accepts x only if it stands up to a check against the original matrix.
  // The matrix a is used up by the solve, and on a false return x may hold numbers that must not
  // be used.
  if (!finite(a) || !finite(b)) {
    Ox::Print::instance().write(4, "OxMFS::%s(): the system holds non-finite numbers; nothing moves\n",
                                operation);
    return false;
  }
  // Keeps the matrix as it was before the solve overwrites it; the residual below needs the
  // original coefficients.
  m_Work = a;
  x.assign(b.size(), 0.0);
  if (!a.solve(b, x, nullptr)) {
    Ox::Print::instance().write(4, "OxMFS::%s(): the system cannot be solved; nothing moves\n", operation);
    return false;
  }
  // The factorisation replaces zero pivots; a singular system shows in the
  // solution or its residual.
  double residual = 0, scale = 0, xNorm = 0, bNorm = 0;
  // fmax ignores a NaN operand, so these norms cannot reveal one. That is why the final test also
  // looks at x with finite().
  for (double v : x) xNorm = std::fmax(xNorm, std::fabs(v));
  for (double v : b) bNorm = std::fmax(bNorm, std::fabs(v));
  for (unsigned int i = 0; i < m_Work.rows(); ++i) {
    double sum = 0;
    for (unsigned int j = 0; j < x.size(); ++j) sum += m_Work[i][j] * x[j];
    residual = std::fmax(residual, std::fabs(sum - b[i]));
  }
  double const aNorm = m_Work.infinityNorm();
  // Makes the residual limit relative to the size of the numbers, so it does not depend on the
  // units. For b = 0 and x = 0 each side of both tests is 0 and the solution is accepted.
  scale = aNorm * xNorm + bNorm;
  // A residual above rounding, or an amplification of b beyond any sound
  // condition number, marks a system without (stable) solution.
  if (!finite(x) || residual > 1e-8 * scale || aNorm * xNorm > 1e12 * bNorm) {
    Ox::Print::instance().write(4, "OxMFS::%s(): singular system; nothing moves\n", operation);
    return false;
  }
  return true;
}

// Global solution

bool OxMFS::buildGlobalStiffnessMatrix() {
  // Rows belong to the node where equilibrium is evaluated, columns to the sphere that
  // contributes. Taking the smaller count keeps the loops inside both the matrix and the sphere
  // array if the number of spheres changed after the sizes were set.
  unsigned int const n = std::min(m_GlobalSize / 3, m_NumberOfSphere);
  m_GlobalStiffness.setToZeros(m_GlobalSize, m_GlobalSize);
  m_NoWeight = false;
  for (unsigned int i = 0; i < n; ++i) {
    OxVector const ci = m_pSpheres[i].m_Center;
    // Once per row is enough, because each block of the row is evaluated at the same centre.
    getSumDataForShepardFunction(ci);
    // Pairs out of reach keep their zero block. The comparison includes equality so that a node
    // with radius 0 still reaches getBI3 for its own sphere, where a missing weight is noticed.
    for (unsigned int j = 0; j < n; ++j)
      if ((ci - m_pSpheres[j].m_Center).mag() <= m_pSpheres[j].m_Radius)
        setBlock(m_GlobalStiffness, 3 * i, 3 * j, getBI3(ci, j));
  }
  if (m_NoWeight) {
    Ox::Print::instance().write(
        4, "OxMFS::buildGlobalStiffnessMatrix(): a node has no weight (sphere radius 0)\n");
    return false;
  }
  return true;
}

// Builds the matrix to be inverted from the stiffness matrix. A fixed node's rows are replaced by
// normalised weights, which turns its equations from equilibrium into a condition on the
// displacement itself; free nodes keep their stiffness rows. buildGlobalStiffnessMatrix therefore
// comes first: without a stiffness matrix of sufficient size the free rows stay zero and the
// result is singular.
bool OxMFS::applyHomoBCIntoGlobalStiffnessMatrix() {
  unsigned int const n = std::min(m_GlobalSize / 3, m_NumberOfSphere);
  m_KHat.setToZeros(m_GlobalSize, m_GlobalSize);
  m_NoWeight = false;
  for (unsigned int i = 0; i < n; ++i) {
    OxVector const ci = m_pSpheres[i].m_Center;
    getSumDataForShepardFunction(ci);
    // The list's own length: setNumberOfBoundary may have set another count.
    if (checkInNodes(i, m_pBoundaryNodes, std::min(m_NumberOfBoundary, m_BoundaryListCount))) {
      for (unsigned int j = 0; j < n; ++j)
        if ((ci - m_pSpheres[j].m_Center).mag() <= m_pSpheres[j].m_Radius)
          setBlock(m_KHat, 3 * i, 3 * j, getHI3(ci, j));
    } else if (m_GlobalStiffness.rows() >= 3 * i + 3 && m_GlobalStiffness.columns() >= m_GlobalSize) {
      for (unsigned int k = 0; k < 3; ++k)
        std::copy(m_GlobalStiffness[3 * i + k].begin(), m_GlobalStiffness[3 * i + k].begin() + m_GlobalSize,
                  m_KHat[3 * i + k].begin());
    }
  }
  if (m_NoWeight) {
    Ox::Print::instance().write(
        4, "OxMFS::applyHomoBCIntoGlobalStiffnessMatrix(): a node has no weight (sphere radius 0)\n");
    return false;
  }
  return true;
}

bool OxMFS::inverseMatrixOfKhat() {
  if (!finite(m_KHat)) {
    Ox::Print::instance().write(4, "OxMFS::inverseMatrixOfKhat(): the matrix holds non-finite numbers\n");
    return false;
  }
  // Works on a copy, so neither the matrix nor the former inverse is lost when the inversion
  // fails.
  OxReArray inverse = m_KHat;
  if (!inverse.invertSquareMatrix() || !finite(inverse)) {
    Ox::Print::instance().write(
        4, "OxMFS::inverseMatrixOfKhat(): singular matrix; the inverse is kept as it was\n");
    return false;
  }
  m_KHatInverse = inverse;
  return true;
}

// Loads a stored inverse in place of computing one, as numbers in row order. The size comes from
// the current global size, so the boundary condition has to be set first. The default path is
// relative and depends on the working directory.
bool OxMFS::readInverseMatrixOfKhatForGlobalMFS() {
  std::ifstream in(m_InverseMatrixFile);
  if (!in) {
    Ox::Print::instance().write(4, "OxMFS::readInverseMatrixOfKhatForGlobalMFS Trouble opening file: %s.\n",
                                m_InverseMatrixFile.c_str());
    return false;
  }
  m_KHatInverse.resizeArray(m_GlobalSize, m_GlobalSize);
  for (unsigned int i = 0; i < m_GlobalSize; ++i) {
    for (unsigned int j = 0; j < m_GlobalSize; ++j) {
      double v;
      // A file that ends early still counts as read; later entries keep what resizeArray left in
      // them.
      if (!(in >> v)) return true;
      // A non-finite entry ends the matrix like any other unreadable one.
      if (!std::isfinite(v)) return true;
      m_KHatInverse[i][j] = v;
    }
  }
  return true;
}

// The contact's diagonal block of the inverse turns a force on that node into its displacement.
// Solving that block against the tool's displacement gives the force the tool must apply. On
// failure the previous force is kept.
bool OxMFS::computeToolForceFromGlobalMFS(unsigned int contact) {
  if (!sphereIndexValid(contact, "computeToolForceFromGlobalMFS")) return false;
  if (m_KHatInverse.rows() < 3 * contact + 3 || m_KHatInverse.columns() < 3 * contact + 3) {
    Ox::Print::instance().write(4, "OxMFS::computeToolForceFromGlobalMFS(): no inverse for node %u\n",
                                contact);
    return false;
  }
  m_WorkBlock.setToZeros(3, 3);
  // A copy is needed because the solve overwrites its matrix, and the inverse must serve further
  // contacts.
  for (unsigned int i = 0; i < 3; ++i)
    for (unsigned int j = 0; j < 3; ++j) m_WorkBlock[i][j] = m_KHatInverse[3 * contact + i][3 * contact + j];
  m_Rhs.assign({m_ToolPosition.x, m_ToolPosition.y, m_ToolPosition.z});
  if (!solveChecked(m_WorkBlock, m_Rhs, m_Solution, "computeToolForceFromGlobalMFS")) return false;
  m_ToolForce = OxVector(m_Solution[0], m_Solution[1], m_Solution[2]);
  return true;
}

// Moves the contact exactly with the tool and lets the others follow. For node i the displacement
// is block(i, contact) * inverse of block(contact, contact) * tool, which is the response to the
// contact force without computing that force first. It does not rely on
// computeToolForceFromGlobalMFS.
bool OxMFS::computeNodalDeformationFromGlobalMFS(unsigned int contact) {
  if (!sphereIndexValid(contact, "computeNodalDeformationFromGlobalMFS")) return false;
  unsigned int const n = std::min(m_GlobalSize / 3, m_NumberOfSphere);
  // Sizes are compared with the current ones, so a displacement array or an inverse from a
  // different set-up is turned away.
  if (m_pNodalDisplacements == nullptr || m_NodalDisplacementCount != m_GlobalSize || contact >= n ||
      m_KHatInverse.rows() < 3 * n || m_KHatInverse.columns() < 3 * n) {
    Ox::Print::instance().write(4,
                                "OxMFS::computeNodalDeformationFromGlobalMFS(): no global solution set up\n");
    return false;
  }
  m_WorkBlock.setToZeros(3, 3);
  m_WorkBlock2.setToZeros(3, 3);
  double P[3][3], Q[3][3];
  getBlock(m_KHatInverse, 3 * contact, 3 * contact, P);
  for (unsigned int i = 0; i < 3; ++i)
    for (unsigned int j = 0; j < 3; ++j) m_WorkBlock[i][j] = P[i][j];
  if (!invMat3x3(Q, P)) {
    Ox::Print::instance().write(
        4, "OxMFS::computeNodalDeformationFromGlobalMFS(): singular block of node %u; nothing moves\n",
        contact);
    return false;
  }
  m_Displacements.assign(m_GlobalSize, 0.0);
  for (unsigned int i = 0; i < n; ++i) {
    // The general formula would reproduce the tool's displacement only up to rounding, so it is
    // set directly.
    if (i == contact) {
      m_Displacements[3 * i] = m_ToolPosition.x;
      m_Displacements[3 * i + 1] = m_ToolPosition.y;
      m_Displacements[3 * i + 2] = m_ToolPosition.z;
      continue;
    }
    double block[3][3], R[3][3];
    getBlock(m_KHatInverse, 3 * i, 3 * contact, block);
    for (unsigned int r = 0; r < 3; ++r)
      for (unsigned int c = 0; c < 3; ++c) m_WorkBlock2[r][c] = block[r][c];
    multMat3x3(R, block, Q);
    for (unsigned int r = 0; r < 3; ++r)
      m_Displacements[3 * i + r] =
          R[r][0] * m_ToolPosition.x + R[r][1] * m_ToolPosition.y + R[r][2] * m_ToolPosition.z;
  }
  if (!finite(m_Displacements)) {
    Ox::Print::instance().write(
        4, "OxMFS::computeNodalDeformationFromGlobalMFS(): non-finite displacements; nothing moves\n");
    return false;
  }
  // Results are published in one go after the check, so a failed run leaves the last displacements
  // in place.
  std::copy(m_Displacements.begin(), m_Displacements.end(), m_pNodalDisplacements);
  return true;
}

// Local solution

bool OxMFS::buildStiffnessMatrixForLocalMFS(unsigned int contact) {
  // Cleared before the first check, so any early return leaves the solver refusing to run on old
  // matrices. The method splits the equations into neighbours against neighbours, neighbours
  // against contact, contact against neighbours, and contact against itself; two neighbours give 6
  // x 6, 6 x 3, 3 x 6 and 3 x 3.
  m_LocalSystemValid = false;
  if (!sphereIndexValid(contact, "buildStiffnessMatrixForLocalMFS")) return false;
  unsigned int const m = m_NumberOfValidSphere;
  m_LocalStiffness.setToZeros(3 * m, 3 * m);
  m_ContactRow.setToZeros(3, 3 * m);
  m_ContactColumn.setToZeros(3 * m, 3);
  m_ContactBlock.setToZeros(3, 3);
  m_NoWeight = false;
  OxMFSSphere const& a = m_pSpheres[contact];
  for (unsigned int k = 0; k < m; ++k) {
    unsigned int const vk = static_cast<unsigned int>(m_pNodeList[k]);
    OxVector const ck = m_pSpheres[vk].m_Center;
    // Both the contact column and the stiffness blocks of this row are evaluated at ck, so they
    // share these sums.
    getSumDataForShepardFunction(ck);
    if ((ck - a.m_Center).mag() <= a.m_Radius) setBlock(m_ContactColumn, 3 * k, 0, getBI3(ck, contact));
    for (unsigned int l = 0; l < m; ++l) {
      unsigned int const vl = static_cast<unsigned int>(m_pNodeList[l]);
      if ((ck - m_pSpheres[vl].m_Center).mag() <= m_pSpheres[vl].m_Radius)
        setBlock(m_LocalStiffness, 3 * k, 3 * l, getBI3(ck, vl));
    }
  }
  // From here on the equations are those of the contact, so the sums have to move to its centre.
  getSumDataForShepardFunction(a.m_Center);
  for (unsigned int l = 0; l < m; ++l) {
    unsigned int const vl = static_cast<unsigned int>(m_pNodeList[l]);
    if ((a.m_Center - m_pSpheres[vl].m_Center).mag() <= m_pSpheres[vl].m_Radius)
      setBlock(m_ContactRow, 0, 3 * l, getBI3(a.m_Center, vl));
  }
  getSumDataForShepardFunction(a.m_Center);
  setBlock(m_ContactBlock, 0, 0, getBI3(a.m_Center, contact));
  m_LocalSystemValid = !m_NoWeight;
  if (m_NoWeight) {
    Ox::Print::instance().write(
        4, "OxMFS::buildStiffnessMatrixForLocalMFS(): a node has no weight (sphere radius 0)\n");
    return false;
  }
  return true;
}

// Finds the neighbours' displacements for the current tool displacement. Each successful assembly
// serves one solve only.
bool OxMFS::computeNodalDeformationFromLocalMFS() {
  unsigned int const size = m_LocalSize;
  if (!m_LocalSystemValid || m_pLocalDisplacements == nullptr || m_LocalDisplacementCount != size + 3 ||
      m_LocalStiffness.rows() != size || m_ContactColumn.rows() != size) {
    Ox::Print::instance().write(
        4, "OxMFS::computeNodalDeformationFromLocalMFS(): no valid local system built; nothing moves\n");
    return false;
  }
  m_Rhs.assign(size, 0.0);
  // The contact's share is known, so it moves to the right-hand side with its sign reversed; no
  // other load acts on the neighbours.
  for (unsigned int i = 0; i < size; ++i)
    m_Rhs[i] = -(m_ContactColumn[i][0] * m_ToolPosition.x + m_ContactColumn[i][1] * m_ToolPosition.y +
                 m_ContactColumn[i][2] * m_ToolPosition.z);
  m_Solution.assign(size, 0.0);
  // The solve leaves its factors in the stiffness matrix: the next solve needs a new assembly.
  m_LocalSystemValid = false;
  // Without neighbours there is nothing to solve, and the result is just the tool's displacement.
  if (size > 0 && !solveChecked(m_LocalStiffness, m_Rhs, m_Solution, "computeNodalDeformationFromLocalMFS"))
    return false;
  // The contact takes places 0 to 2, and the neighbour at position k in the node list starts at 3
  // + 3k.
  m_pLocalDisplacements[0] = m_ToolPosition.x;
  m_pLocalDisplacements[1] = m_ToolPosition.y;
  m_pLocalDisplacements[2] = m_ToolPosition.z;
  std::copy(m_Solution.begin(), m_Solution.end(), m_pLocalDisplacements + 3);
  return true;
}

// Puts the tool's displacement and the solved neighbour displacements into the contact's own
// equations to get the force. The displacements must stem from the same tool position.
bool OxMFS::computeToolForceFromLocalMFS() {
  unsigned int const size = m_LocalSize;
  // The validity flag is not asked for, because the solve has already cleared it; it overwrites
  // only the neighbour matrix, not the contact row and block used here. With no neighbours the
  // contact row is never read, so its row count does not matter.
  if (m_pLocalDisplacements == nullptr || m_LocalDisplacementCount != size + 3 ||
      m_ContactRow.columns() != size || m_ContactBlock.rows() != 3 ||
      (size > 0 && m_ContactRow.rows() != 3)) {
    Ox::Print::instance().write(4, "OxMFS::computeToolForceFromLocalMFS(): no local system built\n");
    return false;
  }
  double f[3];
  for (unsigned int r = 0; r < 3; ++r) {
    f[r] = m_ContactBlock[r][0] * m_ToolPosition.x + m_ContactBlock[r][1] * m_ToolPosition.y +
           m_ContactBlock[r][2] * m_ToolPosition.z;
    for (unsigned int j = 0; j < size; ++j) f[r] += m_ContactRow[r][j] * m_pLocalDisplacements[3 + j];
  }
  if (!std::isfinite(f[0]) || !std::isfinite(f[1]) || !std::isfinite(f[2])) {
    Ox::Print::instance().write(4,
                                "OxMFS::computeToolForceFromLocalMFS(): non-finite force; kept as it was\n");
    return false;
  }
  m_ToolForce = OxVector(f[0], f[1], f[2]);
  return true;
}

// The order matters, since the force is computed from the displacements; if the solve fails, the
// old force stays.
bool OxMFS::computeNodalDeformationAndForceFromLocalMFS() {
  return computeNodalDeformationFromLocalMFS() && computeToolForceFromLocalMFS();
}

bool OxMFS::selfTest() {
  // Eleven nodes 0.1 apart along x (summed, as a row is laid out), node 0
  // fixed, node 10 pulled by 0.1: the free nodes follow the linear stretch.
  OxMFS model;
  unsigned int const n = 11;
  model.setNumberOfSphere(n);
  std::vector<OxVector> centres(n);
  for (unsigned int k = 1; k < n; ++k) centres[k] = OxVector(centres[k - 1].x + 0.1, 0, 0);
  // With a radius of 0.15 each sphere reaches the next node at 0.1 but not the one after it at
  // 0.2.
  model.setRadiusOfSupport(1.5 * (centres[1] - centres[0]).mag());
  double const radius = model.getRadiusOfSupport();
  for (unsigned int k = 0; k < n; ++k) {
    model.m_pSpheres[k].m_Center = centres[k];
    model.m_pSpheres[k].m_Radius = radius;
  }
  // Only node 0 lies at x <= 0, so it alone is fixed. This call also sets the global size of 33
  // that the assembly below relies on.
  model.setGlobalMFSObject(0.0, 1);
  if (!model.buildGlobalStiffnessMatrix() || !model.applyHomoBCIntoGlobalStiffnessMatrix() ||
      !model.inverseMatrixOfKhat())
    return false;
  model.getToolPosition(0.1, 0, 0);
  if (!model.computeToolForceFromGlobalMFS(n - 1) || !model.computeNodalDeformationFromGlobalMFS(n - 1))
    return false;
  double error = 0.0;
  for (unsigned int k = 0; k < n; ++k) {
    // A boundary node counts as not moved, whatever the model computes.
    OxVector const computed = model.m_pSpheres[k].m_Fixed ? OxVector()
                                                          : OxVector(model.m_pNodalDisplacements[3 * k],
                                                                     model.m_pNodalDisplacements[3 * k + 1],
                                                                     model.m_pNodalDisplacements[3 * k + 2]);
    // Expected is a tenth of the coordinate: 0.05 for node 5 and 0.1 for node 10.
    error += (centres[k] * 0.1 - computed).magSquared();
  }
  // The limit applies to the sum of squares over 11 nodes, so it allows an average deviation of
  // about 0.001 per node.
  return error <= 1e-5;
}
