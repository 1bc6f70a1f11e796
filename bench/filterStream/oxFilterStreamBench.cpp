// Filter chains on a 20 MB document: gzip through a writing chain against
// zlib's deflate in gzip format, and a chain of zlib, XXTEA and base64 as the
// transports use it.

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <string>

#include "filterStream/oxFilterStream.h"

namespace {

std::string const& document() {
  static std::string const doc = [] {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cr:system xmlns:cr=\"urn:ox#\">\n";
    // A fixed seed gives the same document on every run; the unsigned arithmetic wraps by
    // definition.
    unsigned state = 12345;
    while (text.size() < 20u * 1024 * 1024) {
      state = state * 1103515245u + 12345u;
      // The index is the text length before this element is appended, modulo 9973. The number uses
      // the generator's upper bits: a remainder of 12345 is written as 12.345000.
      text += " <cr:value index=\"" + std::to_string(text.size() % 9973) + "\">" +
              std::to_string((state >> 8) % 100000 * 0.001) + "</cr:value>\n";
    }
    return text;
  }();
  return doc;
}

void setBytes(benchmark::State& state) {
  // Counts uncompressed bytes, so every row reports its rate against the same document size.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(document().size()));
}

void BM_GzipChain_filterInput(benchmark::State& state) {
  Ox::OxFilters list;
  list.addGzipCompress();
  std::string const& doc = document();
  std::string out;
  for (auto _ : state) Ox::OxFilterStream().filterInput(list, doc, out);
  setBytes(state);
}

void BM_Gzip_zlibDeflate(benchmark::State& state) {
  std::string const& doc = document();
  std::string out;
  for (auto _ : state) {
    z_stream s{};
    // Window bits of 15 + 16 ask zlib for the largest window with a gzip wrapper.
    deflateInit2(&s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // The bound needs an initialized stream and leaves enough room for a single Z_FINISH call to
    // complete.
    out.resize(deflateBound(&s, doc.size()));
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(doc.data()));
    s.avail_in = uInt(doc.size());
    s.next_out = reinterpret_cast<Bytef*>(&out[0]);
    s.avail_out = uInt(out.size());
    deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
  }
  setBytes(state);
}

void BM_TransportChain_packAndUnpack(benchmark::State& state) {
  Ox::OxFilters list;
  // Compression comes first because encrypted bytes hardly compress; base64 comes last so that the
  // result is text.
  list.addZlibCompress();
  list.addTeaEncrypt(std::vector<unsigned char>(16, 0x5a));
  list.addBase64Encode();
  Ox::OxFilters const inverse = list.invert();
  std::string const& doc = document();
  std::string packed, back;
  for (auto _ : state) {
    Ox::OxFilterStream().filterInput(list, doc, packed);
    Ox::OxFilterStream().filterInput(inverse, packed, back);
  }
  // Checks the last round trip, outside the timed loop.
  if (back != document()) state.SkipWithError("wrong text");
  setBytes(state);
}

}  // namespace

BENCHMARK(BM_GzipChain_filterInput)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Gzip_zlibDeflate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransportChain_packAndUnpack)->Unit(benchmark::kMillisecond);
