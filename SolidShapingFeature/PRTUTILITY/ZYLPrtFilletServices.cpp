#include "ZYLPrtFilletServices.h"

#include <memory>

#include "ZYLCell.h"
#include "ZYLError.h"
#include "ZYLMfPropagation.h"
#include "ZYLPrtTrace.h"
#include "ZYLTopIterators.h"

namespace {
constexpr int SharpEdge = 1;
constexpr int FacesOfASmoothJoin = 2;
}  // namespace

int SearchForSharpness(ZYLEdge* iEdge, ZYLBody* iBody) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFilletServices::SearchForSharpness");
  try {
    if (!iEdge || !iBody) return 0;
    // Exactly two cells bounded by the edge in the body.
    std::unique_ptr<ZYLBoundedCellsIterator> cells(iEdge->CreateBoundedCellsIterator(iBody));
    int count = 0;
    while (cells && cells->Next() && count <= FacesOfASmoothJoin) ++count;
    if (count != FacesOfASmoothJoin) return 0;
    return ZYLMfTopoServices::GetSharpness(iEdge, iBody) == SharpEdge ? 1 : 0;
  } catch (ZYLErrorException&) {
    ZYLPrtTrace().TraPutLN("ERROR in ZYLPrtFilletServices::SearchForSharpness");
    throw;
  }
}
