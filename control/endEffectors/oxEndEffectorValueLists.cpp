/*
 * Counts the values in a list of lists and lays them out as one flat vector, for all lists or for
 * those an index list names; doc() gives the size and append() fills the places in order.
 */
#include "control/endEffectors/oxEndEffectorValueLists.h"

namespace OxEndEffectorValueLists {

unsigned int doc(Lists const& lists) {
  unsigned int n = 0;
  for (unsigned int i = 0; i < lists.size(); ++i) n += lists[i].size();
  return n;
}

unsigned int doc(Lists const& lists, std::vector<unsigned int> const& indices) {
  // An index given twice counts twice: with lists of 3 and 6 values, {1, 1} gives 12.
  unsigned int n = 0;
  for (unsigned int i : indices) n += lists[i].size();
  return n;
}

namespace {

// Writes into existing places only, so out has to be sized beforehand; the returned position is
// where the next list starts.
unsigned int append(Values const& values, unsigned int at, std::vector<double>& out) {
  for (unsigned int k = 0; k < values.size(); ++k) out[at++] = values[k].value();
  return at;
}

}  // namespace

void getSingleVector(Lists const& lists, std::vector<double>& out) {
  out.resize(doc(lists), 0.0);
  unsigned int at = 0;
  for (unsigned int i = 0; i < lists.size(); ++i) at = append(lists[i], at, out);
}

void getSingleVector(Lists const& lists, std::vector<unsigned int> const& indices, std::vector<double>& out) {
  out.resize(doc(lists, indices), 0.0);
  unsigned int at = 0;
  for (unsigned int i : indices) at = append(lists[i], at, out);
}

bool namesLists(Lists const& lists, std::vector<unsigned int> const& indices) {
  for (unsigned int i : indices)
    if (i >= lists.size()) return false;
  return true;
}

Lists testLists() {
  Lists lists;
  Values two(2, OxXmlBasicType<double>(2.0));
  lists.pushBack(two);
  lists.pushBack(two);
  return lists;
}

}  // namespace OxEndEffectorValueLists
