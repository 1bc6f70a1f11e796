// The visible-twitch processor on a clock the test drives: the periods,
// the prints, the growing bulge and its limit, and the checks of the
// control vertices.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundCore/oxPrint.h"
#include "simulation/deformation/oxRegionsOfVisibleTwitchProcessor.h"
#include "oxDeformationFixture.h"

using namespace OxDeformationFixture;

namespace {

// The grid has 9 x 9 = 81 vertices, so the middle one is 4 * 9 + 4 = 40.
unsigned const theCentre = 40;  // (0, 0) of an 8 x 8 grid

/// A stopwatch that reads the test's own time.
class FakeClock : public OxTwitchClock {
public:
  // The time is shared and not copied: when the test changes the value, each clock made from this
  // pointer sees it at once.
  explicit FakeClock(std::shared_ptr<double> now) : m_now(std::move(now)) {}
  void reset() override {
    m_running = false;
    m_counted = 0;
  }
  // A running clock keeps its start time, so starting again from zero takes a reset first.
  void restart() override {
    if (m_running) return;
    m_start = *m_now;
    m_running = true;
  }
  bool isRunning() const override { return m_running; }
  // While running, the time since the start is added on: started at 0.2 and read at 0.35, it gives
  // 0.15.
  double elapsedTime() const override { return m_counted + (m_running ? *m_now - m_start : 0.0); }
  // A clone keeps the running state and start time, while fresh shares only the time source and
  // begins stopped. The last test depends on this difference.
  OxTwitchClock* clone() const override { return new FakeClock(*this); }
  OxTwitchClock* fresh() const override { return new FakeClock(m_now); }
  // The start time counts only while running, since it has no effect on a stopped clock. A clock
  // of another type is never equal.
  bool equals(OxTwitchClock const& other) const override {
    auto const* fake = dynamic_cast<FakeClock const*>(&other);
    return fake && fake->m_running == m_running && fake->m_counted == m_counted &&
           (!m_running || fake->m_start == m_start);
  }

private:
  std::shared_ptr<double> m_now;
  double m_start = 0;
  double m_counted = 0;
  bool m_running = false;
};

/// A toucher A above a twitching body B (z = 0 in both frames), one
/// region of radius 0.3 around B's centre vertex.
struct Twitch {
  std::shared_ptr<double> now = std::make_shared<double>(0.0);
  OxRegionsOfVisibleTwitchProcessor processor;
  std::unique_ptr<Scene> scene;
  // One region size is paired with one control vertex. With a step of 0.25 and a limit of 1.0, a
  // test can follow the growth over several calls.
  explicit Twitch(double frequency, bool deformable_ = true) {
    scene.reset(new Scene(deformable(grid(8, 0.1, "finger"), deformable_), deformable(grid(8, 0.0, "skin"), deformable_)));
    processor.setClock(std::unique_ptr<OxTwitchClock>(new FakeClock(now)));
    processor.setTwitchFrequency(frequency);
    OxRegionsOfVisibleTwitchProcessor::RealVector sizes;
    sizes.pushBack(OxXmlBasicType<double>(0.3));
    processor.setSizesOfRegion(sizes);
    OxRegionsOfVisibleTwitchProcessor::VertexIdVector ids;
    ids.pushBack(OxXmlBasicType<unsigned short>(theCentre));
    processor.setControlPtsIdOnRVT(ids);
    processor.setTwitchDeltaAmplitude(0.25);
    processor.setTwitchMaxAmplitude(1.0);
  }
  /// One call at time t.
  bool at(double t) {
    *now = t;
    // The time is set before the call, so the processor's clock already reads t when it decides
    // between twitch and rest.
    return processor.process(scene->input(OxVector(0, 0, 0.1), OxVector(0, 0, 0), theCentre, theCentre),
                             scene->active, scene->states, scene->forces);
  }
  // The distance the centre vertex of body 1, the twitching one, has moved. Body 0 is the toucher.
  double bulge() { return scene->moved(1, theCentre).mag(); }
};

}  // namespace

