/*
 * Holds the weighting, gradient and gain sub-trees of a core expression and carries out the steps
 * around its solve. A derived core folds the sub-trees with the soft end-effectors, pads the
 * gradient to the rate count, solves into the shared work columns and records the outcome. The
 * setters link a sub-tree to the owner again after replacing it, because the tree takes its
 * context from there.
 */
#include "control/expressions/oxControlExpressionCoreBase.h"

#include <algorithm>
#include <typeinfo>

#include "control/expressions/oxControlExpressionABCore.h"
#include "control/expressions/oxControlExpressionCore.h"
#include "control/oxControlTokens.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "xml/oxXmlRegistersAlike.h"

OxControlExpressionCoreBase::OxControlExpressionCoreBase()
    : m_handler(OxSoftConstraintHandlerContainer::defaultObject()) {}

OxControlExpressionCoreBase::OxControlExpressionCoreBase(OxControlExpressionContainer const* container)
    : OxExpressionElement(container) {
  // The base constructor has stored the container, but this call is what passes it on to the three
  // trees. During construction the virtual call runs this class's version.
  setContainer(container);
}

// The tool and the work columns are left out, so a copy starts with empty columns and a
// determinant of 0.
OxControlExpressionCoreBase::OxControlExpressionCoreBase(OxControlExpressionCoreBase const& other)
    : OxExpressionElement(other),
      m_matrix(other.m_matrix),
      m_vector(other.m_vector),
      m_scalar(other.m_scalar),
      m_handler(other.m_handler) {}

OxControlExpressionCoreBase& OxControlExpressionCoreBase::operator=(OxControlExpressionCoreBase const& other) {
  if (this != &other) {
    OxExpressionElement::operator=(other);
    m_matrix = other.m_matrix;
    m_vector = other.m_vector;
    m_scalar = other.m_scalar;
    m_handler = other.m_handler;
    // The trees just assigned must follow this element's owner, not that of the source.
    setContainer(container());
  }
  return *this;
}

bool OxControlExpressionCoreBase::operator==(OxControlExpressionCoreBase const& other) const {
  return OxExpressionElement::operator==(other) && m_matrix == other.m_matrix && m_vector == other.m_vector &&
         m_scalar == other.m_scalar && m_handler == other.m_handler;
}

void OxControlExpressionCoreBase::registerComponents() {
  // The two cores register exactly these members.
  OxXml::registersComponentsAlike(*this, typeid(OxControlExpressionCore));
  OxXml::registersComponentsAlike(*this, typeid(OxControlExpressionABCore));
  OxExpressionElement::registerComponents();
  registerComponent(OxControl::OxMatrixToken, &m_matrix);
  registerComponent(OxControl::OxVectorToken, &m_vector);
  registerComponent(OxControl::OxScalarToken, &m_scalar);
  registerComponent(OxControl::OxSoftConstraintHandlerToken, &m_handler);
}

void OxControlExpressionCoreBase::setContainer(OxXmlBaseVariableCompoundType const* owner) {
  OxExpressionElement::setContainer(owner);
  for (OxControlExpressionContainer* tree : {&m_matrix, &m_vector, &m_scalar}) pointTree(*tree);
}

void OxControlExpressionCoreBase::pointTree(OxControlExpressionContainer& tree) const {
  // Outside any container a sub-tree points at its own container, as it does
  // when read on its own.
  if (container() != nullptr)
    tree.setContainer(container());
  else
    tree.setTopElementContainerToThis();
}

void OxControlExpressionCoreBase::setMatrixContainer(OxControlExpressionContainer const& container) {
  m_matrix = container;
  pointTree(m_matrix);
}

void OxControlExpressionCoreBase::setMatrixElement(OxExpressionElement const& element) {
  // The element is replaced first, so that the linking afterwards applies to the new one.
  m_matrix.setTopElement(element);
  pointTree(m_matrix);
}

void OxControlExpressionCoreBase::setVectorContainer(OxControlExpressionContainer const& container) {
  m_vector = container;
  pointTree(m_vector);
}

void OxControlExpressionCoreBase::setVectorElement(OxExpressionElement const& element) {
  m_vector.setTopElement(element);
  pointTree(m_vector);
}

void OxControlExpressionCoreBase::setScalarContainer(OxControlExpressionContainer const& container) {
  m_scalar = container;
  pointTree(m_scalar);
}

void OxControlExpressionCoreBase::setScalarElement(OxExpressionElement const& element) {
  m_scalar.setTopElement(element);
  pointTree(m_scalar);
}

OxControlExpressionContainer const* OxControlExpressionCoreBase::context() const {
  // The cast gives null both without a container and for an owner of another kind.
  return dynamic_cast<OxControlExpressionContainer const*>(container());
}

unsigned int OxControlExpressionCoreBase::rateCount(OxControlExpressionContainer const& context) {
  OxIndividualManipulator const* manipulator = context.individualManipulator();
  if (manipulator == nullptr) return 0;
  // For example, a manipulator with 7 joints has 7 rates on a fixed base and 13 on a free one.
  return context.isFixedBase() ? manipulator->jointDof() : manipulator->jointAndBaseDof();
}

void OxControlExpressionCoreBase::foldSubTrees(OxControlExpressionContainer const& context, bool articulated,
                                               OxReArray const*& W, OxReArray const*& F, double& gain) const {
  OxVelocityControlData const& matrix = m_matrix.value();
  OxVelocityControlData const& vector = m_vector.value();
  OxVelocityControlData const& scalar = m_scalar.value();
  // The gain starts at the scalar sub-tree's own result, which stays in force unless the handler
  // points alpha elsewhere.
  OxReArray const* alpha = &scalar;
  if (articulated)
    m_handler.integrateSoftConstraintsAB(matrix, vector, scalar, &context, W, F, alpha);
  else
    m_handler.integrateSoftConstraints(matrix, vector, scalar, &context, W, F, alpha);
  // An alpha without rows, or with an empty first row, counts as a gain of 0, which drops the
  // gradient term.
  gain = alpha->rows() > 0 && !(*alpha)[0].empty() ? (*alpha)[0][0] : 0.0;
}

void OxControlExpressionCoreBase::fillGradient(OxReArray const& F, unsigned int length) const {
  // The longer length wins: 7 rows of F with a length of 13 leave entries 7 to 12 at 0, while 14
  // rows would all be kept.
  m_gradient.assign(std::max(F.rows(), length), 0.0);
  for (unsigned int i = 0; i < F.rows(); ++i) m_gradient[i] = F[i].empty() ? 0.0 : F[i][0];
}

void OxControlExpressionCoreBase::record(OxControlExpressionContainer const& context, bool solved,
                                         OxVelocityControlData& data) const {
  // The columns are emptied before they are handed out below, so the core result and data both
  // receive the failure with a determinant of 0.
  if (!solved) {
    m_total.clear();
    m_nullRates.clear();
    m_determinant = 0.0;
  }
  OxCoreResult* core = context.coreResult();
  core->setComponentsFromTotalAndNull(m_total, m_nullRates);
  core->setPrimaryDeterminant(m_determinant);
  data = m_total;
  data.setPrimaryDeterminant(m_determinant);
}
