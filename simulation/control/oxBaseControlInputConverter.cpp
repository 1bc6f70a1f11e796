#include "simulation/control/oxBaseControlInputConverter.h"

OxBaseControlInputConverter::~OxBaseControlInputConverter() = default;

OxBaseControlInputConverter& OxBaseControlInputConverter::operator=(
    OxBaseControlInputConverter const& other) {
  if (this != &other) OxBaseExpressionTreeElement::operator=(other);
  return *this;
}
