/*
 * Connects pattern features to the rest of the part: it lists the transformation of each active
 * instance, finds the cell of one instance that matches a picked cell, reports polarity and
 * inputs, and checks and carries out the replacement of an input. ZYLPatternExt turns the grid of
 * positions into transformations and uses them, or the cells' B-rep names, to move between
 * instances. Instance 0 is the item itself and instance k uses entry k - 1 of the transformations.
 * Bodies made just for reading are kept per thread until a report history changes.
 */
#include "ZYLPrtPattAdapters.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "PrtBooleanNames.h"
#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLCylinder.h"
#include "ZYLFeatContainer.h"
#include "ZYLGeoFactory.h"
#include "ZYLIDescendants.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIPrtBooleanFeatures.h"
#include "ZYLIPrtContainer.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfElementFlags.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPlane.h"
#include "ZYLPoint.h"
#include "ZYLPrtBodyFeatureServices.h"
#include "ZYLPrtPattern.h"
#include "ZYLPrtShellServices.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecObject.h"

// The four ids differ in their last byte alone and must stay distinct; GetRequestedBehavior hands
// out their addresses.
const IID IID_ZYLPlane = {0x3b7d91a2, 0x5c14, 0x4e2b, {0x9f, 0x61, 0x0a, 0x7e, 0x13, 0x5b, 0xc4, 0x21}};
const IID IID_ZYLLine = {0x3b7d91a2, 0x5c14, 0x4e2b, {0x9f, 0x61, 0x0a, 0x7e, 0x13, 0x5b, 0xc4, 0x22}};
const IID IID_ZYLCylinder = {0x3b7d91a2, 0x5c14, 0x4e2b, {0x9f, 0x61, 0x0a, 0x7e, 0x13, 0x5b, 0xc4, 0x23}};
const IID IID_ZYLPoint = {0x3b7d91a2, 0x5c14, 0x4e2b, {0x9f, 0x61, 0x0a, 0x7e, 0x13, 0x5b, 0xc4, 0x24}};

ZYLImplementClass(ZYLPatternExt, ZYLBaseUnknown, ZYLDataExtension, "RectPattern", "SolidShapingFeature");
ZYLBindInterface(ZYLIPattern, ZYLPatternExt);
ZYLBindInterface(ZYLIPatternAccess, ZYLPatternExt);
ZYLImplementClass(ZYLPrtPatternBehavior, ZYLBaseUnknown, ZYLDataExtension, "RectPattern", "SolidShapingFeature");
ZYLBindInterface(ZYLIAttrBehavior, ZYLPrtPatternBehavior);
ZYLImplementClass(ZYLPrtPatternReplace, ZYLSpecReplaceExt, ZYLDataExtension, "RectPattern", "SolidShapingFeature");
ZYLBindInterface(ZYLIReplace, ZYLPrtPatternReplace);
ZYLImplementClass(ZYLPrtPatternReplaceUI, ZYLPrtAdapterReplUI, ZYLDataExtension, "RectPattern",
                  "SolidShapingFeature");
ZYLBindInterface(ZYLIReplaceUI, ZYLPrtPatternReplaceUI);

