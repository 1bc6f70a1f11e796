// The system document: a visualizable stated system of 300 links, every one
// carrying a polygon mesh (23 copies of the builder's thirteen-link main arm
// sample and one box body), framed for viewing.
//
// Plain: written to and read from a buffer, against pugixml's DOM save and
// load of the same text. Compressed: the toolkit's compressed buffer (zlib
// around the text) against pugixml's save plus zlib's compress2 at the same
// level, and zlib's uncompress plus pugixml's load; and the gzip file form
// (".xml.gz") against pugixml with zlib's gz file functions. The set-up checks
// that the document reads back equal, that pugixml takes the text and gives
// back as many elements, and that zlib unpacks the toolkit's buffer to the
// plain text, before anything is timed.
//
// The Events rows read the same document through the event reader alone,
// taking every attribute value and content word but building no objects:
// what a read costs beyond them is the object layer.

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <pugixml.hpp>
#include <sstream>
#include <string>

#include "bench/oxAllocationCounter.h"
#include "manipulator/samples/oxTestManipulatorBuilder.h"
#include "stream/oxGzStream.h"
#include "visualization/oxVisTokens.h"
#include "visualization/oxVisualizableStatedSystem.h"
#include "xml/oxTextViewBuffer.h"
#include "xml/oxXmlReader.h"

namespace {

// The sum is 23 arms of 13 links, which gives 299, plus one box of one link. sampleDocument()
// refuses to go on when its parts do not meet this number exactly.
unsigned int const LinkTarget = 300;

// Heap allocations of a timed loop, per iteration: a document read builds
// its objects, a write into a warm buffer should allocate next to nothing.
class AllocationCount {
public:
  // Counting begins as soon as the object exists, so declare it after the set-up and directly
  // before the timed loop. The counter is global: a second object alive at the same time would
  // reset the first one's count.
  AllocationCount() {
    OxBench::allocationCount = 0;
    OxBench::countAllocations = true;
  }
  // Counting stops before the counter entry is made, as adding to state.counters can itself
  // allocate. kAvgIterations divides the total by the iterations, so 5000 allocations in 100
  // iterations show as 50.
  void report(benchmark::State& state) {
    OxBench::countAllocations = false;
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(OxBench::allocationCount), benchmark::Counter::kAvgIterations);
  }
};

// Used where there is no benchmark state to report to, as in the static initialisers below. Since
// it does not return, code after a failed check can rely on the check having held.
[[noreturn]] void refuse(char const* why) {
  std::fprintf(stderr, "set-up failed: %s\n", why);
  std::abort();
}

// A manipulator has one link more than it has joints: an arm with 12 joints counts as 13 links.
unsigned int linkCount(OxManipulatorSystem const& system) {
  unsigned int links = 0;
  for (OxIndividualManipulator const& manipulator : system.manipulators().vectorContainer())
    links += manipulator.jointDof() + 1;
  return links;
}

// Built on the first call and shared by reference afterwards, so the rows all work on the same
// document and the building cost falls on the first caller, checkAgreement().
OxVisualizableStatedSystem const& sampleDocument() {
  static OxVisualizableStatedSystem const document = [] {
    OxTestManipulatorBuilder builder;
    OxManipulatorSystem system;
    unsigned int k = 0;
    OxIndividualManipulator arm = builder.testManipulator(false);
    unsigned int const armLinks = arm.jointDof() + 1;
    // The test looks one arm ahead, so the total cannot pass the target. With 13 links an arm, the
    // 23rd brings it to 299, and a 24th would make 312, so the loop stops with k at 23.
    for (; linkCount(system) + armLinks <= LinkTarget; ++k) {
      arm.setLabel("arm-" + std::to_string(k));
      system.addManipulator(arm);
    }
    // Single mesh bodies make up the rest.
    for (; linkCount(system) < LinkTarget; ++k) {
      // k runs on from the arm loop, so the number in a label is not used twice; the first box is
      // "box-23".
      OxIndividualManipulator box = builder.testBox();
      box.setLabel("box-" + std::to_string(k));
      system.addManipulator(box);
    }
    // The box loop only stops at or beyond the target. A box of more than one link could overshoot
    // it, and the sizes given for this document would then no longer hold.
    if (linkCount(system) != LinkTarget) refuse("the manipulators do not add up to the link count");
    OxStatedSystem stated;
    stated.setSystem(system);
    stated.addCompatibleState();
    OxVisualizableStatedSystem made;
    made.setFromStatedSystem(stated, 2.0);
    return made;
  }();
  return document;
}

// Kept for the whole run: it is the input of the plain read rows, and its size is the byte count
// behind the throughput of the plain rows, writing and reading alike, so their rates compare
// directly.
std::string const& sampleText() {
  static std::string const text = [] {
    std::string buffer;
    if (!sampleDocument().writeToBuffer(buffer, OxVis::OxVisualizableStatedSystemToken)) refuse("write");
    return buffer;
  }();
  return text;
}

