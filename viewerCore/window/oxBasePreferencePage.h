#ifndef OX_VIEWERCORE_WINDOW_OXBASEPREFERENCEPAGE_H
#define OX_VIEWERCORE_WINDOW_OXBASEPREFERENCEPAGE_H

#include <QWidget>

/// One page of the preferences dialog. A page keeps its values in the
/// viewer's settings and writes them only when it was changed since its last
/// apply.
class OxBasePreferencePage : public QWidget {
  Q_OBJECT

public:
  explicit OxBasePreferencePage(QWidget* parent);

  bool isModified() const { return m_modified; }

Q_SIGNALS:
  void modified();

public Q_SLOTS:
  /// Writes the page's values when it is modified, then clears the flag.
  virtual void apply() = 0;
  virtual void setIsModified();

protected:
  void clearModified() { m_modified = false; }

private:
  bool m_modified = false;
};

#endif