namespace {

// The macros above tie the four classes to RectPattern, and this adds the other pattern types.
// Mirror gets the behavior and replace classes but not ZYLPatternExt.
bool ExtendThePatternTypes() {
  for (const char* type : {"CircPattern", "UserPattern"}) ZYLPatternExt::MetaObject()->SetExtensionOf(type);
  for (const char* type : {"CircPattern", "UserPattern", "Mirror"}) {
    ZYLPrtPatternBehavior::MetaObject()->SetExtensionOf(type);
    ZYLPrtPatternReplace::MetaObject()->SetExtensionOf(type);
    ZYLPrtPatternReplaceUI::MetaObject()->SetExtensionOf(type);
  }
  return true;
}
// Nothing reads this constant: its initialisation during static initialisation is what runs the
// registration, so removing it would leave the other types without these extensions.
[[maybe_unused]] const bool zylPatternTypesExtended = ExtendThePatternTypes();

void Trace(const char* iLine) { ZYLPrtTrace().TraPutLN(iLine); }

// Gives a null handle when the feature does not offer the pattern interface, which callers test
// for.
ZYLIPrtPattern_var PatternOf(ZYLSpecObject* iFeature) {
  return ZYLIPrtPattern_var(static_cast<ZYLBaseUnknown*>(iFeature));
}

// An object without shape properties counts as not removing.
bool IsRemove(ZYLBaseUnknown* iObject) {
  ZYLIShapeFeatureProperties_var properties(iObject);
  return properties && std::string(properties->GetPolarity().ConvertToChar()) == "Remove";
}

// A point that moves with the cell under any affine map: the mean of its
// vertices (its own point for a vertex).
bool Signature(ZYLCell* iCell, ZYLMathPoint& oPoint) {
  if (!iCell) return false;
  if (iCell->GetDimension() == 0) {
    oPoint = static_cast<ZYLVertex*>(iCell)->GetPoint()->GetMathPoint();
    return true;
  }
  // The ends of its edges (of itself for an edge), each edge end once.
  ZYLListPtrZYLCell edges;
  if (iCell->GetDimension() == 1)
    edges.Append(iCell);
  else
    iCell->GetBoundingCells(edges, 1);
  // A corner shared by two edges is counted twice. A triangular face adds six ends, each corner
  // twice, and the mean is still that of its three corners. The weights depend on how the edges
  // join, not on where they lie, so an instance gets the same ones as its source.
  double x = 0, y = 0, z = 0;
  int n = 0;
  for (ZYLCell* edge : edges) {
    ZYLVertex* start = nullptr;
    ZYLVertex* end = nullptr;
    static_cast<ZYLEdge*>(edge)->GetVertices(&start, &end);
    for (ZYLVertex* vertex : {start, end}) {
      // An edge may lack an end vertex; the missing end adds nothing.
      if (!vertex) continue;
      const ZYLMathPoint p = vertex->GetPoint()->GetMathPoint();
      x += p.GetX(), y += p.GetY(), z += p.GetZ();
      ++n;
    }
  }
  // With no edge end at all there is no mean to take, and CellAt passes over such a cell.
  if (n == 0) return false;
  oPoint = ZYLMathPoint(x / n, y / n, z / n);
  return true;
}

// The number of edges bounding the cell (0 for a vertex or an edge).
int EdgeCount(ZYLCell* iCell) {
  if (iCell->GetDimension() < 2) return 0;
  ZYLListPtrZYLCell edges;
  iCell->GetBoundingCells(edges, 1);
  return edges.Size();
}

// Compares pointers, not geometry, so a coincident cell of another body is not found.
bool Holds(ZYLBody* iBody, ZYLCell* iCell) {
  if (!iBody || !iCell) return false;
  ZYLListPtrZYLCell cells;
  iBody->GetAllCells(cells, iCell->GetDimension());
  return std::find(cells.begin(), cells.end(), iCell) != cells.end();
}

// The cell of that dimension whose signature is the point (null when none).
ZYLCell* CellAt(ZYLBody* iBody, short iDimension, int iVertices, const ZYLMathPoint& iPoint, double iTolerance) {
  // Although named iVertices, the count is compared with EdgeCount: for a rectangular face it is
  // 4. It tells apart cells of the same dimension whose means coincide, such as a square and a
  // triangle around one centre. The first match in the body's order wins.
  if (!iBody) return nullptr;
  ZYLListPtrZYLCell cells;
  iBody->GetAllCells(cells, iDimension);
  for (ZYLCell* cell : cells) {
    ZYLMathPoint at;
    if (!Signature(cell, at) || at.DistanceTo(iPoint) > iTolerance) continue;
    if (EdgeCount(cell) == iVertices) return cell;
  }
  return nullptr;
}

// The instance key a cell's name carries under the pattern: false when the
// pattern did not create it (another feature's cell, or no name); else its
// name, the key before the instance's ("MfKeyTop." or empty) and the
// instance's "i-j".
bool InstanceArgument(ZYLCell* iCell, const ZYLMfReportHistory& iHistory, const std::string& iPattern,
                      ZYLMfBRepName& oName, std::string& oPrefix, std::string& oArgument) {
  // Naming a cell can raise an error; here that means the pattern did not create it, so the error
  // is taken, released and turned into false.
  try {
    oName = ZYLMfFeaturize(iCell, iHistory);
  } catch (ZYLErrorException& e) {
    e.Take()->Release();
    return false;
  }
  if (oName.feature != iPattern) return false;
  // The split is at the last dot: "MfKeyTop.2-3" gives the prefix "MfKeyTop." and the argument
  // "2-3", and a plain "2-3" gives an empty prefix.
  const size_t dot = oName.key.rfind('.');
  oPrefix = dot == std::string::npos ? std::string() : oName.key.substr(0, dot + 1);
  oArgument = oName.key.substr(oPrefix.size());
  const size_t dash = oArgument.find('-');
  const auto digits = [](const std::string& iText) {
    return !iText.empty() && iText.find_first_not_of("0123456789") == std::string::npos;
  };
  // Both sides of the first dash must be digits and not empty, so "2-3" passes while "2-" and
  // "1-2-3" do not. On false the output strings may already be filled.
  return dash != std::string::npos && digits(oArgument.substr(0, dash)) && digits(oArgument.substr(dash + 1));
}

// The item's body instance cells are read on. A nested pattern's is a
// union made for the reading: let go when made (it leaves the part at the
// next build) and read again, not made anew, while no report history has
// changed since (a build changes one before it removes what it let go).
// A body made for the reading of one item on one geometry, read again
// while no report history has changed since it was made.
struct MadeToRead {
  const void* item = nullptr;
  const ZYLGeoFactory* factory = nullptr;
  uint64_t generation = 0;
  ZYLBody* body = nullptr;
  // The body is reused only while the item, the factory and the history generation all match;
  // otherwise null tells the caller to make a new one.
  ZYLBody* Find(const void* iItem, const ZYLGeoFactory* iFactory) const {
    const bool same = body && item == iItem && factory == iFactory && generation == ZYLMfHistoryGeneration();
    return same ? body : nullptr;
  }
  // There is a single slot, so keeping a body forgets the one before it.
  ZYLBody* Keep(const void* iItem, const ZYLGeoFactory* iFactory, ZYLBody* iBody) {
    *this = {iItem, iFactory, ZYLMfHistoryGeneration(), iBody};
    return iBody;
  }
};

// An item that is not itself a pattern has its body read directly, with nothing kept. A nested
// pattern goes through the cache, since each ItemBody call would otherwise make another union.
ZYLBody* ItemBodyToRead(const ZYLISpecObject_var& iItem, ZYLGeoFactory* iFactory) {
  if (!iItem || !ZYLIPrtPattern_var(iItem.Get())) return ZYLPrtPattern::ItemBody(iItem, iFactory);
  thread_local MadeToRead made;
  const void* item = iItem->GetSpecObject();
  if (ZYLBody* kept = made.Find(item, iFactory)) return kept;
  ZYLBody* body = ZYLPrtPattern::ItemBody(iItem, iFactory);
  // Letting go comes before Keep, so the generation recorded is the one in force after it.
  ZYLPrtPattern::LetGoItemBody(iItem, body);
  return made.Keep(item, iFactory, body);
}

}  // namespace

