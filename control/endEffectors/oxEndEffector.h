#ifndef OX_CONTROL_ENDEFFECTORS_OXENDEFFECTOR_H
#define OX_CONTROL_ENDEFFECTORS_OXENDEFFECTOR_H

#include <string>
#include <vector>

#include "control/endEffectors/oxEndEffectorRelativeLinkData.h"
#include "foundCore/oxVector.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

class OxCoordinateSystemTransformation;
class OxGeneralMotion;
class OxGeneralMotionFilter;
class OxIndividualManipulator;
class OxManipulatorActivePositionState;
class OxManipulatorActiveState;
class OxManipulatorLink;
class OxOrientation;
class OxReArray;

/// Abstract base of every end-effector kind: a quantity of one manipulator
/// (a point, a frame, an orientation ...) that velocity control drives
/// towards a desired value. It holds the carrying link's identifier, the
/// relative-link data, the hard/soft flag and the editing labels, and fixes
/// the contract every kind follows:
///
/// - Rows: `doc()` consecutive rows from the first row a caller gives.
/// - Columns: one per joint in link-index order, then for a free base
///   `m_theBaseDof` more: the linear velocity of the base DH frame's origin
///   and the base's angular velocity, both in system axes.
/// - Relative placement: with the relative-link data set, the columns of the
///   relative link's chain lose the motion the end-effector would have if it
///   were fixed to the relative link, and no base column is written.
/// - Sparsity: rows of booleans shaped like the Jacobian, true wherever the
///   kind may write a non-zero value.
/// - Error weights: one per row, on the diagonal of a square array or in a
///   single column, whichever the given array already is; grown as needed.
///
/// Kinds hold work members that const operations rewrite: one end-effector is
/// used by one thread at a time.
class OxEndEffector : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxXmlBasicType<double> > ValueVector;
  typedef OxXmlVectorType<OxXmlBasicType<std::string> > StringVector;
  typedef std::vector<std::vector<bool> > SparsityMatrix;

  /// Jacobian columns of a floating base.
  static unsigned int const m_theBaseDof = 6;

  OxEndEffector() = default;
  /// Copies the XML members and the editable value count; the buffer starts
  /// empty.
  OxEndEffector(OxEndEffector const& other);
  /// Copies the same members; the target keeps its buffer.
  OxEndEffector& operator=(OxEndEffector const& other);
  ~OxEndEffector() override = default;

  /// The four XML members and the editable value count; not the buffer.
  bool operator==(OxEndEffector const& other) const;
  bool operator!=(OxEndEffector const& other) const { return !(*this == other); }

  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  void registerComponents() override;

  virtual OxToken const& token() const = 0;
  virtual std::string const& linkIdentifier() const { return m_linkIdentifier.value(); }
  virtual void setLinkIdentifier(std::string const& id) { m_linkIdentifier.value() = id; }
  virtual OxEndEffectorRelativeLinkData const& relativeLinkData() const { return m_relativeLinkData; }
  virtual void setRelativeLinkData(OxEndEffectorRelativeLinkData const& data) { m_relativeLinkData = data; }
  virtual bool isHardConstraint() const { return m_isHardConstraint.value(); }
  virtual void setIsHardConstraint(bool const& hard) { m_isHardConstraint.value() = hard; }

  /// Makes rows first .. first + doc() - 1 of J zero rows of `columns`
  /// entries: a J with too few rows grows (its old rows kept as they were),
  /// otherwise only those rows are replaced. Other rows are untouched.
  virtual void rightSizeJacobian(unsigned int first, unsigned int columns, OxReArray& J) const;
  /// The same for a sparsity matrix (false entries).
  virtual void rightSizeSparsityDescriptionMatrix(unsigned int first, unsigned int columns,
                                                  SparsityMatrix& S) const;
  /// Rows contributed (degrees of constraint).
  virtual unsigned int doc() const = 0;
  /// Writes rows first .. first + doc() - 1 of J, jointDof columns for a
  /// fixed base, jointDof + 6 otherwise.
  virtual void insertJacobianComponent(OxIndividualManipulator const& manipulator, unsigned int first,
                                       OxEndEffectorRelativeLinkData const& relative, bool isFixedBase,
                                       OxManipulatorActiveState& state, OxReArray& J) const = 0;
  /// Marks every entry of its rows that insertJacobianComponent may make
  /// non-zero.
  virtual void insertSparsityComponent(OxIndividualManipulator const& manipulator, unsigned int first,
                                       OxEndEffectorRelativeLinkData const& relative, bool isFixedBase,
                                       SparsityMatrix& S) const = 0;
  virtual void insertErrorWeightComponent(unsigned int first, OxReArray& W) const = 0;
  /// The current placement in system coordinates (each kind says which parts).
  virtual void calculatePlacement(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                                  OxCoordinateSystemTransformation& placement) const = 0;
  /// Velocity rows at index .. index + doc() - 1 of values.
  virtual void calculateVelocity(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                                 ValueVector& values, unsigned int index) const = 0;
  /// Acceleration rows (joint accelerations and base acceleration of the
  /// state) at index .. index + doc() - 1 of values.
  virtual void calculateAcceleration(OxIndividualManipulator const& manipulator,
                                     OxManipulatorActiveState& state, ValueVector& values,
                                     unsigned int index) const = 0;
  /// The commanded velocity (doc() entries) towards the desired placement.
  virtual void filterEndEffectorVelocity(OxIndividualManipulator const& manipulator,
                                         OxCoordinateSystemTransformation const& desired,
                                         ValueVector const& desiredVelocity, double timeStep,
                                         OxManipulatorActiveState& state, ValueVector& filtered) const = 0;
  virtual double minimumTime(OxCoordinateSystemTransformation const& from,
                             OxCoordinateSystemTransformation const& to) const = 0;
  virtual double difference(OxCoordinateSystemTransformation const& from,
                            OxCoordinateSystemTransformation const& to) const = 0;
  virtual StringVector const& editingLabels() const = 0;
  /// Refreshes the buffer from the members and returns it.
  virtual StringVector const& editableValues() const = 0;
  /// Applies a full set of values given as text; another count changes
  /// nothing.
  virtual void setEditableValues(StringVector const& values) = 0;
  /// Applies the buffer.
  virtual void setEditableValues();
  /// Replaces entry `index` of the buffer (filled from the members first
  /// when empty); an index beyond it is ignored.
  virtual void setEditableValue(unsigned int const& index, std::string const& text);
  virtual double motionThreshold() const = 0;
  virtual void setMotionThreshold(double threshold) = 0;
  /// relative = inverse(relative link's primary frame) * placement and true;
  /// without relative-link data relative = placement and false; a relative
  /// identifier that names no link gives false, relative unchanged.
  virtual bool convertPlacementFromSystemToRelative(OxIndividualManipulator const& manipulator,
                                                    OxCoordinateSystemTransformation const& placement,
                                                    OxManipulatorActiveState& state,
                                                    OxCoordinateSystemTransformation& relative) const;
  /// Motion in system axes of the origin of (E's primary frame * frame) for a
  /// unit rate of J's joint alone: its Jacobian column, linear then angular.
  virtual void getFrameMotion(OxManipulatorLink const& jointLink, OxManipulatorLink const& endEffectorLink,
                              OxCoordinateSystemTransformation const& frame,
                              OxManipulatorActivePositionState& state, OxGeneralMotion& motion) const;
  /// System velocity of a point fixed in the link (primary-frame
  /// coordinates).
  static OxVector pointVelocity(OxManipulatorLink const& link, OxVector const& point,
                                OxManipulatorActiveState& state);
  /// System acceleration of the same point from the state's joint and base
  /// accelerations.
  static OxVector pointAcceleration(OxManipulatorLink const& link, OxVector const& point,
                                    OxManipulatorActiveState& state);
  /// System position of a point given in the link's primary frame.
  virtual OxVector pointPosition(OxManipulatorLink const& link, OxVector const& point,
                                 OxManipulatorActivePositionState& state) const;

  unsigned int editableValueCount() const { return m_editableValueCount; }

