/*
 * Finds a converter library in one absolute folder, opens it and passes a document and a path to
 * its exported function. The folder is either an override kept in a mutex-guarded optional or,
 * while that is unset, the folder of the file this code was loaded from. A call to convert asks
 * for the folder again, so a changed setting takes effect at the next conversion.
 */
#include "convertSystem/loaders/oxConvertApiLibrary.h"

#include <dlfcn.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>

#include "foundCore/oxDllLoader.h"
#include "foundCore/oxPrint.h"

namespace {

// Guards theFolder; setFolder, useDefaultFolder and folder each take it for their access.
std::mutex theFolderMutex;
/// Unset: the default folder; set: the application's folder ("" off).
std::optional<std::string> theFolder;

/// An object of this library, whose address dladdr resolves to its file.
char const theAnchor = 0;

// The size test keeps the root intact: "/opt/conv//" becomes "/opt/conv", while "/" and "" come
// back unchanged.
std::string withoutTrailingSlash(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace

char const* const OxConvertApiLibrary::theBaseName = "oxConvertApi";
char const* const OxConvertApiLibrary::theFunctionName = "getVisualizableStatedSystem";

bool OxConvertApiLibrary::setFolder(std::string const& folder) {
  if (!folder.empty() && folder[0] != '/') {
    Ox::Print::instance().write(
        4, "OxConvertApiLibrary::setFolder(): expected an absolute folder or an empty one, got \"%s\"\n",
        folder.c_str());
    return false;
  }
  std::lock_guard<std::mutex> const lock(theFolderMutex);
  theFolder = withoutTrailingSlash(folder);
  return true;
}

void OxConvertApiLibrary::useDefaultFolder() {
  std::lock_guard<std::mutex> const lock(theFolderMutex);
  theFolder.reset();
}

std::string OxConvertApiLibrary::folder() {
  {
    // The inner block drops the lock before defaultFolder runs, which touches no shared setting.
    // An override of "" is still a set optional, so it is returned here and does not fall through
    // to the default.
    std::lock_guard<std::mutex> const lock(theFolderMutex);
    if (theFolder) return *theFolder;
  }
  return defaultFolder();
}

std::string OxConvertApiLibrary::defaultFolder() {
  Dl_info info;
  if (dladdr(&theAnchor, &info) == 0 || info.dli_fname == nullptr) return "";
  char resolved[PATH_MAX];
  // The loader may report a relative or symlinked name; realpath makes it absolute and follows the
  // links, so the folder is the one that holds the real file.
  if (realpath(info.dli_fname, resolved) == nullptr || resolved[0] != '/') return "";
  return withoutTrailingSlash(std::filesystem::path(resolved).parent_path().string());
}

bool OxConvertApiLibrary::convert(OxVisualizableStatedSystem& document, std::string const& locatedPath) {
  std::string const where = folder();
  if (where.empty()) return false;
  // The root already ends in a slash, so it gets no second one: "/" gives "/oxConvertApi" and
  // "/opt/conv" gives "/opt/conv/oxConvertApi".
  std::string const base = (where == "/" ? where : where + "/") + theBaseName;
  std::string const suffix = OxDllLoader::librarySuffix();
  // An absent library is the ordinary case of an installation without one.
  std::error_code error;
  if (!std::filesystem::is_regular_file(base + suffix, error)) return false;
  OxDllLoader loader;
  if (!loader.loadDll(base, suffix)) return false;
  auto const function = reinterpret_cast<ConvertFunction>(loader.getFunction(theFunctionName));
  if (function == nullptr) {
    Ox::Print::instance().write(5,
                                "OxSystemAllLoader Error -- getVisualizableStatedSystem not found in DLL\n");
    return false;
  }
  return function(document, locatedPath);
}
