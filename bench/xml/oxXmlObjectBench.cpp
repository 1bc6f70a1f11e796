// Whole objects through the document protocol: a list of 10^5 compound
// elements, each holding a few basic values, written to and read from a
// buffer, against pugixml's DOM load and save of the same text.

#include <benchmark/benchmark.h>

#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "xml/oxToken.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlReader.h"
#include "xml/oxXmlWriter.h"

namespace {

// Must stay above the tokens: namespace-scope constants in one file are initialised in the order
// they stand, and every token except the one for "id" is built from this string.
std::string const BenchNamespace = OxXml::OxNamespaceBase + "mn#";
OxToken const ListToken = BenchNamespace + "list";
OxToken const ItemToken = BenchNamespace + "item";
OxToken const IdToken = "id";
OxToken const XToken = BenchNamespace + "x";
OxToken const YToken = BenchNamespace + "y";
OxToken const NameToken = BenchNamespace + "name";
OxToken const ActiveToken = BenchNamespace + "active";

// Shared by the sample, the reserve and the loss check in BM_OxReadObjects, and the item rate in
// BM_OxCopyAndRegister, so changing it here keeps them in step.
std::size_t const ItemCount = 100000;

class OxBenchItem : public OxXmlCompoundType {
public:
  OxXmlBasicType<unsigned int> m_id;
  OxXmlBasicType<double> m_x;
  OxXmlBasicType<double> m_y;
  OxXmlBasicType<std::string> m_name;
  OxXmlBasicType<bool> m_active;

  // Registration hands the base class the addresses of this object's own members, so it cannot be
  // shared between an item and its copy. The id goes in as an attribute, the other four under
  // namespace-qualified names.
  void registerComponents() override {
    OxXmlCompoundType::registerComponents();
    registerAttributeComponent(IdToken, &m_id);
    registerComponent(XToken, &m_x);
    registerComponent(YToken, &m_y);
    registerComponent(NameToken, &m_name);
    registerComponent(ActiveToken, &m_active);
  }
  bool equality(OxXmlObject const* other) const override { return dynamic_cast<OxBenchItem const*>(other); }
  OxXmlObject* clone() const override { return new OxBenchItem(*this); }
  OxXmlObject* newObject() const override { return new OxBenchItem; }
  bool selfTest() const override { return true; }
};

/// A list whose items are children named "item".
class OxBenchList : public OxXmlCompoundType {
public:
  std::vector<OxBenchItem> m_items;

  // No items are registered here. They repeat under one name and their number varies, so
  // writeElements and readValueFromSpecialToken handle them instead.
  void registerComponents() override { OxXmlCompoundType::registerComponents(); }
  // The list supplies the tags around each item, since an item writes itself without being told
  // the name it stands under.
  bool writeElements(OxXmlWriter& writer) const override {
    for (OxBenchItem const& item : m_items) {
      writer.writeStartTag(ItemToken);
      item.write(writer);
      writer.writeEndTag();
    }
    return true;
  }
  bool readValueFromSpecialToken(OxToken const& token, OxXmlReader& reader) override {
    // Only local names are compared, so an item element is accepted whatever its namespace. Any
    // other name is left to the base class.
    if (token.localName() != ItemToken.localName())
      return OxXmlCompoundType::readValueFromSpecialToken(token, reader);
    // The item is created in the vector first and then read in place, so no finished item has to
    // be copied in.
    m_items.emplace_back();
    m_items.back().read(reader);
    return true;
  }
  bool equality(OxXmlObject const* other) const override { return dynamic_cast<OxBenchList const*>(other); }
  OxXmlObject* clone() const override { return new OxBenchList(*this); }
  OxXmlObject* newObject() const override { return new OxBenchList; }
  bool selfTest() const override { return true; }
};

// Built on the first call and shared afterwards. The benchmarks fetch it before their timed loops,
// which keeps the construction out of the results.
OxBenchList const& sampleList() {
  static OxBenchList const list = [] {
    OxBenchList made;
    made.m_items.resize(ItemCount);
    for (std::size_t i = 0; i < ItemCount; ++i) {
      OxBenchItem& item = made.m_items[i];
      item.m_id = static_cast<unsigned int>(i);
      item.m_x = 0.001 * static_cast<double>(i) + 0.1;
      // The offset of 3 keeps the divisor above zero for item 0. Item 100, for example, gets x =
      // 0.2, y = -1/103, the name "link3" (100 % 97) and active = false (100 % 3 is 1).
      item.m_y = -1.0 / static_cast<double>(i + 3);
      item.m_name = "link" + std::to_string(i % 97);
      item.m_active = (i % 3) == 0;
    }
    return made;
  }();
  return list;
}

// The sample list as text, written once. Both parsers are given these same bytes, so their byte
// rates can be compared directly.
std::string const& sampleText() {
  static std::string const text = [] {
    std::string buffer;
    sampleList().writeToBuffer(buffer, ListToken);
    return buffer;
  }();
  return text;
}

void BM_OxWriteObjects(benchmark::State& state) {
  OxBenchList const& list = sampleList();
  // Kept across iterations so that its storage can be reused. The rate multiplies the iterations
  // by the final size, which relies on writeToBuffer replacing the contents rather than appending.
  std::string buffer;
  for (auto _ : state) {
    list.writeToBuffer(buffer, ListToken);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * buffer.size()));
}
BENCHMARK(BM_OxWriteObjects)->Unit(benchmark::kMillisecond);

