// Reading and writing of large documents by the text layer, beside pugixml's
// DOM parse and save of the same documents.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <pugixml.hpp>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "xml/oxXmlReader.h"
#include "xml/oxXmlWriter.h"

namespace {

std::string const Ns = OxXml::OxNamespaceBase + "mn#";

/// Reads a string in place, without copying it into a stream.
class MemoryBuffer : public std::streambuf {
public:
  // Makes the whole string the get area. The string must outlive the buffer and stay unmodified;
  // at its end the inherited underflow reports end of file.
  explicit MemoryBuffer(std::string const& text) {
    // setg takes non-const pointers, but the characters are only ever read through them.
    char* begin = const_cast<char*>(text.data());
    setg(begin, begin, begin + text.size());
  }
};

/// Counts what is written and keeps nothing.
class NullBuffer : public std::streambuf {
public:
  std::size_t count = 0;

protected:
  // No put area is set, so single characters arrive here one by one. Returning the character
  // reports success; an end-of-file value would put the stream into a failed state.
  int_type overflow(int_type c) override {
    ++count;
    return c;
  }
  // Claims all n characters as written, since a smaller number would make the stream set its error
  // state.
  std::streamsize xsputn(char const*, std::streamsize n) override {
    count += static_cast<std::size_t>(n);
    return n;
  }
};

// One shared set of numbers for all documents, created on first use. writeElements uses the first
// 559998 of them and writeList all 900000.
std::vector<double> const& values() {
  static std::vector<double> const v = [] {
    // The fixed seed gives the same numbers on every run with the same standard library, so
    // documents and timings stay comparable.
    std::mt19937 generator(7);
    std::uniform_real_distribution<double> d(-1000.0, 1000.0);
    std::vector<double> out(900000);
    for (auto& x : out) x = d(generator);
    return out;
  }();
  return v;
}

/// Many small elements: points of three coordinates with an index attribute.
void writeElements(OxXmlWriter& w) {
  std::vector<double> const& v = values();
  // Tokens are built once before the loop, so joining the namespace and name is not paid for at
  // every element.
  OxToken const root(Ns + "points"), point(Ns + "point"), x(Ns + "x"), y(Ns + "y"), z(Ns + "z");
  OxToken const index("index");
  OxToken const* const coordinates[3] = {&x, &y, &z};
  char buffer[32];
  std::string text;  // reused, as the value writers reuse theirs
  w.writeStartTag(root);
  // Three values per point: i runs 0, 3, ... 559995, which makes 186666 points with indices 0 to
  // 186665. PugiBuildAndSave repeats these bounds and must change along with them.
  for (std::size_t i = 0; i + 2 < 560000; i += 3) {
    w.writeStartTag(point);
    w.setAttributeName(index);
    // to_chars adds no terminating null, so the length comes from the returned end pointer. For i
    // = 12 the text is "4".
    text.assign(buffer, static_cast<std::size_t>(std::to_chars(buffer, buffer + 32, i / 3).ptr - buffer));
    w.data(text);
    for (int k = 0; k < 3; ++k) {
      w.writeStartTag(*coordinates[k]);
      w.type(typeid(double));
      // formatReal fills the buffer and returns the length, which assign needs as its second
      // argument.
      text.assign(buffer, OxXmlWriter::formatReal(v[i + k], buffer));
      w.data(text);
      w.writeEndTag();
    }
    w.writeEndTag();
  }
  w.writeEndTag();
}

/// One long list of numbers as the content of one element.
void writeList(OxXmlWriter& w) {
  std::vector<double> const& v = values();
  char buffer[32];
  std::string text;
  w.writeStartTag(OxToken(Ns + "list"));
  w.writeStartTag(OxToken(Ns + "group"));
  // Each number is handed over as a separate piece of data, with no separator added here.
  for (double x : v) {
    w.type(typeid(double));
    text.assign(buffer, OxXmlWriter::formatReal(x, buffer));
    w.data(text);
  }
  w.writeEndTag();
  w.writeEndTag();
}

// Both documents are built on the first call, whichever one is asked for. Callers fetch the text
// before their timed loop, so this is not measured.
std::string const& document(bool list) {
  static std::string const elements = [] {
    std::ostringstream s;
    OxXmlWriter w("bench.xml", s);
    writeElements(w);
    return s.str();
  }();
  static std::string const numbers = [] {
    std::ostringstream s;
    OxXmlWriter w("bench.xml", s);
    writeList(w);
    return s.str();
  }();
  return list ? numbers : elements;
}

// Text that does not start with a number, or whose value is out of range, leaves x at 0.0. Parsing
// stops at the first unusable character, so "12ab" gives 12, while a leading space gives 0.
double number(std::string const& text) {
  double x = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), x);
  return x;
}

