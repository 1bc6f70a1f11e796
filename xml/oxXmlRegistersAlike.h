#ifndef OX_XML_REGISTERS_ALIKE_H
#define OX_XML_REGISTERS_ALIKE_H

#include <typeinfo>

class OxXmlBaseVariableCompoundType;
class OxXmlCompoundType;

namespace OxXml {
/// Said from registerComponentCreators() of a container class `type` whose
/// containers all register the same creators, whatever their state. When
/// `container` is exactly of class `type` and is the first of its class to
/// register, the later containers of the class take the table it made without
/// running registerComponentCreators() again. A class derived from `type` is
/// not covered: its containers register, and are checked, as usual.
void registersCreatorsAlike(const OxXmlBaseVariableCompoundType& container, const std::type_info& type);

/// The same for a compound class `type` whose objects all register the same
/// members, whatever their state, said from its registerComponents(): the
/// objects after the first take its tables without registering again.
void registersComponentsAlike(const OxXmlCompoundType& object, const std::type_info& type);
}  // namespace OxXml

#endif