void BM_OxReadObjects(benchmark::State& state) {
  std::string const& text = sampleText();
  for (auto _ : state) {
    OxBenchList list;
    // Room for every item up front: without it the growing vector would move items already read,
    // and that cost would be timed too.
    list.m_items.reserve(ItemCount);
    list.readFromBuffer(text);
    // Compares the number of items only; the values read are not checked.
    if (list.m_items.size() != ItemCount) state.SkipWithError("items lost");
    benchmark::DoNotOptimize(list.m_items.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_OxReadObjects)->Unit(benchmark::kMillisecond);

// Copies start unregistered; registering them must not rebuild tables.
void BM_OxCopyAndRegister(benchmark::State& state) {
  OxBenchList const& list = sampleList();
  for (auto _ : state) {
    // The copy of the whole vector is timed together with the registration of each copied item,
    // and both are freed again within the iteration.
    std::vector<OxBenchItem> copies(list.m_items);
    for (OxBenchItem& item : copies) item.xmlInit();
    benchmark::DoNotOptimize(copies.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * ItemCount));
}
BENCHMARK(BM_OxCopyAndRegister)->Unit(benchmark::kMillisecond);

void BM_PugiLoad(benchmark::State& state) {
  std::string const& text = sampleText();
  for (auto _ : state) {
    pugi::xml_document document;
    // load_buffer parses a private copy and leaves the text unchanged, so every iteration sees the
    // same input.
    pugi::xml_parse_result const result = document.load_buffer(text.data(), text.size());
    if (!result) state.SkipWithError("pugixml refused the text");
    benchmark::DoNotOptimize(document.first_child());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PugiLoad)->Unit(benchmark::kMillisecond);

// Collects pugixml's output in memory, as the counterpart of the string that writeToBuffer fills.
struct StringWriter : pugi::xml_writer {
  std::string text;
  void write(void const* data, std::size_t size) override {
    // pugixml delivers the document in pieces that are not null-terminated, so each piece is
    // appended by its size.
    text.append(static_cast<char const*>(data), size);
  }
};

void BM_PugiSave(benchmark::State& state) {
  pugi::xml_document document;
  // Parsed once outside the loop, so only the saving is timed.
  document.load_buffer(sampleText().data(), sampleText().size());
  std::size_t size = 0;
  for (auto _ : state) {
    StringWriter writer;
    document.save(writer, " ");
    size = writer.text.size();
    benchmark::DoNotOptimize(writer.text.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_PugiSave)->Unit(benchmark::kMillisecond);

}  // namespace