std::string const& sampleCompressed() {
  static std::string const packed = [] {
    std::string buffer;
    if (!sampleDocument().writeToCompressedBuffer(buffer, OxVis::OxVisualizableStatedSystemToken))
      refuse("compressed write");
    return buffer;
  }();
  return packed;
}

// The process id in the name keeps two runs at the same time from overwriting each other's files.
// An extension other than "gz" or "pugi" gives the plain path.
std::string const& filePath(char const* extension) {
  static std::string const base = (std::filesystem::temp_directory_path() / "oxVisBench.").string() +
                                  std::to_string(static_cast<long>(::getpid()));
  static std::string const plain = base + ".xml";
  static std::string const gzip = base + ".xml.gz";
  static std::string const pugiGzip = base + ".pugi.xml.gz";
  // The files go when the program ends.
  static struct Cleanup {
    // Function statics are destroyed in reverse order of their construction. cleanup comes after
    // the three paths, so they still exist when this destructor reads them; keep it declared last.
    ~Cleanup() {
      // With an error code, remove reports a failure instead of throwing out of a destructor. A
      // path that was never written is simply passed over.
      std::error_code ignored;
      for (std::string const* path : {&plain, &gzip, &pugiGzip}) std::filesystem::remove(*path, ignored);
    }
  } const cleanup;
  std::string const e(extension);
  return e == "gz" ? gzip : e == "pugi" ? pugiGzip : plain;
}

// Counts the elements below the node, not the node itself, and leaves out text and other node
// kinds. Called on a document holding an element a with two children b and some text, it gives 3:
// one for a and two for b.
std::size_t elementCount(pugi::xml_node node) {
  std::size_t count = 0;
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
    if (child.type() == pugi::node_element) count += 1 + elementCount(child);
  return count;
}

// format_raw writes no line breaks or indentation, so the indent string has no effect here.
std::string pugiSave(pugi::xml_document const& document) {
  std::ostringstream out;
  document.save(out, "  ", pugi::format_raw);
  return out.str();
}

std::string zlibPack(std::string const& text) {
  // compressBound gives the largest size the packed text can take, so compress2 cannot run out of
  // room.
  std::string packed(compressBound(static_cast<uLong>(text.size())), '\0');
  // This goes in as the room available and comes back as the bytes used, to which the string is
  // then cut.
  uLongf size = static_cast<uLongf>(packed.size());
  if (compress2(reinterpret_cast<Bytef*>(&packed[0]), &size, reinterpret_cast<Bytef const*>(text.data()),
                static_cast<uLong>(text.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
    refuse("compress2");
  packed.resize(size);
  return packed;
}

// size must be at least the unpacked length, because uncompress fails when the room is too small
// and that ends the program. A larger size is fine: the string is cut to the length that zlib
// hands back.
std::string zlibUnpack(std::string const& packed, std::size_t size) {
  std::string text(size, '\0');
  uLongf length = static_cast<uLongf>(size);
  if (uncompress(reinterpret_cast<Bytef*>(&text[0]), &length, reinterpret_cast<Bytef const*>(packed.data()),
                 static_cast<uLong>(packed.size())) != Z_OK)
    refuse("uncompress");
  text.resize(length);
  return text;
}

bool gzSave(std::string const& path, std::string const& text) {
  gzFile file = gzopen(path.c_str(), "wb");
  if (!file) return false;
  bool const ok =
      gzwrite(file, text.data(), static_cast<unsigned>(text.size())) == static_cast<int>(text.size());
  // gzclose stands first in the condition so that it runs even after a short write. It also
  // flushes what is still pending, so its result is part of whether the save worked.
  return gzclose(file) == Z_OK && ok;
}

// A file that cannot be opened gives an empty string. The loop ends on 0 at the end of the data
// and also on a negative error result, which leaves the bytes read so far; callers find out when
// they parse the text.
std::string gzLoad(std::string const& path) {
  std::string text;
  gzFile file = gzopen(path.c_str(), "rb");
  if (!file) return text;
  char chunk[1 << 16];
  int got = 0;
  while ((got = gzread(file, chunk, sizeof chunk)) > 0) text.append(chunk, static_cast<std::size_t>(got));
  gzclose(file);
  return text;
}

/// Everything agrees before anything is timed.
void checkAgreement() {
  // The static makes the checks run once, however many rows call this. They also leave the gzip
  // file on disk that the file reading rows open, so those rows need this call even when they are
  // run alone.
  static bool const checked = [] {
    std::string const& text = sampleText();
    OxVisualizableStatedSystem back;
    if (!back.readFromBuffer(text) || !(back == sampleDocument())) refuse("the document does not read back");
    OxVisualizableStatedSystem unpacked;
    if (!unpacked.readFromCompressedBuffer(sampleCompressed()) || !(unpacked == sampleDocument()))
      refuse("the compressed document does not read back");
    // The spare byte gives room for a text one byte too long, which then fails the comparison.
    // Anything longer fails inside zlibUnpack.
    if (zlibUnpack(sampleCompressed(), text.size() + 1) != text) refuse("zlib does not unpack our buffer");
    if (!sampleDocument().writeToFile(filePath("gz"), OxVis::OxVisualizableStatedSystemToken))
      refuse("gzip file write");
    OxVisualizableStatedSystem fromFile;
    if (!fromFile.readFromFile(filePath("gz")) || !(fromFile == sampleDocument()))
      refuse("the gzip file does not read back");

    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size())) refuse("pugixml refuses the text");
    // Elements are counted instead of comparing texts, since pugixml may write the same document
    // with different bytes.
    std::size_t const elements = elementCount(document);
    pugi::xml_document again;
    std::string const saved = pugiSave(document);
    if (!again.load_buffer(saved.data(), saved.size()) || elementCount(again) != elements)
      refuse("pugixml's saved text differs");
    // The gzip file carries the document without the version attribute.
    std::string const unpackedFile = gzLoad(filePath("gz"));
    pugi::xml_document fileDocument;
    if (!fileDocument.load_buffer(unpackedFile.data(), unpackedFile.size()) ||
        elementCount(fileDocument) != elements)
      refuse("zlib and pugixml do not read our gzip file to the same elements");
    std::fprintf(stderr, "document: %u links, %zu elements, %zu bytes, %zu compressed\n", LinkTarget,
                 elements, text.size(), sampleCompressed().size());
    return true;
  }();
  (void)checked;
}

void BM_OxWritePlain(benchmark::State& state) {
  checkAgreement();
  std::string buffer;
  // This untimed write grows the buffer to the document's size, so the counted loop shows what a
  // write costs once the room is there.
  sampleDocument().writeToBuffer(buffer, OxVis::OxVisualizableStatedSystemToken);
  AllocationCount allocations;
  for (auto _ : state) {
    sampleDocument().writeToBuffer(buffer, OxVis::OxVisualizableStatedSystemToken);
    benchmark::DoNotOptimize(buffer.data());
  }
  allocations.report(state);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sampleText().size()));
}
BENCHMARK(BM_OxWritePlain)->Unit(benchmark::kMillisecond);

