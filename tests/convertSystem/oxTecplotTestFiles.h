#ifndef OX_TESTS_CONVERTSYSTEM_OXTECPLOTTESTFILES_H
#define OX_TESTS_CONVERTSYSTEM_OXTECPLOTTESTFILES_H

// What the Tecplot grid tests share: message capture with types, files in the
// scratch folder, and small data files in block layout.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "foundCore/oxPrint.h"
#include "tests/support/oxSelfTestScratch.h"

namespace OxTecplotTest {

/// Every message with its type while it lives.
class Messages {
public:
  Messages() {
    m_previous = Ox::Print::instance().setSink(
        [this](int type, std::string const& text) { m_list.emplace_back(type, text); });
  }
  ~Messages() { Ox::Print::instance().setSink(m_previous); }
  Messages(Messages const&) = delete;
  Messages& operator=(Messages const&) = delete;

  std::string text() const {
    std::string all;
    for (auto const& m : m_list) all += m.second;
    return all;
  }
  int count(std::string const& text) const {
    int n = 0;
    for (auto const& m : m_list) n += m.second == text;
    return n;
  }
  /// Type of the first message with exactly this text, -1 when none.
  int typeOf(std::string const& text) const {
    for (auto const& m : m_list)
      if (m.second == text) return m.first;
    return -1;
  }
  void clear() { m_list.clear(); }
  bool contains(std::string const& part) const { return text().find(part) != std::string::npos; }
  /// The messages that equal one of `texts`, in order.
  std::vector<std::string> matching(std::vector<std::string> const& texts) const {
    std::vector<std::string> found;
    for (auto const& m : m_list)
      for (std::string const& t : texts)
        if (m.second == t) found.push_back(t);
    return found;
  }

private:
  std::vector<std::pair<int, std::string> > m_list;
  Ox::Print::Sink m_previous;
};

inline void writeFile(std::string const& path, std::string const& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

/// A list of numbers, `perLine` to a line.
inline std::string block(std::vector<double> const& values, unsigned perLine = 6) {
  std::ostringstream text;
  text.precision(17);
  for (std::size_t i = 0; i < values.size(); ++i) text << values[i] << ((i + 1) % perLine == 0 ? "\n" : " ");
  if (values.size() % perLine != 0) text << "\n";
  return text.str();
}

inline std::string variablesLine(std::vector<std::string> const& names) {
  std::string line = "VARIABLES =";
  for (std::size_t i = 0; i < names.size(); ++i) line += std::string(i ? ", " : " ") + "\"" + names[i] + "\"";
  return line + "\n";
}

/// The coordinates of an nx × ny × nz lattice at integer positions (offset
/// per axis), x fastest.
struct Lattice {
  std::vector<double> x, y, z;
};
inline Lattice lattice(unsigned nx, unsigned ny, unsigned nz, double x0 = 0, double y0 = 0, double z0 = 0) {
  Lattice l;
  for (unsigned k = 0; k < nz; ++k)
    for (unsigned j = 0; j < ny; ++j)
      for (unsigned i = 0; i < nx; ++i) {
        l.x.push_back(x0 + i);
        l.y.push_back(y0 + j);
        l.z.push_back(z0 + k);
      }
  return l;
}

/// An ordered zone over the lattice with the blocks `extra` after Z.
inline std::string orderedFile(unsigned nx, unsigned ny, unsigned nz, std::vector<std::string> const& names,
                               std::vector<std::vector<double> > const& extra) {
  Lattice const l = lattice(nx, ny, nz);
  std::ostringstream text;
  text << "TITLE = \"test\"\n"
       << variablesLine(names) << "ZONE T=\"zone\", I=" << nx << ", J=" << ny << ", K=" << nz
       << ", ZONETYPE=Ordered, DATAPACKING=BLOCK\n"
       << block(l.x) << block(l.y) << block(l.z);
  for (auto const& values : extra) text << block(values);
  return text.str();
}

}  // namespace OxTecplotTest

#endif
