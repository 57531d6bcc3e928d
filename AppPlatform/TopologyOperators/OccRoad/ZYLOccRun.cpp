#include "ZYLOccRun.h"

#include <BRepCheck_Analyzer.hxx>
#include <BRepCheck_ListOfStatus.hxx>
#include <BRepCheck_Shell.hxx>
#include <BRepCheck_Solid.hxx>
#include <BRep_Builder.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <BRepLib.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS_TShape.hxx>

#include <unordered_map>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLKRNJournal.h"
#include "ZYLOccShapeConverter.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopResultScope.h"

namespace {

// The result's faces that one input face became: itself when it stays,
// else its images of its own kind (modified or generated).
using ZYLOccFaceImages = std::unordered_map<const TopoDS_TShape*, std::vector<TopoDS_Shape>>;

// The result cells of iKind that lie on an image of every input face
// bounding iCell: where a cell the history says nothing of went (a draft
// rebuilds every edge and vertex and tells only of faces).
std::vector<TopoDS_Shape> Between(const TopoDS_Shape& iCell, TopAbs_ShapeEnum iKind,
                                  const TopTools_IndexedDataMapOfShapeListOfShape& iInputFaces,
                                  const TopTools_IndexedDataMapOfShapeListOfShape& iResultFaces,
                                  const ZYLOccFaceImages& iImages) {
  std::vector<TopoDS_Shape> between;
  const int at = iInputFaces.FindIndex(iCell);
  if (at == 0) return between;
  std::vector<const std::vector<TopoDS_Shape>*> images;
  for (TopTools_ListIteratorOfListOfShape it(iInputFaces(at)); it.More(); it.Next()) {
    const auto found = iImages.find(it.Value().TShape().get());
    if (found == iImages.end() || found->second.empty()) return between;
    images.push_back(&found->second);
  }
  if (images.size() < 2) return between;
  const auto onAnImage = [&](const TopTools_ListOfShape& iFaces, const std::vector<TopoDS_Shape>& iOf) {
    for (TopTools_ListIteratorOfListOfShape it(iFaces); it.More(); it.Next())
      for (const TopoDS_Shape& image : iOf)
        if (image.IsSame(it.Value())) return true;
    return false;
  };
  TopTools_IndexedMapOfShape seen;
  for (const TopoDS_Shape& face : *images.front())
    for (TopExp_Explorer sub(face, iKind); sub.More(); sub.Next()) {
      if (seen.Contains(sub.Current())) continue;
      seen.Add(sub.Current());
      const int in = iResultFaces.FindIndex(sub.Current());
      if (in == 0) continue;
      bool onAll = true;
      for (size_t k = 1; onAll && k < images.size(); ++k) onAll = onAnImage(iResultFaces(in), *images[k]);
      if (onAll) between.push_back(sub.Current());
    }
  return between;
}

// The journal of one run from the algorithm's history.
void Report(ZYLKRNJournalList* journal, ZYLOccShapeConverter& converter, const TopoDS_Shape& input,
            const TopoDS_Shape& result, BRepBuilderAPI_MakeShape* algorithm) {
  TopTools_IndexedMapOfShape inResult;
  for (const TopAbs_ShapeEnum kind : {TopAbs_FACE, TopAbs_EDGE, TopAbs_VERTEX}) TopExp::MapShapes(result, kind, inResult);
  ZYLOccFaceImages faceImages;
  for (const TopAbs_ShapeEnum kind : {TopAbs_FACE, TopAbs_EDGE, TopAbs_VERTEX}) {
    TopTools_IndexedMapOfShape cells;
    TopExp::MapShapes(input, kind, cells);
    TopTools_IndexedDataMapOfShapeListOfShape inputFaces, resultFaces;
    if (kind != TopAbs_FACE) {
      TopExp::MapShapesAndUniqueAncestors(input, kind, TopAbs_FACE, inputFaces);
      TopExp::MapShapesAndUniqueAncestors(result, kind, TopAbs_FACE, resultFaces);
    }
    for (int i = 1; i <= cells.Extent(); ++i) {
      const TopoDS_Shape& cell = cells(i);
      ZYLCell* source = converter.SourceCellOf(cell);
      if (!source) continue;
      ZYLListPtrZYLGeometry from;
      from.Append(source);
      // A cell the result holds as it was stays, whatever the algorithm
      // says of it (a chamfer answers every edge and vertex deleted).
      ZYLCell* kept = inResult.Contains(cell) ? converter.BuiltCellOf(cell) : nullptr;
      std::vector<TopoDS_Shape>* asFaces = kind == TopAbs_FACE ? &faceImages[cell.TShape().get()] : nullptr;
      if (kept && asFaces) asFaces->push_back(cell);
      if (algorithm) {
        // A cell generated from one of its own kind (an offset face) is
        // that cell moved: a modification, like the modified ones; unless
        // the cell stays (a shell's outer face, the offset one its inner
        // wall): then it was created from it.
        ZYLListPtrZYLGeometry images;
        bool told = false;
        const auto image = [&](const TopoDS_Shape& iImage, ZYLCell* iMade) {
          images.Append(iMade);
          if (asFaces) asFaces->push_back(iImage);
        };
        for (TopTools_ListIteratorOfListOfShape it(algorithm->Generated(cell)); it.More(); it.Next())
          if (ZYLCell* made = converter.BuiltCellOf(it.Value())) {
            told = true;
            if (it.Value().ShapeType() == cell.ShapeType() && !kept) {
              image(it.Value(), made);
            } else {
              journal->ReportCreation(from, made);
            }
          }
        const bool deleted = algorithm->IsDeleted(cell);
        if (deleted && images.Size() == 0 && !kept) {
          journal->ReportDeletion(from);
          continue;
        }
        for (TopTools_ListIteratorOfListOfShape it(algorithm->Modified(cell)); it.More(); it.Next())
          if (ZYLCell* made = converter.BuiltCellOf(it.Value())) image(it.Value(), made);
        // An edge or vertex the history says nothing of went where the
        // images of its faces meet.
        if (!told && !deleted && !kept && images.Size() == 0 && !asFaces)
          for (const TopoDS_Shape& met : Between(cell, kind, inputFaces, resultFaces, faceImages))
            if (ZYLCell* made = converter.BuiltCellOf(met)) images.Append(made);
        if (images.Size() > 0) {
          journal->Report(ZYLKRNJournalItem::Modification, from, images);
          continue;
        }
      }
      if (kept) {
        ZYLListPtrZYLGeometry to;
        to.Append(kept);
        journal->Report(ZYLKRNJournalItem::Keeping, from, to);
      }
    }
  }
}

bool NoErrors(const BRepCheck_ListOfStatus& iStatuses) {
  for (BRepCheck_ListIteratorOfListOfStatus it(iStatuses); it.More(); it.Next())
    if (it.Value() != BRepCheck_NoError) return false;
  return true;
}

// The result's validity where it differs from the input: its new faces in
// full (BRepCheck_Analyzer on their compound), then each shell (closed,
// oriented) and each solid.
bool ValidWhereChanged(const TopoDS_Shape& iInput, const TopoDS_Shape& iResult) {
  TopTools_IndexedMapOfShape before;
  TopExp::MapShapes(iInput, TopAbs_FACE, before);
  BRep_Builder builder;
  TopoDS_Compound changed;
  builder.MakeCompound(changed);
  bool any = false;
  for (TopExp_Explorer it(iResult, TopAbs_FACE); it.More(); it.Next())
    if (!before.Contains(it.Current())) {
      builder.Add(changed, it.Current());
      any = true;
    }
  if (any && !BRepCheck_Analyzer(changed).IsValid()) return false;
  for (TopExp_Explorer it(iResult, TopAbs_SHELL); it.More(); it.Next()) {
    BRepCheck_Shell shell(TopoDS::Shell(it.Current()));
    if (!NoErrors(shell.Status()) || shell.Closed() != BRepCheck_NoError ||
        shell.Orientation() != BRepCheck_NoError)
      return false;
  }
  for (TopExp_Explorer it(iResult, TopAbs_SOLID); it.More(); it.Next())
    if (!NoErrors(BRepCheck_Solid(TopoDS::Solid(it.Current())).Status())) return false;
  return true;
}

}  // namespace

