// The row copied through the column plan against the plan as it was first
// built, which checked every type's flags, value count and room in the row
// at every row.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "simulationAnalysis/capture/oxCaptureColumnPlan.h"
#include "tests/simulationAnalysis/oxTestCaptureKind.h"

namespace {

using OxCaptureTest::TestKind;
typedef OxDataCaptureType::Values Values;

/// The first plan: per type, the value list when it had no flags, and its
/// count at the layout.
struct FirstPlanType {
  OxDataCaptureType const* type;
  Values::Container const* plainData;
  std::size_t size;
};

std::vector<FirstPlanType> layOutFirstPlan(std::vector<std::unique_ptr<TestKind> > const& kinds) {
  std::vector<FirstPlanType> plan;
  for (auto const& kind : kinds) {
    Values::Container const& data = kind->data().vectorContainer();
    bool const plain = kind->disableFlags().vectorContainer().empty();
    plan.push_back(FirstPlanType{kind.get(), plain ? &data : nullptr, data.size()});
  }
  return plan;
}

std::size_t copyByFirstPlan(std::vector<FirstPlanType> const& plan, OxXmlBasicType<double>* row,
                            std::size_t rowSize) {
  std::size_t next = 0;
  for (FirstPlanType const& planned : plan) {
    if (planned.plainData != nullptr) {
      Values::Container const& data = *planned.plainData;
      std::size_t const n = planned.size;
      if (data.size() == n && n <= rowSize - next) {
        for (std::size_t k = 0; k < n; ++k) row[next + k].value() = data[k].value();
        next += n;
        continue;
      }
    }
    next = planned.type->copyActiveValues(row, next, rowSize);
  }
  return next;
}

TEST(OxCaptureColumnPlan, RowsMatchTheFirstPlan) {
  std::mt19937 random(91);
  std::uniform_real_distribution<double> uniform(-1.0, 1.0);
  unsigned int const sizes[] = {1, 1, 1, 3, 6, 7, 20};
  int resizedRounds = 0, flaggedRounds = 0, shortRows = 0;
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE(round);
    std::vector<std::unique_ptr<TestKind> > kinds(1 + random() % 30);
    bool const flagged = random() % 3 == 0;
    std::size_t columns = 0;
    for (auto& kind : kinds) {
      unsigned int const size = sizes[random() % 7];
      kind = std::make_unique<TestKind>("testPlanKind", 1, "Plan", std::vector<std::string>{}, size);
      columns += size;
      if (flagged && random() % 3 == 0) {
        std::vector<bool> flags(random() % 9);
        for (std::size_t k = 0; k < flags.size(); ++k) flags[k] = random() % 3 == 0;
        kind->setFlags(flags);
      }
    }
    OxCaptureColumnPlan plan;
    plan.layOut([&kinds](auto visit) {
      for (auto const& kind : kinds) visit(*kind);
    });
    std::vector<FirstPlanType> const first = layOutFirstPlan(kinds);

    // Now and then a kind's computation left another count than at the
    // layout.
    bool const resized = random() % 3 == 0;
    if (resized)
      for (int changes = 1 + random() % 3; changes > 0; --changes)
        kinds[random() % kinds.size()]->resizeData(random() % 9);
    for (auto& kind : kinds)
      for (unsigned int k = 0; k < kind->data().size(); ++k) kind->setValue(k, uniform(random));

    // The row as long as the layout's columns, or shorter or longer.
    std::size_t const rowSize = random() % 2 ? columns : random() % (columns + 8);
    std::vector<OxXmlBasicType<double> > expected(rowSize + 4, OxXmlBasicType<double>(7.0));
    std::vector<OxXmlBasicType<double> > row = expected;
    std::size_t const expectedCount = copyByFirstPlan(first, expected.data(), rowSize);
    EXPECT_EQ(plan.copyActiveValues(row.data(), rowSize), expectedCount);
    for (std::size_t i = 0; i < row.size(); ++i)
      ASSERT_EQ(row[i].value(), expected[i].value()) << "column " << i;

    resizedRounds += resized ? 1 : 0;
    flaggedRounds += flagged ? 1 : 0;
    shortRows += rowSize < columns ? 1 : 0;
  }
  EXPECT_GT(resizedRounds, 50);
  EXPECT_GT(flaggedRounds, 50);
  EXPECT_GT(shortRows, 50);
}

}  // namespace
