/*
 * Compresses a text in one stream and inflates it in another; 1 means inflating failed, 2 that the
 * texts differ.
 */
#include <string>

#include "stream/oxGzStringStream.h"

// Text compressed and inflated again.
int main() {
  std::string const text = "a compressed text, a compressed text";
  OxGzStringStream out(text, 0);
  OxGzStringStream back;
  if (!back.strCompressed(out.strCompressed(), 9)) return 1;
  return back.str() == text ? 0 : 2;
}
