#ifndef OX_MATRIXUTILITIES_OXREARRAY_H
#define OX_MATRIXUTILITIES_OXREARRAY_H

#include <memory>
#include <string>
#include <vector>

class OxVector;
template <class T>
class OxXmlBasicType;
template <class T>
class OxXmlVectorType;

/// Dense matrix of reals, stored as a vector of rows: element i of the base is
/// row i and entry (i, j) is `(*this)[i][j]`, unchecked.
///
/// `rows()` counts the rows and `columns()` is the length of the shortest row
/// (0 without rows). Every operation that creates or reshapes an array makes
/// rows of equal length; since the base is public a caller can still make
/// ragged rows, and each operation documents what it walks.
///
/// Operations that produce a matrix write into a caller-owned output that they
/// resize themselves, so that a control loop keeping its outputs allocates
/// nothing once the shapes are settled. An output must be a different object
/// from the operands unless said otherwise. Decompositions work in place.
///
/// In every product a 1 x 1 array operand acts as a scalar. The inner length
/// of a product is the smaller of the two dimensions that meet, so a shape
/// mismatch shortens the sum (debug builds assert on it); an operand without
/// rows, or an empty vector operand, leaves the output as it was.
///
/// The members besides the rows are work storage: copies start them afresh,
/// assignment keeps the target's, comparison ignores them. Because const
/// operations rewrite some of them, an array is used by one thread at a time.
class OxReArray : public std::vector<std::vector<double> > {
public:
  /// What the LU factorisations put in place of an exactly zero pivot.
  static constexpr double m_theZeroPivot = 1e-300;

  OxReArray();
  /// rows x columns of 0.0.
  OxReArray(unsigned int rows, unsigned int columns);
  /// Copies the rows exactly (ragged rows stay ragged).
  OxReArray(const OxReArray& b);
  /// A column: n x 1 holding the n values in order (0 x 0 for none).
  OxReArray(const OxXmlVectorType<OxXmlBasicType<double> >& v);
  virtual ~OxReArray();

  OxReArray& operator=(const OxReArray& b);
  /// n x 1 holding v.
  OxReArray& operator=(const std::vector<double>& v);
  /// n x 1 holding the values (0 x 0 for none); reshapes only when not n x 1.
  OxReArray& operator=(const OxXmlVectorType<OxXmlBasicType<double> >& v);
  /// One row per inner vector, as many columns as the first inner vector has.
  OxReArray& operator=(const OxXmlVectorType<OxXmlVectorType<OxXmlBasicType<double> > >& v);

  // Arithmetic over the overlap of the two shapes (rows, then per row the
  // shorter length); entries outside it are not produced or not changed.
  OxReArray operator+(const OxReArray& b) const;
  OxReArray operator-(const OxReArray& b) const;
  OxReArray& operator+=(const OxReArray& b);
  OxReArray& operator-=(const OxReArray& b);
  OxReArray operator*(double s) const;
  OxReArray& operator*=(double s);

  /// Exact comparison of the rows (a NaN never equals).
  bool operator==(const OxReArray& b) const;

  /// this x b as a new array.
  OxReArray operator*(const OxReArray& b) const;
  /// this x v: rows() entries (empty without rows or for an empty v).
  std::vector<double> operator*(const std::vector<double>& v) const;
  /// Top-left 3 x 3 block times v; the zero vector when the array is smaller.
  OxVector operator*(const OxVector& v) const;

  /// Sum of the diagonal of a non-empty square array; 0 otherwise.
  virtual double trace() const;

  /// out = this x b, rows() x b.columns().
  virtual void transform(const OxReArray& b, OxReArray& out) const;
  /// out = this x v, rows() entries.
  virtual void transform(const std::vector<double>& v, std::vector<double>& out) const;
  /// out = this x v as a rows() x 1 column; a v of one entry scales this.
  virtual void transform(const std::vector<double>& v, OxReArray& out) const;
  /// out = this-transposed x v, columns() entries.
  virtual void transposeTransform(const std::vector<double>& v, std::vector<double>& out) const;
  /// out = this-transposed x b, columns() x b.columns(); exactly symmetric
  /// when b is this same array.
  virtual void leftTransposeTransform(const OxReArray& b, OxReArray& out) const;
  /// out = this-transposed x v as a columns() x 1 column; a v of one entry
  /// gives v[0] this-transposed.
  virtual void leftTransposeTransform(const std::vector<double>& v, OxReArray& out) const;

  // Element-wise functions: out has the shape rows() x columns() and holds
  // f of each entry. Arguments are not checked (log of 0 is -inf, and so on).
  virtual void elementInverse(OxReArray& out) const;
  virtual void elementCosine(OxReArray& out) const;
  virtual void elementSine(OxReArray& out) const;
  virtual void elementLog(OxReArray& out) const;
  /// log x / log base.
  virtual void elementLogN(OxReArray& out, double base) const;
  /// x to the power p.
  virtual void elementPow(OxReArray& out, double p) const;

