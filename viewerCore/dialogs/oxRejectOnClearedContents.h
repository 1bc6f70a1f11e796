#ifndef OX_VIEWERCORE_DIALOGS_OXREJECTONCLEAREDCONTENTS_H
#define OX_VIEWERCORE_DIALOGS_OXREJECTONCLEAREDCONTENTS_H

class OxBaseViewerMainWidget;
class QDialog;

/// The frames go on in a modal dialog's event loop, where a server serves
/// its peer, and a served command may clear what the widget shows or show
/// another simulation: what the dialog edits may then be gone, and its
/// opening must not be written into the simulation shown next. When the
/// widget clears its contents, `cleared` is set and the dialog closes as
/// rejected through QDialog's own reject (a subclass's, which puts the
/// opening back, is skipped). Nothing happens for a null widget.
void oxRejectOnClearedContents(QDialog& dialog, OxBaseViewerMainWidget* widget, bool& cleared);

#endif
