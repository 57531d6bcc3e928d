// Converts a retrieved assembly: walks its components depth first, leaves out
// components on blanked layers, inactive ones and features that are not
// components, places each in its parent's frame (an exploded top assembly
// taken into account), converts every part once into a VRP file (into the -d
// folder or the viewer cache) and writes the layout file's records.
//
// Parts are keyed by their file's absolute path: the same part used twice is
// converted once; a second part of the same name from another folder gets a
// VRP name of its own (name_2.vrp ...).
// Exploded placement of a part below a sub-assembly: with A its own and P its
// parent's placement in the top's frame, axes A·Pᵀ and origin (A.o − P.o)·Pᵀ;
// when either could not be had the part keeps its placement in its parent.
// Per-component failures are warnings and the walk goes on; a walk that ends
// with the connection lost has left components out and fails with -11.
// Codes: 0, -11 (connection lost), -22, -27 (layout not opened or written),
// -29, -46 (not retrieved), -54 (no cache path). A failed walk leaves no
// layout file.
#ifndef ZYLProEAssemblyConverter_h
#define ZYLProEAssemblyConverter_h

#include "ZYLLayoutFile.h"
#include "ZYLProEContext.h"
#include "ZYLProEPartConverter.h"
#include "ZYLProToolkit.h"

#include <memory>
#include <string>
#include <vector>

// Placement: x, y, z axes (unit length) and origin (millimetres).
using ZYLProEPlacement = double[12];

struct ProEExplodeNode {
  std::vector<int> _Ids;  // feature ids from the top assembly down
  double _ParentPlacement[12] = {};
  double _OwnPlacement[12] = {};
  bool _ParentPlaced = false;
  bool _OwnPlaced = false;
};

int ConvertProEAssembly(ZYLProEContext& ioContext, const std::string& iInputPath, const std::string& iLayoutPath);
int WriteProELayout(ZYLProEContext& ioContext, const std::string& iLayoutPath, const std::string& iTopName,
                    const std::string& iInputPath, ZYLProMdl iTop);
int WalkProEAssembly(ZYLProEContext& ioContext, const std::string& iParentName, ZYLProMdl iAssembly,
                     ZYLLayoutFile& ioLayout, const ProEExplodeNode* iParentNode, ZYLProMdl iTop);
// 0, -11, -47, -49 or -50.
int GetProEComponentTransform(const ZYLProFeature& iFeature, ZYLProMdl iAssembly, double oPlacement[12]);
int CollectBlankedComponents(ZYLProMdl iAssembly, ProEIdList& oSkip);
// 0, -11 or -29.
int CollectProEFeatures(ZYLProMdl iAssembly, std::vector<ZYLProFeature>& oFeatures);
// oOutputName: the VRP file the record names. 0, -11 or -54.
int ConvertProEComponentPart(ZYLProEContext& ioContext, const std::string& iName, const std::string& iPartFile,
                             ZYLProMdl iModel, std::string& oOutputName);
// 1 when the viewer cache is on.
int ProbeViewerCache();
std::unique_ptr<ProEExplodeNode> MakeProEExplodeNode(const ProEExplodeNode* iParent, int iFeatureId, ZYLProMdl iTop);
// 0 with the placement in the parent's frame; 1 for a node at depth 1 (or one
// whose placements could not be had): the caller keeps its own.
int GetProEExplodedPlacement(const ProEExplodeNode& iNode, double oPlacement[12]);

#endif
