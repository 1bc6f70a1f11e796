// The messenger transport through the fake messenger client on a private
// Xvfb: a 1 MB message (16 chunks, each acknowledged by the client) and
// 1,000 datagrams of 1 KB, against a plain Xlib loop that sends the very
// same command lines as 20-byte client messages to the same window and waits
// for the same per-chunk replies. In both cases the data go to a second
// program connected as the peer, which only drains its queue. "allocs" counts
// heap allocations per message (or per 1,000 datagrams) of the timed side.

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "bench/oxAllocationCounter.h"
#include "bench/transport/oxRawMessengerClient.h"
#include "foundCore/oxPrint.h"
#include "tests/support/oxXvfbServer.h"
#include "tests/transport/messenger/oxFakeMessengerProcess.h"
#include "transport/messenger/oxSkype.h"

namespace {

constexpr long long Timeout = 5000;
constexpr std::size_t MessageSize = 1 << 20;
constexpr std::size_t ChunkPayload = 65000;
constexpr int Datagrams = 1000;

bool haveDisplay() {
  static OxXvfbServer server;
  static bool const started = server.start();
  return started;
}

/// The fake and a peer connected as "alice" that drains what it is sent.
struct Setting {
  OxFakeMessengerProcess fake;
  OxRawMessengerClient peer;
  std::atomic<bool> stop{false};
  std::thread drainer;
  bool ready = false;
  Setting() {
    if (!haveDisplay() || !fake.start() || !peer.open()) return;
    peer.connect("alice");
    drainer = std::thread([this] { peer.drain(stop); });
    ready = true;
  }
  ~Setting() {
    stop = true;
    if (drainer.joinable()) drainer.join();
  }
};

std::string message() {
  std::string text(MessageSize, ' ');
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('!' + i % 90);
  return text;
}

void BM_Message_Transport(benchmark::State& state) {
  Setting setting;
  if (!setting.ready) return state.SkipWithError("no Xvfb or no fake client");
  Ox::PrintCapture quiet;
  OxComm::Transports::Skype transport("bob", "app");
  if (!transport.connect(Timeout)) return state.SkipWithError("the transport does not connect");
  std::string const text = message();
  std::size_t allocations = 0;
  for (auto _ : state) {
    OxBench::allocationCount = 0;
    OxBench::countAllocations = true;
    bool const written = transport.write(text, Timeout);
    OxBench::countAllocations = false;
    allocations += OxBench::allocationCount;
    if (!written) return state.SkipWithError("a write failed");
  }
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * MessageSize));
}

void BM_Message_RawXlib(benchmark::State& state) {
  Setting setting;
  OxRawMessengerClient raw;
  if (!setting.ready || !raw.open()) return state.SkipWithError("no Xvfb or no fake client");
  raw.connect("bob");
  std::string const text = message();
  unsigned id = 1000;
  std::string command;
  for (auto _ : state) {
    std::string const prefix = "#write" + std::to_string(++id) + ": ALTER APPLICATION app WRITE bob:1 ";
    std::size_t remaining = text.size(), offset = 0;
    while (remaining > 0) {
      std::size_t const length = remaining < ChunkPayload ? remaining : ChunkPayload;
      remaining -= length;
      command.assign(prefix)
          .append("[")
          .append(std::to_string(remaining))
          .append("]")
          .append(text, offset, length);
      raw.send(command);
      raw.waitFor("APPLICATION app SENDING ");
      offset += length;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * MessageSize));
}

void BM_Datagrams_Transport(benchmark::State& state) {
  Setting setting;
  if (!setting.ready) return state.SkipWithError("no Xvfb or no fake client");
  Ox::PrintCapture quiet;
  OxComm::Transports::Skype transport("bob", "app");
  if (!transport.connect(Timeout)) return state.SkipWithError("the transport does not connect");
  std::string const data(1024, 'd');
  std::size_t allocations = 0;
  for (auto _ : state) {
    OxBench::allocationCount = 0;
    OxBench::countAllocations = true;
    for (int i = 0; i < Datagrams; ++i)
      if (!transport.datagram(data, Timeout)) {
        OxBench::countAllocations = false;
        return state.SkipWithError("a datagram failed");
      }
    OxBench::countAllocations = false;
    allocations += OxBench::allocationCount;
  }
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_Datagrams_RawXlib(benchmark::State& state) {
  Setting setting;
  OxRawMessengerClient raw;
  if (!setting.ready || !raw.open()) return state.SkipWithError("no Xvfb or no fake client");
  raw.connect("bob");
  std::string const data(1024, 'd');
  unsigned id = 1000;
  for (auto _ : state) {
    for (int i = 0; i < Datagrams; ++i) {
      raw.send("#" + std::to_string(++id) + " ALTER APPLICATION app DATAGRAM bob:1 " + data);
      raw.waitFor("APPLICATION app SENDING ");
    }
  }
}

BENCHMARK(BM_Message_Transport)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Message_RawXlib)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Datagrams_Transport)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Datagrams_RawXlib)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