/// Tokenizes the document and walks it: every attribute value and content
/// word is taken, and converted to a number when `convert` is set.
double walk(std::string const& text, bool convert) {
  // Buffer, stream and reader each refer to the one before, so they must be declared in this order
  // and are destroyed in reverse.
  MemoryBuffer buffer(text);
  std::istream in(&buffer);
  OxXmlReader reader("bench.xml", in);
  double sum = 0.0;
  // Events 0 and 5 end the walk. Events 1 and 3 are drained of attributes, event 4 of content, and
  // any other event is passed over.
  for (int event = reader.readXml(); event != 0 && event != 5; event = reader.readXml()) {
    if (event == 1 || event == 3)
      while (reader.remainingNumOfAttributes() > 0)
        sum += convert ? number(reader.attributeValue()) : double(reader.attributeValue().size());
    if (event == 4) {
      // Set again at each content event, before the first word is asked for. The inner loop relies
      // on every content() call using up one word.
      reader.setContentVectorFlag(true);
      while (reader.isContentAvailable())
        sum += convert ? number(reader.content()) : double(reader.content().size());
    }
  }
  // Returned so that the caller can pass it to DoNotOptimize; otherwise the compiler could drop
  // the work. Without conversion it is the total length of all values and words.
  return sum;
}

// Takes every value as text without converting it. The difference from OxReadNumbers is the cost
// of parsing the numbers.
void OxRead(benchmark::State& state) {
  std::string const& text = document(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(walk(text, false));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void OxReadNumbers(benchmark::State& state) {
  std::string const& text = document(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(walk(text, true));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// Parses into a DOM without visiting it. The document is created and destroyed inside the loop, so
// allocating and freeing the nodes is timed as well.
void PugiParse(benchmark::State& state) {
  std::string const& text = document(state.range(0) != 0);
  for (auto _ : state) {
    pugi::xml_document doc;
    benchmark::DoNotOptimize(doc.load_buffer(text.data(), text.size()));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// Counterpart of OxReadNumbers: after the parse, every attribute and every number in the text
// nodes is converted and summed.
void PugiParseAndWalk(benchmark::State& state) {
  std::string const& text = document(state.range(0) != 0);
  for (auto _ : state) {
    pugi::xml_document doc;
    doc.load_buffer(text.data(), text.size());
    double sum = 0.0;
    struct Walker : pugi::xml_tree_walker {
      // A local struct cannot use the variables of the enclosing function, so the sum is reached
      // through this pointer, which must be set before traverse.
      double* sum;
      bool for_each(pugi::xml_node& node) override {
        for (auto a : node.attributes()) *sum += a.as_double();
        if (node.type() == pugi::node_pcdata) {
          char const* p = node.value();
          char* end = nullptr;
          // strtod skips leading blanks and sets end to p when nothing converts, which stops the
          // loop. "1 2.5" adds 1, then 2.5, and the third call finds nothing.
          for (double x = std::strtod(p, &end); end != p; x = std::strtod(p, &end)) {
            *sum += x;
            p = end;
          }
        }
        // Returning false would stop the traversal at this node.
        return true;
      }
    } walker;
    walker.sum = &sum;
    doc.traverse(walker);
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void OxWrite(benchmark::State& state) {
  bool const list = state.range(0) != 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    NullBuffer sink;
    std::ostream out(&sink);
    {
      // The writer lives in an inner block so that it is destroyed before the count is read, and
      // anything it writes while closing is included.
      OxXmlWriter w("bench.xml", out);
      if (list)
        writeList(w);
      else
        writeElements(w);
    }
    bytes = sink.count;
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void PugiSave(benchmark::State& state) {
  std::string const& text = document(state.range(0) != 0);
  pugi::xml_document doc;
  // The DOM is loaded once before the loop, so only the saving is timed. The rate uses the bytes
  // pugixml itself puts out, which need not equal the size of the loaded text.
  doc.load_buffer(text.data(), text.size());
  std::size_t bytes = 0;
  for (auto _ : state) {
    NullBuffer sink;
    std::ostream out(&sink);
    doc.save(out, " ");
    bytes = sink.count;
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

/// Builds the same document with pugixml from the values and saves it: the
/// counterpart of `OxWrite`, which formats every number as it writes.
void PugiBuildAndSave(benchmark::State& state) {
  bool const list = state.range(0) != 0;
  std::vector<double> const& v = values();
  std::size_t bytes = 0;
  for (auto _ : state) {
    pugi::xml_document doc;
    if (list) {
      pugi::xml_node group = doc.append_child("list").append_child("group");
      // The list becomes a single text node, so all numbers are joined with spaces here before
      // they are set. They pass through formatReal, as in writeList.
      std::string text;
      char buffer[32];
      for (double x : v) {
        if (!text.empty()) text += ' ';
        text.append(buffer, OxXmlWriter::formatReal(x, buffer));
      }
      group.text().set(text.c_str());
    } else {
      pugi::xml_node root = doc.append_child("points");
      for (std::size_t i = 0; i + 2 < 560000; i += 3) {
        pugi::xml_node point = root.append_child("point");
        point.append_attribute("index").set_value(static_cast<unsigned long long>(i / 3));
        // Here pugixml formats the number itself, with 20 as the precision argument, unlike the
        // list branch.
        point.append_child("x").text().set(v[i], 20);
        point.append_child("y").text().set(v[i + 1], 20);
        point.append_child("z").text().set(v[i + 2], 20);
      }
    }
    NullBuffer sink;
    std::ostream out(&sink);
    doc.save(out, " ");
    bytes = sink.count;
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

/// `levels` nested elements, each declaring a prefix of its own: the cost of
/// checking a declaration must not grow with the depth.
std::string nestedDeclarations(int levels) {
  std::string text = "<r>";
  for (int i = 0; i < levels; ++i) text += "<e xmlns:p" + std::to_string(i) + "=\"" + Ns + "\">";
  for (int i = 0; i < levels; ++i) text += "</e>";
  return text + "</r>";
}

void OxReadNestedDeclarations(benchmark::State& state) {
  std::string const text = nestedDeclarations(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(walk(text, false));
  // Gives the depth to the complexity fit that the registration requests with Complexity(), which
  // relates time to this number.
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void PugiParseNestedDeclarations(benchmark::State& state) {
  std::string const text = nestedDeclarations(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    pugi::xml_document doc;
    benchmark::DoNotOptimize(doc.load_buffer(text.data(), text.size()));
  }
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

}  // namespace

// Argument 0: many small elements; 1: one long list of numbers.
BENCHMARK(OxRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(OxReadNumbers)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PugiParse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PugiParseAndWalk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(OxWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PugiSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PugiBuildAndSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
// Argument: the nesting depth.
BENCHMARK(OxReadNestedDeclarations)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();
// The depths are 1024, 4096, 16384 and 65536, the same as for OxReadNestedDeclarations, so the two
// fitted growth curves can be set side by side.
BENCHMARK(PugiParseNestedDeclarations)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();
