// Round trips of 1 KB to 10 MB messages on loopback between two TCP
// transports (an echo thread on the server side), without filters, with
// bzip2 + base64 and with zlib, against plain POSIX sockets sending the same
// frames; the filter chains alone (a round trip runs the write list twice and
// the read list twice); and the chains against zlib and libbz2 called
// directly. "allocs" counts heap allocations per round trip.

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <bzlib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/oxAllocationCounter.h"
#include "filterStream/oxFilterStream.h"
#include "foundCore/oxPrint.h"
#include "socket/oxTcpSocket.h"
#include "transport/tcp/oxAsioTcp.h"

using OxComm::Transports::AsioTcp;

namespace {

/// Text that compresses about as well as the viewer's documents do.
std::string message(std::size_t size) {
  std::string text;
  text.reserve(size + 64);
  unsigned state = 12345;
  while (text.size() < size) {
    state = state * 1103515245u + 12345u;
    text += "<v i=\"" + std::to_string(text.size() % 997) + "\">" + std::to_string((state >> 8) % 100000) +
            "</v>\n";
  }
  text.resize(size);
  return text;
}

Ox::OxFilters writeList(int kind) {
  Ox::OxFilters list;
  if (kind == 1) {
    list.addBzip2Compress();
    list.addBase64Encode();
  } else if (kind == 2) {
    list.addZlibCompress();
  }
  return list;
}

char const* const ListNames[] = {"none", "bzip2+base64", "zlib"};

unsigned short freePort() {
  OxTcpSocket probe;
  probe.listen(0, 1, "127.0.0.1");
  return probe.localPort();
}

void setCounters(benchmark::State& state, std::size_t bytes) {
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes) * 2);
  state.counters["allocs"] = benchmark::Counter(double(OxBench::allocationCount) /
                                                double(state.iterations() > 0 ? state.iterations() : 1));
}

void BM_Transport_roundTrip(benchmark::State& state) {
  int const kind = int(state.range(1));
  std::string const sent = message(std::size_t(state.range(0)));
  Ox::Print::instance().setSink([](int, std::string const&) {});
  unsigned short const port = freePort();
  AsioTcp server("127.0.0.1", port, true), client("127.0.0.1", port, false);
  for (AsioTcp* t : {&server, &client}) {
    t->setWriteFilters(writeList(kind));
    t->setReadFilters(writeList(kind).invert());
  }
  std::thread echo([&] {
    if (!server.connect(5000)) return;
    std::string m;
    while (server.read(m, -1) && server.write(m, -1)) {
    }
  });
  if (!client.connect(5000)) state.SkipWithError("no connection");
  std::string back;
  client.write(sent, -1);
  client.read(back, -1);
  if (back != sent) state.SkipWithError("the message came back different");
  OxBench::allocationCount = 0;
  OxBench::countAllocations = true;
  for (auto _ : state) {
    client.write(sent, -1);
    client.read(back, -1);
  }
  OxBench::countAllocations = false;
  setCounters(state, sent.size());
  state.SetLabel(ListNames[kind]);
  client.disconnect(0);
  echo.join();
  Ox::Print::instance().setSink(Ox::Print::Sink());
}

/// The same frames over plain POSIX sockets, the echo reading into a buffer
/// it keeps.
struct RawPair {
  int client = -1, server = -1;
  RawPair() {
    int const listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener, 1);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    client = ::socket(AF_INET, SOCK_STREAM, 0);
    ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
    server = ::accept(listener, nullptr, nullptr);
    ::close(listener);
    int one = 1;
    setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  }
  ~RawPair() {
    ::close(client);
    ::close(server);
  }
};

bool sendAll(int fd, char const* data, std::size_t n) {
  while (n > 0) {
    ssize_t const sent = ::send(fd, data, n, MSG_NOSIGNAL);
    if (sent <= 0) return false;
    data += sent;
    n -= std::size_t(sent);
  }
  return true;
}

bool receiveAll(int fd, char* data, std::size_t n) {
  while (n > 0) {
    ssize_t const got = ::recv(fd, data, n, 0);
    if (got <= 0) return false;
    data += got;
    n -= std::size_t(got);
  }
  return true;
}

bool sendFrame(int fd, std::string const& payload) {
  std::int32_t const header[2] = {std::int32_t(payload.size()), 0};
  return sendAll(fd, reinterpret_cast<char const*>(header), sizeof header) &&
         sendAll(fd, payload.data(), payload.size());
}

bool receiveFrame(int fd, std::string& payload) {
  std::int32_t header[2];
  if (!receiveAll(fd, reinterpret_cast<char*>(header), sizeof header) || header[0] < 0) return false;
  payload.resize(std::size_t(header[0]));
  return receiveAll(fd, &payload[0], payload.size());
}

