#ifndef OX_CONVERTSYSTEM_FORMATS_OXSYSTEMCFGLOADER_H
#define OX_CONVERTSYSTEM_FORMATS_OXSYSTEMCFGLOADER_H

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "convertSystem/formats/oxVecPhysicalExtentConverter.h"
#include "convertSystem/loaders/oxBaseSystemLoader.h"
#include "xml/oxXmlBasicType.h"

class OxCoordinateSystemTransformation;
class OxIndividualManipulator;
class OxManipulatorLink;
class OxManipulatorSelfCollisionLinkMap;
class OxPolyPhysicalExtent;

/// The loader of text descriptions of a humanoid upper body: a tail (the
/// trunk chain), a head, two seven-link arms and a five-fingered hand on each
/// arm, assembled into one manipulator.
///
/// A description is two text files. The ".cfg" file names the structure
/// file ("@STRUCT_FILE") and lists, section by section, each link's line:
/// key, name, a (cm), alpha (deg), d (cm), joint offset (deg), an unused
/// value, lower and upper limit (deg). It is read strictly forward: a line
/// passed over by a search is never seen again. The structure file gives,
/// per link name, a "SYSTEM" pose block (inches, degrees) and "MODEL" blocks
/// naming VEC geometry files, relative to the description's folder.
///
/// Short input never reads past a line or past the structure lines: a link
/// line with fewer than seven numbers, and a SYSTEM or MODEL block whose
/// lines run past the last structure line, take 0 for what is missing, with
/// a message naming the line. Every message has type 4.
///
/// The document holds the VEC converter and the six part-selection flags
/// (the base class's members are not written). A load changes neither the
/// loader nor, when it fails, the caller's document.
class OxSystemCfgLoader : public OxBaseSystemLoader {
public:
  using LinkVector = std::vector<OxManipulatorLink>;
  /// The five fingers of a hand: thumb, index, middle, ring, little finger.
  using FingerVector = std::vector<LinkVector>;
  using StructureLines = std::vector<std::string>;

  OxSystemCfgLoader();
  OxSystemCfgLoader(OxSystemCfgLoader const& other);
  ~OxSystemCfgLoader() override;
  OxSystemCfgLoader& operator=(OxSystemCfgLoader const& other);

  OxXmlObject* clone() const override;
  /// Round trip through "selfTest/OxSystemCfgLoader.xml", then an assigned
  /// and a copied loader.
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  /// The converter, then the flags: right arm, left arm, head, right
  /// fingers, left fingers, right hand only.
  void registerComponents() override;

  OxToken token() const override;
  /// Opens the description file and loads from it (the folder of the file
  /// is the text up to its last "/"). `document` changes only on success.
  bool loadVisualizableStatedSystemFromFile(OxVisualizableStatedSystem& document,
                                            std::string const& fileName) const override;

  virtual OxVecPhysicalExtentConverter const& vecPhysicalExtentConverter() const;
  virtual void setVecPhysicalExtentConverter(OxVecPhysicalExtentConverter const& converter);
  virtual bool loadRightArm() const;
  virtual void setLoadRightArm(bool flag);
  virtual bool loadLeftArm() const;
  virtual void setLoadLeftArm(bool flag);
  virtual bool loadHead() const;
  virtual void setLoadHead(bool flag);
  virtual bool loadRightFingers() const;
  virtual void setLoadRightFingers(bool flag);
  virtual bool loadLeftFingers() const;
  virtual void setLoadLeftFingers(bool flag);
  /// Every label pair of the manipulator as not checked, then the fixed 83
  /// pairs of arm and tail links as candidates; true.
  virtual bool buildSelfCollisionLinkMap(OxManipulatorSelfCollisionLinkMap& map,
                                         OxIndividualManipulator const& manipulator) const;
  virtual bool loadRightHandOnly() const;
  /// Also sets the right arm and right fingers on, and the left arm, the
  /// head and the left fingers to the negated flag.
  virtual void setLoadRightHandOnly(bool flag);

