// Turns one retrieved part into a VRP file and its attribute file.
//
// The part's surfaces are tessellated by the modeler (chord height = chord
// deviation / unit scale), in the order solid surfaces, visible imported
// surfaces, then quilts when quilt reading is on (quilts on blanked layers and
// inactive quilts left out). With PROE_FACETS set the solid surfaces may come
// from a faceted file the modeler writes beside the output instead.
// Coordinates are scaled to millimetres; the modeler's triangle (a, b, c)
// becomes the indices 3c, 3b, 3a. A surface whose triangles name vertices it
// does not have is skipped with a warning; colour fractions are clamped to
// 0..1.
// Codes: 0, -11 (the connection was lost), -45 (VRP file not written; no
// attribute file then), -53 (the output exists in an -d run). An attribute
// file that cannot be written leaves the part converted.
#ifndef ZYLProEPartConverter_h
#define ZYLProEPartConverter_h

#include "ZYLProEContext.h"
#include "ZYLProToolkit.h"

#include <set>
#include <string>

// A list of distinct ids.
class ProEIdList {
 public:
  bool Contains(int iId) const { return _Ids.count(iId) != 0; }
  void Add(int iId) { _Ids.insert(iId); }
  void Clear() { _Ids.clear(); }

 private:
  std::set<int> _Ids;
};

int ConvertProEPart(ZYLProEContext& ioContext, ZYLProMdl iModel, const std::string& iName,
                    const std::string& iOutputPath);
// Prints the outcome; 1 when the code says the connection was lost, else 0.
int ReportProEPartResult(ZYLProEContext& ioContext, const std::string& iName, const std::string& iOutputPath,
                         int iCode);
int TessellateProEPart(ZYLProEContext& ioContext, ZYLProMdl iModel, const std::string& iOutputPath);
// Sets ioContext._UnitScale from the part's unit code.
void ComputeProEUnitScale(ZYLProEContext& ioContext, ZYLProMdl iModel);
// The factor of a model's unit code (warning for an unknown one): the part's
// tessellation and its attribute file.
double ProEUnitFactor(ZYLProMdl iModel, std::ostream& oMessages);
// The same factor without the warning: an assembly's placements.
double ProEUnitFactorOf(ZYLProMdl iModel);
int ConvertProESolidSurfaces(ZYLProEContext& ioContext, ZYLProMdl iModel);
int ConvertProEImportedSurfaces(ZYLProEContext& ioContext, ZYLProMdl iModel);
int ConvertProEQuilts(ZYLProEContext& ioContext, ZYLProMdl iModel);
int CollectBlankedQuilts(ZYLProMdl iModel, ProEIdList& oHidden);
int AddProESurface(ZYLProEContext& ioContext, ZYLProMdl iModel, const ZYLProSurface& iSurface);
// 0 and the faceted file's path, or -82.
int WriteProEFacetsFile(ZYLProEContext& ioContext, ZYLProMdl iModel, const std::string& iOutputPath,
                        std::string& oFacetsPath);
// The attribute file beside iVRPPath: parameters and coordinate systems.
// -11 when the connection was lost, else 0 (also when there was nothing to
// write, or when the file could not be made: nothing is written then, and a
// file left incomplete by a failed write is removed).
int WriteProEPartAttributes(ZYLProEContext& ioContext, const std::string& iVRPPath, ZYLProMdl iModel);

#endif