void ZYLOccFail(const char* iOperator, const char* iWhy) {
  ZYLTopOpRaiseInt(ZYLTopOpIntError::Failed, iOperator, iWhy, __FILE__, __LINE__);
}

ZYLBody* ZYLOccRun(ZYLGeoFactory* iFactory, ZYLKRNJournalList* iJournal, const char* iOperator, ZYLBody* iInput,
                   const ZYLOccCompute& iCompute) {
  if (!iInput) ZYLTopOpBadInput(iOperator, "no input body");
  ZYLBody* body = nullptr;
  ZYLTopOpConverting([&] {
    ZYLOccShapeConverter converter(iFactory);
    const TopoDS_Shape input = converter.ToShape(iInput);
    ZYLOccHistory history;
    TopoDS_Shape result;
    try {
      result = iCompute(converter, input, history);
      if (result.IsNull()) ZYLOccFail(iOperator, "no result shape");
      if (!(history.checkChangedOnly ? ValidWhereChanged(input, result) : BRepCheck_Analyzer(result).IsValid()))
        ZYLOccFail(iOperator, "an invalid result shape");
    } catch (const Standard_Failure& failure) {
      ZYLOccFail(iOperator, failure.GetMessageString());
    }
    ZYLTopResultScope scope(iFactory);
    body = converter.ToBody(result);
    if (iJournal && history.report) {
      history.report(iJournal, converter);
    } else if (iJournal) {
      Report(iJournal, converter, input, result, history.algorithm.get());
    }
    scope.Keep(body);
  });
  return body;
}

