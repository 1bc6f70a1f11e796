/*
 * Checks how OxSystemAllLoader picks a member loader from a file name, how it reads or refuses XML
 * documents, and how its options survive copying and XML. The dispatch test uses a subclass that
 * logs the virtual accessors and the XML call, then compares that log with the choice expected for
 * files of junk text. The fixture works in a scratch folder and changes the converter library's
 * folder, which is static state, so SetUp and TearDown must stay paired. The round-trip tests
 * write a loader, read it back and compare both the objects and the text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "convertSystem/loaders/oxConvertApiLibrary.h"
#include "convertSystem/loaders/oxSystemAllLoader.h"
#include "convertSystem/oxConvertTokens.h"
#include "foundCore/oxPrint.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "tests/support/oxSelfTestScratch.h"
#include "visualization/oxVisTokens.h"
#include "visualization/oxVisualizableStatedSystem.h"

namespace {

/// Records which member loader the dispatch asked for (through the virtual
/// accessors, as the dispatch must) and the path the XML path was given.
class RecordingAllLoader : public OxSystemAllLoader {
public:
  // Mutable because the overrides that append to it are const. Nothing clears it, so a test needs
  // a fresh loader for each name it tries.
  mutable std::vector<std::string> chosen;

  // The qualified call reaches the base version directly; an unqualified one would enter this
  // override again without end. The base's own loader is returned, so the real load still runs
  // after the choice is logged. The eight accessors below follow the same pattern.
  OxSystem3dsLoader const& system3dsLoader() const override {
    return note("3ds", OxSystemAllLoader::system3dsLoader());
  }
  OxSystemAseLoader const& systemAseLoader() const override {
    return note("ase", OxSystemAllLoader::systemAseLoader());
  }
  OxSystemCfgLoader const& systemCfgLoader() const override {
    return note("cfg", OxSystemAllLoader::systemCfgLoader());
  }
  OxSystemPntpLoader const& systemPntpLoader() const override {
    return note("pntp", OxSystemAllLoader::systemPntpLoader());
  }
  OxSystemS3dsLoader const& systemS3dsLoader() const override {
    return note("s3ds", OxSystemAllLoader::systemS3dsLoader());
  }
  OxSystemSaseLoader const& systemSaseLoader() const override {
    return note("sase", OxSystemAllLoader::systemSaseLoader());
  }
  OxSystemVecLoader const& systemVecLoader() const override {
    return note("vec", OxSystemAllLoader::systemVecLoader());
  }
  OxSystemTecplotLoader const& systemTecplotLoader() const override {
    return note("tecplot", OxSystemAllLoader::systemTecplotLoader());
  }
  OxSystemVrml97Loader const& systemVrml97Loader() const override {
    return note("vrml97", OxSystemAllLoader::systemVrml97Loader());
  }
  bool loadVisualizableStatedSystemFromXmlFile(OxVisualizableStatedSystem& document,
                                               std::string const& fileName) const override {
    // The path is logged along with the choice, so "system.xml" becomes "xml system.xml" and a
    // test sees which name reached the XML reader.
    chosen.push_back("xml " + fileName);
    return OxSystemAllLoader::loadVisualizableStatedSystemFromXmlFile(document, fileName);
  }

private:
  // Hands back the same reference it was given, so logging neither copies nor replaces the loader
  // that the dispatch goes on to use.
  template <class T>
  T const& note(char const* name, T const& loader) const {
    chosen.push_back(name);
    return loader;
  }
};

class OxSystemAllLoaderFiles : public OxSelfTestScratch {
protected:
  void SetUp() override {
    OxSelfTestScratch::SetUp();
    // A name no loader takes must not reach any module here.
    ASSERT_TRUE(OxConvertApiLibrary::setFolder(""));
  }
  // The folder setting outlives the fixture object; without this reset, tests run later in the
  // same process would inherit it.
  void TearDown() override {
    OxConvertApiLibrary::useDefaultFolder();
    OxSelfTestScratch::TearDown();
  }
  // Creates the parent folder for names such as "arm.cfg/world.wrl"; a bare name has no parent
  // path and skips that step. Binary mode keeps the bytes as given on each platform, and the
  // temporary stream closes at the end of its statement, so the file is complete before a loader
  // opens it.
  static void writeFile(std::string const& name, std::string const& text) {
    std::filesystem::path const path(name);
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream(name, std::ios::binary) << text;
  }
};

TEST_F(OxSystemAllLoaderFiles, DispatchByLocatedPath) {
  struct Case {
    char const* file;
    std::string chosen;  // "" for the converter library
  };
  // Matching is by substring of the whole path, not by final extension: "model.xml.gz" contains
  // ".xml" and takes the XML path. Letter case matters too: "robot.ase" and "robot.ASE" match,
  // while the mixed "robot.Ase" matches neither form and falls through to the converter library.
  Case const cases[] = {
      {"robot.3ds", "3ds"},
      {"robot.3DS", "3ds"},
      {"robot.ASE", "ase"},
      {"robot.ase", "ase"},
      {"robot.Ase", ""},
      {"robot.cfg", "cfg"},
      {"part.pntp", "pntp"},
      {"part.s3ds", "s3ds"},
      {"part.sase", "sase"},
      {"grid.stec", "tecplot"},
      {"mesh.vec", "vec"},
      {"world.wrl", "vrml97"},
      {"world.WRL", "vrml97"},
      {"system.xml", "xml system.xml"},
      {"system.oxx", "xml system.oxx"},
      {"model.xml.gz", "xml model.xml.gz"},
      {"model.oxz", "xml model.oxz"},
      // Folders count: ".xml" is tested first, ".cfg" before ".wrl".
      {"in.xml/robot.3ds", "xml in.xml/robot.3ds"},
      {"arm.cfg/world.wrl", "cfg"},
      // Earlier substrings win anywhere in the name.
      {"robot.3ds.vec", "3ds"},
      {"robot.vec.wrl", "vec"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.file);
    // The file must exist, since a name that is not found is refused before the dispatch. Its junk
    // content makes the load fail for each case, so the log alone shows which loader was picked.
    writeFile(c.file, "not a valid file of any kind\n");
    RecordingAllLoader loader;
    OxVisualizableStatedSystem document;
    Ox::PrintCapture capture;
    EXPECT_FALSE(loader.loadVisualizableStatedSystemFromFile(document, c.file));
    // Comparing whole vectors also checks the count: "robot.3DS" must log exactly one "3ds", and
    // "robot.Ase" nothing.
    std::vector<std::string> const expected =
        c.chosen.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.chosen};
    EXPECT_EQ(loader.chosen, expected);
    // The converter library is off here: no message.
    if (c.chosen.empty()) {
      EXPECT_EQ(capture.text(), "");
    }
  }
}

TEST_F(OxSystemAllLoaderFiles, NameNotFoundFailsSilently) {
  // "missing.3ds" would match the 3ds loader by name, yet the log stays empty: the file is located
  // before a loader is chosen.
  RecordingAllLoader loader;
  OxVisualizableStatedSystem document;
  Ox::PrintCapture capture;
  EXPECT_FALSE(loader.loadVisualizableStatedSystemFromFile(document, "missing.3ds"));
  EXPECT_TRUE(loader.chosen.empty());
  EXPECT_EQ(capture.text(), "");
}

TEST_F(OxSystemAllLoaderFiles, XmlPathReadsSystemDocumentsOnly) {
  OxVisualizableStatedSystem const sample = OxVisualizableStatedSystem::testObject();
  // The plain writer gives uncompressed XML, the form this path can read; the gzip cases further
  // down use writeToFile instead.
  ASSERT_TRUE(sample.writeToFilePlain("system.xml", OxVis::OxVisualizableStatedSystemToken));
  ASSERT_TRUE(sample.writeToFilePlain("system.oxx", OxVis::OxVisualizableStatedSystemToken));
  for (char const* name : {"system.xml", "system.oxx"}) {
    SCOPED_TRACE(name);
    OxVisualizableStatedSystem document;
    Ox::PrintCapture capture;
    EXPECT_TRUE(OxSystemAllLoader().loadVisualizableStatedSystemFromFile(document, name));
    EXPECT_TRUE(document == sample);
    EXPECT_EQ(capture.text(), "");
  }

  // The raw text of the valid document is the source for the damaged variants below, so system.xml
  // has to be written before this point.
  std::ifstream in("system.xml");
  std::stringstream whole;
  whole << in.rdbuf();
  std::string const text = whole.str();
  // A gzip document is not decompressed on this path.
  ASSERT_TRUE(sample.writeToFile("model.xml.gz", OxVis::OxVisualizableStatedSystemToken));
  ASSERT_TRUE(sample.writeToFile("model.oxz", OxVis::OxVisualizableStatedSystemToken));
  ASSERT_TRUE(OxStatedSystem::testObject().writeToFilePlain("stated.xml", OxManip::OxStatedSystemToken));
  // The namespace constant's last character is dropped to form the xmlns value. The element is
  // well formed but empty, so the refusal does not come from a syntax error.
  writeFile("newer.xml", "<visualizableStatedSystem xmlns=\"" +
                             OxVis::OxVisNamespace.substr(0, OxVis::OxVisNamespace.size() - 1) +
                             "\" version=\"3.0.0\"/>");
  writeFile("empty.xml", "");
  // Half of the text cannot include the root's end tag, which stands at the end of the document.
  writeFile("truncated.xml", text.substr(0, text.size() / 2));
  // An end tag too many: the reader reports it and reads on, and the stated
  // system closes before its state.
  std::string recovered = text;
  // Inserting the tag in front of its first occurrence gives two in a row. If the tag were absent,
  // find would return npos and insert would throw, so the case cannot quietly turn into a valid
  // document.
  std::string const closing = "</processingParameters>";
  recovered.insert(recovered.find(closing), closing);
  writeFile("recovered.xml", recovered);
  // The reader reports what it cannot parse; a stated system is refused
  // without a word.
  for (char const* name : {"model.xml.gz", "model.oxz", "stated.xml", "newer.xml", "empty.xml",
                           "truncated.xml", "recovered.xml"}) {
    SCOPED_TRACE(name);
    OxVisualizableStatedSystem document;
    Ox::PrintCapture capture;
    // Calls the XML function directly, so these names are not filtered by the dispatch first.
    EXPECT_FALSE(OxSystemAllLoader().loadVisualizableStatedSystemFromXmlFile(document, name));
    if (std::string(name) == "stated.xml") {
      EXPECT_EQ(capture.text(), "");
    }
    // Although the reader carries on after the stray tag, the load must still return false and the
    // message must name the file.
    if (std::string(name) == "recovered.xml") {
      EXPECT_NE(capture.text().find("recovered.xml is not well formed.\n"), std::string::npos)
          << capture.text();
    }
  }
  Ox::PrintCapture capture;
  OxVisualizableStatedSystem document;
  EXPECT_FALSE(OxSystemAllLoader().loadVisualizableStatedSystemFromXmlFile(document, "missing.xml"));
  EXPECT_EQ(capture.text(), "");
}

TEST_F(OxSystemAllLoaderFiles, XmlFormHoldsTheBaseThenNineMembers) {
  OxSystemAllLoader loader;
  loader.setLoadAsPolygon(false);
  OxSystemAseLoader ase;
  // 2.5 has an exact binary form, so the value read back from text can be compared with plain
  // equality.
  ase.setScaleFactor(2.5);
  loader.setSystemAseLoader(ase);
  ASSERT_TRUE(loader.writeToFilePlain("all.xml", OxConvert::OxSystemAllLoaderToken));
  OxSystemAllLoader back;
  ASSERT_TRUE(back.readFromFilePlain("all.xml"));
  EXPECT_TRUE(back == loader);
  EXPECT_FALSE(back.loadAsPolygon());
  EXPECT_EQ(back.systemAseLoader().scaleFactor(), 2.5);
  // Guards the comparison itself: an operator== that ignored these options would pass the check
  // above but fail here.
  EXPECT_FALSE(back == OxSystemAllLoader());

  std::ifstream in("all.xml");
  std::stringstream whole;
  whole << in.rdbuf();
  std::string const text = whole.str();
  EXPECT_NE(text.find("<loadAsPolygon>0</loadAsPolygon>"), std::string::npos);
  EXPECT_NE(text.find("<physicalSystemExpander"), std::string::npos);
  // Elements come in the writer's order (by name), each member once.
  for (char const* element :
       {"<system3dsLoader", "<systemAseLoader", "<systemCfgLoader", "<systemPntpLoader", "<systemS3dsLoader",
        "<systemSaseLoader", "<systemVecLoader", "<systemTecplotLoader", "<systemVrml97Loader"}) {
    // The names are searched without a closing bracket, so attributes or a self-closing tag do not
    // matter. Searching again from found + 1 catches a second copy of the same member.
    SCOPED_TRACE(element);
    std::size_t const found = text.find(element);
    ASSERT_NE(found, std::string::npos) << text;
    EXPECT_EQ(text.find(element, found + 1), std::string::npos);
  }
  // The indirection loaders write nothing of their own.
  EXPECT_EQ(text.find("<systemPntpLoader>"), std::string::npos) << text;
}

TEST_F(OxSystemAllLoaderFiles, CopiesKeepMemberOptions) {
  OxSystemAllLoader loader;
  OxSystem3dsLoader threeDs;
  threeDs.setLoadAsPolygon(false);
  loader.setSystem3dsLoader(threeDs);
  OxSystemAllLoader const copy(loader);
  // Default construction followed by assignment exercises operator=, whereas the line above uses
  // the copy constructor.
  OxSystemAllLoader assigned;
  assigned = loader;
  EXPECT_TRUE(copy == loader);
  EXPECT_TRUE(assigned == loader);
  // Reads the nested option itself, so the test does not rest on operator== looking inside the
  // member loaders.
  EXPECT_FALSE(copy.system3dsLoader().loadAsPolygon());
}

/// Sets one option of the all-format loader's text robot-description loader.
void setCfgOption(OxSystemAllLoader& loader, void (OxSystemCfgLoader::*set)(bool), bool value) {
  // The accessor gives a const reference, so the member is copied, changed and set back whole.
  // Options set earlier are carried along in the copy, which lets several calls in a row add up.
  OxSystemCfgLoader member = loader.systemCfgLoader();
  (member.*set)(value);
  loader.setSystemCfgLoader(member);
}

// Every written option away from its default survives a write and a read,
// into a fresh loader and into one that holds other options, and the read
// loader writes the same text again.
TEST_F(OxSystemAllLoaderFiles, OptionsAwayFromTheirDefaultsRoundTrip) {
  struct Case {
    char const* name;
    std::function<void(OxSystemAllLoader&)> change;
  };
  // Captures by value because the returned closure outlives this call's parameters.
  auto const cfg = [](void (OxSystemCfgLoader::*set)(bool), bool value) {
    return [set, value](OxSystemAllLoader& loader) { setCfgOption(loader, set, value); };
  };
  std::vector<Case> const cases = {
      {"loadAsPolygon", [](OxSystemAllLoader& loader) { loader.setLoadAsPolygon(false); }},
      {"ASE scale",
       [](OxSystemAllLoader& loader) {
         OxSystemAseLoader ase;
         ase.setScaleFactor(0.25);
         loader.setSystemAseLoader(ase);
       }},
      {"right arm", cfg(&OxSystemCfgLoader::setLoadRightArm, false)},
      {"left arm", cfg(&OxSystemCfgLoader::setLoadLeftArm, false)},
      {"head", cfg(&OxSystemCfgLoader::setLoadHead, false)},
      {"right fingers", cfg(&OxSystemCfgLoader::setLoadRightFingers, false)},
      {"left fingers", cfg(&OxSystemCfgLoader::setLoadLeftFingers, false)},
      {"right hand only", cfg(&OxSystemCfgLoader::setLoadRightHandOnly, true)},
  };
  // Every option changed at once: a source, and the target that already
  // holds other values for each single change.
  OxSystemAllLoader everything;
  // The changes accumulate: the six cfg cases each start from the member as the previous one left
  // it.
  for (Case const& c : cases) c.change(everything);
  // Index 0 is the loader with all changes; source s, from 1 on, has just the change of cases[s -
  // 1]. With eight cases there are nine sources.
  std::vector<OxSystemAllLoader> sources(1, everything);
  for (Case const& c : cases) {
    sources.emplace_back();
    c.change(sources.back());
  }
  for (std::size_t s = 0; s < sources.size(); ++s) {
    SCOPED_TRACE(s == 0 ? "every option" : cases[s - 1].name);
    OxSystemAllLoader const& source = sources[s];
    std::string text;
    ASSERT_TRUE(source.writeToBuffer(text, OxConvert::OxSystemAllLoaderToken));
    OxSystemAllLoader fresh;
    // Reading must also bring options back to their defaults. For "head", the target starts with
    // loadAsPolygon false and must end with it true, as in the source. For index 0 a default
    // loader is used, because "everything" already equals that source and would prove nothing.
    OxSystemAllLoader held = s == 0 ? OxSystemAllLoader() : everything;
    for (OxSystemAllLoader* target : {&fresh, &held}) {
      ASSERT_TRUE(target->readFromBuffer(text));
      EXPECT_TRUE(*target == source);
      std::string again;
      ASSERT_TRUE(target->writeToBuffer(again, OxConvert::OxSystemAllLoaderToken));
      EXPECT_EQ(again, text);
    }
  }
}

}  // namespace
