/*
 * Works on copies of the simulation's end-effector sets and force groups until OK is pressed.
 * populateWidgets() takes the copies and fills the lists; the button slots change a copy, flag its
 * manipulator as changed and refill the lists when elements were added, removed or moved. List
 * rows are not system indices: m_manipulatorMap, endEffectorRowOffset() and findForce() translate
 * between them. accept() writes the selection first and then the lists for which a flag is set,
 * with the main widget marked not ready meanwhile.
 */
#include "viewerCore/dialogs/oxGuideDlg.h"

#include <QSignalBlocker>
#include <algorithm>
#include <string>

#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/force/oxDesiredForce.h"
#include "foundCore/oxPrint.h"
#include "foundCore/oxStringConversions.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "rendCore/scene/oxRenderTypes.h"
#include "ui_oxGuideDialog.h"
#include "viewerCore/dialogs/oxEditEndEffectorDlg.h"
#include "viewerCore/dialogs/oxRejectOnClearedContents.h"
#include "viewerCore/dialogs/oxEditForceDlg.h"

namespace {

typedef OxXmlVectorType<OxDesiredForce> ForceGroup;
typedef OxXmlVectorType<ForceGroup> ForceGroups;

QString decimal(unsigned int value) { return QString::fromStdString(OxINT2STRING(value, 10)); }

// Counts the forces in the first groupCount groups, which is also the row where the next group
// starts in the force list. Group sizes 2, 1 and 3 with a groupCount of 2 give 3.
unsigned int forceCount(ForceGroups const& groups, unsigned int groupCount) {
  unsigned int count = 0;
  for (unsigned int i = 0; i < groupCount && i < groups.size(); ++i) count += groups[i].size();
  return count;
}

}  // namespace

OxGuideDlg::OxGuideDlg(OxBaseViewerMainWidget* mainWidget, QWidget* parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint),
      m_ui(new Ui_oxGuideDlg),
      m_mainWidget(mainWidget) {
  m_ui->setupUi(this);
  // Filling comes before connecting, so that setting up the rows does not run the slots.
  populateWidgets();
  connectSignals();
  // The lists copied here must not go into a simulation shown meanwhile.
  oxRejectOnClearedContents(*this, m_mainWidget, m_contentsDeleted);
}

OxGuideDlg::~OxGuideDlg() { delete m_ui; }

// Reads the live system through the main widget, so m_mainWidget must not be null here; callers
// check it first.
OxManipulatorSystem::ManipulatorVector const& OxGuideDlg::manipulators() const {
  return m_mainWidget->systemSimulation().statedSystem().system().manipulators();
}

unsigned int OxGuideDlg::endEffectorRowOffset() const { return 0; }

void OxGuideDlg::populateWidgets() {
  if (!m_mainWidget || !m_mainWidget->systemReady()) return;
  // A variant fills again after the signals are connected.
  QSignalBlocker const quiet(m_ui->comboBoxManip);
  // The flags are indexed by system index and not by row, so they cover the manipulators that are
  // not listed too.
  unsigned int const n = manipulators().size();
  m_forceChanged.assign(n, false);
  m_endEffectorChanged.assign(n, false);
  m_ui->comboBoxManip->clear();
  m_manipulatorMap.clear();
  for (unsigned int i = 0; i < n; ++i) {
    // The map grows in step with the rows. With manipulators 0 to 3, of which 1 is not
    // controllable, the rows 0, 1 and 2 map to 0, 2 and 3.
    if (!manipulators()[i].isControllable()) continue;
    m_ui->comboBoxManip->addItem(QString::fromStdString(manipulators()[i].label()) + " [" + decimal(i) + "]");
    m_manipulatorMap.push_back(i);
  }
  unsigned int const offset = endEffectorRowOffset();
  unsigned int f = m_mainWidget->selectedManipulator();
  unsigned int g = m_mainWidget->selectedEndEffector();
  // The lists must show the manipulator the first list names: a selection
  // of none that is listed starts on the first listed one.
  bool const listed =
      std::find(m_manipulatorMap.begin(), m_manipulatorMap.end(), f) != m_manipulatorMap.end();
  if (!listed || g == OxBaseViewerMainWidget::None || g < offset) {
    f = m_manipulatorMap.empty() ? 0 : m_manipulatorMap.front();
    g = offset;
  }
  m_ui->comboBoxManip->setCurrentIndex(int(reverseManipulatorMap(f)));
  OxSystemSimulation const& simulation = m_mainWidget->systemSimulation();
  // The row was set above before these copies are renewed; that works because the box's signals
  // are blocked, so no slot reads the old ones. The updates below do read the copies and must
  // follow.
  m_endEffectorSets = simulation.guideFrameEndEffectorSetVec();
  m_desiredForces = simulation.forceControlSystem().desiredForceVec3D();
  if (updateEndCombo(f, g - offset) && updateForceCombo(f, 0)) updateLinkCombo(f);
}

