/*
 * Shows joint values, joint limits, base frames and end-effector placements in tables and applies
 * joint edits to the running simulation at once. A cell or slider edit goes through
 * setJointPosition() into m_currentState and from there to the simulation; a limit edit is written
 * into the stated system itself. The state, the guide frames and the position control setting are
 * saved at construction for restore() and resetSimulation(). Code that fills a table must keep
 * itemChanged from reaching the edit slots, or its own writes would count as user input. accept()
 * undoes the dialog's temporary settings before it applies m_currentState.
 */
#include "viewerCore/dialogs/oxManipulatorConfigurationDlg.h"

#include <QButtonGroup>
#include <QByteArray>
#include <QCloseEvent>
#include <QDoubleValidator>
#include <QMessageBox>

#include "foundCore/oxStringConversions.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/oxSystemSimulation.h"
#include "ui_oxManipulatorConfigurationDlg.h"
#include "viewerCore/dialogs/oxDialogNumberLocale.h"
#include "viewerCore/dialogs/oxRejectOnClearedContents.h"
#include "viewerCore/widget/oxBaseViewerMainWidget.h"

namespace {

/// The data role of a joint row's header that holds the link's label.
int const LinkLabelRole = Qt::UserRole;

// Falls back to a default state when the window has none. That state need not have an entry for
// each manipulator, which is why later code checks positionStates().size() as well as the
// manipulator count.
OxManipulatorSystemState shownState(OxBaseViewerMainWidget* mainWidget) {
  OxManipulatorSystemState const* state = static_cast<OxRenderWindow const*>(mainWidget)->state();
  return state != nullptr ? *state : OxManipulatorSystemState();
}

/// Clamped before the conversion: a value far outside narrow limits would
/// not fit an int.
int sliderPosition(double value, double lower, double upper) {
  // Equal limits would divide by zero below.
  if (upper == lower) return 0;
  // Linear within the limits: value 1 between -1 and 3 is (1 + 1) / 4, half of SLIDER_RANGE. The
  // fraction of a step is cut off.
  double const position = (value - lower) / (upper - lower) * OxManipulatorConfigurationDlg::SLIDER_RANGE;
  // Written as a negated comparison so that NaN, for which each comparison is false, also gives 0.
  if (!(position > 0.0)) return 0;
  return position < OxManipulatorConfigurationDlg::SLIDER_RANGE ? int(position)
                                                                : OxManipulatorConfigurationDlg::SLIDER_RANGE;
}

}  // namespace

// Delegates the members to the tagged constructor and then fills the widgets. Whoever uses the
// tagged constructor directly has to call setUpWidgets() itself, since until then the tables are
// empty and the signals unconnected.
OxManipulatorConfigurationDlg::OxManipulatorConfigurationDlg(OxBaseViewerMainWidget* mainWidget,
                                                             QWidget* parent)
    : OxManipulatorConfigurationDlg(mainWidget, parent, DeferredSetUp()) {
  setUpWidgets();
}

// The main widget must not be null, as the initialisers dereference it. Several of them read other
// members, and C++ initialises in declaration order, so the class must keep m_systemSimulation
// ahead of m_positionControlSystem, m_currentState ahead of m_initialState, and m_guideFrames
// ahead of its two copies.
OxManipulatorConfigurationDlg::OxManipulatorConfigurationDlg(OxBaseViewerMainWidget* mainWidget,
                                                             QWidget* parent, DeferredSetUp)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint),
      m_ui(nullptr),
      m_mainWidget(mainWidget),
      m_systemSimulation(&mainWidget->systemSimulation()),
      m_currentState(shownState(mainWidget)),
      m_positionControlSystem(m_systemSimulation->positionControlSystem()),
      m_initialPositionControlOn(m_positionControlSystem.isOn()),
      m_guideFrames(&static_cast<OxRenderWindow*>(mainWidget)->vvTrans()),
      m_workingGuideFrames(*m_guideFrames),
      m_initialGuideFrames(*m_guideFrames),
      m_showDesired(true),
      m_showInSystem(true),
      m_initialState(m_currentState),
      m_limitsModified(false) {
  m_ui = new Ui_oxManipulatorConfigurationDlg;
  m_ui->setupUi(this);
  // What the dialog edits may go while it runs, and its opening must not be
  // written into a simulation shown meanwhile.
  oxRejectOnClearedContents(*this, mainWidget, m_contentsDeleted);
  for (int c = 0; c < m_ui->jointTableWidget->columnCount(); ++c)
    m_ui->jointTableWidget->setColumnWidth(c, c + 1 < m_ui->jointTableWidget->columnCount() ? 70 : 100);
  for (int c = 0; c < m_ui->baseTableWidget->columnCount(); ++c) m_ui->baseTableWidget->setColumnWidth(c, 40);
  for (int c = 0; c < m_ui->eeTableWidget->columnCount(); ++c)
    m_ui->eeTableWidget->setColumnWidth(c, c + 1 < m_ui->eeTableWidget->columnCount() ? 40 : 100);
}

