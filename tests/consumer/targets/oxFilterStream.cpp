/*
 * Encodes six bytes as base64 and compares the eight resulting characters; 1 means encoding
 * failed, 2 a mismatch.
 */
#include <string>
#include <vector>

#include "filterStream/oxBase64Filter.h"

int main() {
  std::string const text = "foobar";
  std::vector<char> encoded;
  if (!Ox::OxBase64Filter(true).encode(std::vector<char>(text.begin(), text.end()), encoded)) return 1;
  return std::string(encoded.begin(), encoded.end()) == "Zm9vYmFy" ? 0 : 2;
}