void OxGuideDlg::connectSignals() {
  connect(m_ui->comboBoxManip, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &OxGuideDlg::onSelchangeComboManip);
  connect(m_ui->pushButtonEditEnd, &QPushButton::clicked, this, &OxGuideDlg::onButtonEditEnd);
  connect(m_ui->pushButtonEditForce, &QPushButton::clicked, this, &OxGuideDlg::onButtonEditForce);
  connect(m_ui->pushButtonAddEnd, &QPushButton::clicked, this, &OxGuideDlg::onButtonAddEnd);
  connect(m_ui->pushButtonAddForce, &QPushButton::clicked, this, &OxGuideDlg::onButtonAddForce);
  connect(m_ui->pushButtonRemoveEnd, &QPushButton::clicked, this, &OxGuideDlg::onButtonRemoveEnd);
  connect(m_ui->pushButtonRemoveForce, &QPushButton::clicked, this, &OxGuideDlg::onButtonRemoveForce);
}

// Gives None when no row is current, for instance when no manipulator is controllable.
unsigned int OxGuideDlg::getCurrentSelectedManipulator() const {
  int const row = m_ui->comboBoxManip->currentIndex();
  return row >= 0 && unsigned(row) < m_manipulatorMap.size() ? m_manipulatorMap[row]
                                                             : OxBaseViewerMainWidget::None;
}

// The null check must come first, as manipulators() dereferences the widget. The comparison relies
// on None being no valid manipulator index, so that a list without a current row gives false.
bool OxGuideDlg::hasCurrentManipulator() const {
  return m_mainWidget && getCurrentSelectedManipulator() < manipulators().size();
}

unsigned int OxGuideDlg::reverseManipulatorMap(unsigned int manipulator) const {
  unsigned int row = 0;
  for (unsigned int k = 0; k < m_manipulatorMap.size(); ++k)
    if (m_manipulatorMap[k] == manipulator) row = k;
  return row;
}

bool OxGuideDlg::updateEndCombo(unsigned int manipulator, unsigned int current) {
  m_ui->comboBoxEnd->clear();
  if (manipulator >= m_endEffectorSets.size()) return true;
  OxEndEffectorVector const& endEffectors = m_endEffectorSets[manipulator].endEffectors();
  // With an offset of 1 and three end-effectors, elements 1 and 2 become rows 0 and 1, labelled
  // [0] and [1].
  unsigned int const offset = endEffectorRowOffset();
  for (unsigned int j = offset; j < endEffectors.size(); ++j)
    m_ui->comboBoxEnd->addItem(QString::fromStdString(endEffectors[j].linkIdentifier()) + " [" +
                               decimal(j - offset) + "]");
  // A row number that wrapped below zero in unsigned arithmetic turns negative as an int and is
  // ignored here, which leaves the row Qt made current.
  if (int(current) >= 0 && int(current) < m_ui->comboBoxEnd->count())
    m_ui->comboBoxEnd->setCurrentIndex(int(current));
  return true;
}

bool OxGuideDlg::updateForceCombo(unsigned int manipulator, unsigned int current) {
  m_ui->comboBoxForce->clear();
  if (manipulator < m_desiredForces.size()) {
    ForceGroups const& groups = m_desiredForces[manipulator];
    // The groups are laid end to end as one flat list; the label shows group and position within
    // it, such as [1-0] for the first force of the second group. findForce() reverses this order,
    // so the two loops must agree.
    for (unsigned int i = 0; i < groups.size(); ++i)
      for (unsigned int j = 0; j < groups[i].size(); ++j)
        m_ui->comboBoxForce->addItem(QString::fromStdString(groups[i][j].linkName()) + " [" + decimal(i) +
                                     "-" + decimal(j) + "]");
  }
  // A row past the end, or row 0 of an empty list, becomes -1, and findForce() then finds nothing
  // to edit or remove.
  m_ui->comboBoxForce->setCurrentIndex(int(current) < m_ui->comboBoxForce->count() ? int(current) : -1);
  return true;
}

