#ifndef OX_VIEWERCORE_DIALOGS_OXMANIPULATORCONFIGURATIONDLG_H
#define OX_VIEWERCORE_DIALOGS_OXMANIPULATORCONFIGURATIONDLG_H

#include <QDialog>
#include <QSlider>
#include <memory>
#include <string>
#include <vector>

#include "control/position/oxPosContSystem.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/state/oxManipSysState.h"
#include "rendCore/window/oxRenderWindow.h"
#include "xml/oxXmlVectorType.h"

class OxBaseViewerMainWidget;
class OxPositionState;
class OxSystemSimulation;
class QCloseEvent;
class QTableWidget;
class QTableWidgetItem;
class Ui_oxManipulatorConfigurationDlg;

/// Edits the manipulators of the shown simulation while the viewer keeps
/// drawing them: joint values and limits with a slider per joint, the base
/// placement (or the frame of a link chosen to stay fixed, the base moving
/// instead) and the end-effector guide frames. Every edit reaches the
/// simulation at once. OK keeps the edited state; any other way of closing
/// puts back the state and the position-control switch of the opening, while
/// limit and guide-frame edits stay unless Restore was pressed. When the
/// main widget clears its contents (a command served meanwhile loading
/// another file), the dialog closes as rejected and touches nothing more.
/// Modal, GUI thread only; the main widget must outlive the dialog.
class OxManipulatorConfigurationDlg : public QDialog {
  Q_OBJECT

public:
  typedef OxRenderWindow::GuideTransforms GuideTransforms;
  typedef std::vector<std::vector<double> > LimitTable;

  /// Slider positions run from 0 to this.
  static constexpr int SLIDER_RANGE = 100;

  /// A joint-table slider that knows its row.
  class RowSlider : public QSlider {
  public:
    RowSlider(int row, QWidget* parent) : QSlider(Qt::Horizontal, parent), m_row(row) {}
    ~RowSlider() override = default;
    int m_row;
  };

  OxManipulatorConfigurationDlg(OxBaseViewerMainWidget* mainWidget, QWidget* parent);
  /// Leaves the simulation alone.
  ~OxManipulatorConfigurationDlg() override;

protected:
  /// Asks a derived dialog to fill and connect the widgets itself, by
  /// `setUpWidgets()` at the end of its constructor, so that its own
  /// variation points already serve the first fill.
  struct DeferredSetUp {};
  OxManipulatorConfigurationDlg(OxBaseViewerMainWidget* mainWidget, QWidget* parent, DeferredSetUp);
  /// Fills the widgets, switches position control off and connects the
  /// signals; once, from the constructor.
  void setUpWidgets();

  void closeEvent(QCloseEvent* event) override;

public Q_SLOTS:
  /// The edited state stays the simulation's current state.
  void accept() override;
  void reject() override;

protected Q_SLOTS:
  virtual void populateJointTable(int index);
  virtual void populateEeTable(int index);
  /// Limits, state and (on the end-effector tab) guide frames of the opening.
  virtual void restore();
  virtual void updateJointValue(QTableWidgetItem* item);
  virtual void updateBaseValue(QTableWidgetItem* item);
  virtual void updateEndEffectorPlacement(QTableWidgetItem* item);
  virtual void updateTabSettings(int tabIndex);
  virtual void updatePositionController(int state);
  /// Refreshes the joint tab from the simulation's state.
  virtual void updateJointTable();
  virtual void showDesiredEeLocations(bool desired);
  virtual void showEeLocationsInSystem(bool system);
  virtual void populateFixedLinkComboBox(int index);
  virtual void updateFixedLink(int index);
  void updateJointPositionValueFromSlider(int value);

protected:
  virtual void connectSignals();
  virtual void disconnectSignals();
  virtual void populateWidgets();
  virtual void setJointLimit(unsigned int manipulator, unsigned int row, std::string const& linkLabel,
                             bool lower, double value);
  virtual void createAndSetSlider(unsigned int row, double value);
  /// Gives the simulation the position-control switch and the state of the
  /// opening; what every way of closing does first.
  virtual void resetSimulation();
  virtual void setCurrentState(OxManipulatorSystemState const& state);
  virtual void populateEeTable(unsigned int manipulator,
                               OxXmlVectorType<OxCoordinateSystemTransformation> const& locations,
                               bool editable);
  virtual void updateEeLocations(OxXmlVectorType<OxCoordinateSystemTransformation>& locations, bool desired,
                                 bool system);
  /// Writes the joint value into the working state, moving the base when a
  /// link is fixed, and hands the state to the simulation.
  virtual void setJointPosition(unsigned int manipulator, unsigned int joint, double value);
  /// Moves the base of `after` so that the fixed link keeps its frame of
  /// `before`.
  virtual void computeBaseFrameFromFixedLink(unsigned int manipulator, OxPositionState const& before,
                                             OxPositionState& after);
  virtual void populateBaseTable(unsigned int manipulator, unsigned int fixedLink);
  /// Rows of the joint table of `manipulator`.
  virtual unsigned int jointRowCount(unsigned int manipulator) const;
  /// What a typed joint value or a slider move does with it; a joint pulled
  /// onto a new limit goes straight to `setJointPosition`.
  virtual void setEditedJointPosition(unsigned int manipulator, unsigned int joint, double value);

  unsigned int manipulatorCount() const;
  /// The base placement of position state `manipulator`, or the frame of
  /// link `fixedLink` in the system when that link exists.
  OxCoordinateSystemTransformation baseRowFrame(unsigned int manipulator, int fixedLink) const;
  void writeBaseRow(OxCoordinateSystemTransformation const& frame);
  /// False, after the warning box, for text that is no number.
  bool acceptNumber(QTableWidgetItem* item, double old, double& value, QString const& warning);
  /// The frame with component `column` (x, y, z, then the three 3-2-1 Euler
  /// angles) set to `value`.
  static OxCoordinateSystemTransformation withComponent(OxCoordinateSystemTransformation frame, int column,
                                                        double value);
  static double component(OxCoordinateSystemTransformation const& frame, int column);
  static void setCellText(QTableWidget* table, int row, int column, double value);

  Ui_oxManipulatorConfigurationDlg* m_ui;
  OxBaseViewerMainWidget* m_mainWidget;
  OxSystemSimulation* m_systemSimulation;
  OxManipulatorSystemState m_currentState;
  OxPositionControlSystem m_positionControlSystem;
  bool m_initialPositionControlOn;
  GuideTransforms* m_guideFrames;
  GuideTransforms m_workingGuideFrames;
  GuideTransforms m_initialGuideFrames;
  OxXmlVectorType<OxCoordinateSystemTransformation> m_eeLocations;
  bool m_showDesired;
  bool m_showInSystem;
  OxManipulatorSystemState m_initialState;
  std::unique_ptr<LimitTable> m_initialLowerLimits;
  std::unique_ptr<LimitTable> m_initialUpperLimits;
  bool m_limitsModified;
  std::vector<double> m_lowerLimits;
  std::vector<double> m_upperLimits;
  std::vector<int> m_fixedLinks;
  /// Set when the main widget clears what it shows: the dialog then closes
  /// and leaves the simulation shown next alone.
  bool m_contentsDeleted = false;
};

#endif
