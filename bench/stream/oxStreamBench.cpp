// Gzip files, zlib strings and base64 against zlib's own calls on the same
// 20 MB document.

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "filterStream/oxBase64Filter.h"
#include "stream/oxGzStream.h"
#include "stream/oxGzStringStream.h"

namespace {

// Times gzip files, in-memory compression and base64 on one generated document, and pairs each
// gzip and compression row with a row making the plain zlib call for the same job. The document,
// the gzip file for the read rows and the compressed string for the decompress rows are
// function-local statics, built on first use and then shared. Benchmarks fetch them before their
// timed loops, so building them is not measured. Rates count uncompressed bytes, except in the
// base64 decode row, which counts encoded text.
constexpr std::size_t DocumentSize = 20 * 1024 * 1024;
// Both file writers and both file readers move data in pieces of this size, so a pair differs in
// the library, not in the number of calls.
constexpr std::size_t Piece = 4096;

std::string const& document() {
  // A fixed seed and wrapping unsigned arithmetic give the same text in every run. With 32-bit
  // unsigned, the first state is 3554416254; shifted right by 8 and taken modulo 100000 it leaves
  // 84438, written as 84.438000.
  static std::string const doc = [] {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cr:system xmlns:cr=\"urn:ox#\">\n";
    unsigned state = 12345;
    while (text.size() < DocumentSize) {
      state = state * 1103515245u + 12345u;
      text += " <cr:value index=\"" + std::to_string(text.size() % 9973) + "\">" +
              std::to_string((state >> 8) % 100000 * 0.001) + "</cr:value>\n";
    }
    // The loop overshoots by part of a line, so the text is cut to the exact size, usually in the
    // middle of an element. It serves as bytes to compress, not as XML to parse.
    text.resize(DocumentSize);
    return text;
  }();
  return doc;
}

// The process id keeps simultaneous runs apart; within one process the same name gives the same
// path.
std::string file(char const* name) {
  return (std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(::getpid()) + ".gz"))
      .string();
}

// Both factors are widened to 64 bits before multiplying: at 20 MB per iteration, 103 iterations
// already exceed a 32-bit signed integer.
void setBytes(benchmark::State& state, std::size_t perIteration) {
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(perIteration));
}

void BM_GzFileWrite_OxOfGzStream(benchmark::State& state) {
  std::string const& doc = document();
  std::string const name = file("ox-write");
  for (auto _ : state) {
    OxOfGzStream out(name.c_str());
    for (std::size_t i = 0; i < doc.size(); i += Piece)
      out.write(doc.data() + i, std::streamsize(std::min(Piece, doc.size() - i)));
    // Opening and closing belong to the timed work here and in the zlib row, so data still
    // buffered at the end is paid for in each iteration.
    out.close();
  }
  setBytes(state, doc.size());
  std::filesystem::remove(name);
}

void BM_GzFileWrite_zlibGzwrite(benchmark::State& state) {
  std::string const& doc = document();
  std::string const name = file("zlib-write");
  for (auto _ : state) {
    gzFile f = gzopen(name.c_str(), "wb");
    for (std::size_t i = 0; i < doc.size(); i += Piece)
      gzwrite(f, doc.data() + i, unsigned(std::min(Piece, doc.size() - i)));
    gzclose(f);
  }
  setBytes(state, doc.size());
  std::filesystem::remove(name);
}

/// The document as a gzip file written by zlib, removed when the run ends.
struct GzFile {
  std::string name = file("bench-read");
  GzFile() {
    gzFile f = gzopen(name.c_str(), "wb");
    gzwrite(f, document().data(), unsigned(document().size()));
    gzclose(f);
  }
  ~GzFile() { std::filesystem::remove(name); }
};

// Both read rows get this one zlib-written file, so they decompress identical input.
std::string const& gzFile20() {
  static GzFile const gz;
  return gz.name;
}

