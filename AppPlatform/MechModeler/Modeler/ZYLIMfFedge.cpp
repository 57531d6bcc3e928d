/*
 * Answers edge questions for B-rep features whose printable name parses with the label "Edge".
 * Sameness, containment and orientation each resolve the feature's cells again through GetCells on
 * every call, and give up with 0 or E_FAIL when that does not return S_OK.
 */
#include "ZYLIMfFedge.h"

#include <unordered_set>
#include <vector>

#include "ZYLCell.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"

ZYLDefineInterface(ZYLIMfRedge, {0x5b81d3b3, 0x2c47, 0x4e19, {0xa6, 0x3d, 0x71, 0x0e, 0x9c, 0x52, 0x18, 0x13}});
ZYLDefineInterface(ZYLIMfFedge, {0x5b81d3b4, 0x2c47, 0x4e19, {0xa6, 0x3d, 0x71, 0x0e, 0x9c, 0x52, 0x18, 0x14}});

namespace {

constexpr int MfFedgeAlongTheNamedEdge = 1;

// True when the B-rep feature's name is an edge's.
int MfFedgeNamesAnEdge(ZYLBaseUnknown* iFeature, const IID*) {
  ZYLIMfBRep_var brep(iFeature);
  ZYLMfBRepName name;
  return brep && ZYLMfParseBRepName(brep->GetPrintableName().ConvertToChar(), name) && name.label == "Edge";
}

}  // namespace

ZYLBindInterfaceIf(ZYLIMfRedge, ZYLMfBRep, &MfFedgeNamesAnEdge);
ZYLBindInterfaceIf(ZYLIMfFedge, ZYLMfBRep, &MfFedgeNamesAnEdge);

int ZYLMfBRep::IsSame(ZYLIBRepAccess* iAccess) {
  std::vector<ZYLCell*> mine;
  if (!iAccess || GetCells(mine) != S_OK) return 0;
  ZYLListPtrZYLCell cells;
  iAccess->GetCells(cells);
  std::vector<ZYLCell*> other;
  for (int i = 1; i <= cells.Size(); ++i) other.push_back(cells[i]);
  return ZYLMfSameCells(mine, other);
}

HRESULT ZYLMfBRep::GetCellsAndOrientations(ZYLListPtrZYLCell& oCells, ZYLList<int>& oOrientations) {
  std::vector<ZYLCell*> cells;
  // Cells are gathered locally first, so a failure leaves both output lists untouched; after that
  // the two lists grow together, one orientation per cell.
  if (GetCells(cells) != S_OK) return E_FAIL;
  for (ZYLCell* cell : cells) {
    oCells.Append(cell);
    oOrientations.Append(MfFedgeAlongTheNamedEdge);
  }
  return S_OK;
}

int ZYLMfRedgeContains(ZYLBaseUnknown* iEdgeFeature, ZYLIBRepAccess* iAccess) {
  ZYLIMfBRep_var iEdge(iEdgeFeature);
  std::vector<ZYLCell*> mine;
  if (!iEdge || !iAccess || iEdge->GetCells(mine) != S_OK) return 0;
  ZYLListPtrZYLCell cells;
  iAccess->GetCells(cells);
  // Without this test the loop would not run and an access without cells would count as contained.
  if (cells.Size() == 0) return 0;
  // Containment is one-sided and compares cell pointers: with edges A and B named, an access on A
  // alone gives 1, and one on A and C gives 0.
  const std::unordered_set<ZYLCell*> named(mine.begin(), mine.end());
  for (int i = 1; i <= cells.Size(); ++i)
    if (!named.count(cells[i])) return 0;
  return 1;
}
