#ifndef OX_VIEWERCORE_WINDOW_OXFILENAMETEXT_H
#define OX_VIEWERCORE_WINDOW_OXFILENAMETEXT_H

#include <QFile>
#include <QString>
#include <string>

/// File names pass between Qt's text and the toolkit's byte strings in the
/// file system's encoding, so that a name beyond ASCII that a dialog, a drop
/// or the recent-file list gives still names the file chosen. ASCII names
/// keep their bytes.
namespace OxFileNameText {

inline std::string bytes(QString const& name) { return QFile::encodeName(name).toStdString(); }

inline QString text(std::string const& name) { return QFile::decodeName(QByteArray::fromStdString(name)); }

}  // namespace OxFileNameText

#endif
