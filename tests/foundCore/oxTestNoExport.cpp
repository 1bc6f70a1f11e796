// A library that is not a plug-in: it lacks the loadPlugin export.
extern "C" int oxTestNothing() {
  return 0;
}