void OxManipulatorConfigurationDlg::setUpWidgets() {
  // Must precede populateWidgets(), because populateJointTable() indexes this vector. The value -2
  // stands for no fixed link: setJointPosition() then leaves the base frame alone.
  m_fixedLinks.assign(manipulatorCount(), -2);
  populateWidgets();
  m_ui->checkBoxPositionControl->hide();
  // Position control is switched off in the dialog's copy and the copy is handed to the
  // simulation. m_initialPositionControlOn keeps the earlier setting, which resetSimulation() puts
  // back.
  if (m_initialPositionControlOn) {
    m_ui->checkBoxPositionControl->setChecked(false);
    m_positionControlSystem.setIsOn(false);
    m_systemSimulation->setPositionControlSystemWithState(m_positionControlSystem);
  }
  // Radio buttons under one parent exclude each other by default; two groups make desired or
  // actual and system or relative independent choices.
  QButtonGroup* show = new QButtonGroup(this);
  show->addButton(m_ui->desiredRadioButton);
  show->addButton(m_ui->actualRadioButton);
  QButtonGroup* frame = new QButtonGroup(this);
  frame->addButton(m_ui->sysCoordRadioButton);
  frame->addButton(m_ui->relativeFrameRadioButton);
  connectSignals();
}

// The Ui object only points at the widgets, which Qt deletes as children of the dialog.
OxManipulatorConfigurationDlg::~OxManipulatorConfigurationDlg() { delete m_ui; }

// Asks the simulation afresh at each call, so the number is not tied to the sizes of m_fixedLinks
// or m_currentState.
unsigned int OxManipulatorConfigurationDlg::manipulatorCount() const {
  return m_systemSimulation->statedSystem().system().manipulators().size();
}

void OxManipulatorConfigurationDlg::connectSignals() {
  Ui_oxManipulatorConfigurationDlg& ui = *m_ui;
  typedef OxManipulatorConfigurationDlg Dlg;
  // The typed pointer picks the overload of currentIndexChanged that carries the row number.
  void (QComboBox::*indexChanged)(int) = &QComboBox::currentIndexChanged;
  // Qt runs slots in the order they were connected, so a new manipulator fills the joint table
  // before the fixed-link list.
  connect(ui.jointManipComboBox, indexChanged, this, &Dlg::populateJointTable);
  connect(ui.jointManipComboBox, indexChanged, this, &Dlg::populateFixedLinkComboBox);
  connect(ui.eeManipComboBox, indexChanged, this, qOverload<int>(&Dlg::populateEeTable));
  connect(ui.jointTableWidget, &QTableWidget::itemChanged, this, &Dlg::updateJointValue);
  connect(ui.baseTableWidget, &QTableWidget::itemChanged, this, &Dlg::updateBaseValue);
  connect(ui.eeTableWidget, &QTableWidget::itemChanged, this, &Dlg::updateEndEffectorPlacement);
  connect(ui.restoreButton, &QPushButton::clicked, this, &Dlg::restore);
  connect(ui.tabWidget, &QTabWidget::currentChanged, this, &Dlg::updateTabSettings);
  connect(ui.checkBoxPositionControl, &QCheckBox::stateChanged, this, &Dlg::updatePositionController);
  connect(ui.desiredRadioButton, &QRadioButton::toggled, this, &Dlg::showDesiredEeLocations);
  connect(ui.sysCoordRadioButton, &QRadioButton::toggled, this, &Dlg::showEeLocationsInSystem);
  connect(ui.fixedLinkComboBox, indexChanged, this, &Dlg::updateFixedLink);
}

