// Seeds of the reader target: documents written by the toolkit's writer
// (elements, attributes, content, escapes, namespaces) and include elements
// of the kinds the scratch folder answers (a part, a nested include, a newer
// version, a cycle, a missing file, the input itself).

#include <sstream>
#include <string>

#include "fuzz/support/oxFuzzSupport.h"
#include "xml/oxXmlWriter.h"

namespace {

std::string written() {
  std::ostringstream out;
  {
    OxXmlWriter writer("buffer", out);
    writer.writeStartTag(OxToken(OxXml::OxXmlNamespace + "root"));
    writer.setAttributeName(OxXml::OxVersionToken);
    writer.data(OxVersion);
    writer.writeStartTag(OxToken(OxXml::OxXmlNamespace + "values"));
    writer.setAttributeName(OxToken("size"));
    writer.data("3");
    for (char const* value : {"1.5", "-2", "1e+300"}) writer.data(value);
    writer.writeEndTag();
    writer.writeStartTag(OxToken("text"));
    writer.data("a <b> & \"c\" 'd'");
    writer.writeEndTag();
    writer.writeEndTag();
  }
  return out.str();
}

void makeSeeds(OxFuzz::SeedWriter& seeds) {
  for (char choice : {'\0', '\x01', '\x07'}) {
    std::string const c(1, choice);
    std::string const n = std::to_string(static_cast<int>(choice));
    seeds.add("written-" + n, c + written());
    for (char const* href :
         {"part.xml", "nested.xml", "newer.xml", "self.xml", "missing.xml", "input.xml", "empty.xml"})
      seeds.add(std::string("include-") + href + "-" + n,
                c + "<root version=\"2.0.0\"><a>1</a><OxInclude type=\"simple\" href=\"" + href +
                    "\"/><b x=\"1\">two words</b></root>\n");
  }
  seeds.add("comments", std::string(1, '\x02') +
                            "<?xml version=\"1.0\"?>\n<!-- c --><r xmlns:p=\"urn:p\"><p:e p:a=\"&#x41;\"/>"
                            "<![CDATA[raw]]></r>\n");
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
