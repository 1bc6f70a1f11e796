/*
 * Fans one capture run out to several files, all fed from the same two-element data vector: the
 * capture at index 0 gives the labels, and the storage at index 1 is a single row refilled for
 * each sample. `beginSaveToFile` writes everything up to the first row, each `saveCapturedData`
 * appends a row, and `finishSaveToFile` adds the tails. Files and writers are paired by index, so
 * `setOutputWriterVector` and `allocateStorage` refuse changes while `m_saveOpen` is set.
 */
#include "simulationAnalysis/writers/oxSystemStoredData.h"

#include "foundCore/oxPrint.h"
#include "simulationAnalysis/capture/oxSystemDataCapture.h"
#include "simulationAnalysis/storage/oxSystemDataStorage.h"

// The files are held through `unique_ptr` and cannot be copied member by member; members not named
// here start from their defaults, so the copy has no open save.
OxSystemStoredData::OxSystemStoredData(OxSystemStoredData const& other)
    : m_data(other.m_data), m_writers(other.m_writers) {}

OxSystemStoredData& OxSystemStoredData::operator=(OxSystemStoredData const& other) {
  if (this != &other) {
    // An open save of the target stays open across this, which is why `saveSample` and
    // `finishSaveToFile` check the writer count and the shape of the data again.
    m_data = other.m_data;
    m_writers = other.m_writers;
  }
  return *this;
}

OxSystemStoredData::~OxSystemStoredData() { abandonFiles(); }

void OxSystemStoredData::abandonFiles() {
  // The writers first, while the streams they may still point at exist.
  for (OxBaseOutputWriter* writer : m_writers.vectorContainer())
    if (writer != nullptr) writer->abandonFile();
  // Destroying the streams closes their files. `m_saveOpen` is left alone, so a caller that lives
  // on has to reset it.
  m_files.clear();
}

bool OxSystemStoredData::operator==(OxSystemStoredData const& other) const {
  return m_data == other.m_data && m_writers == other.m_writers;
}

bool OxSystemStoredData::setOutputWriterVector(OxOutputWriterVector const& writers) {
  if (m_saveOpen) {
    Ox::Print::instance().write(
        4, "OxSystemStoredData::setOutputWriterVector: a save is open; the writers are left as they were.\n");
    return false;
  }
  OxOutputWriterVector::Container const& list = writers.vectorContainer();
  for (std::size_t i = 0; i < list.size(); ++i) {
    // Tested before the inner loop, so every earlier `list[j]` is already known to be present.
    if (list[i] == nullptr) {
      Ox::Print::instance().write(4,
                                  "OxSystemStoredData::setOutputWriterVector: writer %u is missing; the "
                                  "writers are left as they were.\n",
                                  static_cast<unsigned int>(i));
      return false;
    }
    // Each writer is compared with those before it: with the extensions .m, .mrd and .m, the clash
    // is found at i = 2, j = 0. Nothing is assigned until all pairs have passed.
    for (std::size_t j = 0; j < i; ++j) {
      if (list[j]->fileExtension() != list[i]->fileExtension()) continue;
      Ox::Print::instance().write(
          4,
          "OxSystemStoredData::setOutputWriterVector: writers %u (%s) and %u (%s) would "
          "both write the file ending in \"%s\"; the writers are left as they were.\n",
          static_cast<unsigned int>(j), list[j]->token().localName().c_str(), static_cast<unsigned int>(i),
          list[i]->token().localName().c_str(), list[i]->fileExtension().c_str());
      return false;
    }
  }
  m_writers = writers;
  return true;
}

// The `static_cast`s on elements 0 and 1 elsewhere rely on this test. A null element fails it too,
// since `dynamic_cast` of a null pointer gives null.
bool OxSystemStoredData::holdsCaptureAndStorage() const {
  OxSystemDataVector::Container const& list = m_data.vectorContainer();
  return list.size() == 2 && dynamic_cast<OxSystemDataCapture const*>(list[0]) != nullptr &&
         dynamic_cast<OxSystemDataStorage const*>(list[1]) != nullptr;
}

