#ifndef OX_FOUNDCORE_OXSLEEP_H
#define OX_FOUNDCORE_OXSLEEP_H

/// Sleeps the calling thread for ms milliseconds; 0 yields the processor.
void OxSLEEPMS(unsigned int ms);

#endif