TEST(VisibleTwitchProcessor, TwitchesInTheFirstThirdOfEachPeriod) {
  struct Call {
    double t;
    bool twitches;
    // An empty string demands that the call print nothing, which is how a restarting call is told
    // from an ordinary twitch.
    char const* print;
  };
  struct Case {
    char const* name;
    double frequency;
    std::vector<Call> calls;
  };
  for (Case const& c : {
           Case{"two a second",
                2,
                {{0.0, true, "0.000000\n-->twitch on RVT!!\n"},
                 {0.1, true, "0.100000\n-->twitch on RVT!!\n"},
                 {0.3, false, "0.300000\n-->no-twitch on RVT!!\n"},
                 {0.6, true, ""},
                 {0.7, true, "0.100000\n-->twitch on RVT!!\n"}}},
           Case{"frequency 0 is once a second",
                0,
                {{0.0, true, "0.000000\n-->twitch on RVT!!\n"},
                 {0.3, true, "0.300000\n-->twitch on RVT!!\n"},
                 {0.4, false, "0.400000\n-->no-twitch on RVT!!\n"},
                 {1.0, false, "1.000000\n-->no-twitch on RVT!!\n"},
                 {1.1, true, ""}}},
           Case{"a negative frequency restarts every call", -1, {{0.0, true, ""}, {0.5, true, ""}, {2.0, true, ""}}},
       }) {
    SCOPED_TRACE(c.name);
    Twitch w(c.frequency);
    double previous = 0;
    for (Call const& call : c.calls) {
      SCOPED_TRACE(call.t);
      Ox::PrintCapture capture;
      ASSERT_TRUE(w.at(call.t));
      EXPECT_EQ(capture.text(), call.print);
      if (call.twitches) {
        // Growth is measured from the previous call. A rest call brings it back to 0, so the first
        // case runs 0.25, 0.5, 0, 0.25, 0.5.
        EXPECT_NEAR(w.bulge(), previous + 0.25, 1e-12);
      } else {
        EXPECT_EQ(w.bulge(), 0.0);
      }
      previous = w.bulge();
      // The toucher stays at rest.
      EXPECT_EQ(w.scene->moved(0, theCentre).mag(), 0.0);
    }
  }
}

TEST(VisibleTwitchProcessor, AFirstContactRestartsTheClock) {
  Twitch w(2);
  ASSERT_TRUE(w.at(0.0));
  ASSERT_TRUE(w.at(0.3));
  EXPECT_EQ(w.bulge(), 0.0);
  // Without this flag the call at 0.4 would fall in the resting part of the 0.5 period. The
  // printed time 0.000000 shows that the clock was restarted first.
  w.scene->setFirstCollision(true);
  Ox::PrintCapture capture;
  ASSERT_TRUE(w.at(0.4));
  EXPECT_EQ(capture.text(), "0.000000\n-->twitch on RVT!!\n");
  EXPECT_NEAR(w.bulge(), 0.25, 1e-12);
}

TEST(VisibleTwitchProcessor, TheBulgeGrowsToItsLimitAndThenFallsBackToRest) {
  // Frequency 0.01 gives a period of 100, whose first third lasts past 33, so the calls up to 0.6
  // stay in the twitching part.
  Twitch w(0.01);  // one long on-phase
  // The bulge points along the rest mesh's normal at the control vertex.
  ASSERT_GT(w.scene->rest(1).normalsOfPoints().size(), theCentre);
  // The fifth call still succeeds and takes the bulge from 1.0 to 1.25. Only the sixth, which
  // starts from 1.25, is refused.
  for (int call = 1; call <= 5; ++call) {
    SCOPED_TRACE(call);
    ASSERT_TRUE(w.at(0.1 * call));
    EXPECT_NEAR(w.bulge(), 0.25 * call, 1e-12);
  }
  // A neighbour inside the region follows the falloff.
  double const d = 0.125;
  // The neighbour is one grid step of 1/8 away and 0.09 is the squared region radius. The factor
  // is 1 - 0.015625 / 0.09, about 0.826, so the vertex moves about 1.033 while the centre moves
  // 1.25.
  EXPECT_NEAR(w.scene->moved(1, theCentre + 1).mag(), 5 * 0.25 * (1 - d * d / 0.09), 1e-12);
  Ox::PrintCapture capture;
  EXPECT_FALSE(w.at(0.6));
  EXPECT_NE(capture.text().find("OxTriPhysicalExtent::twitchInRegionOfVisibleTwitch exceed maxAmp\n"),
            std::string::npos);
  // The refused call also undoes the earlier growth, at the centre and at the neighbour.
  EXPECT_EQ(w.bulge(), 0.0);
  EXPECT_EQ(w.scene->moved(1, theCentre + 1).mag(), 0.0);
}