bool OxSystemStoredData::allocateStorage(OxSystemDataCapture const& capture) {
  if (m_saveOpen) {
    Ox::Print::instance().write(4,
                                "OxSystemStoredData::allocateStorage: a save is open; its rows keep the "
                                "columns of the labels written, and the capture and storage are left as "
                                "they were.\n");
    return false;
  }
  // When the shape is already right, both elements are overwritten in place. Otherwise the vector
  // is rebuilt with the capture first, because the other methods find the two by index.
  if (holdsCaptureAndStorage()) {
    static_cast<OxSystemDataCapture&>(m_data[0]) = capture;
    capture.allocateStorage(static_cast<OxSystemDataStorage&>(m_data[1]));
    return true;
  }
  OxSystemDataStorage storage;
  capture.allocateStorage(storage);
  m_data.clear();
  m_data.pushBack(capture);
  m_data.pushBack(storage);
  return true;
}

bool OxSystemStoredData::checkFile(OutputFile& file, char const* operation, char const* what) {
  // A stream's failure state persists until it is cleared, so every later check of the file
  // returns false while `reported` holds the message to one.
  if (!file.stream->fail()) return true;
  if (!file.reported)
    Ox::Print::instance().write(4, "OxSystemStoredData::%s: %s \"%s\" failed.\n", operation, what,
                                file.name.c_str());
  file.reported = true;
  return false;
}

bool OxSystemStoredData::beginSaveToFile(std::string const& baseFileName) {
  // Closed before the new ones open: a stream of the last save flushing
  // later would overwrite the start of the file opened again under its name.
  abandonFiles();
  // Reset ahead of the checks below, so a refused call still ends the earlier save and later
  // samples are turned away.
  m_saveOpen = false;
  if (!holdsCaptureAndStorage()) {
    Ox::Print::instance().write(4,
                                "OxSystemStoredData::beginSaveToFile: no capture and storage to save (call "
                                "allocateStorage first); no file is written for \"%s\".\n",
                                baseFileName.c_str());
    return false;
  }
  // Without a name of its own every file would be a hidden one named by its
  // extension alone (".csv" ...), in the working folder or the folder named.
  if (baseFileName.empty() || baseFileName.back() == '/') {
    Ox::Print::instance().write(
        4,
        "OxSystemStoredData::beginSaveToFile: the base name \"%s\" gives no file name; no file is written.\n",
        baseFileName.c_str());
    return false;
  }
  OxBaseSystemDataComponent const& capture = m_data[0];
  OxBaseSystemDataComponent const& storage = m_data[1];
  // Kept so that `matchesLabelLine` can compare each sample's capture with the labels written
  // here.
  capture.getStringElements(m_savedLabels);
  bool result = true;
  m_files.reserve(m_writers.size());
  for (OxBaseOutputWriter* writer : m_writers.vectorContainer()) {
    // The entry is added before the file is opened, so a failed open still takes its place and
    // file i goes on matching writer i. The stream lives on the heap, so its address holds when
    // the entry itself is moved.
    m_files.push_back(OutputFile{baseFileName + writer->fileExtension(), std::make_unique<std::ofstream>()});
    OutputFile& file = m_files.back();
    std::ofstream& stream = *file.stream;
    writer->openFile(file.name, stream);
    if (!stream.is_open()) {
      Ox::Print::instance().write(
          4, "OxSystemStoredData::beginSaveToFile: could not open \"%s\" for writing.\n", file.name.c_str());
      file.reported = true;
      result = false;
      continue;
    }
    // The storage block is opened but not closed, leaving the file ready for rows. A MATLAB file
    // now holds the finished `Description` block and ends with "Data=[".
    writer->initialize(m_data, stream);
    writer->writeComponentOpening(capture, stream);
    writer->writeDataComponent(capture, stream);
    writer->writeComponentClosing(capture, stream);
    writer->writeComponentOpening(storage, stream);
    // `checkFile` stands on the left so that it runs, and reports, even when an earlier file has
    // already made `result` false.
    result = checkFile(file, "beginSaveToFile", "writing") && result;
  }
  // Set even when some files failed, so that the others still receive their rows.
  m_saveOpen = true;
  return result;
}