// Offers the links that carry neither an end-effector nor a force in the copies. m_availableLinks
// is filled in step with the rows, so a row number indexes it directly. It has to run after each
// change to the copies that takes up or frees a link.
bool OxGuideDlg::updateLinkCombo(unsigned int manipulator) {
  m_ui->comboBoxLink->clear();
  if (!m_mainWidget || manipulators().size() == 0) return true;
  m_availableLinks.clear();
  if (manipulator >= manipulators().size() || !manipulators()[manipulator].isControllable()) return true;
  OxIndividualManipulator const& arm = manipulators()[manipulator];
  unsigned int const dof = arm.jointDof();
  // The loop runs one step past the joints: with a jointDof() of 7, steps 0 to 6 offer the link
  // labels and step 7 the manipulator's own label.
  for (unsigned int i = 0; i <= dof; ++i) {
    OxManipulatorLink const* link = i < dof ? arm.linkByIndex(i) : nullptr;
    std::string const candidate = i < dof ? (link ? link->label() : std::string()) : arm.label();
    bool used = false;
    if (manipulator < m_endEffectorSets.size()) {
      OxEndEffectorVector const& endEffectors = m_endEffectorSets[manipulator].endEffectors();
      for (unsigned int j = 0; j < endEffectors.size() && !used; ++j)
        used = endEffectors[j].linkIdentifier() == candidate;
    }
    if (manipulator < m_desiredForces.size()) {
      ForceGroups const& groups = m_desiredForces[manipulator];
      for (unsigned int g = 0; g < groups.size() && !used; ++g)
        for (unsigned int j = 0; j < groups[g].size() && !used; ++j)
          used = groups[g][j].linkName() == candidate;
    }
    if (used) continue;
    m_availableLinks.push_back(candidate);
    m_ui->comboBoxLink->addItem(QString::fromStdString(candidate));
  }
  m_ui->comboBoxLink->setCurrentIndex(0);
  return true;
}

// When no row is current, the index is None, and the updates just empty the three lists.
void OxGuideDlg::onSelchangeComboManip() {
  unsigned int const m = getCurrentSelectedManipulator();
  if (updateEndCombo(m, 0) && updateForceCombo(m, 0)) updateLinkCombo(m);
}

// accept() writes end-effectors back by these flags, so a slot that changes a set must raise the
// one of its manipulator.
void OxGuideDlg::markEndEffectorsChanged(unsigned int manipulator) {
  if (manipulator < m_endEffectorChanged.size()) m_endEffectorChanged[manipulator] = true;
}

void OxGuideDlg::markForcesChanged(unsigned int manipulator) {
  if (manipulator < m_forceChanged.size()) m_forceChanged[manipulator] = true;
}

unsigned int OxGuideDlg::currentEndEffectorIndex() const {
  int const row = m_ui->comboBoxEnd->currentIndex();
  return row < 0 ? OxBaseViewerMainWidget::None : unsigned(row) + endEffectorRowOffset();
}

void OxGuideDlg::onButtonAddEnd() {
  if (!hasCurrentManipulator()) return;
  unsigned int const m = getCurrentSelectedManipulator();
  markEndEffectorsChanged(m);
  int const k = m_ui->comboBoxLink->currentIndex();
  if (k < 0 || std::size_t(k) >= m_availableLinks.size()) return;
  OxPointEndEffector point;
  point.setLinkIdentifier(m_availableLinks[std::size_t(k)]);
  // The copy may hold fewer sets than there are manipulators, so it grows before it is indexed.
  m_endEffectorSets.resizeToAtLeast(m + 1);
  m_endEffectorSets[m].addEndEffector(point);
  // The new element is last, so its row is size - 1 - offset: row 2 for a set that now has three
  // and an offset of 0. With one element and an offset of 1 the result wraps, and updateEndCombo()
  // ignores it.
  if (updateEndCombo(m, m_endEffectorSets[m].size() - 1 - endEffectorRowOffset())) updateLinkCombo(m);
}

