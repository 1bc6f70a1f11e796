#ifndef OX_CONTROL_VELOCITY_OXCOREVELOCITYCONTROLTOOL_H
#define OX_CONTROL_VELOCITY_OXCOREVELOCITYCONTROLTOOL_H

#include <vector>

#include "matrixUtilities/oxReArray.h"

class OxManipulatorActivePositionState;

/// The numerical heart of velocity control. For n rates and an m x n
/// Jacobian J it finds the rates q with J q = V exactly that spend the
/// remaining n - m freedoms on the weighted gradient, (W N)^T q =
/// -alpha N^T F, N a basis of J's null space: for a symmetric W the minimum of
/// 1/2 q^T W q + alpha F^T q under J q = V. The square system A = [J ;
/// (W N)^T] is factorised once (LU with column interchanges) and solved for
/// the total rates and for the rates the gradient alone causes.
///
/// A solve whose factors have an exactly zero pivot, or whose rates are not
/// finite, fails with a message instead of commanding arbitrary rates: the
/// rates become zeros and the determinant 0, which callers read as a
/// singular configuration.
///
/// Work storage is kept between calls and reshaped only when n or m change.
class OxCoreVelocityControlTool {
public:
  OxCoreVelocityControlTool() = default;
  /// Copies the arrays, the weight flag, the interchanges and the sizes; the
  /// work vectors start empty.
  OxCoreVelocityControlTool(OxCoreVelocityControlTool const& other);
  OxCoreVelocityControlTool& operator=(OxCoreVelocityControlTool const& other);
  virtual ~OxCoreVelocityControlTool() = default;

  virtual OxReArray const& primaryMatrix() const { return m_primaryMatrix; }
  virtual void setPrimaryMatrix(OxReArray const& a) {
    m_primaryMatrix = a;
    m_shaped = false;
  }
  virtual OxReArray const& nullSpace() const { return m_nullSpace; }
  virtual OxReArray const& weightedNullSpace() { return m_weightedNullSpace; }
  virtual bool weightFlag() const { return m_weightFlag; }
  virtual void setWeightFlag(bool on) { m_weightFlag = on; }
  virtual std::vector<unsigned int> const& indices() const { return m_indices; }
  virtual void setIndices(std::vector<unsigned int> const& indices) { m_indices = indices; }

  /// The rates for J (m x n), the weighting W (n x n, or its diagonal as an
  /// n x 1 column), the gradient F (at least n entries), alpha and V (at
  /// least m entries). `state`, when given, offers its sparsity description
  /// for the null space. False with a message for n < m, a short gradient,
  /// a singular system or non-finite rates; false without one when W is
  /// empty while m > 0.
  virtual bool calcJointRates(OxManipulatorActivePositionState* state, OxReArray const& J, OxReArray const& W,
                              std::vector<double> const& F, double const& alpha, std::vector<double> const& V,
                              unsigned int n, std::vector<double>& total, std::vector<double>& nullRates,
                              double& determinant);
  /// The articulated-body form: J's factors, null space and interchanges come
  /// from the state; `lower` ((n - m) x n) takes the place of (W N)^T and
  /// `projected` (n - m entries) that of N^T F.
  virtual bool calcJointRatesAB(OxManipulatorActivePositionState* state, OxReArray const& lower,
                                std::vector<double> const& projected, double const& alpha,
                                std::vector<double> const& V, unsigned int n, std::vector<double>& total,
                                std::vector<double>& nullRates, double& determinant);
  virtual bool selfTest() const;
  /// A becomes n x n, N and W N n x (n - m) (zeros when reshaped); the
  /// interchanges grow to n entries.
  virtual void resize();
  /// Factorises [J rows ; (W N)^T] in A: null space of the first m rows,
  /// weighted lower rows, multipliers, lower-right block. False when m > 0
  /// and W is empty, and with a message when m exceeds A's columns or A has
  /// fewer rows than columns.
  virtual bool prep(OxManipulatorActivePositionState* state, OxReArray& A, std::vector<unsigned int>& record,
                    unsigned int m, bool weightFlag, OxReArray const& W, OxReArray& N, OxReArray& WN);
  /// The same with ready lower rows (no weighting), pivoting to the last of
  /// equal candidates; false with a message when A is smaller than n x n or
  /// m exceeds n.
  virtual bool prep(OxReArray& A, std::vector<unsigned int>& record, unsigned int m, unsigned int n,
                    OxReArray const& lower);
  /// Solves with the factors in A and the interchange record; the
  /// determinant of the factorised system. False with messages when b is
  /// shorter than A.
  virtual bool calc(OxReArray const& A, std::vector<unsigned int> const& record, std::vector<double> const& b,
                    std::vector<double>& x, double& determinant);

  unsigned int n() const { return m_n; }
  unsigned int m() const { return m_m; }

  static OxCoreVelocityControlTool testObject() { return OxCoreVelocityControlTool(); }
  static OxCoreVelocityControlTool nullObject() { return OxCoreVelocityControlTool(); }

private:
  /// Steps shared by both preparations after the lower rows are in place:
  /// interchange, multipliers, factorise the lower-right block.
  void factorLowerBlock(OxReArray& A, std::vector<unsigned int>& record, unsigned int m, unsigned int n,
                        bool lastOfEqualPivots);
  /// Stores n, m and n - m; false with the size messages for n < m (the
  /// total rates resized to n, or only grown to it with `onlyGrow`) or for a
  /// gradient or desired velocity too short.
  bool acceptSizes(unsigned int n, unsigned int m, std::size_t gradient, std::size_t gradientNeeded,
                   std::size_t desired, std::vector<double>& total, bool onlyGrow);
  /// calc for the total rates (right side m_rhs) and the null-space rates
  /// (m_rhs with its first m entries zero) in one pass over the factors,
  /// each with calc's operations.
  void solvePair(OxReArray const& A, std::vector<double>& total, std::vector<double>& nullRates,
                 double& determinant) const;
  /// Whether resize() shaped the work arrays for n and n - m.
  bool shapedFor(unsigned int n, unsigned int nm) const {
    return m_shaped && m_shapedN == n && m_shapedNm == nm;
  }
  /// Both right sides solved; false (zero rates, determinant 0, a message)
  /// on a zero pivot or non-finite rates.
  bool solveBoth(OxReArray const& A, unsigned int n, std::vector<double>& total,
                 std::vector<double>& nullRates, double& determinant, char const* context);

  OxReArray m_primaryMatrix;
  OxReArray m_nullSpace;
  OxReArray m_weightedNullSpace;
  bool m_weightFlag = true;
  std::vector<unsigned int> m_indices;
  unsigned int m_n = 0, m_m = 0, m_nm = 0;
  std::vector<double> m_rhs;
  std::vector<unsigned int> m_nullSpaceIndices, m_pivots;
  /// One column of an array, gathered so that the sums run along rows.
  std::vector<double> m_column;
  /// A pivot was exactly zero in the last factorisation.
  bool m_zeroPivot = false;
  /// resize() gave A, N and W N their shapes for these n and n - m, and
  /// nothing has replaced them since: the next resize() need not look.
  bool m_shaped = false;
  unsigned int m_shapedN = 0, m_shapedNm = 0;
};

#endif
