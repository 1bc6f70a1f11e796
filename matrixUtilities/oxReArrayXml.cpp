// Conversions from the XML vectors in which owners keep their matrices.

#include <algorithm>

#include "matrixUtilities/oxReArray.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlVectorType.h"

OxReArray::OxReArray(const OxXmlVectorType<OxXmlBasicType<double> >& v) { *this = v; }

OxReArray& OxReArray::operator=(const OxXmlVectorType<OxXmlBasicType<double> >& v) {
  const unsigned int n = v.size();
  if (n == 0) {
    clear();
  } else {
    resizeArray(n, 1);
    for (unsigned int i = 0; i < n; ++i) (*this)[i][0] = v[i].value();
  }
  return *this;
}

OxReArray& OxReArray::operator=(const OxXmlVectorType<OxXmlVectorType<OxXmlBasicType<double> > >& v) {
  const unsigned int r = v.size();
  const unsigned int c = r == 0 ? 0 : v[0].size();
  resizeArray(r, c);
  for (unsigned int i = 0; i < r; ++i) {
    // An inner vector shorter than the first leaves zeros where it has no values.
    const OxXmlVectorType<OxXmlBasicType<double> >& row = v[i];
    const unsigned int available = std::min(c, row.size());
    std::vector<double>& out = (*this)[i];
    for (unsigned int j = 0; j < available; ++j) out[j] = row[j].value();
    std::fill(out.begin() + available, out.begin() + c, 0.0);
  }
  return *this;
}