void OxGuideDlg::onButtonRemoveEnd() {
  if (!hasCurrentManipulator()) return;
  unsigned int const m = getCurrentSelectedManipulator();
  markEndEffectorsChanged(m);
  // Without a current row the index is None, which the size check below turns away.
  unsigned int const k = currentEndEffectorIndex();
  if (m >= m_endEffectorSets.size() || k >= m_endEffectorSets[m].size()) return;
  m_endEffectorSets[m].removeEndEffector(k);
  // The link list is rebuilt as well, because the removed end-effector may have freed its link.
  if (updateEndCombo(m, 0)) updateLinkCombo(m);
}

void OxGuideDlg::onButtonEditEnd() {
  if (!hasCurrentManipulator()) return;
  unsigned int const m = getCurrentSelectedManipulator();
  markEndEffectorsChanged(m);
  if (m >= m_endEffectorSets.size()) return;
  // The set hands out its vector read-only; the edited copy goes back whole.
  OxEndEffectorVector endEffectors = m_endEffectorSets[m].endEffectors();
  // The frames go on in the editor's event loop, where a server serves its
  // peer, and a served command may replace or clear what is shown: this
  // share keeps the manipulator that the editor reads alive.
  OxStatedSystem const shown = m_mainWidget->systemSimulation().statedSystem();
  OxEditEndEffectorDlg dialog(&shown.system().manipulators()[m], &endEffectors, currentEndEffectorIndex(),
                              this);
  if (dialog.exec() == QDialog::Accepted) m_endEffectorSets[m].setEndEffectors(endEffectors);
}

void OxGuideDlg::onButtonAddForce() {
  if (!hasCurrentManipulator()) return;
  unsigned int const m = getCurrentSelectedManipulator();
  markForcesChanged(m);
  int const k = m_ui->comboBoxLink->currentIndex();
  if (k < 0 || std::size_t(k) >= m_availableLinks.size()) return;
  OxDesiredForce force;
  force.setLinkName(m_availableLinks[std::size_t(k)]);
  // An added force opens a group of its own at the end. Group sizes 2 and 1 become 2, 1 and 1, and
  // the new force is row 4 - 1 = 3.
  ForceGroup group;
  group.pushBack(force);
  m_desiredForces.resizeToAtLeast(m + 1);
  m_desiredForces[m].pushBack(group);
  ForceGroups const& groups = m_desiredForces[m];
  if (updateForceCombo(m, forceCount(groups, groups.size()) - 1)) updateLinkCombo(m);
}

// Walks the groups while `first` holds the row at which the current one starts. With sizes 2, 1
// and 3, row 4 passes the starts 0 and 2 and falls in the group starting at 3, giving group 2,
// index 1. Empty groups are passed over. The outputs are left untouched when the result is false.
bool OxGuideDlg::findForce(ForceGroups const& groups, int row, unsigned int& group, unsigned int& index) {
  if (row < 0) return false;
  unsigned int first = 0;
  for (unsigned int i = 0; i < groups.size(); ++i) {
    if (unsigned(row) < first + groups[i].size()) {
      group = i;
      index = unsigned(row) - first;
      return true;
    }
    first += groups[i].size();
  }
  return false;
}

void OxGuideDlg::onButtonRemoveForce() {
  if (!hasCurrentManipulator()) return;
  unsigned int const m = getCurrentSelectedManipulator();
  markForcesChanged(m);
  if (m >= m_desiredForces.size()) return;
  ForceGroups& groups = m_desiredForces[m];
  unsigned int i = 0;
  unsigned int j = 0;
  if (!findForce(groups, m_ui->comboBoxForce->currentIndex(), i, j)) {
    Ox::Print::instance().write(4, "index exceed vector size");
    return;
  }
  groups[i].erase(j);
  // An emptied group is dropped, which moves the later groups down by one; the refill below renews
  // their labels.
  if (groups[i].size() == 0) groups.erase(i);
  if (updateForceCombo(m, 0)) updateLinkCombo(m);
}