void OxManipulatorConfigurationDlg::disconnectSignals() {
  Ui_oxManipulatorConfigurationDlg& ui = *m_ui;
  typedef OxManipulatorConfigurationDlg Dlg;
  void (QComboBox::*indexChanged)(int) = &QComboBox::currentIndexChanged;
  disconnect(ui.jointManipComboBox, indexChanged, this, &Dlg::populateJointTable);
  disconnect(ui.jointManipComboBox, indexChanged, this, &Dlg::populateFixedLinkComboBox);
  disconnect(ui.eeManipComboBox, indexChanged, this, qOverload<int>(&Dlg::populateEeTable));
  disconnect(ui.jointTableWidget, &QTableWidget::itemChanged, this, &Dlg::updateJointValue);
  disconnect(ui.baseTableWidget, &QTableWidget::itemChanged, this, &Dlg::updateBaseValue);
  disconnect(ui.eeTableWidget, &QTableWidget::itemChanged, this, &Dlg::updateEndEffectorPlacement);
  disconnect(ui.restoreButton, &QPushButton::clicked, this, &Dlg::restore);
  disconnect(ui.tabWidget, &QTabWidget::currentChanged, this, &Dlg::updateTabSettings);
  disconnect(ui.checkBoxPositionControl, &QCheckBox::stateChanged, this, &Dlg::updatePositionController);
  disconnect(ui.fixedLinkComboBox, indexChanged, this, &Dlg::updateFixedLink);
}

void OxManipulatorConfigurationDlg::populateWidgets() {
  unsigned int const n = manipulatorCount();
  m_ui->eeManipComboBox->clear();
  m_ui->jointManipComboBox->clear();
  // An empty system leaves both boxes empty, and the slots that use their row turn away the
  // resulting -1.
  if (n == 0) return;
  OxManipulatorSystem::ManipulatorVector const& manipulators =
      m_systemSimulation->statedSystem().system().manipulators();
  for (unsigned int i = 0; i < n; ++i) {
    // The index in brackets tells manipulators with equal labels apart.
    QString const entry = QString::fromStdString(manipulators[i].label() + " [" + OxINT2STRING(i, 10) + "]");
    m_ui->eeManipComboBox->addItem(entry);
    m_ui->jointManipComboBox->addItem(entry);
  }
  m_ui->eeManipComboBox->setCurrentIndex(0);
  m_ui->jointManipComboBox->setCurrentIndex(0);
  // These calls are made by hand because the boxes' signals are not connected yet when the dialog
  // is set up.
  populateJointTable(m_ui->jointManipComboBox->currentIndex());
  populateEeTable(m_ui->eeManipComboBox->currentIndex());
  populateFixedLinkComboBox(m_ui->jointManipComboBox->currentIndex());
}

// Reuses the cell's item when there is one; otherwise the table takes ownership of the new one.
// The text has six significant digits, so 0.123456789 shows as 0.123457 while the state keeps the
// full value. Both ways of writing emit itemChanged, which callers must hold off.
void OxManipulatorConfigurationDlg::setCellText(QTableWidget* table, int row, int column, double value) {
  QString const text = QString::number(value, 'g', 6);
  if (QTableWidgetItem* item = table->item(row, column))
    item->setText(text);
  else
    table->setItem(row, column, new QTableWidgetItem(text));
}

// Takes the smaller of the two counts, so that a row has both a value in the state and a link
// index below jointDof(): 7 values with a jointDof() of 6 give 6 rows. The index must be valid for
// the state and for the system.
unsigned int OxManipulatorConfigurationDlg::jointRowCount(unsigned int manipulator) const {
  unsigned int const values = m_currentState.positionStates()[manipulator].jointPositions().size();
  unsigned int const dof = m_systemSimulation->statedSystem().system().manipulators()[manipulator].jointDof();
  return std::min(values, dof);
}

