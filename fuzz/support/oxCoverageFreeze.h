#ifndef OX_FUZZ_SUPPORT_OXCOVERAGEFREEZE_H
#define OX_FUZZ_SUPPORT_OXCOVERAGEFREEZE_H

// Code that a target runs on what a reader made rather than on the input's
// bytes (a simulation built on a loaded model, the text that tells models
// apart) still runs under both sanitizers, but its coverage would make
// libFuzzer keep and mutate inputs for new paths of that code, not of the
// reader. A CoverageFreeze keeps libFuzzer from seeing what runs while it
// lives, as if that code had been built without coverage.

#include <elf.h>
#include <link.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace OxFuzz {

/// While it lives, code runs without changing libFuzzer's coverage counters
/// as libFuzzer sees them: they hold again, once it ends, what they held when
/// it was made. One at a time, on one thread; the first use finds the
/// counters (call counterCount() at the start, outside any input).
class CoverageFreeze {
public:
  CoverageFreeze() { copy(true); }
  ~CoverageFreeze() { copy(false); }

  CoverageFreeze(CoverageFreeze const&) = delete;
  CoverageFreeze& operator=(CoverageFreeze const&) = delete;

  /// The counters found (the bytes of every instrumented module loaded at
  /// the first use): 0 outside a coverage build.
  static std::size_t counterCount() { return counters().saved.size(); }

private:
  struct Region {
    std::uint8_t* begin;
    std::uint8_t* end;
  };

  /// Every module's counter section, and room for a copy of them all.
  struct Counters {
    std::vector<Region> regions;
    std::vector<std::uint8_t> saved;
  };

  /// Found once: the compiler puts each module's 8-bit counters into a
  /// section of their own, whose bounds are hidden symbols, so they are read
  /// from the module's section table. The copy's room is made here too, so
  /// that a freeze allocates nothing.
  static Counters& counters() {
    static Counters found = [] {
      Counters all;
      dl_iterate_phdr(
          [](dl_phdr_info* module, std::size_t, void* out) {
            std::string const path = module->dlpi_name == nullptr || *module->dlpi_name == '\0'
                                         ? std::string("/proc/self/exe")
                                         : std::string(module->dlpi_name);
            addCounters(path, module->dlpi_addr, static_cast<Counters*>(out)->regions);
            return 0;
          },
          &all);
      std::size_t size = 0;
      for (Region const& region : all.regions) size += static_cast<std::size_t>(region.end - region.begin);
      all.saved.resize(size);
      return all;
    }();
    return found;
  }

  /// Copies every counter into the saved copy (`save`) or back from it.
  static void copy(bool save) {
    Counters& all = counters();
    std::uint8_t* at = all.saved.data();
    for (Region const& region : all.regions) {
      std::size_t const size = static_cast<std::size_t>(region.end - region.begin);
      if (save)
        std::memcpy(at, region.begin, size);
      else
        std::memcpy(region.begin, at, size);
      at += size;
    }
  }

  /// Adds the counter section of the ELF file at `path`, loaded at `base`;
  /// nothing when the file has none or cannot be read (the vDSO).
  static void addCounters(std::string const& path, ElfW(Addr) base, std::vector<Region>& regions) {
    std::ifstream file(path, std::ios::binary);
    ElfW(Ehdr) header{};
    if (!file.read(reinterpret_cast<char*>(&header), sizeof header) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_shentsize != sizeof(ElfW(Shdr)) ||
        header.e_shstrndx >= header.e_shnum)
      return;
    std::vector<ElfW(Shdr)> sections(header.e_shnum);
    file.seekg(static_cast<std::streamoff>(header.e_shoff));
    if (!file.read(reinterpret_cast<char*>(sections.data()),
                   static_cast<std::streamsize>(sections.size() * sizeof(ElfW(Shdr)))))
      return;
    ElfW(Shdr) const& names = sections[header.e_shstrndx];
    std::string table(names.sh_size, '\0');
    file.seekg(static_cast<std::streamoff>(names.sh_offset));
    if (!file.read(&table[0], static_cast<std::streamsize>(table.size()))) return;
    for (ElfW(Shdr) const& section : sections) {
      if (section.sh_name >= table.size() || std::strcmp(table.c_str() + section.sh_name, "__sancov_cntrs") != 0)
        continue;
      auto* begin = reinterpret_cast<std::uint8_t*>(base + section.sh_addr);
      regions.push_back({begin, begin + section.sh_size});
    }
  }
};

}  // namespace OxFuzz

#endif
