#ifndef OX_SIMULATIONANALYSIS_WRITERS_OXSYSTEMSTOREDDATA_H
#define OX_SIMULATIONANALYSIS_WRITERS_OXSYSTEMSTOREDDATA_H

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "simulationAnalysis/capture/oxDataCaptureType.h"
#include "simulationAnalysis/storage/oxSystemDataVector.h"
#include "simulationAnalysis/writers/oxOutputWriterVector.h"

class OxSystemDataCapture;

/// Writes one capture run to one file per output writer, named by a base
/// name followed directly by the writer's extension (run1 gives run1.csv,
/// run1.m, ...). Calling order: `setOutputWriterVector`, `allocateStorage`,
/// `beginSaveToFile`, then per sample the capture's `captureData` and
/// `saveCapturedData`, and `finishSaveToFile`.
///
/// Failures are reported with a type-4 message naming the file and a false
/// result; the other files go on. A file that cannot be opened, or whose
/// writing or closing fails, is named once per save; nothing is ever written
/// to a stream that was not opened for this save.
///
/// A copy holds the same capture, row and writers but no files, and is idle;
/// assignment copies those too and keeps the target's own files.
class OxSystemStoredData {
public:
  OxSystemStoredData() = default;
  OxSystemStoredData(OxSystemStoredData const& other);
  OxSystemStoredData& operator=(OxSystemStoredData const& other);
  /// Closes any files still open, without their closing text.
  virtual ~OxSystemStoredData();

  /// Data vectors and writer vectors.
  bool operator==(OxSystemStoredData const& other) const;
  bool operator!=(OxSystemStoredData const& other) const { return !(*this == other); }

  /// Takes a copy of `writers`. Refused, with a message and the writers left
  /// as they were, while a save is open or when two writers would write the
  /// same file (the same extension).
  bool setOutputWriterVector(OxOutputWriterVector const& writers);
  OxOutputWriterVector const& outputWriterVector() const { return m_writers; }
  /// Element 0 becomes a copy of `capture`, element 1 a storage laid out by
  /// it. Refused, with a message and the data left as they were, while a
  /// save is open: its files' label lines were written for the capture they
  /// hold, and every later row keeps to those columns.
  bool allocateStorage(OxSystemDataCapture const& capture);
  /// Element 0: the capture; element 1: the row that receives each sample.
  OxSystemDataVector const& dataVector() const { return m_data; }
  /// Opens one file per writer (files of an open save are closed first,
  /// without their closing text) and writes everything before the first
  /// row. Refused, writing nothing, unless `allocateStorage` has run, and
  /// for a base name that is empty or ends in "/". False also when some
  /// file could not be opened or written.
  bool beginSaveToFile(std::string const& baseFileName);
  /// Stores the sample that `capture` holds, stamped with `time`, and
  /// appends it as one row to every file; the path point index stays as it
  /// was. Refused, writing nothing, when no save is open, and with a message
  /// and the storage left as it was when the capture's label row is not the
  /// one the open save wrote: its values would land under other labels.
  bool saveCapturedData(double time, OxSystemDataCapture const& capture);
  /// The same, stamped with `pathPointIndex` too.
  bool saveCapturedData(double time, unsigned int pathPointIndex, OxSystemDataCapture const& capture);
  /// Writes every file's closing text and closes it; does nothing (true)
  /// when no save is open.
  bool finishSaveToFile();
  bool saveOpen() const { return m_saveOpen; }

private:
  /// One writer's file of the open save.
  struct OutputFile {
    std::string name;
    std::unique_ptr<std::ofstream> stream;
    /// Its failure has been reported; later calls only return false.
    bool reported = false;
  };

  /// Lets every writer go of its file, then closes and drops the streams.
  void abandonFiles();
  /// The data vector holds a capture followed by a storage.
  bool holdsCaptureAndStorage() const;
  bool saveSample(char const* operation, OxSystemDataCapture const& capture);
  /// False, with a message, when a save is open and `capture`'s label row
  /// differs from the one it wrote.
  bool matchesLabelLine(OxSystemDataCapture const& capture);
  /// False, with a message the first time, when `file`'s stream has failed.
  bool checkFile(OutputFile& file, char const* operation, char const* what);

  OxSystemDataVector m_data;
  OxOutputWriterVector m_writers;
  std::vector<OutputFile> m_files;
  /// The label row of the open save's capture, and a scratch row for each
  /// sample's capture.
  std::vector<std::string> m_savedLabels;
  std::vector<std::string> m_sampleLabels;
  bool m_saveOpen = false;
};

#endif