// Gives other source files access to the function above, which the unnamed namespace hides from
// them.
ZYLBody* ZYLPrtPatternItemBodyToRead(const ZYLISpecObject_var& iItem, ZYLGeoFactory* iFactory) {
  return ItemBodyToRead(iItem, iFactory);
}

// Gives the item's own shape, built against the pattern's input body where there is one, and falls
// back to the item's body when there is no factory or no own shape.
ZYLBody* ZYLPrtPatternCopiedBodyToRead(const ZYLISpecObject_var& iPattern, ZYLGeoFactory* iFactory) {
  ZYLIPrtPattern_var pattern(iPattern.Get());
  ZYLISpecObject_var item = pattern ? pattern->GetItem() : ZYLISpecObject_var();
  if (!item) return nullptr;
  // This cache is separate from the one in ItemBodyToRead: both use the item as key, but the
  // bodies they hold for it can differ.
  thread_local MadeToRead made;
  const void* key = item->GetSpecObject();
  if (ZYLBody* kept = made.Find(key, iFactory)) return kept;
  ZYLBody* input = nullptr;
  if (ZYLIShapeInOutAccess_var inOut = ZYLIShapeInOutAccess_var(iPattern.Get())) {
    ZYLISpecObject_var inputFeature;
    inOut->GetInputFeature(inputFeature);
    // Without an input feature, input stays null and is passed on as such.
    if (inputFeature) inOut->GetBodyIN(input);
  }
  if (ZYLBody* own = iFactory ? ZYLPrtPattern::BuildItemOwnShape(item, input) : nullptr) {
    // Made for the reading alone: it leaves the part at the next build.
    ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(item->GetSpecObject()->GetFeatContainer()));
    if (ZYLMfReportHistory* history = part ? part->GetBRepContainer() : nullptr) history->LetGo(own);
    return made.Keep(key, iFactory, own);
  }
  return ItemBodyToRead(item, iFactory);
}

