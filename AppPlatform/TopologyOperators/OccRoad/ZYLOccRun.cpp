#include "ZYLOccRun.h"

#include <BRepCheck_Analyzer.hxx>
#include <BRepLib.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLKRNJournal.h"
#include "ZYLOccShapeConverter.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopResultScope.h"

namespace {

// The journal of one run from the algorithm's history.
void Report(ZYLKRNJournalList* journal, ZYLOccShapeConverter& converter, const TopoDS_Shape& input,
            const TopoDS_Shape& result, BRepBuilderAPI_MakeShape* algorithm) {
  TopTools_IndexedMapOfShape inResult;
  for (const TopAbs_ShapeEnum kind : {TopAbs_FACE, TopAbs_EDGE, TopAbs_VERTEX}) TopExp::MapShapes(result, kind, inResult);
  for (const TopAbs_ShapeEnum kind : {TopAbs_FACE, TopAbs_EDGE, TopAbs_VERTEX}) {
    TopTools_IndexedMapOfShape cells;
    TopExp::MapShapes(input, kind, cells);
    for (int i = 1; i <= cells.Extent(); ++i) {
      const TopoDS_Shape& cell = cells(i);
      ZYLCell* source = converter.SourceCellOf(cell);
      if (!source) continue;
      ZYLListPtrZYLGeometry from;
      from.Append(source);
      if (algorithm) {
        // A cell generated from one of its own kind (an offset face) is
        // that cell moved: a modification, like the modified ones.
        ZYLListPtrZYLGeometry images;
        for (TopTools_ListIteratorOfListOfShape it(algorithm->Generated(cell)); it.More(); it.Next())
          if (ZYLCell* made = converter.BuiltCellOf(it.Value())) {
            if (it.Value().ShapeType() == cell.ShapeType()) {
              images.Append(made);
            } else {
              journal->ReportCreation(from, made);
            }
          }
        if (algorithm->IsDeleted(cell) && images.Size() == 0) {
          journal->ReportDeletion(from);
          continue;
        }
        for (TopTools_ListIteratorOfListOfShape it(algorithm->Modified(cell)); it.More(); it.Next())
          if (ZYLCell* image = converter.BuiltCellOf(it.Value())) images.Append(image);
        if (images.Size() > 0) {
          journal->Report(ZYLKRNJournalItem::Modification, from, images);
          continue;
        }
      }
      if (inResult.Contains(cell)) {
        if (ZYLCell* kept = converter.BuiltCellOf(cell)) {
          ZYLListPtrZYLGeometry to;
          to.Append(kept);
          journal->Report(ZYLKRNJournalItem::Keeping, from, to);
        }
      }
    }
  }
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
      if (!BRepCheck_Analyzer(result).IsValid()) ZYLOccFail(iOperator, "an invalid result shape");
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
