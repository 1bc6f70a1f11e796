/*
 * Checks how an overwrite descriptor starts, resets, copies and compares: one helper defines the
 * idle state for new and re-initialised descriptors, and the other tests compare whole descriptors
 * with each other.
 */
#include <gtest/gtest.h>

#include "geometry/meshes/oxGeometryOverwriteDescriptor.h"

namespace {

using Descriptor = OxGeometryOverwriteDescriptor;

// Leaves out the line width, since init() resets the values checked here but keeps the width;
// callers check it themselves.
void expectIdle(Descriptor const& d) {
  EXPECT_FALSE(d.isActivatedForMarking().value());
  EXPECT_FALSE(d.overWritten());
  EXPECT_EQ(d.markedUvCoordinates().first().first().value(), 1e300);
  EXPECT_EQ(d.markedUvCoordinates().first().second().value(), 1e300);
  EXPECT_EQ(d.markedUvCoordinates().second().first().value(), 1e300);
  EXPECT_EQ(d.markedUvCoordinates().second().second().value(), 1e300);
  EXPECT_EQ(d.markedLinecolor(), OxColor(1, 0, 0, 1));
  EXPECT_EQ(d.markedLineEndpoints().first().value(), OxVector());
  EXPECT_EQ(d.markedLineEndpoints().second().value(), OxVector());
  EXPECT_FALSE(d.useTextureForMarkedLine().value());
  EXPECT_EQ(d.textureMarkingLevel().value(), 0u);
}

TEST(OxGeometryOverwriteDescriptor, NewDescriptorIsIdle) {
  Descriptor const d;
  expectIdle(d);
  EXPECT_EQ(d.markedLineWidth().value(), 0.0);
}

TEST(OxGeometryOverwriteDescriptor, InitKeepsTheWidth) {
  Descriptor d = Descriptor::testObject();
  // 2.5 differs from a new descriptor's 0.0, so an init() that cleared the width would fail below.
  d.setMarkedLineWidth(OxXmlBasicType<double>(2.5));
  d.init();
  expectIdle(d);
  EXPECT_EQ(d.markedLineWidth().value(), 2.5);
}

TEST(OxGeometryOverwriteDescriptor, CopiesCompareEqual) {
  Descriptor const sample = Descriptor::testObject();
  Descriptor const constructed(sample);
  Descriptor assigned;
  assigned = sample;
  std::unique_ptr<OxXmlObject> cloned(sample.clone());
  EXPECT_EQ(constructed, sample);
  EXPECT_EQ(assigned, sample);
  EXPECT_TRUE(cloned->equality(&sample));
  // A new descriptor holds the zero vector here, so this value must have come from the assignment.
  EXPECT_EQ(assigned.markedLineEndpoints().second().value(), OxVector(1, 0, 0));
  EXPECT_NE(sample, Descriptor());
  EXPECT_FALSE(sample.equality(nullptr));
  OxColor const color;
  EXPECT_FALSE(sample.equality(&color));
  EXPECT_TRUE(sample.selfTest());
}

TEST(OxGeometryOverwriteDescriptor, OverwrittenThroughAConstDescriptor) {
  Descriptor const a;
  Descriptor const b;
  // The setter works on a const descriptor, yet the flag counts in comparison: nothing else
  // separates a from b.
  a.setOverWritten(true);
  EXPECT_TRUE(a.overWritten());
  EXPECT_NE(a, b);
}

}  // namespace