// Appends to the list without clearing it, in grid order with i running fastest, so instance k is
// entry k - 1 when the list starts empty. Returns 1 even when there is no pattern, and then adds
// nothing.
int ZYLPatternExt::GetTransformations(std::vector<std::unique_ptr<ZYLMathTransformation>>& oTransformations) {
  Trace("ZYLPatternExt::GetTransformations");
  ZYLIPrtPattern_var pattern = PatternOf(ZYLPrtFeatureOf(this));
  if (!pattern) return 1;
  std::unique_ptr<ZYLMathGridOfVectors> grid(pattern->GetPositions());
  ZYLIPrtSite_var site(pattern->GetSite().Get());
  for (int j = 0; j < grid->GetSecondSize(); ++j)
    for (int i = 0; i < grid->GetFirstSize(); ++i) {
      ZYLMathTransformation rotation;
      const bool rotated = pattern->GetInstanceRotation(rotation, i, j) != 0;
      const ZYLMathVector v = grid->Get(i, j);
      // No displacement and no rotation means the item itself, which gets no entry. The test is
      // for exact zeros, so GetPositions has to store true zeros for the item's cell.
      if (v.GetX() == 0.0 && v.GetY() == 0.0 && v.GetZ() == 0.0 && !rotated) continue;
      // Instances in state 1 are left out, so the numbering covers active instances and shifts
      // when a state changes.
      if (site && site->GetState(i, j) == 1) continue;
      const ZYLMathTransformation translation(v);
      // The product applies the rotation first and the displacement second. The circular pattern
      // relies on this order, as its rotation is about the anchor at the item's place.
      oTransformations.push_back(
          std::make_unique<ZYLMathTransformation>(rotated ? translation * rotation : translation));
    }
  return 1;
}

ZYLBaseUnknown_var ZYLPatternExt::GetPatternedItem() {
  ZYLIPrtPattern_var pattern = PatternOf(ZYLPrtFeatureOf(this));
  return pattern ? ZYLBaseUnknown_var(pattern->GetItem().Get()) : ZYLBaseUnknown_var();
}

// Counts the whole grid, including the item's cell and the instances GetTransformations leaves
// out. Both counts are 0 without a pattern.
void ZYLPatternExt::GetInstanceCounts(int& oFirst, int& oSecond) {
  oFirst = oSecond = 0;
  ZYLIPrtPattern_var pattern = PatternOf(ZYLPrtFeatureOf(this));
  if (!pattern) return;
  std::unique_ptr<ZYLMathGridOfVectors> grid(pattern->GetPositions());
  oFirst = grid->GetFirstSize();
  oSecond = grid->GetSecondSize();
}