  /// The section readers size `links` to the part's link count, find the
  /// part's marker and read its link lines; false with a message when the
  /// marker or a link key is missing.
  virtual bool loadRightArmLinks(std::istream& stream, StructureLines const& lines, std::string const& folder,
                                 LinkVector& links) const;
  virtual bool loadLeftArmLinks(std::istream& stream, StructureLines const& lines, std::string const& folder,
                                LinkVector& links) const;
  /// Also merges the "Head_System" geometry into the last head link; with
  /// that entry present the result is true whatever the link lines gave.
  virtual bool loadHeadLinks(std::istream& stream, StructureLines const& lines, std::string const& folder,
                             LinkVector& links) const;
  virtual bool loadTailLinks(std::istream& stream, StructureLines const& lines, std::string const& folder,
                             LinkVector& links) const;
  /// Fills links[i] from the line holding prefix + i as a whole word:
  /// geometry and frames from the structure entry of its name (none: empty
  /// geometry, identity frames), craig Denavit-Hartenberg kinematics, the
  /// standard actuator, the name as label (a line holding only its key
  /// names no entry and gives an empty label). False when a key was missing
  /// (each missing key has its message and leaves its link as it was).
  virtual bool loadLinks(std::istream& stream, StructureLines const& lines, std::string const& folder,
                         std::string const& prefix, LinkVector& links) const;
  virtual bool loadVisualizableStatedSystemFromStream(OxVisualizableStatedSystem& document,
                                                      std::string const& folder, std::istream& stream) const;
  /// The pose of the entry's first "SYSTEM" block at or after line `entry`
  /// (with `chain`, the further blocks before the "MODEL" line composed onto
  /// it, the new block applied first). False, pose untouched, when no such
  /// line follows.
  virtual bool getSystemPose(StructureLines const& lines, unsigned int entry, bool chain,
                             OxCoordinateSystemTransformation& pose) const;
  /// The geometry and pose of the entry's first "MODEL" block at or after
  /// line `entry`; with `subModels`, the further MODEL blocks before the next
  /// "SYSTEM" line are moved by their poses and merged into the geometry. A
  /// geometry file that cannot be read leaves the geometry as it was (after
  /// the converter's message). False, both untouched, when no such line
  /// follows.
  virtual bool getModelPhysicalExtentAndPose(StructureLines const& lines, unsigned int entry,
                                             std::string const& folder, bool subModels,
                                             OxPolyPhysicalExtent& geometry,
                                             OxCoordinateSystemTransformation& pose) const;
  /// Merges the "Arm_Base_R" geometry into the last tail link and attaches
  /// the arm there; false when that entry is missing (the arm is attached
  /// all the same, with the identity precursor) or the tail is empty.
  virtual bool connectRightArmToTail(std::istream& stream, StructureLines const& lines,
                                     std::string const& folder, LinkVector const& arm,
                                     LinkVector& tail) const;
  virtual bool connectLeftArmToTail(std::istream& stream, StructureLines const& lines,
                                    std::string const& folder, LinkVector const& arm, LinkVector& tail) const;
  /// Attaches the head 0.12065 m along z of the last tail link; false only
  /// for an empty tail.
  virtual bool connectHeadToTail(std::istream& stream, StructureLines const& lines, std::string const& folder,
                                 LinkVector const& head, LinkVector& tail) const;
  /// The same three, taking the part's links over (`arm` or `head` is left
  /// empty) instead of copying them. A class derived from this one goes
  /// through its own overrides above, with `arm` or `head` left as it was.
  bool connectRightArmToTail(std::istream& stream, StructureLines const& lines, std::string const& folder,
                             LinkVector&& arm, LinkVector& tail) const;
  bool connectLeftArmToTail(std::istream& stream, StructureLines const& lines, std::string const& folder,
                            LinkVector&& arm, LinkVector& tail) const;
  bool connectHeadToTail(std::istream& stream, StructureLines const& lines, std::string const& folder,
                         LinkVector&& head, LinkVector& tail) const;
  /// The first line number at or after `start` holding `text`; false,
  /// `location` untouched, when none does.
  virtual bool findFirstLocationContaining(StructureLines const& lines, std::string const& text,
                                           unsigned int& location, unsigned int start) const;
  /// The same for a line holding `word` but not `word` followed by "_".
  virtual bool findFirstLocationContainingWholeWordOnly(StructureLines const& lines, std::string const& word,
                                                        unsigned int& location, unsigned int start) const;
  /// Advances to the next uncommented line holding `text`; false at the end
  /// of the stream, even when the last line (without a line feed) holds it.
  virtual bool getNextLineContaining(std::istream& stream, std::string& line, std::string const& text) const;
  virtual bool getNextLineContainingWholeWordOnly(std::istream& stream, std::string& line,
                                                  std::string const& word) const;
  /// The next line that does not begin with "#"; false when that line is
  /// empty (an empty line ends the call) or when the stream ends on an
  /// empty line.
  virtual bool getNextUncommentedLine(std::istream& stream, std::string& line) const;