namespace {

// Appends iShape to ioList unless the list holds it.
void AddOnce(TopTools_ListOfShape& ioList, const TopoDS_Shape& iShape) {
  for (TopTools_ListIteratorOfListOfShape it(ioList); it.More(); it.Next())
    if (it.Value().IsSame(iShape)) return;
  ioList.Append(iShape);
}

}  // namespace

void ZYLOccHistoryChain::AddStep(std::vector<std::shared_ptr<BRepBuilderAPI_MakeShape>> iMakers) {
  AddStep([makers = std::move(iMakers)](const TopoDS_Shape& iShape, TopTools_ListOfShape& oCarried,
                                        TopTools_ListOfShape& oGenerated) {
    for (const auto& maker : makers) {
      // A shape the maker does not know (it raises) comes through it as it
      // is.
      try {
        const TopTools_ListOfShape& modified = maker->Modified(iShape);
        for (TopTools_ListIteratorOfListOfShape it(modified); it.More(); it.Next()) AddOnce(oCarried, it.Value());
        if (modified.IsEmpty() && !maker->IsDeleted(iShape)) AddOnce(oCarried, iShape);
      } catch (const Standard_Failure&) {
        AddOnce(oCarried, iShape);
      }
      try {
        for (TopTools_ListIteratorOfListOfShape it(maker->Generated(iShape)); it.More(); it.Next())
          AddOnce(oGenerated, it.Value());
      } catch (const Standard_Failure&) {
      }
    }
  });
}

void ZYLOccHistoryChain::Through(const TopoDS_Shape& iShape, TopTools_ListOfShape& oCarried,
                                 TopTools_ListOfShape& oGenerated) const {
  oCarried.Clear(), oGenerated.Clear();
  oCarried.Append(iShape);
  for (const Images& step : _steps) {
    TopTools_ListOfShape carried, generated;
    for (TopTools_ListIteratorOfListOfShape it(oCarried); it.More(); it.Next()) {
      TopTools_ListOfShape c, g;
      step(it.Value(), c, g);
      for (TopTools_ListIteratorOfListOfShape k(c); k.More(); k.Next()) AddOnce(carried, k.Value());
      for (TopTools_ListIteratorOfListOfShape k(g); k.More(); k.Next()) AddOnce(generated, k.Value());
    }
    // What earlier steps generated goes on through this one.
    for (TopTools_ListIteratorOfListOfShape it(oGenerated); it.More(); it.Next()) {
      TopTools_ListOfShape c, g;
      step(it.Value(), c, g);
      for (TopTools_ListIteratorOfListOfShape k(c); k.More(); k.Next()) AddOnce(generated, k.Value());
    }
    oCarried = carried, oGenerated = generated;
  }
}

const TopTools_ListOfShape& ZYLOccHistoryChain::Modified(const TopoDS_Shape& iShape) {
  TopTools_ListOfShape generated;
  Through(iShape, _modified, generated);
  if (_modified.Extent() == 1 && _modified.First().IsSame(iShape)) _modified.Clear();
  return _modified;
}

const TopTools_ListOfShape& ZYLOccHistoryChain::Generated(const TopoDS_Shape& iShape) {
  TopTools_ListOfShape carried;
  Through(iShape, carried, myGenerated);
  return myGenerated;
}

Standard_Boolean ZYLOccHistoryChain::IsDeleted(const TopoDS_Shape& iShape) {
  TopTools_ListOfShape carried, generated;
  Through(iShape, carried, generated);
  return carried.IsEmpty();
}