// Finds the cell of instance k that corresponds to iCell, which may lie on the item or on any
// instance. It first looks for iCell on the item, then tries its B-rep name on the combined
// result, and last moves its signature back onto the item and out again. Null means no pattern, a
// negative k, no match or an error raised on the way.
ZYLGeometry* ZYLPatternExt::GetInstanceCell(ZYLGeometry* iCell, int k) {
  Trace("ZYLPatternExt::GetInstanceCell");
  auto* cell = dynamic_cast<ZYLCell*>(iCell);
  ZYLSpecObject* feature = ZYLPrtFeatureOf(this);
  ZYLIPrtPattern_var pattern = PatternOf(feature);
  if (!cell || !pattern || k < 0) return nullptr;
  try {
    ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(feature->GetFeatContainer()));
    ZYLGeoFactory* factory = part ? part->GetGeometricContainer() : nullptr;
    ZYLMfReportHistory* history = part ? part->GetBRepContainer() : nullptr;
    const ZYLISpecObject_var self(static_cast<ZYLBaseUnknown*>(feature));
    // Without a history or a report, combined stays null; Holds and CellAt accept a null body and
    // find nothing in it.
    ZYLMfProcReport* report = history && self ? history->Find(self->GetName().ConvertToChar()) : nullptr;
    // The pattern's own body (its instances) first, then its result (the
    // instances combined with the input), where a cell picked on the part
    // lies.
    ZYLBody* own = ZYLPrtPattern::OwnBody(self);
    ZYLBody* combined = report ? report->GetResult() : nullptr;
    auto CellOfPattern = [&](short iDimension, int iVertices, const ZYLMathPoint& iPoint, double iTolerance) {
      ZYLCell* found = CellAt(own, iDimension, iVertices, iPoint, iTolerance);
      return found ? found : CellAt(combined, iDimension, iVertices, iPoint, iTolerance);
    };
    // The item's result (where a cell picked on it lies), then its own
    // shape when it keeps one apart.
    const ZYLISpecObject_var item = pattern->GetItem();
    ZYLBody* itemBody = ItemBodyToRead(item, factory);
    // Nested patterns and tools have no separate result here, so for them the search uses itemBody
    // alone.
    ZYLBody* itemResult =
        item && !ZYLIPrtPattern_var(item.Get()) && !ZYLIMechanicalTool_var(item.Get()) ? ZYLPrtFirstBodyOf(item)
                                                                                       : nullptr;
    auto CellOfItem = [&](short iDimension, int iVertices, const ZYLMathPoint& iPoint, double iTolerance) {
      ZYLCell* found = CellAt(itemResult, iDimension, iVertices, iPoint, iTolerance);
      return found ? found : CellAt(itemBody, iDimension, iVertices, iPoint, iTolerance);
    };
    std::vector<std::unique_ptr<ZYLMathTransformation>> transformations;
    GetTransformations(transformations);
    // Ten times the model's resolution, but at least 1e-7: a resolution of 0.001 gives 0.01, and
    // with no factory the floor applies.
    const double tolerance = std::max(10.0 * (factory ? factory->GetResolution() : 0.0), 1e-7);
    ZYLMathPoint at;
    if (!Signature(cell, at)) return nullptr;
    // An image has as many bounding edges as its source, so the picked cell's count serves for
    // each lookup below.
    const int count = EdgeCount(cell);
    auto Instance = [&](ZYLCell* iItemCell, int iK) -> ZYLGeometry* {
      if (iK == 0) return iItemCell;
      // The item has no entry in the list, so a number equal to the list's size is still valid.
      if (iK > static_cast<int>(transformations.size())) return nullptr;
      ZYLMathPoint source;
      Signature(iItemCell, source);
      return CellOfPattern(iItemCell->GetDimension(), count, *transformations[iK - 1] * source, tolerance);
    };
    // A cell of the item: itself for k = 0, else its image in instance k.
    if (Holds(itemResult, cell) || Holds(itemBody, cell)) {
      if (k == 0 || k > static_cast<int>(transformations.size())) return cell;
      return Instance(cell, k);
    }
    // A cell found neither on the item nor on the pattern has no counterpart to look for.
    if (!Holds(own, cell) && !Holds(combined, cell)) return nullptr;
    // A cell of the pattern's result is named by its instance: the name of
    // instance k's cell is its name with k's cell key in its place.
    if (history && k > 0 && Holds(combined, cell)) {
      int i = 0, j = 0;
      std::string prefix, argument;
      const std::string patternName = self->GetName().ConvertToChar();
      ZYLMfBRepName name;
      if (InstanceArgument(cell, *history, patternName, name, prefix, argument)) {
        // The key is built from the grid position of instance k. For a cell "MfKeyTop.1-0" and an
        // instance at (2,1), the name looked up ends in "MfKeyTop.2-1".
        if (!pattern->GetActiveInstancePosition(k, i, j)) return nullptr;
        const std::string key = std::to_string(i) + "-" + std::to_string(j);
        if (key == argument) return cell;
        name.key = prefix + key;
        const std::vector<ZYLCell*> found = ZYLMfCellsOnResultOf(ZYLMfPrintable(name), patternName, *history);
        return found.empty() ? nullptr : found.front();
      }
    }
    // A cell of the pattern: the item's cell it comes from, then that one's image.
    for (size_t n = 0; n <= transformations.size(); ++n) {
      const ZYLMathPoint source = n == 0 ? at : transformations[n - 1]->Inverse() * at;
      if (ZYLCell* found = CellOfItem(cell->GetDimension(), count, source, tolerance)) {
        // The picked cell already belongs to instance k, so no second search is needed.
        if (static_cast<int>(n) == k) return cell;
        return Instance(found, k);
      }
    }
  } catch (ZYLErrorException& e) {
    // The error is released and the caller sees null, the same as for no match.
    e.Take()->Release();
  }
  return nullptr;
}

void ZYLPatternExt::GetAllInstanceCells(ZYLGeometry* iCell, std::vector<ZYLGeometry*>& oCells) {
  std::vector<std::unique_ptr<ZYLMathTransformation>> transformations;
  GetTransformations(transformations);
  // Adds one entry per instance plus one for the item, with null where no cell was found, so
  // positions still match instance numbers if oCells started empty.
  for (int k = 0; k <= static_cast<int>(transformations.size()); ++k) oCells.push_back(GetInstanceCell(iCell, k));
}

// Creates the four helper objects, each holding a pointer back to this one, so none of them may
// outlive it.
void ZYLPrtPattImpl::Init() {
  Trace("ZYLPrtPattImpl::Init");
  _anc = std::make_unique<ZYLPrtPattAnc>(this);
  _prop = std::make_unique<ZYLPrtPattProp>(this);
  _ccp = std::make_unique<ZYLPrtPattCCP>(this);
  _view = std::make_unique<ZYLPrtPattView>(this);
}

