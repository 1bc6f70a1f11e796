#ifndef OX_ROVELCONTROLINTERFACE_OXBASECONTROLINTERFACE_H
#define OX_ROVELCONTROLINTERFACE_OXBASECONTROLINTERFACE_H

// Public header of the arm's control interface: it includes no toolkit
// header, so that applications build against the installed public headers
// alone.

#include <memory>
#include <string>
#include <vector>

#include "rovelControlInterface/oxCoordSysXForm.h"
#include "rovelControlInterface/oxVector.h"

class OxManipulatorActiveState;
class OxManipulatorSystemState;
class OxPositionControlContainer;
class OxPositionState;
class OxPropagationResultData;
class OxRenderWindow;
class OxShape;
class OxStatedSystem;
class OxVisualizableStatedSystem;

namespace Ox {

/// Drives an arm (manipulator 0 of a system document) with the toolkit's
/// kinematic position control: it loads a system document and a controller
/// document, initialises them with the arm's joint values and base pose, and
/// then, once per control cycle, turns desired end-effector poses into joint
/// values and joint rates at a given time.
///
/// The interface owns its reference model (the system read at
/// initialisation, never advanced by stepping), its controller (which keeps
/// and advances a copy of its own), the system document, the state each step
/// writes and the work state of the obstacle operations: two interface
/// objects share nothing. Every pose is a placement in the system frame;
/// joint values are in the manipulator's joint order and in the units of the
/// system document. The obstacle ("customer") is the last manipulator of the
/// system when it holds at least two.
///
/// Failures are reported by the results alone (false, 0, 0.0 or the
/// identity); the toolkit parts called print their own messages. A document
/// read by name is read under the name unchanged and, when that fails, once
/// more with "../data/" in front of it. One thread at a time per object.
///
/// The plain build never opens a window: its rendering flag is stored and
/// copied but has no effect.
class baseControlInterface {
public:
  baseControlInterface();
  /// Copies the rendering flag and both file names only: the copy is
  /// uninitialised.
  baseControlInterface(baseControlInterface const& other);
  /// Leaves this object uninitialised with the other's flag and file names.
  baseControlInterface& operator=(baseControlInterface const& other);
  virtual ~baseControlInterface();

  std::string const& manipulatorSystemFilename() const { return m_manipulatorSystemFilename; }
  void setManipulatorSystemFilename(std::string const& name) { m_manipulatorSystemFilename = name; }
  std::string const& controlSystemFilename() const { return m_controlSystemFilename; }
  void setControlSystemFilename(std::string const& name) { m_controlSystemFilename = name; }

  /// Reads the system document (a visualizable stated system) and the
  /// controller document (a position control container), puts the joint
  /// values (the first min(given, arm's) of them; an empty vector changes
  /// none) and the base pose into the arm's position state and hands the
  /// model to the controller. False, and uninitialised, when a document
  /// cannot be read or the system holds no manipulator 0 with a position
  /// and a velocity state.
  virtual bool initializeAll(std::vector<double> const& jointValues,
                             coordinateSystemTransformation const& basePose);
  /// initializeAll (the object's own) with the base at the system origin.
  bool initializeJointAngles(std::vector<double> const& jointValues);
  /// Restarts the controller from the reference model at time t (seconds on
  /// the controller's clock), dropping the progress it has made.
  bool setTime(double t);
  /// New joint values and base pose for the reference model; the controller
  /// sees them at its next restart (setTime, addShape, a control reload).
  bool resetAll(std::vector<double> const& jointValues, coordinateSystemTransformation const& basePose);
  /// resetAll with the base pose the reference model holds.
  bool resetJointAngles(std::vector<double> const& jointValues);
  /// One control step to the absolute time t: both vectors come back with
  /// exactly seven entries, the arm's first seven joint values and rates;
  /// entries beyond the arm's joints are 0.0. False, vectors untouched,
  /// before initialisation.
  bool calculateNewJointValuesAndRates(double t, std::vector<double>& jointValues,
                                       std::vector<double>& jointRates);
  /// Sleeps the seconds given, truncated to whole milliseconds; a negative
  /// or not-a-number duration sleeps 0 ms, one beyond the millisecond
  /// counter's range sleeps its largest value.
  static void sleep(double seconds);
  /// Clears the rendering flag; an open window is closed and nothing is
  /// drawn from then on.
  void turnOffRendering();

  // Poses, obstacle, constraints and reloads.