void OxManipulatorConfigurationDlg::populateJointTable(int index) {
  if (index < 0 || unsigned(index) >= manipulatorCount() ||
      unsigned(index) >= m_currentState.positionStates().size())
    return;
  QTableWidget* table = m_ui->jointTableWidget;
  // The cell writes below would otherwise enter updateJointValue() as if typed, one cell at a time
  // and against half-filled rows.
  disconnect(table, &QTableWidget::itemChanged, this, &OxManipulatorConfigurationDlg::updateJointValue);
  OxIndividualManipulator const& manipulator =
      m_systemSimulation->statedSystem().system().manipulators()[index];
  unsigned int const n = jointRowCount(index);
  table->setRowCount(int(n));
  // The limit vectors keep the same length as the table, since the edit slots check a row against
  // them before using it.
  m_lowerLimits.resize(n, 0.0);
  m_upperLimits.resize(n, 0.0);
  for (unsigned int i = 0; i < n; ++i) {
    OxManipulatorLink const* link = manipulator.linkByIndex(i);
    if (link == nullptr) continue;
    QString const label = QString::fromStdString(link->label());
    QTableWidgetItem* header = table->verticalHeaderItem(int(i));
    if (header != nullptr) {
      header->setText(label);
    } else {
      header = new QTableWidgetItem(label);
      table->setVerticalHeaderItem(int(i), header);
    }
    // The text shows the label as UTF-8 as well as it can; the bytes kept
    // beside it name the link again, whatever they are.
    header->setData(LinkLabelRole, QByteArray::fromStdString(link->label()));
    // The limits have to be stored before createAndSetSlider() runs, because it places the slider
    // between them.
    m_lowerLimits[i] = link->jointActuator().lowerLimit();
    m_upperLimits[i] = link->jointActuator().upperLimit();
    setCellText(table, int(i), 1, m_lowerLimits[i]);
    setCellText(table, int(i), 2, m_upperLimits[i]);
    double const value = m_currentState.positionStates()[index].jointPositions()[i].value();
    setCellText(table, int(i), 0, value);
    createAndSetSlider(i, value);
  }
  populateBaseTable(unsigned(index), unsigned(m_fixedLinks[index]));
  connect(table, &QTableWidget::itemChanged, this, &OxManipulatorConfigurationDlg::updateJointValue);
}

// Makes the row's slider on first use and afterwards only moves it. The row must lie within the
// limit vectors.
void OxManipulatorConfigurationDlg::createAndSetSlider(unsigned int row, double value) {
  int const position = sliderPosition(value, m_lowerLimits[row], m_upperLimits[row]);
  QTableWidget* table = m_ui->jointTableWidget;
  RowSlider* slider = dynamic_cast<RowSlider*>(table->cellWidget(int(row), 3));
  if (slider == nullptr) {
    // The slider carries its row number, by which updateJointPositionValueFromSlider() knows which
    // joint was moved.
    slider = new RowSlider(int(row), table);
    slider->setRange(0, SLIDER_RANGE);
    slider->setValue(position);
    connect(slider, &QSlider::sliderMoved, this,
            &OxManipulatorConfigurationDlg::updateJointPositionValueFromSlider);
    // The table owns the slider from here on.
    table->setCellWidget(int(row), 3, slider);
  }
  // A move made by the program must not come back as an edit: the slider knows only whole steps,
  // so the slot would replace the exact joint value by the nearest step below it.
  disconnect(slider, &QSlider::valueChanged, this,
             &OxManipulatorConfigurationDlg::updateJointPositionValueFromSlider);
  slider->setValue(position);
  connect(slider, &QSlider::valueChanged, this,
          &OxManipulatorConfigurationDlg::updateJointPositionValueFromSlider);
}

