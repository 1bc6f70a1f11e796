// The manipulator configuration dialog under Qt's offscreen platform on the
// test simulation's 12-joint arm: opening it and moving one joint slider to
// the applied state, against plain Qt filling a QTableWidget of the same rows
// with the same QSlider cells and moving one; and the slider step alone
// against the simulation's own state update that it ends in.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QSlider>
#include <QTableWidget>
#include <memory>
#include <string>

#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/oxSimTokens.h"
#include "simulation/oxSystemSimulation.h"
#include "viewerCore/dialogs/oxManipulatorConfigurationDlg.h"
#include "viewerCore/widget/oxBaseViewerMainWidget.h"

namespace {

// Serves two places that must agree: Loaded accepts only a manipulator whose jointDof() equals it,
// and the plain Qt table gets this many rows. If no arm of the test simulation has exactly 12
// joints, the dialog and simulation benchmarks skip with an error.
unsigned int const kJoints = 12;

/// The application and a main widget, never shown, holding the test
/// simulation; the widget is null when the load failed.
struct Loaded {
  // QApplication keeps a reference to argc and uses argv for as long as it lives, so both are
  // members declared ahead of it rather than locals of the constructor.
  int argc = 1;
  char name[40] = "oxManipulatorConfigurationDlgBench";
  char* argv[2] = {name, nullptr};
  // Declared before the widget so that it is destroyed after it; a QWidget must not outlive its
  // QApplication.
  std::unique_ptr<QApplication> application;
  std::unique_ptr<OxBaseViewerMainWidget> widget;
  int arm = -1;

  Loaded() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    application = std::make_unique<QApplication>(argc, argv);
    auto w = std::make_unique<OxBaseViewerMainWidget>();
    std::string const path = QDir::tempPath().toStdString() + "/oxManipulatorConfigurationDlgBench.xml";
    if (!OxSystemSimulation::testObject().writeToFile(path, OxSim::OxSimulationToken) || !w->openFile(path))
      return;
    w->stopSimulation();
    OxManipulatorSystem::ManipulatorVector const& manipulators =
        w->systemSimulation().statedSystem().system().manipulators();
    // Stops at the first match. The index is used later both as the combo box entry and as the
    // index into positionStates(), so the dialog has to list the manipulators in this order.
    for (unsigned int i = 0; i < manipulators.size() && arm < 0; ++i)
      if (manipulators[i].jointDof() == kJoints) arm = int(i);
    if (arm >= 0) widget = std::move(w);
  }
};

// Built on the first call and kept until exit, so a failed load is not tried again and joint
// positions set by one benchmark are still there for the next.
Loaded& loaded() {
  static Loaded l;
  return l;
}

// Finds the table by its object name and expects a slider in row 0, column 3; call it after the
// combo box has selected the arm.
QSlider* firstSlider(QDialog& dialog) {
  return qobject_cast<QSlider*>(dialog.findChild<QTableWidget*>("jointTableWidget")->cellWidget(0, 3));
}

void BM_OpenAndStep_ConfigurationDlg(benchmark::State& state) {
  Loaded& l = loaded();
  if (!l.widget) {
    state.SkipWithError("no simulation with a 12-joint arm");
    return;
  }
  int step = 0;
  for (auto _ : state) {
    // Constructed and destroyed in each iteration, so both are part of the measured time.
    OxManipulatorConfigurationDlg dialog(l.widget.get(), nullptr);
    dialog.findChild<QComboBox*>("jointManipComboBox")->setCurrentIndex(l.arm);
    QSlider* slider = firstSlider(dialog);
    // QSlider emits valueChanged only when the value really changes, so the target must differ
    // from the value the dialog opened with. At step 1 the target is 41: a slider opening at 40
    // moves to 41, and one already at 41 moves to 60.
    slider->setValue(slider->value() == 40 + step % 2 ? 60 : 40 + step % 2);
    ++step;
    benchmark::DoNotOptimize(slider->value());
  }
}
BENCHMARK(BM_OpenAndStep_ConfigurationDlg)->Unit(benchmark::kMillisecond);

void BM_OpenAndStep_PlainQt(benchmark::State& state) {
  int step = 0;
  for (auto _ : state) {
    QDialog dialog;
    QTableWidget* table = new QTableWidget(int(kJoints), 4, &dialog);
    double value = 0.0;
    for (int row = 0; row < int(kJoints); ++row) {
      table->setVerticalHeaderItem(row, new QTableWidgetItem(QString("link%1").arg(row)));
      for (int column = 0; column < 3; ++column)
        table->setItem(row, column, new QTableWidgetItem(QString::number(0.1 * row + column, 'g', 6)));
      QSlider* slider = new QSlider(Qt::Horizontal, table);
      // Range and start value are set before the connection, so the initial move to 50 does not
      // run the handler.
      slider->setRange(0, 100);
      slider->setValue(50);
      QObject::connect(slider, &QSlider::valueChanged, [table, row, &value](int p) {
        // Maps 0..100 linearly onto -1..1: 50 gives 0, 40 gives -0.2 and 41 gives -0.18.
        value = -1.0 + 2.0 * (p / 100.0);
        table->item(row, 0)->setText(QString::number(value, 'g', 6));
      });
      table->setCellWidget(row, 3, slider);
    }
    qobject_cast<QSlider*>(table->cellWidget(0, 3))->setValue(40 + step % 2);
    ++step;
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_OpenAndStep_PlainQt)->Unit(benchmark::kMillisecond);

void BM_SliderStep_ConfigurationDlg(benchmark::State& state) {
  Loaded& l = loaded();
  if (!l.widget) {
    state.SkipWithError("no simulation with a 12-joint arm");
    return;
  }
  // Opened once outside the loop, so only the slider step is timed.
  OxManipulatorConfigurationDlg dialog(l.widget.get(), nullptr);
  dialog.findChild<QComboBox*>("jointManipComboBox")->setCurrentIndex(l.arm);
  QSlider* slider = firstSlider(dialog);
  int step = 0;
  for (auto _ : state) {
    // Alternates 40, 41, 40, so from the second iteration on each call changes the value and emits
    // the signal.
    slider->setValue(40 + step++ % 2);
  }
  dialog.reject();
}
BENCHMARK(BM_SliderStep_ConfigurationDlg)->Unit(benchmark::kMicrosecond);

void BM_SetCurrentState_Simulation(benchmark::State& state) {
  Loaded& l = loaded();
  if (!l.widget) {
    state.SkipWithError("no simulation with a 12-joint arm");
    return;
  }
  OxSystemSimulation& simulation = l.widget->systemSimulation();
  OxManipulatorSystemState current = simulation.statedSystem().state();
  int step = 0;
  for (auto _ : state) {
    // Alternates the first joint between 0 and 0.01, so successive iterations hand over different
    // states.
    current.positionStates()[unsigned(l.arm)].jointPositions()[0].value() = 0.01 * (step++ % 2);
    simulation.setCurrentState(current);
  }
}
BENCHMARK(BM_SetCurrentState_Simulation)->Unit(benchmark::kMicrosecond);

}  // namespace