  // The finger sections and attachments, one per finger of each hand.
  bool loadRightThumbLinks(std::istream& stream, StructureLines const& lines, std::string const& folder,
                           LinkVector& links) const;
  bool loadRightIndexLinks(std::istream& stream, StructureLines const& lines, std::string const& folder,
                           LinkVector& links) const;
  bool loadRightMiddleLinks(std::istream& stream, StructureLines const& lines, std::string const& folder,
                            LinkVector& links) const;
  bool loadRightRingLinks(std::istream& stream, StructureLines const& lines, std::string const& folder,
                          LinkVector& links) const;
  bool loadRightPinkyLinks(std::istream& stream, StructureLines const& lines, std::string const& folder,
                           LinkVector& links) const;
  bool loadLeftThumbLinks(std::istream& stream, StructureLines const& lines, std::string const& folder,
                          LinkVector& links) const;
  bool loadLeftIndexLinks(std::istream& stream, StructureLines const& lines, std::string const& folder,
                          LinkVector& links) const;
  bool loadLeftMiddleLinks(std::istream& stream, StructureLines const& lines, std::string const& folder,
                           LinkVector& links) const;
  bool loadLeftRingLinks(std::istream& stream, StructureLines const& lines, std::string const& folder,
                         LinkVector& links) const;
  bool loadLeftPinkyLinks(std::istream& stream, StructureLines const& lines, std::string const& folder,
                          LinkVector& links) const;
  /// Attaches the five fingers (in the order of `fingers`) to the arm's last
  /// link; true when the palm entry ("Palm_Frame_R") exists.
  bool connectRightFingersToRightArm(std::istream& stream, StructureLines const& lines,
                                     std::string const& folder, FingerVector const& fingers,
                                     LinkVector& arm) const;
  bool connectLeftFingersToLeftArm(std::istream& stream, StructureLines const& lines,
                                   std::string const& folder, FingerVector const& fingers,
                                   LinkVector& arm) const;
  /// Each attaches one finger to the arm's last link, placed by the
  /// translation of the finger's entry and a fixed rotation (identity
  /// without the entry); true when the entry exists.
  bool addRightThumbLinksToRightHand(StructureLines const& lines, std::string const& folder,
                                     LinkVector const& finger, LinkVector& arm) const;
  bool addRightIndexLinksToRightHand(StructureLines const& lines, std::string const& folder,
                                     LinkVector const& finger, LinkVector& arm) const;
  bool addRightMiddleLinksToRightHand(StructureLines const& lines, std::string const& folder,
                                      LinkVector const& finger, LinkVector& arm) const;
  bool addRightRingLinksToRightHand(StructureLines const& lines, std::string const& folder,
                                    LinkVector const& finger, LinkVector& arm) const;
  bool addRightPinkyLinksToRightHand(StructureLines const& lines, std::string const& folder,
                                     LinkVector const& finger, LinkVector& arm) const;
  bool addLeftThumbLinksToLeftHand(StructureLines const& lines, std::string const& folder,
                                   LinkVector const& finger, LinkVector& arm) const;
  bool addLeftIndexLinksToLeftHand(StructureLines const& lines, std::string const& folder,
                                   LinkVector const& finger, LinkVector& arm) const;
  bool addLeftMiddleLinksToLeftHand(StructureLines const& lines, std::string const& folder,
                                    LinkVector const& finger, LinkVector& arm) const;
  bool addLeftRingLinksToLeftHand(StructureLines const& lines, std::string const& folder,
                                  LinkVector const& finger, LinkVector& arm) const;
  bool addLeftPinkyLinksToLeftHand(StructureLines const& lines, std::string const& folder,
                                   LinkVector const& finger, LinkVector& arm) const;

