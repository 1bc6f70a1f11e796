#ifndef OX_XML_CREATORS_ALIKE_H
#define OX_XML_CREATORS_ALIKE_H

#include <typeinfo>

class OxXmlBaseVariableCompoundType;

namespace OxXml {
/// Said from registerComponentCreators() of a container class `type` whose
/// containers all register the same creators, whatever their state. When
/// `container` is exactly of class `type` and is the first of its class to
/// register, the later containers of the class take the table it made without
/// running registerComponentCreators() again. A class derived from `type` is
/// not covered: its containers register, and are checked, as usual.
void registersCreatorsAlike(const OxXmlBaseVariableCompoundType& container, const std::type_info& type);
}  // namespace OxXml

#endif