void BM_RawSockets_roundTrip(benchmark::State& state) {
  std::string const sent = message(std::size_t(state.range(0)));
  RawPair pair;
  std::thread echo([&] {
    std::string m;
    while (receiveFrame(pair.server, m) && sendFrame(pair.server, m)) {
    }
  });
  std::string back;
  sendFrame(pair.client, sent);
  receiveFrame(pair.client, back);
  if (back != sent) state.SkipWithError("the message came back different");
  OxBench::allocationCount = 0;
  OxBench::countAllocations = true;
  for (auto _ : state) {
    sendFrame(pair.client, sent);
    receiveFrame(pair.client, back);
  }
  OxBench::countAllocations = false;
  setCounters(state, sent.size());
  ::shutdown(pair.client, SHUT_RDWR);
  echo.join();
}

/// What the filters add to a round trip: each end encodes once and decodes
/// once.
void BM_Chain_roundTripShare(benchmark::State& state) {
  int const kind = int(state.range(1));
  std::string const sent = message(std::size_t(state.range(0)));
  Ox::OxFilters const list = writeList(kind), inverse = list.invert();
  Ox::OxFilterStream chain;
  std::string packed, back;
  for (auto _ : state) {
    for (int end = 0; end < 2; ++end) {
      chain.filterInput(list, sent, packed);
      chain.filterInput(inverse, packed, back);
    }
  }
  if (back != sent) state.SkipWithError("the message came back different");
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(sent.size()) * 2);
  state.SetLabel(ListNames[kind]);
}

void BM_ZlibChain_packUnpack(benchmark::State& state) {
  std::string const sent = message(std::size_t(state.range(0)));
  Ox::OxFilters const list = writeList(2), inverse = list.invert();
  Ox::OxFilterStream chain;
  std::string packed, back;
  for (auto _ : state) {
    chain.filterInput(list, sent, packed);
    chain.filterInput(inverse, packed, back);
  }
  if (back != sent) state.SkipWithError("the message came back different");
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(sent.size()));
}

void BM_Zlib_compressUncompress(benchmark::State& state) {
  std::string const sent = message(std::size_t(state.range(0)));
  std::string packed, back(sent.size(), '\0');
  for (auto _ : state) {
    uLongf packedSize = compressBound(uLong(sent.size()));
    packed.resize(packedSize);
    compress2(reinterpret_cast<Bytef*>(&packed[0]), &packedSize, reinterpret_cast<Bytef const*>(sent.data()),
              uLong(sent.size()), Z_DEFAULT_COMPRESSION);
    packed.resize(packedSize);
    uLongf backSize = uLongf(back.size());
    uncompress(reinterpret_cast<Bytef*>(&back[0]), &backSize, reinterpret_cast<Bytef const*>(packed.data()),
               uLong(packed.size()));
  }
  if (back != sent) state.SkipWithError("the message came back different");
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(sent.size()));
}

void BM_Bzip2Chain_packUnpack(benchmark::State& state) {
  std::string const sent = message(std::size_t(state.range(0)));
  Ox::OxFilters list;
  list.addBzip2Compress();
  Ox::OxFilters const inverse = list.invert();
  Ox::OxFilterStream chain;
  std::string packed, back;
  for (auto _ : state) {
    chain.filterInput(list, sent, packed);
    chain.filterInput(inverse, packed, back);
  }
  if (back != sent) state.SkipWithError("the message came back different");
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(sent.size()));
}

void BM_Bzip2_compressDecompress(benchmark::State& state) {
  std::string const sent = message(std::size_t(state.range(0)));
  std::string packed, back(sent.size(), '\0');
  for (auto _ : state) {
    unsigned packedSize = unsigned(sent.size() + sent.size() / 100 + 600);
    packed.resize(packedSize);
    // The block size and work factor of the chain's compressor (Boost's defaults).
    BZ2_bzBuffToBuffCompress(&packed[0], &packedSize, const_cast<char*>(sent.data()), unsigned(sent.size()),
                             9, 0, 30);
    packed.resize(packedSize);
    unsigned backSize = unsigned(back.size());
    BZ2_bzBuffToBuffDecompress(&back[0], &backSize, &packed[0], packedSize, 0, 0);
  }
  if (back != sent) state.SkipWithError("the message came back different");
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(sent.size()));
}

void sizes(benchmark::internal::Benchmark* b) {
  for (int64_t size : {1 << 10, 64 << 10, 1 << 20, 10 << 20}) b->Args({size, 0});
}

void sizesAndLists(benchmark::internal::Benchmark* b) {
  for (int kind = 0; kind < 3; ++kind)
    for (int64_t size : {1 << 10, 64 << 10, 1 << 20, 10 << 20}) b->Args({size, kind});
}

void filteredSizesAndLists(benchmark::internal::Benchmark* b) {
  for (int kind = 1; kind < 3; ++kind)
    for (int64_t size : {1 << 10, 64 << 10, 1 << 20, 10 << 20}) b->Args({size, kind});
}

}  // namespace

BENCHMARK(BM_RawSockets_roundTrip)->Apply(sizes)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Transport_roundTrip)->Apply(sizesAndLists)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Chain_roundTripShare)->Apply(filteredSizesAndLists)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZlibChain_packUnpack)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Zlib_compressUncompress)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Bzip2Chain_packUnpack)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Bzip2_compressDecompress)->Apply(sizes)->Unit(benchmark::kMicrosecond);