ZYLListValZYLBaseUnknown_var ZYLPrtPattAnc::GetAncestry() {
  Trace("ZYLPrtPattAnc::GetAncestry");
  ZYLListValZYLBaseUnknown_var ancestry;
  ZYLSpecObject* feature = Feature();
  // Inputs that are not set are left out, so a position in the list does not tell which input it
  // holds.
  auto Add = [&](const ZYLISpecObject_var& iElement) {
    if (iElement) ancestry.Append(ZYLBaseUnknown_var(iElement.Get()));
  };
  // The first interface the feature offers decides which inputs are listed; a feature offering
  // none of the three gets an empty list.
  if (ZYLIRectPatt_var rect = ZYLIRectPatt_var(static_cast<ZYLBaseUnknown*>(feature))) {
    Add(rect->GetItem());
    Add(rect->GetDir1());
    Add(rect->GetDir2());
  } else if (ZYLICircPatt_var circ = ZYLICircPatt_var(static_cast<ZYLBaseUnknown*>(feature))) {
    Add(circ->GetItem());
    Add(circ->GetDir1());
    Add(circ->GetPto());
  } else if (ZYLIUserPatt_var user = ZYLIUserPatt_var(static_cast<ZYLBaseUnknown*>(feature))) {
    Add(user->GetItem());
  }
  return ancestry;
}

// Starts from the item's own polarity and corrects it for where the item sits. A removing item
// inside a removing owner yields an add, because the two cancel out.
ZYLUnicodeString ZYLPrtPattProp::GetPolarity() {
  Trace("ZYLPrtPattProp::GetPolarity");
  ZYLIPrtPattern_var pattern = PatternOf(Feature());
  ZYLISpecObject_var item = pattern ? pattern->GetItem() : ZYLISpecObject_var();
  bool remove = item && IsRemove(item.Get());
  ZYLIMechanicalFeature_var mechanical(item.Get());
  ZYLSpecObject* owner = mechanical ? mechanical->GetMechanicalFather() : nullptr;
  if (ZYLIShapeFeatureProperties_var(static_cast<ZYLBaseUnknown*>(owner))) {
    if (IsRemove(static_cast<ZYLBaseUnknown*>(owner))) remove = !remove;
  } else if (ZYLIMechanicalTool_var tool = ZYLIMechanicalTool_var(item.Get())) {
    if (ZYLSpecObject* designated = tool->GetLastFeature()) remove = IsRemove(static_cast<ZYLBaseUnknown*>(designated));
  }
  return remove ? ZYLUnicodeString("Remove") : PrtAdd;
}

ZYLListValZYLISpecObject_var ZYLPrtPattProp::GiveMeYourFavoriteSketches() {
  Trace("ZYLPrtFormFeature::GiveMeYourFavoriteSketches");
  ZYLListValZYLISpecObject_var sketches;
  ZYLIDescendants_var descendants(static_cast<ZYLBaseUnknown*>(Feature()));
  if (!descendants) return sketches;
  ZYLListVal<ZYLISpecObject_var> children;
  descendants->ListChildren("ZYLISpecObject", children);
  // The children are walked from last to first, so the sketches come out in reverse order; the
  // list counts from 1.
  for (int i = children.Size(); i >= 1; --i)
    if (children[i] && children[i]->IsSubTypeOf("Sketch")) sketches.Append(children[i]);
  return sketches;
}

ZYLListValZYLISpecObject_var ZYLPrtPattProp::GiveMeYourBRepSpecifications() {
  Trace("ZYLPrtPattProp::GiveMeYourBRepSpecifications");
  ZYLListValZYLISpecObject_var specifications;
  ZYLSpecObject* feature = Feature();
  auto Add = [&](const ZYLISpecObject_var& iElement) {
    // Only inputs that are B-rep features qualify, so a direction given by another kind of feature
    // is left out. The item is not listed here; GetExternalSpecifications adds it itself.
    if (iElement && ZYLIMfBRep_var(iElement.Get())) specifications.Append(iElement);
  };
  if (ZYLIRectPatt_var rect = ZYLIRectPatt_var(static_cast<ZYLBaseUnknown*>(feature))) {
    Add(rect->GetDir1());
    Add(rect->GetDir2());
  } else if (ZYLICircPatt_var circ = ZYLICircPatt_var(static_cast<ZYLBaseUnknown*>(feature))) {
    Add(circ->GetDir1());
    Add(circ->GetPto());
  }
  return specifications;
}