protected:
  /// The carrying link, or null.
  OxManipulatorLink const* endEffectorLink(OxIndividualManipulator const& manipulator) const;
  /// The carrying link; null after the warning `format`, a printf text that
  /// takes the link identifier.
  OxManipulatorLink const* endEffectorLinkOrWarn(OxIndividualManipulator const& manipulator,
                                                 char const* format) const;
  /// Link's primary frame * offset into placement; a missing link gives the
  /// warning `format` and leaves placement as it was.
  void offsetPlacement(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                       OxCoordinateSystemTransformation const& offset, char const* format,
                       OxCoordinateSystemTransformation& placement) const;
  /// The general motion filter's step from the current placement (through
  /// calculatePlacement) to `desired`; zero motion when the link is missing,
  /// so that the end-effector is held rather than steered from the origin.
  void filterFromPlacement(OxIndividualManipulator const& manipulator, OxGeneralMotionFilter const& filter,
                           OxCoordinateSystemTransformation const& desired,
                           OxGeneralMotion const& feedForward, double timeStep,
                           OxManipulatorActiveState& state, OxGeneralMotion& filtered) const;
  /// The distance between the origins of two placements.
  static double originDistance(OxCoordinateSystemTransformation const& a,
                               OxCoordinateSystemTransformation const& b);
  /// difference(a, b) over the motion threshold, guarded against zero.
  double timeAtMotionThreshold(OxCoordinateSystemTransformation const& a,
                               OxCoordinateSystemTransformation const& b) const;
  /// The relative link when `relative` is set and names one; a set
  /// identifier naming no link gives a warning "<context>: bad relative link
  /// identifier: <id>.".
  static OxManipulatorLink const* relativeLink(OxIndividualManipulator const& manipulator,
                                               OxEndEffectorRelativeLinkData const& relative,
                                               char const* context);
  /// Unit joint motion of `jointLink` referred to the system point p (system
  /// axes): the column of that joint for a point at p fixed beyond it.
  static void unitJointMotion(OxManipulatorLink const& jointLink, OxVector const& p,
                              OxManipulatorActivePositionState& state, OxGeneralMotion& motion);
  /// The Jacobian columns of a frame fixed to `link` with its origin at
  /// `offset` (primary-frame coordinates), as six
  /// components (linear velocity of its origin, angular velocity; system
  /// axes); components first .. first + count - 1 go to rows row .. row +
  /// count - 1 of J, which already has its columns. Chain columns, the
  /// relative chain's subtraction and, for a free base without relative
  /// link, the base columns.
  static void insertFrameMotionRows(OxIndividualManipulator const& manipulator, OxManipulatorLink const& link,
                                    OxVector const& offset, OxEndEffectorRelativeLinkData const& relative,
                                    bool isFixedBase, OxManipulatorActivePositionState& state,
                                    unsigned int firstComponent, unsigned int count, unsigned int row,
                                    OxReArray& J, char const* context);
  /// The marks of the same entries: chain columns of `link` (when not null),
  /// of the relative link when set and found, and the base entries written
  /// for a free base without relative link.
  static void markFrameMotionRows(OxIndividualManipulator const& manipulator, OxManipulatorLink const* link,
                                  OxEndEffectorRelativeLinkData const& relative, bool isFixedBase,
                                  unsigned int firstComponent, unsigned int count, unsigned int row,
                                  SparsityMatrix& S, char const* context);
  /// The base block of a point at r from the base DH origin (system axes) in
  /// rows row .. row + 2 of J, base columns from n: [I | -[r]x].
  static void insertPointBaseRows(unsigned int row, OxVector const& r, unsigned int n, OxReArray& J);
  /// The marks of the entries insertPointBaseRows writes.
  static void markPointBaseRows(unsigned int row, unsigned int n, SparsityMatrix& S);
  /// Marks rows row .. row + count - 1 in the chain columns of `link`.
  static void markChain(OxManipulatorLink const& link, unsigned int row, unsigned int count,
                        SparsityMatrix& S);
  /// weights[i] for rows first + i, on the diagonal of a square W or in
  /// column 0, growing W (never shrinking it) as needed.
  static void insertWeights(unsigned int first, unsigned int count, double const* weights, OxReArray& W);
  /// "1" or "0".
  static std::string hardConstraintText(bool hard);
  /// False only for the text "0".
  static bool hardConstraintFromText(std::string const& text) { return text != "0"; }
  /// Angle, then axis x, y, z of q as text into the buffer from `index`.
  void writeAngleAxis(OxOrientation const& q, unsigned int index) const;
  /// The orientation from angle text `index` about axis texts index + 1 ..
  /// index + 3.
  static OxOrientation readAngleAxis(StringVector const& values, unsigned int index);
  /// The buffer of the nine values the frame kinds share (translation,
  /// angle and axis of `frame`, threshold, hardness), sized to the count.
  void writeFrameEditableValues(OxCoordinateSystemTransformation const& frame, double threshold) const;
  /// Applies entries 0 .. 8 of a frame kind's values.
  void readFrameEditableValues(StringVector const& values, OxCoordinateSystemTransformation& frame,
                               double& threshold);

  /// The nine values and labels of the frame kinds (translation, angle and
  /// axis, threshold, hardness), set by their constructors.
  void setFrameEditing();
  /// Set by each kind's constructor.
  void setEditableValueCount(unsigned int count) { m_editableValueCount = count; }
  void setEditingLabels(std::vector<char const*> const& labels);
  void addEditingLabel(char const* label);
  StringVector const& editingLabelVector() const { return m_editingLabels; }
  StringVector& editableValueBuffer() const { return m_editableValueBuffer; }

private:
  OxXmlBasicType<std::string> m_linkIdentifier{std::string()};
  OxEndEffectorRelativeLinkData m_relativeLinkData;
  OxXmlBasicType<bool> m_isHardConstraint{true};
  StringVector m_editingLabels;
  unsigned int m_editableValueCount = 0;
  mutable StringVector m_editableValueBuffer;
};

#endif