void OxManipulatorConfigurationDlg::updateJointPositionValueFromSlider(int value) {
  // sender() is set only while a signal is being delivered, so a direct call ends here without
  // effect.
  RowSlider* slider = dynamic_cast<RowSlider*>(sender());
  if (slider == nullptr) return;
  int const row = slider->m_row;
  if (row < 0 || unsigned(row) >= m_lowerLimits.size()) return;
  int const m = m_ui->jointManipComboBox->currentIndex();
  if (m < 0 || unsigned(m) >= manipulatorCount()) return;
  double const lower = m_lowerLimits[row];
  // With limits -1 and 3, a slider value of 25 gives -1 + 4 * 0.25 = 0.
  double const q = lower + (m_upperLimits[row] - lower) * (value / 100.0);
  setEditedJointPosition(unsigned(m), unsigned(row), q);
  m_ui->restoreButton->setEnabled(true);
  QTableWidget* table = m_ui->jointTableWidget;
  // If updateJointValue() saw this write, it would read the text back and replace q by its
  // six-digit form, for example 1/3 by 0.333333.
  disconnect(table, &QTableWidget::itemChanged, this, &OxManipulatorConfigurationDlg::updateJointValue);
  setCellText(table, row, 0, q);
  connect(table, &QTableWidget::itemChanged, this, &OxManipulatorConfigurationDlg::updateJointValue);
}

// Checks that a cell holds a number, without a range. On success `value` is set; otherwise the
// user is warned, the cell gets its old text back and `value` stays as it was. Text that is merely
// incomplete, such as an empty cell, is refused too.
bool OxManipulatorConfigurationDlg::acceptNumber(QTableWidgetItem* item, double old, double& value,
                                                 QString const& warning) {
  QDoubleValidator validator;
  validator.setLocale(oxDialogNumberLocale());
  QString text = item->text();
  int position = 0;
  if (validator.validate(text, position) == QValidator::Acceptable) {
    value = text.toDouble();
    return true;
  }
  QMessageBox::warning(this, tr("Invalid value"), warning, QMessageBox::Ok);
  QTableWidget* table = item->tableWidget();
  // Blocking the table keeps the corrected text from starting the edit slot again.
  QSignalBlocker const quiet(table);
  item->setText(QString::number(old, 'g', 6));
  return false;
}

// Handles a typed change in the joint table. Column 0 is the joint value and must lie within the
// row's limits; columns 1 and 2 are the lower and upper limit and need only be numbers. Changes in
// other columns are ignored.
void OxManipulatorConfigurationDlg::updateJointValue(QTableWidgetItem* item) {
  int const m = m_ui->jointManipComboBox->currentIndex();
  if (m < 0 || unsigned(m) >= manipulatorCount() || item == nullptr) return;
  int const row = item->row();
  int const column = item->column();
  if (row < 0 || unsigned(row) >= m_lowerLimits.size() ||
      unsigned(m) >= m_currentState.positionStates().size())
    return;
  OxPositionState::JointVector const& joints = m_currentState.positionStates()[m].jointPositions();
  if (unsigned(row) >= joints.size()) return;
  QTableWidget* table = m_ui->jointTableWidget;
  if (column == 0) {
    double const old = joints[row].value();
    QDoubleValidator validator;
    validator.setLocale(oxDialogNumberLocale());
    // With bounds set, a number outside the limits is not Acceptable, so it is refused in the same
    // way as text that is no number.
    validator.setBottom(m_lowerLimits[row]);
    validator.setTop(m_upperLimits[row]);
    QString text = item->text();
    int position = 0;
    if (validator.validate(text, position) == QValidator::Acceptable) {
      double const q = text.toDouble();
      // An unchanged value neither touches the simulation nor enables the restore button.
      if (q != old) {
        setEditedJointPosition(unsigned(m), unsigned(row), q);
        createAndSetSlider(unsigned(row), q);
        m_ui->restoreButton->setEnabled(true);
      }
    } else {
      QMessageBox::warning(this, tr("Invalid value"), tr("The value you just entered is invalid!"),
                           QMessageBox::Ok);
      QSignalBlocker const quiet(table);
      item->setText(QString::number(old, 'g', 6));
    }
  } else if (column == 1 || column == 2) {
    bool const lower = column == 1;
    double const old = lower ? m_lowerLimits[row] : m_upperLimits[row];
    QTableWidgetItem const* header = table->verticalHeaderItem(row);
    // The label comes from the bytes stored with the header and not from its text, because
    // setJointLimit() finds the link by label.
    std::string const label = header != nullptr ? header->data(LinkLabelRole).toByteArray().toStdString() : std::string();
    double value = 0.0;
    if (!acceptNumber(item, old, value, tr("The value you just entered is not a number!")) || value == old)
      return;
    setJointLimit(unsigned(m), unsigned(row), label, lower, value);
    double const q = m_currentState.positionStates()[m].jointPositions()[row].value();
    // A limit that moves past the present joint value takes the value with it. With limits -2 and
    // 2 and a joint at 1.5, an upper limit of 1 moves the joint to 1. A joint still within the
    // limits stays put.
    if ((lower && q < value) || (!lower && q > value)) {
      disconnect(table, &QTableWidget::itemChanged, this, &OxManipulatorConfigurationDlg::updateJointValue);
      setJointPosition(unsigned(m), unsigned(row), value);
      setCellText(table, row, 0, value);
      createAndSetSlider(unsigned(row), value);
      connect(table, &QTableWidget::itemChanged, this, &OxManipulatorConfigurationDlg::updateJointValue);
    }
  }
}