TEST(VisibleTwitchProcessor, ChecksManipulatorsAndControlVertices) {
  {
    SCOPED_TRACE("manipulator index equal to the number of states");
    Twitch w(2);
    Ox::PrintCapture capture;
    OxDeformationProcessorInput in = w.scene->input(OxVector(0, 0, 0.1), OxVector(0, 0, 0), 0, 0);
    // Index 2 is the first one past the two bodies 0 and 1, so this catches a bounds check that
    // lets the count itself through.
    in.setShapeKeyA(OxShapeStateCacheKey(2, -2, 0));
    EXPECT_FALSE(w.processor.process(in, w.scene->active, w.scene->states, w.scene->forces));
    EXPECT_EQ(capture.text(), "OxRegionsOfVisibleTwitchProcessor::process wrong manip ID.");
  }
  {
    SCOPED_TRACE("neither body deformable: the decision is still printed");
    Twitch w(2, false);
    Ox::PrintCapture capture;
    EXPECT_TRUE(w.at(0.0));
    EXPECT_EQ(capture.text(), "0.000000\n-->twitch on RVT!!\n");
  }
  struct Case {
    char const* name;
    std::vector<unsigned short> ids;
  };
  // Valid vertex numbers run from 0 to 80, so 81 is the first bad one. The empty list leaves
  // region 0 without a vertex, and both cases end in the same message.
  for (Case const& c : {Case{"vertex beyond the mesh", {81}}, Case{"fewer vertices than regions", {}}}) {
    SCOPED_TRACE(c.name);
    Twitch w(2);
    // A good call comes first to raise a bulge. Otherwise the zero at the end could not show that
    // the refused call puts the mesh back to rest.
    ASSERT_TRUE(w.at(0.0));
    ASSERT_GT(w.bulge(), 0.0);
    OxRegionsOfVisibleTwitchProcessor::VertexIdVector ids;
    for (unsigned short id : c.ids) ids.pushBack(OxXmlBasicType<unsigned short>(id));
    w.processor.setControlPtsIdOnRVT(ids);
    Ox::PrintCapture capture;
    EXPECT_FALSE(w.at(0.1));
    EXPECT_NE(capture.text().find("OxRegionsOfVisibleTwitchProcessor::process(): region 0 needs a control vertex "
                                  "with a normal on a mesh of 81 vertices and 81 normals\n"),
              std::string::npos);
    EXPECT_EQ(w.bulge(), 0.0);
  }
}

TEST(VisibleTwitchProcessor, CopiesGetAFreshClockAndAssignmentCopiesIt) {
  Twitch w(2);
  // The first call starts the clock at 0.2, so the source is running when it is copied and
  // assigned.
  ASSERT_TRUE(w.at(0.2));
  OxRegionsOfVisibleTwitchProcessor const copied(w.processor);
  EXPECT_FALSE(copied.clock().isRunning());
  // Equality includes the clock, so a copy with a stopped clock differs from its running source
  // even with the same settings.
  EXPECT_FALSE(copied == w.processor);
  OxRegionsOfVisibleTwitchProcessor assigned;
  assigned = w.processor;
  EXPECT_TRUE(assigned == w.processor);
  *w.now = 0.35;
  // The assigned clock kept the start time 0.2 and still follows the shared time: 0.35 - 0.2 =
  // 0.15.
  EXPECT_NEAR(assigned.clock().elapsedTime(), 0.15, 1e-12);
  // The default clock is the wall clock, stopped until the first call.
  OxRegionsOfVisibleTwitchProcessor const fresh;
  EXPECT_NE(dynamic_cast<OxWallTwitchClock const*>(&fresh.clock()), nullptr);
  EXPECT_FALSE(fresh.clock().isRunning());
}
