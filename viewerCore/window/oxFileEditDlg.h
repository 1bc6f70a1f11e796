#ifndef OX_VIEWERCORE_WINDOW_OXFILEEDITDLG_H
#define OX_VIEWERCORE_WINDOW_OXFILEEDITDLG_H

#include <QDialog>
#include <string>

class QLineEdit;

/// Asks for a file name as plain text, for files that only the server sees.
/// Modal.
class OxFileEditDlg : public QDialog {
public:
  explicit OxFileEditDlg(QWidget* parent);

  /// Exactly what was typed, untrimmed and unchecked.
  virtual std::string fileName();

private:
  QLineEdit* m_lineEdit;
};

#endif