// Writes one limit to the stated system and to the control system's copy, if that is separate. All
// callers' later reads of the row's limits come from m_lowerLimits and m_upperLimits, which are
// updated last.
void OxManipulatorConfigurationDlg::setJointLimit(unsigned int manipulator, unsigned int row,
                                                  std::string const& linkLabel, bool lower, double value) {
  // The limits of all manipulators are saved once, before the first write. Saving later, or again
  // at the next edit, would make restore() bring back limits the user had already changed.
  if (!m_initialLowerLimits) {
    OxManipulatorSystem::ManipulatorVector const& manipulators =
        m_systemSimulation->statedSystem().system().manipulators();
    m_initialLowerLimits.reset(new LimitTable(manipulators.size()));
    m_initialUpperLimits.reset(new LimitTable(manipulators.size()));
    for (unsigned int j = 0; j < manipulators.size(); ++j) {
      unsigned int const dof = manipulators[j].jointDof();
      (*m_initialLowerLimits)[j].assign(dof, 0.0);
      (*m_initialUpperLimits)[j].assign(dof, 0.0);
      for (unsigned int k = 0; k < dof; ++k) {
        // A joint without a link keeps 0.0 in the saved tables; restore() skips such joints.
        if (OxManipulatorLink const* link = manipulators[j].linkByIndex(k)) {
          (*m_initialLowerLimits)[j][k] = link->jointActuator().lowerLimit();
          (*m_initialUpperLimits)[j][k] = link->jointActuator().upperLimit();
        }
      }
    }
  }
  m_systemSimulation->statedSystem().setJointLimit(manipulator, linkLabel, lower, value);
  if (!m_systemSimulation->shareStatedSystemWithControl()) {
    // The control system has its own stated system here, so the limit goes into a copy that is
    // then set as a whole. Otherwise control would go on with the old limit.
    OxStatedSystem control = m_systemSimulation->controlStatedSystem();
    control.setJointLimit(manipulator, linkLabel, lower, value);
    m_systemSimulation->setControlStatedSystem(control);
  }
  m_limitsModified = true;
  // Comes after both writes, so that the dialog's position control copy is given the system with
  // the new limit.
  m_positionControlSystem.setStatedSystem(&m_systemSimulation->controlStatedSystem());
  m_ui->restoreButton->setEnabled(true);
  if (row < m_lowerLimits.size()) (lower ? m_lowerLimits : m_upperLimits)[row] = value;
}

// Entry point for values the user sets by slider or in column 0; a joint pushed along by a limit
// goes to setJointPosition() directly.
void OxManipulatorConfigurationDlg::setEditedJointPosition(unsigned int manipulator, unsigned int joint,
                                                           double value) {
  setJointPosition(manipulator, joint, value);
}

