/*
 * Checks a container that holds one integrator of a kind chosen at run time, or none. One test
 * writes a container to text, reads it into an empty one and then feeds it an unknown kind; the
 * other covers equality and the independence of copies.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundCore/oxPrint.h"
#include "simulation/integrators/oxAdamsBashforthMoulton.h"
#include "simulation/integrators/oxIntegratorContainer.h"
#include "simulation/oxSimTokens.h"
#include "tests/simulation/oxRecordingIntegrator.h"

namespace {

/// Every occurrence of `from` in `text` replaced by `to`.
std::string replaced(std::string text, std::string const& from, std::string const& to) {
  // The search resumes after the inserted text, so a replacement that contains `from` is not
  // replaced again. `from` must not be empty.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

TEST(OxIntegratorContainer, ReadsTheIntegratorByItsName) {
  OxIntegratorContainer written;
  OxAdamsBashforthMoulton abm;
  abm.setIntegrationOrder(2);
  abm.setIntegrationType(OxBaseIntegrator::GENERAL_MOTION);
  written.setElement(abm);
  std::string text;
  ASSERT_TRUE(written.writeToBuffer(text, OxIntegratorContainer::classToken()));
  EXPECT_NE(text.find("adamsBashforthMoulton"), std::string::npos) << text;

  OxIntegratorContainer container;
  EXPECT_EQ(container.element(), nullptr);
  EXPECT_EQ(container.token(), OxSim::OxIntegratorContainerToken);
  ASSERT_TRUE(container.readFromBuffer(text));
  // The cast shows that the read created the right kind from the name in the text, as this
  // container started out empty.
  auto const* back = dynamic_cast<OxAdamsBashforthMoulton const*>(container.element());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->integrationOrder(), 2u);
  EXPECT_EQ(back->integrationType(), unsigned(OxBaseIntegrator::GENERAL_MOTION));

  // An unknown kind fails the read and keeps the held integrator.
  Ox::PrintCapture capture;
  // The container still holds the integrator from the successful read, so a failed read that
  // cleared or replaced it would show in the next check.
  EXPECT_FALSE(container.readFromBuffer(replaced(text, "adamsBashforthMoulton", "rungeKutta")));
  EXPECT_NE(dynamic_cast<OxAdamsBashforthMoulton const*>(container.element()), nullptr);
  EXPECT_NE(capture.text().find("Bad token"), std::string::npos) << capture.text();
}

TEST(OxIntegratorContainer, ComparesAndCopiesDeep) {
  OxIntegratorContainer const empty;
  EXPECT_EQ(empty, OxIntegratorContainer());
  OxIntegratorContainer const sample = OxIntegratorContainer::testObject();
  ASSERT_NE(sample.element(), nullptr);
  EXPECT_EQ(*sample.element(), OxAdamsBashforthMoulton());
  EXPECT_FALSE(sample == empty);

  OxIntegratorContainer other;
  // The temporary is gone after this statement, so the comparison below relies on what the
  // container itself keeps.
  other.setElement(OxRecordingIntegrator());
  EXPECT_FALSE(other == sample);

  OxIntegratorContainer copy(sample);
  EXPECT_EQ(copy, sample);
  // This compares addresses, while the line above compares contents: the copy must own a separate
  // integrator.
  EXPECT_NE(copy.element(), sample.element());
  // If the two shared one integrator, this change would reach both and they would still compare
  // equal.
  copy.element()->setTimeStep(0.5);
  EXPECT_FALSE(copy == sample);
  // Assigning from an empty container drops the held integrator.
  copy = empty;
  EXPECT_EQ(copy.element(), nullptr);
}

}  // namespace
