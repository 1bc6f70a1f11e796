// The processor input, the container that creates processors by their
// element names, and the documents of every processor kind.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "simulation/deformation/oxCuttingProcessor.h"
#include "simulation/deformation/oxDeformationProcessorContainer.h"
#include "simulation/deformation/oxDeformationProcessorInput.h"
#include "simulation/deformation/oxInsertionProcessor.h"
#include "simulation/deformation/oxMethodOfFiniteSphereProcessor.h"
#include "simulation/deformation/oxRadiusOfInfluenceDeformationProcessor.h"
#include "simulation/deformation/oxRegionsOfVisibleTwitchProcessor.h"
#include "simulation/oxSimTokens.h"
#include "oxDeformationFixture.h"

namespace {

// Writes the object under the given root name and reads the text into a default-constructed T, so
// a member missing from the document shows up as a default value in the result. The checks are
// EXPECT, not ASSERT, because a function that returns a value can't use ASSERT; after a failure
// the caller still gets whatever the read left.
template <class T>
T readBack(T const& written, OxToken const& root) {
  std::string buffer;
  EXPECT_TRUE(written.writeToBuffer(buffer, root));
  T back;
  EXPECT_TRUE(back.readFromBuffer(buffer)) << buffer;
  return back;
}

}  // namespace

// The shape keys are left out of the document and of operator==, but copying carries them. The
// test pins down all three, so a change to one of them has to be deliberate.
TEST(DeformationProcessorInput, RoundTripsItsNineMembersButNotTheShapeKeys) {
  OxDeformationProcessorInput in;
  in.setPointA(OxVector(1, 2, 3));
  in.setPointB(OxVector(-1, 0.5, 2));
  OxCoordinateSystemTransformation t;
  t.setTranslation(OxVector(0.25, 0, -4));
  in.setTransBToA(t);
  in.setPointIndexA(7);
  in.setPointIndexB(9);
  in.setAccumulateDeformation(true);
  in.setPrevPointA(OxVector(5, 5, 5));
  in.setPrevPointB(OxVector(6, 6, 6));
  // Set so that key A differs from the default key which the object read back will hold.
  in.setShapeKeyA(OxShapeStateCacheKey(1, 2, 3));
  std::string buffer;
  ASSERT_TRUE(in.writeToBuffer(buffer, OxDeformationProcessorInput::classToken()));
  // The transform set through setTransBToA is stored under the name transAToB, and reading
  // existing documents depends on that spelling.
  EXPECT_NE(buffer.find("transAToB"), std::string::npos);
  OxDeformationProcessorInput back;
  ASSERT_TRUE(back.readFromBuffer(buffer));
  // Equality has to hold here even though the shape keys of the two objects differ, as checked
  // below.
  EXPECT_TRUE(back == in);
  // The accumulate flag has its own member.
  EXPECT_TRUE(back.accumulateDeformation());
  EXPECT_FALSE(back.resetDeformation());
  EXPECT_FALSE(back.shapeKeyA() == in.shapeKeyA());
  OxDeformationProcessorInput const copy(in);
  EXPECT_TRUE(copy.shapeKeyA() == in.shapeKeyA());
  OxDeformationProcessorInput other = in;
  // Changes one component of one member, 6 to 7, so the comparison has to reach the previous point
  // of B to notice it.
  other.setPrevPointB(OxVector(6, 6, 7));
  EXPECT_FALSE(other == in);
}