void ZYLPrtPattView::GetExternalSpecifications(ZYLListValZYLISpecObject_var& oKnown,
                                               ZYLListValZYLISpecObject_var& oOut) {
  Trace("ZYLPrtPattView::GetExternalSpecifications");
  (void)oKnown;
  ZYLPrtPattProp properties(_impl);
  ZYLListValZYLISpecObject_var own = properties.GiveMeYourBRepSpecifications();
  for (int i = 1; i <= own.Size(); ++i) oOut.Append(own[i]);
  // The item goes last and is added whatever its kind, unlike the inputs before it.
  if (ZYLIPrtPattern_var pattern = PatternOf(Feature()))
    if (ZYLISpecObject_var item = pattern->GetItem()) oOut.Append(item);
}

// Lists, for a named input, the groups of interfaces a selected element may offer. The kinds for
// each name have to agree with those IsElementValidForReplace accepts. An unknown name returns 0
// and leaves oAlternatives untouched.
HRESULT ZYLPrtPatternBehavior::GetRequestedBehavior(const ZYLUnicodeString& iName,
                                                    ZYLSpecBehaviorAlternatives*& oAlternatives) {
  Trace("ZYLPrtPatternBehavior::GetRequestedBehavior");
  const std::string name = iName.ConvertToChar();
  std::vector<std::vector<const IID*>> alternatives;
  if (name == "SymPlane")
    alternatives = {{&IID_ZYLISpecObject, &IID_ZYLPlane}, {&IID_ZYLIRSur, &IID_ZYLPlane}};
  else if (name == "Line1" || name == "Line2")
    alternatives = {{&IID_ZYLPlane}, {&IID_ZYLLine}};
  else if (name == "Direction")
    alternatives = {{&IID_ZYLCylinder}, {&IID_ZYLLine}};
  else if (name == "OriginPoint")
    alternatives = {{&IID_ZYLPoint}};
  else
    return 0;
  // Allocated here and handed to the caller through the reference.
  oAlternatives = new ZYLSpecBehaviorAlternatives;
  for (const auto& alternative : alternatives) {
    auto* behaviors = new ZYLSpecBehaviors;
    for (const IID* iid : alternative) behaviors->Append(iid);
    oAlternatives->Append(behaviors);
  }
  return 0;
}

namespace {

enum class Kind { Plane, Line, Cylinder, Point, Other };

// Classifies an element by its geometry, taken from the feature when it is one and otherwise from
// the first cell the element gives access to. An element with neither ends up as Other.
Kind KindOf(ZYLBaseUnknown* iElement) {
  ZYLISpecObject_var feature(iElement);
  ZYLGeometry* geometry = feature ? ZYLPrtElementGeometry(feature) : nullptr;
  if (!geometry)
    if (ZYLIBRepAccess_var access = ZYLIBRepAccess_var(iElement)) {
      ZYLListPtrZYLCell cells;
      access->GetCells(cells);
      if (cells.Size() > 0) {
        // A face is judged by its surface, which lets a planar face count as a plane and a
        // cylindrical one as a cylinder.
        if (cells[1]->GetDimension() == 2) geometry = static_cast<ZYLFace*>(cells[1])->GetSurface(nullptr);
        if (cells[1]->GetDimension() == 1) geometry = cells[1];
        if (cells[1]->GetDimension() == 0) geometry = static_cast<ZYLVertex*>(cells[1])->GetPoint();
      }
    }
  if (dynamic_cast<ZYLPlane*>(geometry)) return Kind::Plane;
  if (dynamic_cast<ZYLCylinder*>(geometry)) return Kind::Cylinder;
  if (dynamic_cast<ZYLPoint*>(geometry)) return Kind::Point;
  ZYLMathVector direction;
  if (feature && ZYLPrtPattLineDirection(feature, direction, nullptr)) return Kind::Line;
  if (auto* edge = dynamic_cast<ZYLEdge*>(geometry)) {
    ZYLVertex* start = nullptr;
    ZYLVertex* end = nullptr;
    edge->GetVertices(&start, &end);
    // A straight edge needs two distinct end vertices, so a closed edge is not taken as a line.
    if (start && end && start != end && ZYLPrtPattIsStraight(edge)) return Kind::Line;
  }
  return Kind::Other;
}

}  // namespace