void OxManipulatorConfigurationDlg::setJointPosition(unsigned int manipulator, unsigned int joint,
                                                     double value) {
  // An index outside the state or the fixed-link list is ignored, and nothing is sent to the
  // simulation.
  if (manipulator >= m_currentState.positionStates().size() || manipulator >= m_fixedLinks.size()) return;
  OxPositionState& state = m_currentState.positionStates()[manipulator];
  if (joint >= state.jointPositions().size()) return;
  if (m_fixedLinks[manipulator] == -2) {
    state.jointPositions()[joint].value() = value;
  } else {
    // The copy must be taken before the joint changes: with a fixed link, the base frame is worked
    // out from the state before and the state after.
    OxPositionState const before = state;
    state.jointPositions()[joint].value() = value;
    computeBaseFrameFromFixedLink(manipulator, before, state);
  }
  // The whole state is sent at once, so each joint edit shows in the simulation without waiting
  // for OK.
  setCurrentState(m_currentState);
}

void OxManipulatorConfigurationDlg::setCurrentState(OxManipulatorSystemState const& state) {
  m_systemSimulation->setCurrentState(state);
}

// A partially checked box leaves the setting as it is; the position control system is handed over
// in each case.
void OxManipulatorConfigurationDlg::updatePositionController(int state) {
  if (state == Qt::Checked)
    m_positionControlSystem.setIsOn(true);
  else if (state == Qt::Unchecked)
    m_positionControlSystem.setIsOn(false);
  m_systemSimulation->setPositionControlSystemWithState(m_positionControlSystem);
}

// The joint tab runs with the position control setting of its own check box, while the other tabs
// run with the setting found at opening. Either way the table of the tab just shown is filled
// again, as the state may have changed since it was last visible.
void OxManipulatorConfigurationDlg::updateTabSettings(int tabIndex) {
  if (tabIndex == 0) {
    m_positionControlSystem.setIsOn(m_ui->checkBoxPositionControl->isChecked());
    m_systemSimulation->setPositionControlSystemWithState(m_positionControlSystem);
    populateJointTable(m_ui->jointManipComboBox->currentIndex());
  } else {
    m_positionControlSystem.setIsOn(m_initialPositionControlOn);
    m_systemSimulation->setPositionControlSystemWithState(m_positionControlSystem);
    populateEeTable(m_ui->eeManipComboBox->currentIndex());
  }
}

// Goes the opposite way to the edit slots: takes the simulation's present state into
// m_currentState and shows it. Row count, headers and limits are left alone, so
// populateJointTable() must have filled the table for the current manipulator before.
void OxManipulatorConfigurationDlg::updateJointTable() {
  int const m = m_ui->jointManipComboBox->currentIndex();
  m_currentState = m_systemSimulation->statedSystem().state();
  if (m < 0 || unsigned(m) >= manipulatorCount() || unsigned(m) >= m_currentState.positionStates().size())
    return;
  QTableWidget* joints = m_ui->jointTableWidget;
  disconnect(joints, &QTableWidget::itemChanged, this, &OxManipulatorConfigurationDlg::updateJointValue);
  // writeBaseRow() below fills the base table, so its edit slot is held off together with that of
  // the joint table.
  disconnect(m_ui->baseTableWidget, &QTableWidget::itemChanged, this,
             &OxManipulatorConfigurationDlg::updateBaseValue);
  OxIndividualManipulator const& manipulator = m_systemSimulation->statedSystem().system().manipulators()[m];
  OxPositionState const& state = m_currentState.positionStates()[m];
  for (int i = 0; i < joints->rowCount() && unsigned(i) < state.jointPositions().size(); ++i) {
    if (manipulator.linkByIndex(unsigned(i)) == nullptr) continue;
    double const value = state.jointPositions()[i].value();
    setCellText(joints, i, 0, value);
    createAndSetSlider(unsigned(i), value);
  }
  writeBaseRow(state.coordSysXForm());
  connect(joints, &QTableWidget::itemChanged, this, &OxManipulatorConfigurationDlg::updateJointValue);
  connect(m_ui->baseTableWidget, &QTableWidget::itemChanged, this,
          &OxManipulatorConfigurationDlg::updateBaseValue);
}

