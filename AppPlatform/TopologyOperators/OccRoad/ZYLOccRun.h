// One run of an operator through Open CASCADE: the input body converted,
// the algorithm run, its shape checked and converted back into a new body
// of the factory, and the journal written from the algorithm's history.
//
// ZYLOccRun (factory, journal, operator name, input body, compute) converts
// the input, calls compute (converter, input shape), which answers the
// result shape and may leave the algorithm whose history tells what became
// of the input's cells (ZYLOccHistory), and answers the new body. The
// journal gets, for every face, edge and vertex of the input: 27 (the
// input cell to the cell that stands for it) when it is in the result
// unchanged, whatever the history says of it; else 26 when the algorithm
// deleted it, 23 to its images when it modified it or generated cells of
// its own kind from it (an offset face); and 21 for every result cell
// generated from it of another kind, or of its own kind when it stays (a
// shell's inner wall from the outer face).
// Failures: an Open CASCADE exception, an algorithm that is not done or a
// result that is not valid (BRepCheck_Analyzer; see checkChangedOnly) raise ZYLTopOpIntError "Failed"; errors of the
// converter and of compute pass; on any failure nothing is left in the
// factory (ZYLTopResultScope).
#ifndef ZYLOccRun_h
#define ZYLOccRun_h

#include <BRepBuilderAPI_MakeShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS_Shape.hxx>

#include <functional>
#include <memory>
#include <vector>

class ZYLBody;
class ZYLGeoFactory;
class ZYLKRNJournalList;
class ZYLOccShapeConverter;

struct ZYLOccHistory {
  std::shared_ptr<BRepBuilderAPI_MakeShape> algorithm;  // null: no history
  // When set, writes the journal instead of the history's reading (the
  // converter then knows the cells built from the result).
  std::function<void(ZYLKRNJournalList*, ZYLOccShapeConverter&)> report;
  // When set, the result is checked only where it differs from the input:
  // its faces the input lacks (with their wires, edges and vertices), its
  // shells and its solids; the input's faces it keeps as they were are
  // not checked again (an algorithm that changes a few faces of a large
  // solid, run once per feature).
  bool checkChangedOnly = false;
};

// The history of an algorithm made of steps run one after the other (a
// step may join branches run side by side): a cell's images are carried
// through each step, the cells a step generates from them carried through
// the later ones. Modified answers the final images of a cell that did not
// come through unchanged, Generated what the steps generated from it,
// IsDeleted whether no image is left.
class ZYLOccHistoryChain : public BRepBuilderAPI_MakeShape {
 public:
  // What one step makes of a shape: the shapes it becomes (itself when the
  // step keeps it; none when it deletes it), and the ones generated.
  using Images = std::function<void(const TopoDS_Shape&, TopTools_ListOfShape& oCarried, TopTools_ListOfShape& oGenerated)>;
  void AddStep(Images iStep) { _steps.push_back(std::move(iStep)); }
  // A step of one or more shape makers run side by side on the same
  // shapes (a shape a maker's history does not know comes through it
  // unchanged).
  void AddStep(std::vector<std::shared_ptr<BRepBuilderAPI_MakeShape>> iMakers);

  void Build(const Message_ProgressRange& = Message_ProgressRange()) override {}
  const TopTools_ListOfShape& Modified(const TopoDS_Shape& iShape) override;
  const TopTools_ListOfShape& Generated(const TopoDS_Shape& iShape) override;
  Standard_Boolean IsDeleted(const TopoDS_Shape& iShape) override;

 private:
  void Through(const TopoDS_Shape& iShape, TopTools_ListOfShape& oCarried, TopTools_ListOfShape& oGenerated) const;
  std::vector<Images> _steps;
  TopTools_ListOfShape _modified;
};

using ZYLOccCompute = std::function<TopoDS_Shape(ZYLOccShapeConverter&, const TopoDS_Shape&, ZYLOccHistory&)>;

ZYLBody* ZYLOccRun(ZYLGeoFactory* iFactory, ZYLKRNJournalList* iJournal, const char* iOperator, ZYLBody* iInput,
                   const ZYLOccCompute& iCompute);

// Raises ZYLTopOpIntError "Failed" for the operator with the reason.
[[noreturn]] void ZYLOccFail(const char* iOperator, const char* iWhy);

#endif