  bool operator==(OxSystemCfgLoader const& other) const;
  bool operator!=(OxSystemCfgLoader const& other) const { return !(*this == other); }

  static OxToken const& classToken();
  static OxSystemCfgLoader nullObject() { return OxSystemCfgLoader(); }
  static OxSystemCfgLoader testObject() { return OxSystemCfgLoader(); }

  /// Metres per centimetre and radians per degree of the description files.
  static double const m_theCentimetre;
  static double const m_theDegree;

private:
  struct FingerSection;
  struct FingerMount;
  static FingerSection const m_theFingerSections[10];
  static FingerMount const m_theFingerMounts[10];

  bool loadFingerLinks(FingerSection const& section, std::istream& stream, StructureLines const& lines,
                       std::string const& folder, LinkVector& links) const;
  /// Attaches the finger's links (taken over) below the hand's last link,
  /// placed by the finger's entry (the identity without it); true when the
  /// entry exists.
  bool addFingerLinksToHand(FingerMount const& mount, StructureLines const& lines, LinkVector finger,
                            LinkVector& arm) const;
  /// Reads the five finger sections of a hand (sections `first` to
  /// `first` + 4), stopping at the first that fails.
  bool loadFingers(unsigned int first, std::istream& stream, StructureLines const& lines,
                   std::string const& folder, FingerVector& fingers) const;
  bool loadArmLinks(std::string const& side, std::istream& stream, StructureLines const& lines,
                    std::string const& folder, LinkVector& links) const;
  /// Merges the entry's geometry (none without the entry) with the last
  /// tail link's; `precursor` becomes `rotation` when the entry exists. The
  /// tail must not be empty. True when the entry exists.
  bool mountArmBase(std::string const& entryName, OxCoordinateSystemTransformation const& rotation,
                    StructureLines const& lines, std::string const& folder, LinkVector& tail,
                    OxCoordinateSystemTransformation& precursor) const;
  /// The fingers in the order of `fingers`, their links taken over.
  bool connectFingersToArm(std::string const& palm, unsigned int first, StructureLines const& lines,
                           FingerVector fingers, LinkVector& arm) const;
  /// The arm's links (taken over) below the last tail link, mounted at the
  /// entry as `mountArmBase` does; false for an empty tail, else whether
  /// the entry exists.
  bool connectArm(std::string const& entryName, OxCoordinateSystemTransformation const& rotation,
                  StructureLines const& lines, std::string const& folder, LinkVector arm,
                  LinkVector& tail) const;
  /// Attaches `part`, its links taken over, as a chain below `parent` (its
  /// last child); the chain's first link becomes generalCraig with
  /// `precursor`. An empty part attaches nothing.
  static void attachChain(LinkVector part, OxManipulatorLink& parent,
                          OxCoordinateSystemTransformation const& precursor);
  /// Whether this is a plain loader, none of whose operations is overridden.
  bool isExactlyThisLoader() const;
  /// `geometry`, moved by inverse(primary frame of `link`) * `placement` and
  /// merged with the link's own mesh, becomes the link's shape (taken over,
  /// not cloned).
  static void mergeIntoShape(std::unique_ptr<OxPolyPhysicalExtent> geometry,
                             OxCoordinateSystemTransformation const& placement, OxManipulatorLink& link);
  /// Builds the manipulator from `chain` (its links are taken over), fills
  /// `document` and sets the initial state.
  void buildDocument(LinkVector&& chain, OxVisualizableStatedSystem& document) const;

  OxVecPhysicalExtentConverter m_vecPhysicalExtentConverter;
  OxXmlBasicType<bool> m_loadRightArm;
  OxXmlBasicType<bool> m_loadLeftArm;
  OxXmlBasicType<bool> m_loadHead;
  OxXmlBasicType<bool> m_loadRightFingers;
  OxXmlBasicType<bool> m_loadLeftFingers;
  OxXmlBasicType<bool> m_loadRightHandOnly;
};

#endif
