#include "simulationAnalysis/writers/oxBaseOutputWriter.h"

OxBaseOutputWriter::~OxBaseOutputWriter() = default;
