#ifndef OX_VIEWERCORE_WINDOW_OXLOADOPTIONDIALOG_H
#define OX_VIEWERCORE_WINDOW_OXLOADOPTIONDIALOG_H

#include <QDialog>

class QButtonGroup;

/// Asks a network client where a file is to be loaded: 0 on both sides,
/// 1 on the client and sent to the server, 2 on the client only, 3 on the
/// server only, 4 on the server and sent to the client. Modal.
class OxLoadOptionDialog : public QDialog {
  Q_OBJECT

public:
  explicit OxLoadOptionDialog(QWidget* parent);

  /// The chosen option, -1 when none is chosen.
  virtual int loadOption() const;

private:
  QButtonGroup* m_buttonGroup;
};

#endif
