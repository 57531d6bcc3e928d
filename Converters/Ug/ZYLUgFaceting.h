// Faceting of an opened part's solid bodies into one VRP file, with the
// attribute file beside it.
//
// Bodies: those on layers 1..256 whose status is not 4, a reference set's
// members, or all solid bodies of the part (type 70, subtype 0; occurrences
// never). Each body becomes one surface representation (kind 3 for solid
// bodies, 2 for sheets) with its colour; coordinates are scaled to
// millimetres. A body whose facets are not all triangles is skipped with a
// warning; colour fractions are clamped to 0..1.
// Codes: 0, -70 (VRP file not written), -73 (an interface failure, printed
// where it happened). An attribute file that cannot be written leaves the
// part converted.
#ifndef ZYLUgFaceting_h
#define ZYLUgFaceting_h

#include "ZYLUgContext.h"

#include <string>

// Prints "ERROR: <the interface's text>\n\n" for a nonzero status; answers it.
int ReportUgError(std::ostream& oMessages, const char* iCall, int iStatus);
// 0, -73 or a code of the configuration reader.
int PrepareUgFacetParameters(ZYLUgContext& ioContext, ZYLUfFacetParams& oParameters);
int ConvertUgLayerBodies(ZYLUgContext& ioContext, ZYLUfTag iPart, ZYLUfFacetParams iParameters, double iUnitScale,
                         ZYLUgNode& ioNode);
int ConvertUgRefSetBodies(ZYLUgContext& ioContext, ZYLUfTag iPart, ZYLUfFacetParams iParameters, double iUnitScale,
                          ZYLUgNode& ioNode);
int ConvertUgSolidBodies(ZYLUgContext& ioContext, ZYLUfTag iPart, ZYLUfFacetParams iParameters, double iUnitScale,
                         ZYLUgNode& ioNode);
int FacetUgBody(ZYLUgContext& ioContext, ZYLUfTag iBody, const ZYLUfFacetParams& iParameters, double iUnitScale,
                bool iConvert);
int WriteEmptyVrp(const std::string& iPath);
// 0 or -73 (nothing written then).
int WriteUgPartAttributes(ZYLUgContext& ioContext, ZYLUfTag iPart, const std::string& iVRPPath, double iUnitScale);

#endif