void BM_PugiSavePlain(benchmark::State& state) {
  checkAgreement();
  pugi::xml_document document;
  // Parsed once outside the loop, so only saving is timed. Each save fills a new stream and copies
  // the string out of it.
  document.load_buffer(sampleText().data(), sampleText().size());
  for (auto _ : state) {
    std::string const saved = pugiSave(document);
    benchmark::DoNotOptimize(saved.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sampleText().size()));
}
BENCHMARK(BM_PugiSavePlain)->Unit(benchmark::kMillisecond);

void BM_OxReadPlain(benchmark::State& state) {
  checkAgreement();
  AllocationCount allocations;
  for (auto _ : state) {
    // The document is made anew in each iteration, so its construction and destruction are part of
    // both the time and the allocation count.
    OxVisualizableStatedSystem document;
    if (!document.readFromBuffer(sampleText())) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(&document);
  }
  allocations.report(state);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sampleText().size()));
}
BENCHMARK(BM_OxReadPlain)->Unit(benchmark::kMillisecond);

/// Reads events to the end of the document, taking every attribute value
/// and content word in place; returns their bytes (nonzero for a read).
std::size_t walkEvents(std::istream& stream) {
  OxXmlReader reader("bench", stream);
  std::size_t bytes = 0;
  // Events 0 and 5 both end the walk. Afterwards the reader's mode tells them apart: mode 5
  // returns 0, which the callers treat as a failed read.
  for (int event = reader.readXml(); event != 0 && event != 5; event = reader.readXml()) {
    if (event == 1 || event == 3)
      while (reader.remainingNumOfAttributes() > 0) bytes += reader.attributeValue().size();
    if (event == 4) {
      // contentWord sets both pointers to the bounds of the next word, so its length is their
      // difference and no string is built.
      char const* begin = nullptr;
      char const* end = nullptr;
      while (reader.contentWord(begin, end)) bytes += static_cast<std::size_t>(end - begin);
    }
  }
  return reader.mode() == 5 ? 0 : bytes;
}

void BM_OxEventsPlain(benchmark::State& state) {
  checkAgreement();
  for (auto _ : state) {
    // The stream is used up by one walk, so each iteration needs a new pair. The stream holds a
    // pointer to the view, which must therefore be declared first and outlive it.
    OxTextViewBuffer view(sampleText());
    std::istream stream(&view);
    std::size_t const bytes = walkEvents(stream);
    if (bytes == 0) state.SkipWithError("event read failed");
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sampleText().size()));
}
BENCHMARK(BM_OxEventsPlain)->Unit(benchmark::kMillisecond);

