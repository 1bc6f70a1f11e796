#ifndef OX_VIEWERCORE_WINDOW_OXPREFERENCEDLG_H
#define OX_VIEWERCORE_WINDOW_OXPREFERENCEDLG_H

#include <QDialog>
#include <QSet>
#include <QString>

class OxBasePreferencePage;
class OxBaseViewerMainWindow;
class QAbstractButton;
class Ui_oxPreferenceDlg;

/// The viewer's preferences: a list of categories, each showing its page.
/// "General" and "Plugin" are always there; more are added by name. OK and
/// Apply stay disabled until a page reports a change. Made once by the main
/// window and shown again and again; call init() before each showing.
class OxPreferenceDlg : public QDialog {
  Q_OBJECT

public:
  explicit OxPreferenceDlg(OxBaseViewerMainWindow* mainWindow);
  ~OxPreferenceDlg() override;

  /// Disables OK and Apply.
  virtual void init();
  /// False, nothing added, when a category of that name exists; the page then
  /// stays the caller's.
  virtual bool addPreferenceCategory(QString const& name, OxBasePreferencePage* page);
  /// False when no category has that name. The page is not deleted.
  virtual bool removePreferenceCategory(QString const& name);
  virtual void addDefaultPreferenceCategories();

public Q_SLOTS:
  /// Applies every page and closes accepted.
  void accept() override;
  /// Apply writes every page and disables itself; other buttons go through
  /// accepted() and rejected().
  virtual void handleButtonBox(QAbstractButton* button);
  virtual void enableOkApplyButtons();

private:
  void applyPages();
  /// Keeps the rows on their pages when the stacked widget lost page
  /// `index` without its row: the row and its name go too.
  void dropDeletedPage(int index);
  void setOkApplyEnabled(bool enabled);

  Ui_oxPreferenceDlg* m_ui;
  OxBaseViewerMainWindow* m_mainWindow;
  QSet<QString> m_categoryNames;
};

#endif
