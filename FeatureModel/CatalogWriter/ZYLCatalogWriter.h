// The common part of the small build-time programs that write a startup
// catalog: a feature document ("feat") whose root feature container, beside
// its compound container, receives the startups a program makes, saved under
// the one file named on the command line.
//
// Identity: the containers and startups of a catalog take identifiers made
// from the catalog's file name (and a startup's instance number), never
// from the clock, so that the same content written again is the same
// catalog to the documents that link to its startups; only the times the
// compound file keeps for its storages change from one run to the next.
//
// Lifetime: the session, models and storages the run makes are ended on
// every way out, the catalog written or not.
//
// Failures: ZYLWriteStartupCatalog answers the program's exit status, 0 when
// the file is written and 1 otherwise, with "<program>: <reason>" on the
// standard error stream. The fill answers null when it made its startups, or
// the reason it could not.
#ifndef ZYLCatalogWriter_h
#define ZYLCatalogWriter_h

#include <functional>

class ZYLFeatContainer;

using ZYLCatalogFill = std::function<const char*(ZYLFeatContainer* iFeatures)>;

int ZYLWriteStartupCatalog(const char* iProgram, int iArgc, char** iArgv, const ZYLCatalogFill& iFill);

#endif
