// Shared support of the ViewerExport tests: a private scratch folder and an
// environment variable set for one scope.
#ifndef TestViewerExportSupport_h
#define TestViewerExportSupport_h

#include "ZYLTestScratch.h"
#include <cstdlib>
#include <filesystem>
#include <string>

#endif