void BM_PugiLoadPlain(benchmark::State& state) {
  checkAgreement();
  for (auto _ : state) {
    pugi::xml_document document;
    // load_buffer parses a copy of its own, so the shared text stays unchanged for the next
    // iteration; the copy is part of the time.
    if (!document.load_buffer(sampleText().data(), sampleText().size())) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(document.first_child());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sampleText().size()));
}
BENCHMARK(BM_PugiLoadPlain)->Unit(benchmark::kMillisecond);

void BM_OxWriteCompressed(benchmark::State& state) {
  checkAgreement();
  std::string buffer;
  for (auto _ : state) {
    sampleDocument().writeToCompressedBuffer(buffer, OxVis::OxVisualizableStatedSystemToken);
    benchmark::DoNotOptimize(buffer.data());
  }
}
BENCHMARK(BM_OxWriteCompressed)->Unit(benchmark::kMillisecond);

void BM_PugiZlibSaveCompressed(benchmark::State& state) {
  checkAgreement();
  pugi::xml_document document;
  document.load_buffer(sampleText().data(), sampleText().size());
  for (auto _ : state) {
    // Both steps are timed, the save to text and the packing of that text, to match the single
    // call of the toolkit's row.
    std::string const packed = zlibPack(pugiSave(document));
    benchmark::DoNotOptimize(packed.data());
  }
}
BENCHMARK(BM_PugiZlibSaveCompressed)->Unit(benchmark::kMillisecond);

void BM_OxReadCompressed(benchmark::State& state) {
  checkAgreement();
  for (auto _ : state) {
    OxVisualizableStatedSystem document;
    if (!document.readFromCompressedBuffer(sampleCompressed())) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(&document);
  }
}
BENCHMARK(BM_OxReadCompressed)->Unit(benchmark::kMillisecond);

void BM_PugiZlibLoadCompressed(benchmark::State& state) {
  checkAgreement();
  std::string const packed = zlibPack(sampleText());
  for (auto _ : state) {
    // The packed data was made from sampleText(), so its size is exactly the room needed.
    std::string const text = zlibUnpack(packed, sampleText().size());
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size())) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(document.first_child());
  }
}
BENCHMARK(BM_PugiZlibLoadCompressed)->Unit(benchmark::kMillisecond);

void BM_OxWriteGzipFile(benchmark::State& state) {
  checkAgreement();
  for (auto _ : state) {
    // Each iteration overwrites the file that the reading rows use. It holds the same document
    // again, so they can run before or after this row.
    if (!sampleDocument().writeToFile(filePath("gz"), OxVis::OxVisualizableStatedSystemToken))
      state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_OxWriteGzipFile)->Unit(benchmark::kMillisecond);

void BM_PugiZlibSaveGzipFile(benchmark::State& state) {
  checkAgreement();
  pugi::xml_document document;
  document.load_buffer(sampleText().data(), sampleText().size());
  for (auto _ : state) {
    // A path of its own keeps this row from replacing the toolkit's file, which the gzip reading
    // rows open.
    if (!gzSave(filePath("pugi"), pugiSave(document))) state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_PugiZlibSaveGzipFile)->Unit(benchmark::kMillisecond);

void BM_OxReadGzipFile(benchmark::State& state) {
  checkAgreement();
  AllocationCount allocations;
  for (auto _ : state) {
    OxVisualizableStatedSystem document;
    if (!document.readFromFile(filePath("gz"))) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(&document);
  }
  allocations.report(state);
}
BENCHMARK(BM_OxReadGzipFile)->Unit(benchmark::kMillisecond);

void BM_OxEventsGzipFile(benchmark::State& state) {
  checkAgreement();
  for (auto _ : state) {
    // Opening the file and unpacking it belong to the measured read, so the stream is made inside
    // the loop.
    OxIfGzStream stream(filePath("gz").c_str());
    std::size_t const bytes = walkEvents(stream);
    if (bytes == 0) state.SkipWithError("event read failed");
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_OxEventsGzipFile)->Unit(benchmark::kMillisecond);

void BM_PugiZlibLoadGzipFile(benchmark::State& state) {
  checkAgreement();
  for (auto _ : state) {
    // Reads the file the toolkit wrote, so both sides unpack the same bytes. Unlike the event row,
    // the whole text is gathered in a string before parsing starts.
    std::string const text = gzLoad(filePath("gz"));
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size())) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(document.first_child());
  }
}
BENCHMARK(BM_PugiZlibLoadGzipFile)->Unit(benchmark::kMillisecond);

}  // namespace