void OxGuideDlg::onButtonEditForce() {
  if (!hasCurrentManipulator()) return;
  unsigned int const m = getCurrentSelectedManipulator();
  markForcesChanged(m);
  if (m >= m_desiredForces.size() || m_desiredForces[m].size() == 0) return;
  unsigned int i = 0;
  unsigned int j = 0;
  if (!findForce(m_desiredForces[m], m_ui->comboBoxForce->currentIndex(), i, j)) return;
  // The dialog writes straight into the copy held here, so only a change of group needs more work.
  // After Cancel groupID() is still i.
  OxEditForceDlg dialog(&m_desiredForces[m][i][j], i, this);
  dialog.exec();
  unsigned int c = dialog.groupID();
  if (c == i) return;
  ForceGroups& groups = m_desiredForces[m];
  // A typed group far beyond the last must not make as many empty groups.
  if (c >= groups.size()) {
    c = groups.size();
    groups.pushBack(ForceGroup());
  }
  // The force is copied out before either group changes, so the append and the erase do not depend
  // on a reference into them.
  OxDesiredForce const moved = groups[i][j];
  groups[c].pushBack(moved);
  groups[i].erase(j);
  // The moved force is the last of group c. Moving one force from group 0 to group 1 with sizes 2
  // and 1 leaves 1 and 2, so its row is 3 - 1 = 2. The row stays right if group i is erased next,
  // since an empty group holds no rows.
  unsigned int const row = forceCount(groups, c + 1) - 1;
  if (groups[i].size() == 0) groups.erase(i);
  updateForceCombo(m, row);
}

void OxGuideDlg::accept() {
  if (m_contentsDeleted) {
    QDialog::reject();
    return;
  }
  if (!m_mainWidget) {
    Ox::Print::instance().write(4, "Invalid pointer to OxBaseViewerMainWidget.");
    return;
  }
  // Without a listed manipulator there is no selection to write.
  if (!hasCurrentManipulator()) {
    QDialog::accept();
    return;
  }
  bool const wasReady = m_mainWidget->systemReady();
  // The widget is marked not ready while its selection, sets and forces are written one after
  // another. The earlier value is put back at the end, so a widget that was not ready does not
  // become so here.
  m_mainWidget->setSystemReady(false);
  unsigned int const m = getCurrentSelectedManipulator();
  unsigned int const e = currentEndEffectorIndex();
  m_mainWidget->setSelectedArm(m);
  m_mainWidget->setSelectedEndEffectorID(e);
  if (m < m_endEffectorSets.size() && e < m_endEffectorSets[m].size()) {
    // The display option takes a link index, so the identifier is looked up first; one that names
    // no link leaves the option alone.
    OxManipulatorLink const* link =
        manipulators()[m].linkByIdentifier(m_endEffectorSets[m].endEffectors()[e].linkIdentifier());
    if (link) m_mainWidget->setEndEffectorForDisplayOption(m, link->linkIndex());
  }
  unsigned int const n = manipulators().size();
  // There must be a guide frame for each manipulator before the loop below sets poses by index.
  m_mainWidget->vvTrans().resize(n);
  bool setsChanged = false;
  for (unsigned int i = 0; i < m_endEffectorChanged.size() && i < m_endEffectorSets.size(); ++i) {
    if (!m_endEffectorChanged[i]) continue;
    m_mainWidget->setGuideFrameToCurrentEndEffectorPose(i, m_endEffectorSets[i].endEffectors());
    m_mainWidget->setDesiredPlacementSize(i, m_endEffectorSets[i].size());
    setsChanged = true;
  }
  // Poses and sizes are written per changed manipulator, but the sets go over as one vector, so a
  // single call after the loop is enough.
  if (setsChanged) m_mainWidget->setGuideFrameEndEffectorSetVec(m_endEffectorSets);
  for (bool const changed : m_forceChanged) {
    if (!changed) continue;
    // The setter takes the forces of all manipulators together, so the first raised flag settles
    // it.
    m_mainWidget->setDesiredForceVec3D(m_desiredForces);
    break;
  }
  m_mainWidget->setExternalControl(true);
  m_mainWidget->setSystemReady(wasReady);
  // The marker is moved only when the new selection has a guide frame.
  if (OxTransformation* guide = m_mainWidget->getSelectedGuideTrans())
    m_mainWidget->setGuiMarkerMatrix(OxRenderTypes::GUIDE_FRAME_MARKER, OxRenderTypes::ox2osg(*guide));
  m_mainWidget->setDisplayMask(OxRenderTypes::GUIDE_FRAME_MARKER, true, false);
  QDialog::accept();
}