  virtual OxReArray transpose() const;
  /// out becomes columns() x rows().
  virtual void transpose(OxReArray& out) const;

  /// (j, i) += v[j] v[i] for j below min(rows(), n), i below min(columns(), n),
  /// n the size of v.
  virtual void addSelfOuterProduct(const std::vector<double>& v);
  /// (j, i) += w v[j] v[i] over the same range.
  virtual void addWeightedSelfOuterProduct(const std::vector<double>& v, double w);

  /// out = L, lower triangular with L L-transposed = this, from the lower
  /// triangle of the leading min(rows(), columns()) square of this. Nothing
  /// detects an indefinite array; true.
  virtual bool choleskyDecomposition(OxReArray& out) const;
  /// As choleskyDecomposition, but stops at the first pivot (the diagonal
  /// entry minus the squares to its left in the factor) that is not positive
  /// beyond rounding (at or below 4 n eps |(j, j)|, or NaN): false, with the
  /// pivot's index and value, and out zero from that column on. true, with
  /// pivot = min(rows(), columns()) and value 0, when the leading square is
  /// positive definite.
  virtual bool positiveDefiniteCholesky(OxReArray& out, unsigned int& pivot, double& value) const;
  /// With this = L: solves (L L-transposed) x = b, one column per right-hand
  /// side; a diagonal entry below 1e-300 divides as 1e-300. true.
  virtual bool choleskyBackSubstitution(const OxReArray& b, OxReArray& x) const;
  /// As choleskyBackSubstitution with the rows of b as right-hand sides.
  virtual bool choleskyBackSubstitutionOnTranspose(const OxReArray& b, OxReArray& x) const;
  /// With this = L: solves L x = b column by column; a zero diagonal entry
  /// gives 0 in its row. true.
  virtual bool lowerTriangularForwardSubstitution(const OxReArray& b, OxReArray& x) const;
  /// As lowerTriangularForwardSubstitution with the rows of b as right-hand sides.
  virtual bool lowerTriangularForwardSubstitutionOnTranspose(const OxReArray& b, OxReArray& x) const;

  /// out = this x this-transposed, rows() x rows(), exactly symmetric; true.
  virtual bool underconstrainedNormal(OxReArray& out) const;
  /// out = this-transposed x this, columns() x columns(), exactly symmetric; true.
  virtual bool overconstrainedNormal(OxReArray& out) const;

  /// Same shape and no pair of entries more than tol apart (NaN passes).
  virtual bool approxEq(const OxReArray& b, double tol) const;
  /// Largest absolute row sum; 0 without rows.
  virtual double infinityNorm() const;

  virtual unsigned int rows() const;
  virtual unsigned int columns() const;

  /// r x c of zeros, refilled in place when the shape is already r x c.
  virtual void setToZeros(unsigned int r, unsigned int c);
  /// r x c of zeros with 1.0 on the diagonal.
  virtual void setToIdentity(unsigned int r, unsigned int c);
  /// Reshapes to r x c keeping the entries that still fit (new ones 0); does
  /// nothing when the shape is already r x c.
  virtual void resizeArray(unsigned int r, unsigned int c);
  /// Copies b into the top-left block when it fits, else *this = b.
  virtual void copyEntriesOf(const OxReArray& b);
  /// v = the entries (i, j) of the rows long enough to have one.
  virtual void assignColumnTo(unsigned int j, std::vector<double>& v) const;
  /// v = the first columns() entries of row i; i must be below rows().
  virtual void assignRowTo(unsigned int i, std::vector<double>& v) const;

  virtual bool selfTest() const;

