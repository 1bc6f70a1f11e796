// A converter module that lacks the converter function.
extern "C" __attribute__((visibility("default"))) int convertNothing() { return 0; }