HRESULT ZYLPrtPatternReplace::IsElementValidForReplace(const ZYLUnicodeString& iName, ZYLBaseUnknown* iElement,
                                                       ZYLUnicodeString& oMessage, int& oValidity,
                                                       ZYLBaseUnknown* iOther) {
  Trace("ZYLPrtPatternReplace::IsElementValidForReplace");
  // The base class decides first, and its refusal stands; the checks below can only narrow what it
  // accepted.
  const HRESULT base = ZYLSpecReplaceExt::IsElementValidForReplace(iName, iElement, oMessage, oValidity, iOther);
  if (FAILED(base)) return E_FAIL;
  if (oValidity == 0) return 0;
  const std::string name = iName.ConvertToChar();
  const Kind kind = KindOf(iElement);
  if (name == "Line1" || name == "Line2")
    oValidity = kind == Kind::Line || kind == Kind::Plane ? 1 : 0;
  else if (name == "Direction")
    oValidity = kind == Kind::Line || kind == Kind::Cylinder ? 1 : 0;
  else if (name == "OriginPoint")
    oValidity = kind == Kind::Point ? 1 : 0;
  else if (name == "SymPlane")
    oValidity = kind == Kind::Plane ? 1 : 0;
  else
    oValidity = 0;
  return 0;
}

// Puts a picked element in place of an input. A spec object is left to the base class; anything
// else is first turned into a B-rep feature in the pattern's container, and that feature is set on
// the input named. ioNewElement changes only on success, when it becomes the made feature.
HRESULT ZYLPrtPatternReplace::Replace(const ZYLUnicodeString& iName, ZYLBaseUnknown*& ioNewElement,
                                      ZYLBaseUnknown* iOldElement) {
  Trace("ZYLPrtPatternReplace::Replace");
  if (ZYLISpecObject_var(ioNewElement)) return ZYLSpecReplaceExt::Replace(iName, ioNewElement, iOldElement);
  ZYLSpecObject* owner = GetSpecObject();
  // The picked element as a B-rep feature of the pattern's container.
  ZYLIBRepAccess_var access(ioNewElement);
  if (!access || !owner) return E_FAIL;
  ZYLListPtrZYLCell cells;
  access->GetCells(cells);
  ZYLIMfBRepFactory_var breps(static_cast<ZYLBaseUnknown*>(owner->GetFeatContainer()));
  ZYLISpecObject_var made =
      breps && cells.Size() > 0 ? breps->CreateBRepFeature(cells[1], MfPermanentBody) : ZYLISpecObject_var();
  if (!made) return E_FAIL;
  // The made feature goes again when the replace is refused.
  struct Made {
    ZYLISpecObject_var feature;
    // Runs on each way out after this point, including the E_FAIL returns and an exception, and
    // removes the feature unless the handle was emptied first.
    ~Made() {
      if (feature)
        if (LifeCycleObject_var life = LifeCycleObject_var(feature.Get())) life->remove(0);
    }
  } refused{made};
  const std::string name = iName.ConvertToChar();
  // An element asking its direction reversed turns the input's sense.
  const bool inverted = ZYLIInverseFlag_var(ioNewElement) && ZYLIInverseFlag_var(ioNewElement)->GetInverseFlag();
  ZYLBaseUnknown* feature = static_cast<ZYLBaseUnknown*>(owner);
  if (name == "SymPlane") {
    ZYLIMirror_var mirror(feature);
    if (!mirror) return E_FAIL;
    mirror->ModifyMirrorPlane(made);
  } else if (name == "Line1" || name == "Line2") {
    ZYLIRectPatt_var rect(feature);
    if (!rect) return E_FAIL;
    // The sense is toggled, not set, so an element asking for reversal undoes an earlier reversal.
    // It affects the named line alone, even when a plane sets both directions below.
    if (inverted) (name == "Line1") ? rect->SetSens1(!rect->GetSens1()) : rect->SetSens2(!rect->GetSens2());
    // A plane supplies both directions of a rectangular pattern, so both inputs are set whichever
    // line was named.
    if (KindOf(made.Get()) == Kind::Plane) {
      rect->ModifyDirection1(made);
      rect->ModifyDirection2(made);
    } else if (name == "Line1") {
      rect->ModifyDirection1(made);
    } else {
      rect->ModifyDirection2(made);
    }
  } else if (name == "Direction" || name == "OriginPoint") {
    ZYLICircPatt_var circ(feature);
    if (!circ) return E_FAIL;
    if (name == "Direction") {
      if (inverted) circ->SetSens1(!circ->GetSens1());
      circ->ModifyDirection1(made);
    } else {
      circ->ModifyPt(made);
    }
  } else {
    return E_FAIL;
  }
  // Emptying the handle keeps the made feature: it is now an input of the pattern, and the
  // destructor must not remove it.
  refused.feature = ZYLISpecObject_var();
  ioNewElement = made.Get();
  return 0;
}
