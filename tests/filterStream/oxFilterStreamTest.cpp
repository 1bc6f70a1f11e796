/*
 * Drives filter lists through every form of the filter calls, string or stream on either side, and
 * through the chains handed to callers. filterInput builds a writing chain and filterOutput a
 * reading one, so many tables run the same step both ways; the two-list forms run their first list
 * as filterInput and the second as filterOutput. The failure tests share one pattern: the output
 * starts as "kept", the call must answer false, the output must be unchanged and the printed lines
 * must match. Later tests cover the output cap, refusing sinks, the process default and
 * allocations.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "filterStream/oxFilterStream.h"
#include "foundCore/oxPrint.h"
#include "tests/support/oxAllocationCount.h"

using Ox::OxFilters;
using Ox::OxFilterStream;

namespace {

// Handed by list to each step whose code is 11 or more.
std::vector<unsigned char> const Key(16, 0x5a);

// Some ten kilobytes of repetitive text, which every compressor here can shrink.
std::string document() {
  std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cr:default xmlns:cr=\"urn:x#\">\n";
  for (int i = 0; i < 300; ++i)
    doc += " <value i=\"" + std::to_string(i) + "\">" + std::to_string(i * 0.125) + "</value>\n";
  return doc + "</cr:default>\n";
}

// Unpacks with zlib itself, so a packed result is judged independently of the class under test.
// windowBits is 15 for a zlib header and 15 + 16 for a gzip header. The result is empty when the
// data is broken or unpacks to more than the one megabyte set aside here.
std::string zlibInflate(std::string const& in, int windowBits) {
  z_stream s{};
  inflateInit2(&s, windowBits);
  std::string out(1 << 20, '\0');
  s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  s.avail_in = static_cast<uInt>(in.size());
  s.next_out = reinterpret_cast<Bytef*>(&out[0]);
  s.avail_out = static_cast<uInt>(out.size());
  // With Z_FINISH a single call must reach the end of the stream; any other return code counts as
  // failure.
  int const rc = inflate(&s, Z_FINISH);
  out.resize(rc == Z_STREAM_END ? s.total_out : 0);
  inflateEnd(&s);
  return out;
}

// Turns the base 64 sample of a broken stream below into its bytes.
std::string base64Decode(std::string const& text) {
  std::string out;
  EXPECT_TRUE(OxFilterStream().filterOutput(
      OxFilters(std::vector<OxFilters::OxFilterArg>{OxFilters::OxFilterArg(OxFilters::Base64Decode)}), text,
      out));
  return out;
}

OxFilters list(std::initializer_list<int> codes) {
  std::vector<OxFilters::OxFilterArg> steps;
  // The other steps get an empty key. The unknown code 42 gets one as well, which does not matter
  // because the step is refused.
  for (int code : codes) steps.emplace_back(code, code >= 11 ? Key : std::vector<unsigned char>{});
  return OxFilters(steps);
}

}  // namespace

TEST(OxFilterStream, EmptyOrRawListsCopyUnchanged) {
  // The length is given because of the zero byte inside: 6 letters, 2 special bytes and 5 more
  // characters make 13.
  std::string const in("binary\0\xff data", 13);
  for (OxFilters const& f : {list({}), list({0, 0})}) {
    std::string out;
    EXPECT_TRUE(OxFilterStream().filterInput(f, in, out));
    EXPECT_EQ(out, in);
    EXPECT_TRUE(OxFilterStream().filterOutput(f, in, out));
    EXPECT_EQ(out, in);
  }
}

TEST(OxFilterStream, ZlibAndBase64PackAndUnpackEitherWay) {
  // Steps apply in list order on the way in, so the text is compressed first and encoded last.
  OxFilters const pack = list({OxFilters::ZlibCompress, OxFilters::Base64Encode});
  OxFilterStream const fs;
  std::string const doc = document();
  std::string packed;
  ASSERT_TRUE(fs.filterInput(pack, doc, packed));
  EXPECT_EQ(packed.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
            std::string::npos);

  // The packed text is the base64 form of a zlib stream of the document.
  std::string zlibData;
  ASSERT_TRUE(fs.filterInput(list({OxFilters::Base64Decode}), packed, zlibData));
  EXPECT_EQ(zlibInflate(zlibData, 15), doc);

  std::string viaOutput, viaInput;
  // The inverse decodes base 64 and then unpacks zlib, and both directions of the class must be
  // able to run it.
  ASSERT_TRUE(fs.filterOutput(pack.invert(), packed, viaOutput));
  ASSERT_TRUE(fs.filterInput(pack.invert(), packed, viaInput));
  EXPECT_EQ(viaOutput, doc);
  EXPECT_EQ(viaInput, doc);
}

TEST(OxFilterStream, GzipStepWritesAStandardGzipStream) {
  OxFilterStream const fs;
  std::string const doc = document();
  std::string gz;
  ASSERT_TRUE(fs.filterInput(list({OxFilters::GzipCompress}), doc, gz));
  // A gzip stream has at least a 10 byte header and an 8 byte trailer.
  ASSERT_GE(gz.size(), 18u);
  // The two magic bytes, then 8 for the deflate method.
  EXPECT_EQ(gz.substr(0, 3), "\x1f\x8b\x08");
  EXPECT_EQ(gz.substr(4, 4), std::string(4, '\0'));  // modification time 0
  EXPECT_EQ(zlibInflate(gz, 15 + 16), doc);
  std::string back;
  // Unpacked by reading, because a writing chain refuses the gzip decompressor.
  ASSERT_TRUE(fs.filterOutput(list({OxFilters::GzipDecompress}), gz, back));
  EXPECT_EQ(back, doc);
}

TEST(OxFilterStream, TwoListFormsUndoTheirInverse) {
  struct Case {
    char const* name;
    OxFilters first;
  } const cases[] = {
      {"bzip2", list({1})},
      {"zlib", list({3})},
      {"gzip", list({5})},
      {"base64", list({7})},
      {"tea", list({11})},
      {"bzip2 tea base64", list({1, 11, 7})},
      {"gzip raw base64", list({5, 0, 7})},
  };
  OxFilterStream const fs;
  std::string const doc = document();
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    // The codes are reversed and each is swapped for its counterpart: {1, 11, 7} becomes {8, 12,
    // 2}.
    OxFilters const second = c.first.invert();
    std::string out;
    EXPECT_TRUE(fs.buffer2Buffer(c.first, second, doc, out));
    EXPECT_EQ(out, doc);
    std::ostringstream streamOut;
    EXPECT_TRUE(fs.buffer2Stream(c.first, second, doc, streamOut));
    EXPECT_EQ(streamOut.str(), doc);
    // Two streams over the same text, since the first call reads its one to the end.
    std::istringstream in1(doc), in2(doc);
    std::ostringstream streamOut2;
    EXPECT_TRUE(fs.stream2Stream(c.first, second, in1, streamOut2));
    EXPECT_EQ(streamOut2.str(), doc);
    // Emptied so that the text left by buffer2Buffer cannot pass for the result of this call.
    out.clear();
    EXPECT_TRUE(fs.stream2Buffer(c.first, second, in2, out));
    EXPECT_EQ(out, doc);
  }
}

// Every form that ends in a caller's stream answers false when the stream
// takes none of the output: a full disk (a megabyte is too much to be held
// in the file's buffer) or a stream that had failed before the call.
TEST(OxFilterStream, AnOutputStreamThatRefusesTheBytesFails) {
  std::string const zeros(1 << 20, '\0');
  std::string packed;
  // The packed zeros are small, but the cases that unpack them write the full megabyte to the
  // sink.
  ASSERT_TRUE(OxFilterStream().filterInput(list({OxFilters::ZlibCompress}), zeros, packed));
  OxFilters const raw = list({});
  OxFilters const unpack = list({OxFilters::ZlibDecompress});
  struct Case {
    char const* name;
    // The name expected in the message. The two-list forms report filterOutput, as it is their
    // second list that writes to the caller's stream.
    char const* operation;
    std::function<bool(OxFilterStream const&, std::ostream&)> run;
  } const cases[] = {
      {"filterInput from a string", "filterInput",
       [&](OxFilterStream const& fs, std::ostream& out) { return fs.filterInput(raw, zeros, out); }},
      {"filterInput from a stream", "filterInput",
       [&](OxFilterStream const& fs, std::ostream& out) {
         std::istringstream in(zeros);
         return fs.filterInput(raw, in, out);
       }},
      {"filterOutput from a string", "filterOutput",
       [&](OxFilterStream const& fs, std::ostream& out) { return fs.filterOutput(unpack, packed, out); }},
      {"buffer2Stream", "filterOutput",
       [&](OxFilterStream const& fs, std::ostream& out) {
         return fs.buffer2Stream(raw, unpack, packed, out);
       }},
      {"stream2Stream", "filterOutput",
       [&](OxFilterStream const& fs, std::ostream& out) {
         std::istringstream in(packed);
         return fs.stream2Stream(raw, unpack, in, out);
       }},
  };
  OxFilterStream const fs;
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    std::string const message = std::string(c.operation) + ": writing the output failed\n";
    // Writes to /dev/full fail for lack of space. Where the device does not exist, this half is
    // passed over and the failed stream below still runs.
    if (std::ofstream full("/dev/full", std::ios::binary); full.is_open()) {
      Ox::PrintCapture capture;
      EXPECT_FALSE(c.run(fs, full));
      EXPECT_EQ(capture.text(), message);
    }
    std::ostringstream failed;
    // Stands for a stream that was broken before the call; nothing may reach its buffer.
    failed.setstate(std::ios::failbit);
    Ox::PrintCapture capture;
    EXPECT_FALSE(c.run(fs, failed));
    EXPECT_EQ(failed.str(), "");
    EXPECT_EQ(capture.text(), message);
  }
}

TEST(OxFilterStream, RefusedStepsFailWithTheirMessages) {
  struct Case {
    char const* name;
    OxFilters filters;
    // Selects filterInput, which builds a writing chain, over filterOutput, which builds a reading
    // one.
    bool writing;
    // Two lines each: the reason from the step, then the name of the builder that gave up.
    char const* messages;
  } const cases[] = {
      {"gzip decompressor writing", list({6}), true,
       "cannot use gzip decompressor in writer stream\ngetWriterStream() failed\n"},
      {"rsa writing", list({9}), true, "RSA filters not implemented\ngetWriterStream() failed\n"},
      {"rsa reading", list({10}), false, "RSA filters not implemented\ngetReaderStream() failed\n"},
      {"unknown writing", list({3, 42}), true, "filter unknown or unavailable\ngetWriterStream() failed\n"},
      {"unknown reading", list({-3}), false, "filter unknown or unavailable\ngetReaderStream() failed\n"},
      // A refused step fails the chain wherever it stands, also when an
      // accepted step is built after it.
      {"gzip decompressor before base64, writing", list({6, 7}), true,
       "cannot use gzip decompressor in writer stream\ngetWriterStream() failed\n"},
      {"unknown after base64, reading", list({7, -3}), false,
       "filter unknown or unavailable\ngetReaderStream() failed\n"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    Ox::PrintCapture capture;
    std::string out = "kept";
    OxFilterStream const fs;
    EXPECT_FALSE(c.writing ? fs.filterInput(c.filters, std::string("abc"), out)
                           : fs.filterOutput(c.filters, std::string("abc"), out));
    EXPECT_EQ(out, "kept");
    EXPECT_EQ(capture.text(), c.messages);
  }
}

// Whichever form fails, the caller's output, string or stream, holds what
// it held: a two-list form fails as soon as either of its lists does.
TEST(OxFilterStream, AFailedCallLeavesTheOutputAsItWas) {
  // Refused while the chain is built, in whichever direction it is used.
  OxFilters const refused = list({OxFilters::RsaEncrypt});
  OxFilters const none = list({});
  std::string const in = "abc";
  OxFilterStream const fs;
  // Gives the stream forms the signature of the string forms. Whatever reached the stream is added
  // to the caller's string, so one leaked byte turns "kept" into something else.
  auto const toStream = [](std::string& out, std::function<bool(std::ostream&)> const& run) {
    std::ostringstream stream;
    bool const ok = run(stream);
    out += stream.str();
    return ok;
  };
  struct Case {
    char const* name;
    std::function<bool(std::string&)> run;
  } const cases[] = {
      {"filterInput, string to string", [&](std::string& out) { return fs.filterInput(refused, in, out); }},
      {"filterInput, stream to string",
       [&](std::string& out) {
         std::istringstream input(in);
         return fs.filterInput(refused, input, out);
       }},
      {"filterOutput, string to string", [&](std::string& out) { return fs.filterOutput(refused, in, out); }},
      {"filterOutput, stream to string",
       [&](std::string& out) {
         std::istringstream input(in);
         return fs.filterOutput(refused, input, out);
       }},
      {"buffer2Buffer, first list",
       [&](std::string& out) { return fs.buffer2Buffer(refused, none, in, out); }},
      {"buffer2Buffer, second list",
       [&](std::string& out) { return fs.buffer2Buffer(none, refused, in, out); }},
      {"stream2Buffer, first list",
       [&](std::string& out) {
         std::istringstream input(in);
         return fs.stream2Buffer(refused, none, input, out);
       }},
      {"stream2Buffer, second list",
       [&](std::string& out) {
         std::istringstream input(in);
         return fs.stream2Buffer(none, refused, input, out);
       }},
      {"buffer2Stream, first list",
       [&](std::string& out) {
         return toStream(out, [&](std::ostream& o) { return fs.buffer2Stream(refused, none, in, o); });
       }},
      {"buffer2Stream, second list",
       [&](std::string& out) {
         return toStream(out, [&](std::ostream& o) { return fs.buffer2Stream(none, refused, in, o); });
       }},
      {"stream2Stream, first list",
       [&](std::string& out) {
         std::istringstream input(in);
         return toStream(out, [&](std::ostream& o) { return fs.stream2Stream(refused, none, input, o); });
       }},
      {"stream2Stream, second list",
       [&](std::string& out) {
         std::istringstream input(in);
         return toStream(out, [&](std::ostream& o) { return fs.stream2Stream(none, refused, input, o); });
       }},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    Ox::PrintCapture capture;
    std::string out = "kept";
    EXPECT_FALSE(c.run(out));
    EXPECT_EQ(out, "kept");
  }
}

// A broken stream fed to a writing chain gives its error on a write, and the
// chain is closed after that: the library must not be driven again then (a
// bzip2 stream that libbz2 has refused smashes its stack when resumed).
// Found by the TCP transport fuzz target: a writing chain offered the bytes
// after a zlib stream's end to its decompressor again and again (libbz2
// refuses them itself).
TEST(OxFilterStream, BytesAfterTheEndOfAWrittenCompressedStreamFail) {
  OxFilterStream const fs;
  std::string zl, bz;
  // Both are whole, valid streams; only the bytes added in the loop make the input bad.
  ASSERT_TRUE(fs.filterInput(list({3}), document(), zl));
  ASSERT_TRUE(fs.filterInput(list({1}), document(), bz));
  // Codes 4 and 2 are the zlib and bzip2 decompressors, run here as writing chains.
  for (auto const& c : {std::make_pair(list({4}), zl), std::make_pair(list({2}), bz)}) {
    Ox::PrintCapture capture;
    std::string out = "kept";
    EXPECT_FALSE(fs.filterInput(c.first, c.second + "trailing bytes", out));
    EXPECT_EQ(out, "kept");
    // rfind with position 0 matches only at the start of the text. What follows the prefix is the
    // library's wording and is left open.
    EXPECT_EQ(capture.text().rfind("filterInput: caught std::exception: ", 0), 0u) << capture.text();
  }
}

TEST(OxFilterStream, CorruptOrTruncatedCompressedInputFailsEitherWay) {
  OxFilterStream const fs;
  std::string gz, bz, zl;
  ASSERT_TRUE(fs.filterInput(list({5}), document(), gz));
  ASSERT_TRUE(fs.filterInput(list({1}), document(), bz));
  ASSERT_TRUE(fs.filterInput(list({3}), document(), zl));
  std::string corruptZlib = zl;
  // The xor with a nonzero value is certain to change the byte, while the length stays the same.
  corruptZlib[zl.size() / 2] = static_cast<char>(corruptZlib[zl.size() / 2] ^ 0x55);
  // Found by the filter chain fuzz target: the stream's first block is broken.
  std::string const brokenBzip2 = base64Decode(
      "QlpoOTFBWSZTWVq/xeMAAAv/V2BQEBBDIDIzNDU2Nzg5BAswMmFiY2hkZWAhMEBYNQAyGhoaGhoaZkBC"
      "AECARAAQABABIAAiMABMAEHLJ4CoSAMkZShLS/MeYnc7rX9qjGRdyRThQkFq/xeM");
  struct Case {
    char const* name;
    OxFilters filters;
    std::string in;
    // False for the gzip decompressor, which a writing chain refuses with other messages before it
    // sees any data.
    bool alsoWriting;
  } const cases[] = {
      {"not zlib", list({4}), "this is not zlib data", true},
      {"not gzip", list({6}), "this is not gzip data", false},
      {"not bzip2", list({2}), "this is not bzip2 data", true},
      {"truncated gzip", list({6}), gz.substr(0, gz.size() / 2), false},
      {"truncated bzip2", list({2}), bz.substr(0, bz.size() / 2), true},
      {"truncated zlib", list({4}), zl.substr(0, zl.size() / 2), true},
      {"corrupt zlib", list({4}), corruptZlib, true},
      {"broken bzip2 block", list({2}), brokenBzip2, true},
      {"empty gzip", list({6}), "", false},
  };
  for (auto const& c : cases)
    for (bool writing : {false, true}) {
      if (writing && !c.alsoWriting) continue;
      SCOPED_TRACE(std::string(c.name) + (writing ? ", written" : ", read"));
      Ox::PrintCapture capture;
      std::string out = "kept";
      EXPECT_FALSE(writing ? fs.filterInput(c.filters, c.in, out) : fs.filterOutput(c.filters, c.in, out));
      // A truncated stream may yield good data before the error, and none of that may show either.
      EXPECT_EQ(out, "kept");
      std::string const text = capture.text();
      std::string const prefix =
          std::string(writing ? "filterInput" : "filterOutput") + ": caught std::exception: ";
      EXPECT_EQ(text.rfind(prefix, 0), 0u) << text;
      // One line break means the failure is reported once, not again by an outer call.
      EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    }
}

TEST(OxFilterStream, ChainBuildersOnACompleteChain) {
  OxFilterStream const fs;
  std::ostringstream sink;
  // Declared after the sink, so it is destroyed first, while the sink it writes to still exists.
  boost::iostreams::filtering_ostream writer;
  ASSERT_TRUE(fs.getWriterStream(list({3}), sink, writer));
  Ox::PrintCapture capture;
  // The first call has already attached the sink, which completes the chain. Boost throws when
  // more is pushed onto a complete chain, and the writing builder turns that into false and a
  // message.
  EXPECT_FALSE(fs.getWriterStream(list({3}), sink, writer));
  EXPECT_EQ(capture.text().rfind("getWriterStream: caught std::exception: ", 0), 0u) << capture.text();

  std::istringstream source("abc");
  boost::iostreams::filtering_istream reader;
  // Even an empty list makes a complete chain, as the source itself is attached.
  ASSERT_TRUE(fs.getReaderStream(list({}), source, reader));
  // The reading builder leaves Boost's exception to its caller.
  EXPECT_ANY_THROW(fs.getReaderStream(list({}), source, reader));
}

TEST(OxFilterStream, StringFormsGoThroughTheStreamForm) {
  // Overrides the stream form alone, so upper case in a string result proves that the string form
  // called it virtually. The using line is needed because the override would otherwise hide the
  // other overloads of filterInput.
  struct Upper : OxFilterStream {
    using OxFilterStream::filterInput;
    bool filterInput(OxFilters const&, std::istream& in, std::ostream& out) const override {
      // toupper is undefined for negative values other than EOF, hence the cast to unsigned char.
      for (char c; in.get(c);) out.put(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
      return true;
    }
  } const upper;
  std::string out;
  ASSERT_TRUE(upper.filterInput(list({}), std::string("abc"), out));
  EXPECT_EQ(out, "ABC");
  // The first list goes through the overridden filterInput; the second is empty and changes
  // nothing.
  ASSERT_TRUE(upper.buffer2Buffer(list({}), list({}), std::string("xyz"), out));
  EXPECT_EQ(out, "XYZ");
}

TEST(OxFilterStream, AnOutputBeyondTheCapStopsTheChainAndLeavesTheOutputAlone) {
  // A megabyte of zeros packs into a few kilobytes.
  std::string const zeros(1 << 20, '\0');
  OxFilterStream packer;
  std::string zlibBomb, gzipBomb, bzip2Bomb;
  ASSERT_TRUE(packer.filterInput(list({OxFilters::ZlibCompress}), zeros, zlibBomb));
  ASSERT_TRUE(packer.filterInput(list({OxFilters::GzipCompress}), zeros, gzipBomb));
  ASSERT_TRUE(packer.filterInput(list({OxFilters::Bzip2Compress}), zeros, bzip2Bomb));
  // Makes sure that the packed data really is far smaller than what it unpacks to.
  ASSERT_LT(bzip2Bomb.size(), 4096u);

  struct Case {
    char const* name;
    OxFilters filters;
    // A reference, to spare a copy of the megabyte; the strings live longer than the table.
    std::string const& in;
    bool writing;
  } const cases[] = {
      {"zlib read", list({OxFilters::ZlibDecompress}), zlibBomb, false},
      {"zlib written", list({OxFilters::ZlibDecompress}), zlibBomb, true},
      {"gzip read", list({OxFilters::GzipDecompress}), gzipBomb, false},
      {"bzip2 read", list({OxFilters::Bzip2Decompress}), bzip2Bomb, false},
      {"bzip2 written", list({OxFilters::Bzip2Decompress}), bzip2Bomb, true},
      {"compressing writes its last block on closing", list({OxFilters::ZlibCompress}), zeros, true},
  };
  OxFilterStream capped;
  // The cap counts the bytes that come out, not those that go in, so the compressing case fails
  // too: its packed zeros still exceed 512 bytes.
  capped.setMaxOutputSize(512);
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    char const* const operation = c.writing ? "filterInput" : "filterOutput";
    std::string const message = std::string(operation) + ": the output exceeds the limit of 512 bytes\n";
    {
      Ox::PrintCapture capture;
      std::string out = "kept";
      EXPECT_FALSE(c.writing ? capped.filterInput(c.filters, c.in, out)
                             : capped.filterOutput(c.filters, c.in, out));
      EXPECT_EQ(out, "kept");
      EXPECT_EQ(capture.text(), message);
    }
    {
      Ox::PrintCapture capture;
      std::istringstream in(c.in);
      // With ate the write position is after "kept". Without it, new output would overwrite the
      // word instead of following it.
      std::ostringstream out("kept", std::ios_base::ate);
      EXPECT_FALSE(c.writing ? capped.filterInput(c.filters, in, out)
                             : capped.filterOutput(c.filters, in, out));
      // Not even the first 512 bytes, which would fit, are passed on.
      EXPECT_EQ(out.str(), "kept");
      EXPECT_EQ(capture.text(), message);
    }
  }

  // Up to the cap itself the output is whole.
  std::string out;
  capped.setMaxOutputSize(zeros.size());
  EXPECT_TRUE(capped.filterOutput(list({OxFilters::Bzip2Decompress}), bzip2Bomb, out));
  EXPECT_EQ(out, zeros);
  // One byte less than the output needs is already too little, so the limit is exact.
  capped.setMaxOutputSize(zeros.size() - 1);
  Ox::PrintCapture capture;
  EXPECT_FALSE(capped.filterOutput(list({OxFilters::Bzip2Decompress}), bzip2Bomb, out));
  // Still the result of the successful call before.
  EXPECT_EQ(out, zeros);
}

// The chains handed to callers stop at the cap as the filter forms do: a
// reading chain fails its read, a writing chain its write, and no more than
// the cap gets through.
TEST(OxFilterStream, HandedChainsStopAtTheCap) {
  std::string const zeros(1 << 20, '\0');
  OxFilterStream const packer;
  std::string bomb;
  ASSERT_TRUE(packer.filterInput(list({OxFilters::GzipCompress}), zeros, bomb));
  OxFilterStream capped;
  capped.setMaxOutputSize(512);
  // A read that gets fewer than 100 bytes sets the fail state, so gcount is asked too, or the last
  // short piece would be lost.
  auto readAll = [](std::istream& in) {
    std::string got;
    char buffer[100];
    while (in.read(buffer, sizeof(buffer)) || in.gcount() > 0) got.append(buffer, in.gcount());
    return got;
  };
  {
    Ox::PrintCapture capture;
    std::istringstream source(bomb);
    boost::iostreams::filtering_istream reader;
    ASSERT_TRUE(capped.getReaderStream(list({OxFilters::GzipDecompress}), source, reader));
    // At most the cap, not exactly: the chain may fail before it has handed out all that was
    // allowed.
    EXPECT_LE(readAll(reader).size(), 512u);
    // The bad state lets a caller tell the cap from an ordinary end of data.
    EXPECT_TRUE(reader.bad());
    EXPECT_EQ(capture.text(), "getReaderStream: the output exceeds the limit of 512 bytes\n");
  }
  {
    Ox::PrintCapture capture;
    std::ostringstream sink;
    boost::iostreams::filtering_ostream writer;
    // No steps at all, which shows that the cap belongs to the chain and not to a filter.
    ASSERT_TRUE(capped.getWriterStream(list({}), sink, writer));
    writer.write(zeros.data(), 4096);
    // Pushes on what the chain still buffers, so the failure has surfaced before the state is
    // checked.
    writer.flush();
    EXPECT_TRUE(writer.bad());
    EXPECT_LE(sink.str().size(), 512u);
    EXPECT_EQ(capture.text(), "getWriterStream: the output exceeds the limit of 512 bytes\n");
  }
  // Up to the cap itself a chain gives everything.
  capped.setMaxOutputSize(zeros.size());
  std::istringstream source(bomb);
  boost::iostreams::filtering_istream reader;
  ASSERT_TRUE(capped.getReaderStream(list({OxFilters::GzipDecompress}), source, reader));
  EXPECT_EQ(readAll(reader), zeros);
  EXPECT_FALSE(reader.bad());
}

// A handed writing chain whose sink refuses the bytes (a full disk) fails
// on the write, rather than offering the same bytes again and again until
// the cap stops it with a message about a size it never wrote.
TEST(OxFilterStream, AHandedChainFailsWhenItsSinkRefusesTheBytes) {
  // Large enough to overflow the buffers on the way to the sink, even after packing.
  std::string text(1 << 18, 'a');
  unsigned int seed = 11;
  // A fixed pseudo-random sequence of letters that gzip cannot shrink much. Unsigned arithmetic
  // wraps: the first step from 11 gives 3548745448, whose remainder by 26 is 14, the letter 'o'.
  for (char& c : text) c = static_cast<char>('a' + (seed = seed * 1103515245u + 12345u) % 26);
  OxFilterStream capped;
  // 8 megabytes, 32 times the text, so only bytes offered repeatedly could reach the cap.
  capped.setMaxOutputSize(1 << 23);
  struct Case {
    char const* name;
    OxFilters filters;
  } const cases[] = {{"raw", list({})}, {"gzip", list({OxFilters::GzipCompress})}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream full("/dev/full", std::ios::binary);
    if (!full.is_open()) GTEST_SKIP() << "no /dev/full";
    Ox::PrintCapture capture;
    {
      boost::iostreams::filtering_ostream writer;
      ASSERT_TRUE(capped.getWriterStream(c.filters, full, writer));
      writer.write(text.data(), static_cast<std::streamsize>(text.size()));
      writer.flush();
      EXPECT_TRUE(writer.bad());
      // Closing the chain may meet the refusing sink again and throw; the test has its answer by
      // then, and an escaping exception would fail it.
      try {
        writer.reset();
      } catch (std::exception const&) {
      }
    }
    // Read after the chain is gone, so that a cap message printed while closing would be caught as
    // well.
    EXPECT_EQ(capture.text(), "");
  }
}

TEST(OxFilterStream, NewFilterStreamsTakeTheProcessDefaultCap) {
  EXPECT_EQ(OxFilterStream::DefaultMaxOutputSize, std::size_t(256) * 1024 * 1024);
  EXPECT_EQ(OxFilterStream::defaultMaxOutputSize(), OxFilterStream::DefaultMaxOutputSize);
  OxFilterStream const before;
  // Applies to the whole process, so it is put back as soon as the objects are made, before any
  // check can end the test. An object takes the default when it is constructed: the one made
  // earlier keeps its own.
  OxFilterStream::setDefaultMaxOutputSize(3);
  OxFilterStream const after;
  OxFilterStream const copy(after);
  OxFilterStream::setDefaultMaxOutputSize(OxFilterStream::DefaultMaxOutputSize);
  EXPECT_EQ(before.maxOutputSize(), OxFilterStream::DefaultMaxOutputSize);
  EXPECT_EQ(after.maxOutputSize(), 3u);
  EXPECT_EQ(copy.maxOutputSize(), 3u);
  std::string out;
  Ox::PrintCapture capture;
  // Four bytes exceed the cap of 3, while the three of the next call just fit.
  EXPECT_FALSE(after.filterInput(list({}), std::string("abcd"), out));
  EXPECT_TRUE(after.filterInput(list({}), std::string("abc"), out));
  EXPECT_EQ(out, "abc");
}

// What the transports run over every message: once warm, a string call
// allocates nothing.
TEST(OxFilterStream, WarmStringCallsAllocateNothing) {
  if (!OxAllocationCount::counts()) GTEST_SKIP() << "this build cannot count allocations";
  std::string const text = document().substr(0, 1024);
  OxFilterStream const fs;
  for (OxFilters const& pack : {list({OxFilters::ZlibCompress}),
                                list({OxFilters::Bzip2Compress, OxFilters::Base64Encode}), list({})}) {
    SCOPED_TRACE(pack.getFilterArgs().size());
    OxFilters const unpack = pack.invert();
    std::string packed, back;
    // The first round is the warm-up: the strings grow to their final size, and what the calls
    // keep for reuse is set up.
    ASSERT_TRUE(fs.filterInput(pack, text, packed));
    ASSERT_TRUE(fs.filterInput(unpack, packed, back));
    // Counts from its construction, so the warm-up is left out.
    OxAllocationCount const count;
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(fs.filterInput(pack, text, packed));
      ASSERT_TRUE(fs.filterInput(unpack, packed, back));
    }
    EXPECT_EQ(count.count(), 0u);
    EXPECT_EQ(back, text);
  }
}