// Sends a configured processor of each kind through a container, a document and a copy. Values are
// set first so that a lost member makes the comparison fail instead of matching a default.
TEST(DeformationProcessorContainer, CreatesEveryKindByItsElementName) {
  struct Case {
    char const* name;
    std::unique_ptr<OxBaseDeformationProcessor> processor;
  };
  OxInsertionProcessor insertion;
  insertion.setTipPointId(4);
  insertion.setMarkerColor(OxColor(1, 0.5, 0, 1));
  OxMethodOfFiniteSphereProcessor mfs;
  mfs.setDefaultYoungsModulus(2000);
  mfs.setDefaultPoisson(0.45);
  OxRegionsOfVisibleTwitchProcessor twitch;
  OxRegionsOfVisibleTwitchProcessor::RealVector sizes;
  sizes.pushBack(OxXmlBasicType<double>(0.2));
  twitch.setSizesOfRegion(sizes);
  OxRegionsOfVisibleTwitchProcessor::VertexIdVector ids;
  ids.pushBack(OxXmlBasicType<unsigned short>(12));
  twitch.setControlPtsIdOnRVT(ids);
  twitch.setTwitchFrequency(2);
  OxCuttingProcessor cutting;
  cutting.setDefaultCutOpeningDistance(0.02);
  cutting.setActivateTextureMarking(true);
  OxRadiusOfInfluenceDeformationProcessor roi;
  roi.setDefaultRadiusOfInfluence(0.125);
  roi.setMarkerThickness(3);
  OxBaseDeformationProcessor const* kinds[] = {&roi, &mfs, &cutting, &insertion, &twitch};
  for (OxBaseDeformationProcessor const* kind : kinds) {
    SCOPED_TRACE(kind->token());
    OxDeformationProcessorContainer container;
    container.setTopElement(*kind);
    OxDeformationProcessorContainer const back =
        readBack(container, OxDeformationProcessorContainer::classToken());
    ASSERT_NE(back.topElement(), nullptr);
    EXPECT_EQ(back.topElement()->token(), kind->token());
    EXPECT_TRUE(back == container);
    // readBack returns its container by value, so the processor's link back has to name the final
    // object and not a temporary one.
    EXPECT_EQ(back.topElement()->container(), &back);
    OxDeformationProcessorContainer const copy(back);
    EXPECT_TRUE(copy == back);
    // A copied container needs its own processor, and that processor must point to the copy.
    // Sharing it, or keeping the old link, would tie the copy to the lifetime of its source.
    EXPECT_NE(copy.topElement(), back.topElement());
    EXPECT_EQ(copy.topElement()->container(), &copy);
  }
  // A processor read on its own compares equal to its source.
  EXPECT_TRUE(readBack(mfs, OxMethodOfFiniteSphereProcessor::classToken()) == mfs);
  EXPECT_TRUE(readBack(twitch, OxRegionsOfVisibleTwitchProcessor::classToken()) == twitch);
  // The counterpart to the equal cases: a default processor lacks the 2000 and 0.45 set above, so
  // equality must compare values and not just the kind.
  EXPECT_FALSE(readBack(OxMethodOfFiniteSphereProcessor(), OxMethodOfFiniteSphereProcessor::classToken()) == mfs);
}

TEST(DeformationProcessorContainer, AnEmptyContainerProcessesNothing) {
  using namespace OxDeformationFixture;
  Scene s(deformable(grid(2, 0, "a")), deformable(grid(2, -0.1, "b")));
  OxDeformationProcessorContainer container;
  EXPECT_EQ(container.topElement(), nullptr);
  OxDeformationProcessorInput const in = s.input(OxVector(0, 0, -0.1), OxVector(0, 0, 0), 4, 4);
  EXPECT_FALSE(container.process(in, s.active, s.states, s.forces));
  // The tolerance is 0.0, so even a tiny displacement fails.
  EXPECT_TRUE(s.moved(0, 4).approxEq(OxVector(0, 0, 0), 0.0));
  container.setTopElement(OxRadiusOfInfluenceDeformationProcessor());
  // The same input succeeds once a processor is set, which shows that the false above came from
  // the empty container and not from the input.
  EXPECT_TRUE(container.process(in, s.active, s.states, s.forces));
  EXPECT_GT(s.moved(0, 4).mag(), 0.0);
  // The container's sample holds the radius-of-influence sample.
  OxDeformationProcessorContainer const sample = OxDeformationProcessorContainer::testObject();
  ASSERT_NE(sample.topElement(), nullptr);
  EXPECT_EQ(sample.topElement()->token(), OxRadiusOfInfluenceDeformationProcessor::classToken());
  EXPECT_EQ(OxDeformationProcessorContainer::nullObject().topElement(), nullptr);
}