bool OxSystemStoredData::saveCapturedData(double time, OxSystemDataCapture const& capture) {
  // Checked before the time is stamped, so a refused sample leaves the storage untouched.
  if (!matchesLabelLine(capture)) return false;
  if (m_saveOpen && holdsCaptureAndStorage()) static_cast<OxSystemDataStorage&>(m_data[1]).setTime(time);
  return saveSample("saveCapturedData", capture);
}

bool OxSystemStoredData::saveCapturedData(double time, unsigned int pathPointIndex,
                                          OxSystemDataCapture const& capture) {
  if (!matchesLabelLine(capture)) return false;
  // Without an open save nothing is stamped, and `saveSample` reports the refusal.
  if (m_saveOpen && holdsCaptureAndStorage()) {
    OxSystemDataStorage& storage = static_cast<OxSystemDataStorage&>(m_data[1]);
    storage.setTime(time);
    storage.setPathPointIndex(pathPointIndex);
  }
  return saveSample("saveCapturedData", capture);
}

bool OxSystemStoredData::matchesLabelLine(OxSystemDataCapture const& capture) {
  // Without an open save saveSample refuses the sample on its own.
  if (!m_saveOpen || !holdsCaptureAndStorage()) return true;
  capture.getStringElements(m_sampleLabels);
  // Number, order and text must all agree: the labels "a", "b" do not match "b", "a", although the
  // row would be just as wide.
  if (m_sampleLabels == m_savedLabels) return true;
  Ox::Print::instance().write(4,
                              "OxSystemStoredData::saveCapturedData: the capture's columns differ from the "
                              "label line of the open save; the sample is not written.\n");
  return false;
}

bool OxSystemStoredData::saveSample(char const* operation, OxSystemDataCapture const& capture) {
  // The count comparison keeps the index into `m_writers` below within range if an assignment has
  // replaced the writers during the save.
  if (!m_saveOpen || !holdsCaptureAndStorage() || m_files.size() != m_writers.size()) {
    Ox::Print::instance().write(
        4, "OxSystemStoredData::%s: no save has been begun; the sample is not written.\n", operation);
    return false;
  }
  OxSystemDataStorage& storage = static_cast<OxSystemDataStorage&>(m_data[1]);
  // The row is filled once, before the loop, so every file receives the same values.
  capture.storeData(storage);
  bool result = true;
  for (std::size_t i = 0; i < m_files.size(); ++i) {
    OutputFile& file = m_files[i];
    // A failed file is skipped but still makes the result false. If the second of three files
    // fails, the first and third keep receiving rows while each call returns false.
    if (file.stream->fail()) {
      result = checkFile(file, operation, "writing") && result;
      continue;
    }
    m_writers[static_cast<unsigned int>(i)].writeDataComponent(storage, *file.stream);
    result = checkFile(file, operation, "writing") && result;
  }
  return result;
}

bool OxSystemStoredData::finishSaveToFile() {
  if (!m_saveOpen) return true;
  // Cleared before anything can fail, so the save is over on every path and a second call returns
  // true without writing.
  m_saveOpen = false;
  bool result = true;
  if (m_files.size() != m_writers.size() || !holdsCaptureAndStorage()) {
    Ox::Print::instance().write(
        4,
        "OxSystemStoredData::finishSaveToFile: the writers or the data changed while the save was open; the "
        "files are closed without their closing text.\n");
    abandonFiles();
    return false;
  }
  OxBaseSystemDataComponent const& storage = m_data[1];
  for (std::size_t i = 0; i < m_files.size(); ++i) {
    OutputFile& file = m_files[i];
    std::ofstream& stream = *file.stream;
    // A file that never opened was reported by `beginSaveToFile`, so this only carries the failure
    // into the result.
    if (!stream.is_open()) {
      result = checkFile(file, "finishSaveToFile", "writing") && result;
      continue;
    }
    OxBaseOutputWriter& writer = m_writers[static_cast<unsigned int>(i)];
    // Closes the block that `beginSaveToFile` left open; the writer's tail has to follow it.
    writer.writeComponentClosing(storage, stream);
    writer.finalize(m_data, stream);
    // Checked on both sides of `close`, because closing flushes buffered text and can fail even
    // when every write before it seemed to succeed.
    bool const written = checkFile(file, "finishSaveToFile", "writing");
    stream.close();
    result = written && checkFile(file, "finishSaveToFile", "closing") && result;
  }
  return result;
}
