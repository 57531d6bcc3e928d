// The base of the modify commands of the dress-up features that work on
// edges and faces of a body (chamfer, fillets):
// - the preview of the feature's result, built alone when its build state
//   holds no body yet and shown in the highlighted set while the panel is
//   open (BuildPreviewShape; ResetPreviewShape takes it out and deletes the
//   preview body; a build error is shown once in the error panel and the
//   build state asks for its report again);
// - highlights of single cells (ZYLPrtCellBagRep) kept in the interactive
//   set: magenta, thick, in the editor's coordinates;
// - the context the command was started in: "SHAPE" gives 1, "PART",
//   another text or none 0;
// - the body a selected edge or face belongs to (GetShapeFromSelection).
//
// Lifetime: the command holds the preview path (released by its destructor)
// and the only reference to each cell highlight (released when emptied or
// with the command). The preview body stays in the feature's build state
// until ResetPreviewShape.
#ifndef ZYLPrtModifyDressupFeatureCmd_h
#define ZYLPrtModifyDressupFeatureCmd_h

#include "ZYLCell.h"
#include "ZYLIVisu.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLPrtModifyCmd.h"

#include <vector>

class ZYLPrtModifyDressupFeatureCmd : public ZYLPrtModifyCmd {
  ZYLDeclareClass;

 public:
  ZYLPrtModifyDressupFeatureCmd(const ZYLString& iName, int iMode, const ZYLString* iArgument = nullptr);
  ~ZYLPrtModifyDressupFeatureCmd() override;
  const char* GetResourceFilename(int iLevel = 0) const override;

  void BuildPreviewShape(ZYLISpecObject_var iFeature);
  void ResetPreviewShape(ZYLISpecObject_var iFeature);
  int EmptyCellBagReps();
  void AddCellBagRepInISO(ZYLBaseUnknown_var& iCell, int iMode);
  ZYLISpecObject_var GetShapeFromSelection(ZYLISpecObject_var iFeature, ZYLIBRepAccess_var& iElement);

  int GetContextKind() const { return _contextKind; }
  int GetDressupMode() const { return _mode; }
  ZYLPathElement* GetPreviewPath() const { return _previewPath.Get(); }
  int GetCellBagCount() const { return static_cast<int>(_cellBags.size()); }

 private:
  void DropPreviewPath();
  ZYLHandler<ZYLPathElement> _previewPath;
  int _contextKind = 0;
  int _mode;
  std::vector<ZYLBaseUnknown_var> _cellBags;
};

// One topological cell shown for a highlight: the cell's own
// representation restyled magenta, thick (line type 3 in mode 1), pickable,
// under a bag carrying the editor's transformation (the identity: the
// editors here have none).
class ZYLPrtCellBagRep : public ZYLExtIVisu {
  ZYLDeclareClass;

 public:
  ZYLPrtCellBagRep(ZYLBaseUnknown_var& iCell, int iMode);
  ~ZYLPrtCellBagRep() override;
  ZYLRep* BuildRep() override;
  ZYLBaseUnknown* GetCell() const { return _cell.Get(); }
  int GetMode() const { return _mode; }

 private:
  // Held as given: a cell, or any object that shows through ZYLI3DGeoVisu.
  ZYLBaseUnknown_var _cell;
  int _mode;
};

#endif