  /// End-effector 0 of the arm as the controller placed it in its last
  /// step. False, pose untouched, without a controller or without such an
  /// end-effector.
  bool getLastActualEndEffectorPose(coordinateSystemTransformation& pose) const;
  /// End-effector 0 of the arm at the given joint values (the reference
  /// model's for joints not given), at the reference model's base pose;
  /// neither the model nor the controller changes. False, pose untouched,
  /// before initialisation or when the controller cannot place it.
  bool computeEndEffectorPose(std::vector<double> const& jointValues,
                              coordinateSystemTransformation& pose) const;
  /// One row per joint of the arm: (a, alpha in radians, d) for a link in
  /// Craig's convention (or its general form with an identity precursor),
  /// empty for any other link. The table is emptied first.
  bool getCraigDhParameters(std::vector<std::vector<double> >& table) const;
  /// Switch end-effector i of the arm between hard and soft constraint, set
  /// its motion threshold; nothing happens for an index beyond the set.
  void setIsHardConstraint(bool hard, unsigned int i);
  void setEndEffectorMotionThreshold(double threshold, unsigned int i);
  /// 0.0 for an index beyond the set or before initialisation.
  double endEffectorMotionThreshold(unsigned int i) const;
  /// Adds the shape as a new fixed-base manipulator (the obstacle) at the
  /// pose, labelled `name`, and restarts the controller from the reference
  /// model. The new manipulator's index; 0 before initialisation.
  unsigned int addShape(OxShape const& shape, coordinateSystemTransformation const& pose,
                        std::string const& name);
  /// Moves the obstacle in the reference model and hands the controller a
  /// sensed state with it, taken afresh from the controller's own state
  /// (which moves free bases only; a fixed-base obstacle reaches the
  /// controller at its next restart). False without an obstacle.
  bool setCustomerPose(coordinateSystemTransformation const& pose);
  /// The obstacle's pose in the reference model, or the identity. The
  /// reference stays valid for the object's life; the next call overwrites
  /// it.
  coordinateSystemTransformation const& customerPose() const;
  /// Distance from the arm to the obstacle (the last manipulator) in the
  /// reference model and a nearest point on each; `precision` is the
  /// distance query's fidelity. False without an obstacle (distance 1e300,
  /// points untouched); false, outputs untouched, before initialisation.
  bool getLastManipulatorToCustomerDistance(double& distance, Vector& onArm, Vector& onCustomer,
                                            unsigned int precision) const;
  /// The arm's propagation result of the controller's last step; false,
  /// with the flags cleared (indices kept), when there is none.
  bool getPropagationResults(OxPropagationResultData& result) const;
  /// Replaces the controller by the document read from the file (obstacles
  /// keep a default control description) and restarts it from the reference
  /// model. The name is stored once the document has been read.
  bool loadAndApplyNewControlSystem(std::string const& fileName);
  /// Gives the arm the end-effector set read from the file.
  bool loadAndApplyNewEndEffectorSet(std::string const& fileName);

protected:
  /// The document initialisation reads into, and the render window shows.
  OxVisualizableStatedSystem& document() { return *m_document; }
  OxPositionControlContainer* controller() const { return m_positionControlContainer; }
  /// Deletes the model, the controller and the window.
  void clearModel();
  /// Reads the system and controller documents by name (with the "../data/"
  /// fallback) into the document and `container`.
  bool readDocuments(std::unique_ptr<OxPositionControlContainer>& container);
  /// The end of an initialisation whose documents have been read: the
  /// model, the window and, from `container` itself, the controller.
  bool initializeFromDocuments(std::unique_ptr<OxPositionControlContainer> container,
                               std::vector<double> const& jointValues,
                               coordinateSystemTransformation const& basePose);

private:
  // The window operations, the one part in which the plain and the
  // rendering builds differ; the plain build has no window and never draws.
  void closeWindow();
  void openWindow();
  /// True when the state was drawn or nothing was to be drawn.
  bool redraw(OxManipulatorSystemState const& state);
  /// After the system changed (an obstacle added).
  void showReferenceModel();

  OxStatedSystem* m_statedSystem;
  OxPositionControlContainer* m_positionControlContainer;
  OxRenderWindow* m_renderWindow;
  bool m_renderingOn;
  std::string m_manipulatorSystemFilename;
  std::string m_controlSystemFilename;

  std::unique_ptr<OxVisualizableStatedSystem> m_document;
  std::unique_ptr<OxManipulatorSystemState> m_dynamicState;
  std::unique_ptr<OxManipulatorSystemState> m_controlState;
  // computeEndEffectorPose's work objects, kept so that a pose costs no
  // allocation once they are sized; the active state is made by the first
  // pose of a model.
  std::unique_ptr<OxPositionState> m_posePosition;
  mutable std::unique_ptr<OxManipulatorActiveState> m_poseState;
  mutable coordinateSystemTransformation m_customerPose;
};

}  // namespace Ox

#endif
