// The container instances that oxXml builds for every library.

#include "xml/oxXmlMapType.h"
#include "xml/oxXmlPairType.h"
#include "xml/oxXmlSetType.h"
#include "xml/oxXmlVectorType.h"

using OxUIntPair = OxXmlPairType<OxXmlBasicType<unsigned int>, OxXmlBasicType<unsigned int> >;

// An explicit instantiation definition compiles the non-template members of the named class here,
// used or not, so the element type must support all that those members do with it. The program may
// hold one such definition per instance, so look for an existing one before adding another.
template class OxXmlVectorType<OxXmlBasicType<bool> >;
template class OxXmlVectorType<OxXmlBasicType<char> >;
template class OxXmlVectorType<OxXmlBasicType<unsigned char> >;
template class OxXmlVectorType<OxXmlBasicType<short> >;
template class OxXmlVectorType<OxXmlBasicType<unsigned short> >;
template class OxXmlVectorType<OxXmlBasicType<int> >;
template class OxXmlVectorType<OxXmlBasicType<unsigned int> >;
template class OxXmlVectorType<OxXmlBasicType<double> >;
template class OxXmlVectorType<OxXmlBasicType<std::string> >;
template class OxXmlVectorType<OxXmlVectorType<OxXmlBasicType<bool> > >;
template class OxXmlVectorType<OxXmlVectorType<OxXmlBasicType<unsigned char> > >;
template class OxXmlVectorType<OxXmlVectorType<OxXmlBasicType<int> > >;
template class OxXmlVectorType<OxXmlVectorType<OxXmlBasicType<unsigned int> > >;
template class OxXmlVectorType<OxXmlVectorType<OxXmlBasicType<double> > >;
// Instantiating an outer vector does not explicitly instantiate the vectors inside it. The
// one-level and two-level vectors of unsigned int therefore have definitions of their own above.
template class OxXmlVectorType<OxXmlVectorType<OxXmlVectorType<OxXmlBasicType<unsigned int> > > >;
template class OxXmlVectorType<OxXmlVectorType<OxXmlVectorType<OxXmlBasicType<double> > > >;
template class OxXmlVectorType<OxUIntPair>;
template class OxXmlVectorType<OxXmlVectorType<OxUIntPair> >;

// This is the type that OxUIntPair names, spelled out. The alias makes no new type, so a second
// definition written with OxUIntPair would repeat this one.
template class OxXmlPairType<OxXmlBasicType<unsigned int>, OxXmlBasicType<unsigned int> >;
template class OxXmlPairType<OxXmlBasicType<std::string>, OxXmlBasicType<std::string> >;
template class OxXmlPairType<OxXmlBasicType<std::string>, OxXmlBasicType<unsigned int> >;

template class OxXmlMapType<OxXmlBasicType<std::string>, OxXmlBasicType<bool> >;
template class OxXmlMapType<OxXmlBasicType<std::string>, OxXmlBasicType<int> >;
template class OxXmlMapType<OxXmlBasicType<std::string>, OxXmlBasicType<unsigned int> >;
template class OxXmlMapType<OxXmlBasicType<std::string>, OxXmlBasicType<double> >;
template class OxXmlMapType<OxXmlBasicType<std::string>, OxXmlBasicType<std::string> >;
template class OxXmlMapType<OxXmlBasicType<std::string>, OxXmlVectorType<OxXmlBasicType<unsigned int> > >;
template class OxXmlMapType<OxXmlBasicType<std::string>, OxXmlVectorType<OxXmlBasicType<double> > >;
// Only the outer map is added here; the inner map from string to bool has its own definition
// above, as has the map to double that the next definition nests.
template class OxXmlMapType<OxXmlBasicType<std::string>,
                            OxXmlMapType<OxXmlBasicType<std::string>, OxXmlBasicType<bool> > >;
template class OxXmlMapType<OxXmlBasicType<std::string>,
                            OxXmlMapType<OxXmlBasicType<std::string>, OxXmlBasicType<double> > >;

template class OxXmlSetType<OxXmlBasicType<unsigned int> >;