void BM_GzFileRead_OxIfGzStream(benchmark::State& state) {
  std::vector<char> buffer(Piece);
  std::string const& name = gzFile20();
  std::size_t total = 0;
  for (auto _ : state) {
    OxIfGzStream in(name.c_str());
    total = 0;
    // A final partial read sets the fail state yet still delivers bytes, hence the gcount test. A
    // 10000-byte text would count 4096, 4096 and 1808, then stop at 0.
    while (in.read(buffer.data(), std::streamsize(buffer.size())) || in.gcount() > 0)
      total += std::size_t(in.gcount());
    benchmark::DoNotOptimize(total);
  }
  if (total != document().size()) state.SkipWithError("short read");
  setBytes(state, document().size());
}

void BM_GzFileRead_zlibGzread(benchmark::State& state) {
  std::vector<char> buffer(Piece);
  std::string const& name = gzFile20();
  std::size_t total = 0;
  for (auto _ : state) {
    gzFile f = gzopen(name.c_str(), "rb");
    total = 0;
    // gzread returns 0 at the end and -1 on error; both end the loop, and the size check
    // afterwards reports a short total.
    for (int n; (n = gzread(f, buffer.data(), unsigned(buffer.size()))) > 0;) total += std::size_t(n);
    gzclose(f);
    benchmark::DoNotOptimize(total);
  }
  if (total != document().size()) state.SkipWithError("short read");
  setBytes(state, document().size());
}

void BM_StringCompress_OxGzStringStream(benchmark::State& state) {
  OxGzStringStream s(document(), 0);
  for (auto _ : state) benchmark::DoNotOptimize(s.strCompressed().size());
  setBytes(state, document().size());
}

void BM_StringCompress_zlibCompress2(benchmark::State& state) {
  std::string const& doc = document();
  std::string out(compressBound(doc.size()), '\0');
  for (auto _ : state) {
    // compress2 reads the capacity from size and overwrites it with the compressed length, so it
    // must be reset in each iteration.
    uLongf size = out.size();
    compress2(reinterpret_cast<Bytef*>(&out[0]), &size, reinterpret_cast<Bytef const*>(doc.data()),
              doc.size(), Z_DEFAULT_COMPRESSION);
    benchmark::DoNotOptimize(size);
  }
  setBytes(state, doc.size());
}

std::string const& compressed() {
  static std::string const data = OxGzStringStream(document(), 0).strCompressed();
  return data;
}

void BM_StringDecompress_OxGzStringStream(benchmark::State& state) {
  std::string const& data = compressed();
  OxGzStringStream s;
  for (auto _ : state) {
    s.strCompressed(data, 30);
    benchmark::DoNotOptimize(s.rdbuf());
  }
  // Comparing the full text happens after timing and covers the last iteration's result.
  if (s.str() != document()) state.SkipWithError("wrong text");
  setBytes(state, document().size());
}

void BM_StringDecompress_zlibUncompress(benchmark::State& state) {
  std::string const& data = compressed();
  std::string out(document().size() + 1, '\0');
  for (auto _ : state) {
    uLongf size = out.size();
    uncompress(reinterpret_cast<Bytef*>(&out[0]), &size, reinterpret_cast<Bytef const*>(data.data()),
               data.size());
    benchmark::DoNotOptimize(size);
  }
  setBytes(state, document().size());
}

void BM_Base64Encode(benchmark::State& state) {
  std::vector<char> const in(document().begin(), document().end());
  std::vector<char> out;
  Ox::OxBase64Filter const encoder(true);
  for (auto _ : state) encoder.encode(in, out);
  setBytes(state, in.size());
}

void BM_Base64Decode(benchmark::State& state) {
  std::vector<char> const in(document().begin(), document().end());
  std::vector<char> text, out;
  Ox::OxBase64Filter(true).encode(in, text);
  Ox::OxBase64Filter const decoder(false);
  for (auto _ : state) decoder.decode(text, out);
  if (out != in) state.SkipWithError("wrong bytes");
  // Base64 spends four characters on three bytes, so this rate is not on the same basis as the
  // encode row's.
  setBytes(state, text.size());
}

}  // namespace

BENCHMARK(BM_GzFileWrite_OxOfGzStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GzFileWrite_zlibGzwrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GzFileRead_OxIfGzStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GzFileRead_zlibGzread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StringCompress_OxGzStringStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StringCompress_zlibCompress2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StringDecompress_OxGzStringStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StringDecompress_zlibUncompress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Base64Encode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Base64Decode)->Unit(benchmark::kMillisecond);