void OxManipulatorConfigurationDlg::restore() {
  // Once the contents are cleared, the saved state and limits belong to a system that is no longer
  // shown.
  if (m_contentsDeleted) return;
  // Limits are put back only if one was edited, and the initial state follows them. The saved
  // tables are kept, so limits edited after a restore can be restored to the same opening values.
  if (m_limitsModified && m_initialLowerLimits) {
    // A written limit may give the stated system a manipulator system of its
    // own, so the loops run over a copy rather than into the one changed.
    OxManipulatorSystem::ManipulatorVector const manipulators =
        m_systemSimulation->statedSystem().system().manipulators();
    // Sharing is asked for once, before the writes, so that the loop and the hand-over after it
    // follow the same choice.
    bool const shared = m_systemSimulation->shareStatedSystemWithControl();
    OxStatedSystem control = m_systemSimulation->controlStatedSystem();
    for (unsigned int j = 0; j < manipulators.size() && j < m_initialLowerLimits->size(); ++j) {
      // The second bound keeps the index within the saved tables, whose length is the jointDof()
      // at the time of the first limit edit.
      for (unsigned int k = 0; k < manipulators[j].jointDof() && k < (*m_initialLowerLimits)[j].size(); ++k) {
        OxManipulatorLink const* link = manipulators[j].linkByIndex(k);
        if (link == nullptr) continue;
        double const lower = (*m_initialLowerLimits)[j][k];
        double const upper = (*m_initialUpperLimits)[j][k];
        m_systemSimulation->statedSystem().setJointLimit(j, link->label(), true, lower);
        m_systemSimulation->statedSystem().setJointLimit(j, link->label(), false, upper);
        if (!shared) {
          control.setJointLimit(j, link->label(), true, lower);
          control.setJointLimit(j, link->label(), false, upper);
        }
      }
    }
    // The separate control system is changed in a local copy and set once, after all limits are
    // in.
    if (!shared) m_systemSimulation->setControlStatedSystem(control);
    m_systemSimulation->setState(m_initialState);
    m_positionControlSystem.setStatedSystem(&m_systemSimulation->controlStatedSystem());
    m_limitsModified = false;
  } else {
    m_systemSimulation->setState(m_initialState);
  }
  m_currentState = m_initialState;
  if (m_ui->tabWidget->currentIndex() != 0) {
    // The frames saved at construction go back into the working copy and, through m_guideFrames,
    // into the main widget's own vector.
    m_workingGuideFrames = m_initialGuideFrames;
    *m_guideFrames = m_workingGuideFrames;
    populateEeTable(m_ui->eeManipComboBox->currentIndex());
  } else {
    populateJointTable(m_ui->jointManipComboBox->currentIndex());
  }
  // Nothing is left to restore until the next edit enables the button again.
  m_ui->restoreButton->setEnabled(false);
}

// Puts back the position control setting and the state found at opening. accept(), reject() and
// closeEvent() all go through it; after the contents were cleared it does nothing, so the old
// state is not written into another simulation.
void OxManipulatorConfigurationDlg::resetSimulation() {
  if (m_contentsDeleted) return;
  m_positionControlSystem.setIsOn(m_initialPositionControlOn);
  m_systemSimulation->setPositionControlSystemWithState(m_positionControlSystem);
  m_systemSimulation->setCurrentState(m_initialState);
}

void OxManipulatorConfigurationDlg::accept() {
  if (m_contentsDeleted) {
    QDialog::reject();
    return;
  }
  // The order matters: the reset writes the initial state, so the edited state has to be set after
  // it or the edits would be lost.
  resetSimulation();
  m_systemSimulation->setCurrentState(m_currentState);
  QDialog::accept();
}

void OxManipulatorConfigurationDlg::reject() {
  // Joint edits have already reached the simulation, so Cancel must actively undo them.
  resetSimulation();
  QDialog::reject();
}

// QDialog's own handler would lead to reject(); this one does not call it, so it resets the
// simulation itself before letting the window close.
void OxManipulatorConfigurationDlg::closeEvent(QCloseEvent* event) {
  resetSimulation();
  event->accept();
}