  /// Column-pivoting LU of the first n rows (0: all) in place: afterwards
  /// those rows, in the column order given by the exchanges p, hold L below
  /// the diagonal (unit diagonal not stored) and U from it on. A zero pivot
  /// becomes 1e-300. false with a message, array untouched and p the
  /// identity, when n exceeds rows().
  virtual bool LUDecomposition(unsigned int n, std::vector<unsigned int>& p);
  /// With this holding square factors and p their pivots: solves for x
  /// (resized to rows() when shorter) and gives the determinant. false with a
  /// message, x and det untouched, when b is shorter than rows(), or the
  /// factors or pivots do not fit (fewer columns or pivots than rows, a pivot
  /// beyond the solution).
  virtual bool forwardAndBackSub(const std::vector<unsigned int>& p, const std::vector<double>& b,
                                 std::vector<double>& x, double& det) const;
  /// Decomposes this in place and solves this x = b; det, when not null,
  /// receives the determinant. false, nothing changed, when b's size is not
  /// rows() or the array has more rows than columns.
  virtual bool solve(const std::vector<double>& b, std::vector<double>& x, double* det);
  /// Replaces a non-empty square array by its inverse. false, nothing
  /// changed, when not square or empty; false too, with the inverse computed
  /// all the same, when a pivot is at or below n eps times the infinity norm.
  virtual bool invertSquareMatrix();
  /// Column-pivoting LU over the first n rows after applying the column
  /// exchanges s, each row's work stopping at its zero start zs (given in the
  /// column order s produces); p receives the combined exchanges (s, then the
  /// pivots). false with messages, array untouched, on bad sizes or an entry
  /// of s beyond the columns.
  virtual bool LUDecompositionSparse(unsigned int n, std::vector<unsigned int>& p,
                                     const std::vector<unsigned int>& s, const std::vector<unsigned int>& zs);
  /// Determinant of a square array, decomposing it in place; 0 with a
  /// message when not square, 1 without rows.
  virtual double determinant();
  /// Decomposes the first n rows (0: all) in place and writes a basis of their
  /// null space into out, columns() x (columns() - n), one vector per column,
  /// each with -1 at its own free variable. false when the decomposition fails.
  virtual bool nullSpace(OxReArray& out, unsigned int n, std::vector<unsigned int>& p);
  /// nullSpace over LUDecompositionSparse.
  virtual bool nullSpaceSparse(OxReArray& out, unsigned int n, std::vector<unsigned int>& p,
                               const std::vector<unsigned int>& s, const std::vector<unsigned int>& zs);
  /// zs[r] = first column from which rows 0 to r are all zero (the row length
  /// when they are not); true.
  virtual bool calculateZeroStartIndices(std::vector<unsigned int>& zs) const;

  /// Writes a MATLAB text dump defining a variable named after the file.
  /// false when the file cannot be created or a write fails.
  virtual bool dump(const char* name) const;
  /// Writes a Mathematica list dump defining a variable named after the file.
  /// false when the file cannot be created or a write fails.
  virtual bool dumpMath(const char* name) const;

  /// out = one exchange sequence with the effect of the exchanges a followed
  /// by b. false, nothing changed, when a and b differ in length or hold a
  /// position beyond it.
  virtual bool combineIndices(const std::vector<unsigned int>& a, const std::vector<unsigned int>& b,
                              std::vector<unsigned int>& out) const;

  /// Inverse of a 3 x 3 array by the adjugate. false, out untouched, unless
  /// 3 x 3; false, out resized to 3 x 3 with its old entries, when the
  /// determinant is exactly 0; false, with out = adjugate / det all the same,
  /// when the array is singular to working precision (a column-pivoting
  /// elimination meets a pivot at or below 3 eps times the infinity norm).
  virtual bool inv3(OxReArray& out) const;

  /// Binary file: rows (uint32), columns (uint32, only when rows is not 0),
  /// then the entries row by row as doubles, host byte order. false when the
  /// file cannot be opened or a write fails.
  virtual bool writeBin(const std::string& fileName) const;
  /// Reads the binary file. false with a message, array untouched, when the
  /// file cannot be opened or is shorter than its counts require (or claims
  /// more than 2^20 rows of no entries); a file of 0 rows gives an array
  /// without rows.
  virtual bool readBin(const std::string& fileName);

  /// v = column j, v resized to rows(); a message when j >= columns().
  void getColumn(std::vector<double>& v, unsigned int j) const;
  /// n x n with d on the diagonal.
  void setToDiagonal(const std::vector<double>& d);

  /// An array without rows.
  static OxReArray nullObject();
  /// The 2 x 2 array [[2, 1], [1, 2]].
  static OxReArray testObject();
  /// 50 x 60 of OxMath::unifRand() after srand(0), row by row.
  static OxReArray testObject2();
  /// 40 x 70 of OxMath::unifRand() after srand(0), row by row, with columns
  /// 50 to 69 of the first 10 rows 0 (those rows draw only 50 numbers).
  static OxReArray testObject3();

private:
  /// The pivot list of solve and determinant, the index lists of the
  /// exchanges, the unit right-hand side, solution column and matrix of the
  /// inverse, and a gathered column of the LU steps.
  struct Work {
    std::vector<unsigned int> pivots;
    std::vector<unsigned int> indexWork0;
    std::vector<unsigned int> indexWork1;
    std::vector<unsigned int> indexWork2;
    std::vector<double> unit;
    std::vector<double> solution;
    std::vector<std::vector<double> > inverse;
    std::vector<double> luColumn;
  };

  void factorRows(unsigned int n, std::vector<unsigned int>& p, const std::vector<unsigned int>* zs,
                  double* smallestPivot);
  void nullSpaceBasis(OxReArray& out, unsigned int n, const std::vector<unsigned int>& p,
                      unsigned int unscrambleCount) const;
  /// The work storage, made by the first operation that needs it: most
  /// arrays never decompose or invert, and by themselves the rows are
  /// cheaper to make, copy and destroy.
  Work& work() const;

  mutable std::unique_ptr<Work> m_work;
};

/// A new array of the same shape with every entry negated.
OxReArray operator-(const OxReArray& a);

#endif
