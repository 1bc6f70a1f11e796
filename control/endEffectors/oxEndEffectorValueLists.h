#ifndef OX_CONTROL_ENDEFFECTORS_OXENDEFFECTORVALUELISTS_H
#define OX_CONTROL_ENDEFFECTORS_OXENDEFFECTORVALUELISTS_H

#include <vector>

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlVectorType.h"

/// The lists of values, one per end-effector, that the velocity,
/// acceleration and force records hold, and what they share on them.
namespace OxEndEffectorValueLists {

typedef OxXmlVectorType<OxXmlBasicType<double> > Values;
typedef OxXmlVectorType<Values> Lists;

/// The sum of the lengths of all lists.
unsigned int doc(Lists const& lists);
/// The sum of the lengths of the listed lists (indices must be valid).
unsigned int doc(Lists const& lists, std::vector<unsigned int> const& indices);
/// All lists one after the other into out, resized to doc().
void getSingleVector(Lists const& lists, std::vector<double>& out);
/// The listed lists in the order of the index list (indices must be valid).
void getSingleVector(Lists const& lists, std::vector<unsigned int> const& indices, std::vector<double>& out);
/// Whether every index names one of the lists, as the two forms above need.
bool namesLists(Lists const& lists, std::vector<unsigned int> const& indices);
/// Two lists of two values 2.0, the records' sample.
Lists testLists();

}  // namespace OxEndEffectorValueLists

#endif
