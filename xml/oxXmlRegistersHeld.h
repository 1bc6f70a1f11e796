#ifndef OX_XML_REGISTERS_HELD_H
#define OX_XML_REGISTERS_HELD_H

class OxToken;
class OxXmlCompoundType;
class OxXmlObject;

namespace OxXml {
/// The member that the pointer field at `field` holds.
typedef OxXmlObject* (*HeldMember)(void const* field);

template <class T>
OxXmlObject* heldMember(void const* field) {
  return *static_cast<T* const*>(field);
}

void registerComponentHeld(OxXmlCompoundType& object, OxToken const& token, void const* field,
                           HeldMember held);

/// registerComponent() of `object`, said from its registerComponents(), for a
/// member held through the owned pointer `field` of the object (a member whose
/// class holds objects of the object's class). The field must be set for as
/// long as the object is registered. Registered through its pointer, the
/// member does not keep the object off the table of its class.
template <class T>
void registerComponentHeldBy(OxXmlCompoundType& object, OxToken const& token, T* const& field) {
  registerComponentHeld(object, token, &field, &heldMember<T>);
}
}  // namespace OxXml

#endif
