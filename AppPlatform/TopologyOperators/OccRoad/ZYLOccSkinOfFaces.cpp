// The skin of copies of faces, through Open CASCADE (ZYLSkinOperator.h).
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <TopAbs_ShapeEnum.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shell.hxx>

#include <algorithm>
#include <utility>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLKRNJournal.h"
#include "ZYLOccRun.h"
#include "ZYLOccShapeConverter.h"
#include "ZYLSkinOperator.h"
#include "ZYLTopOpErrors.h"

namespace {

const char* const SkinOfFacesName = "SkinOfFaces";

}  // namespace

// Checks each argument before the run starts, then gathers the converted faces of each shell entry
// into one shell. The faces go in as they were converted, with no sewing, so two of them share an
// edge only where their shapes already do.
ZYLBody* ZYLTopCreateSkinOfFaces(ZYLGeoFactory* iFactory, const std::vector<ZYLTopSkinShell>& iShells,
                                 ZYLKRNJournalList* iJournal) {
  if (!iFactory) ZYLTopOpBadInput(SkinOfFacesName, "no factory");
  if (iShells.empty()) ZYLTopOpBadInput(SkinOfFacesName, "no shell");
  for (const ZYLTopSkinShell& shell : iShells) {
    if (!shell.body) ZYLTopOpBadInput(SkinOfFacesName, "a shell without body");
    if (shell.faces.empty()) ZYLTopOpBadInput(SkinOfFacesName, "a shell without face");
    for (ZYLFace* face : shell.faces)
      if (!face) ZYLTopOpBadInput(SkinOfFacesName, "a null face");
  }
  return ZYLOccRun(
      iFactory, iJournal, SkinOfFacesName, iShells.front().body,
      [&](ZYLOccShapeConverter& converter, const TopoDS_Shape&, ZYLOccHistory& history) {
        BRep_Builder builder;
        TopoDS_Compound shells;
        builder.MakeCompound(shells);
        TopoDS_Shell shell;
        std::vector<std::pair<ZYLFace*, TopoDS_Shape>> copied;
        // The first body is converted by the run; the others here, once.
        std::vector<ZYLBody*> converted{iShells.front().body};
        for (size_t i = 0; i < iShells.size(); ++i) {
          // The search keeps a body used by several shells from being converted again: for bodies
          // A, B, A, B only the second entry calls ToShape.
          if (std::find(converted.begin(), converted.end(), iShells[i].body) == converted.end()) {
            converter.ToShape(iShells[i].body);
            converted.push_back(iShells[i].body);
          }
          // Gives the reused variable a new empty shell, so the one already added to the compound
          // keeps its own faces.
          builder.MakeShell(shell);
          for (ZYLFace* face : iShells[i].faces) {
            const TopoDS_Shape shape = converter.ShapeOf(face);
            if (shape.IsNull() || shape.ShapeType() != TopAbs_FACE)
              ZYLTopOpBadInput(SkinOfFacesName, "a face not of its shell's body");
            builder.Add(shell, shape);
            copied.emplace_back(face, shape);
          }
          // Adding faces does not set the closed flag, so it is worked out once they are all in:
          // six box faces sharing their edges give a closed shell, five an open one.
          shell.Closed(BRep_Tool::IsClosed(shell));
          builder.Add(shells, shell);
        }
        // Captures the pairs by value because the report needs the built cells, which exist only
        // after this lambda has returned its shape and its locals are gone.
        history.report = [copied](ZYLKRNJournalList* iJournal2, ZYLOccShapeConverter& iConverter) {
          for (const auto& [face, shape] : copied)
            if (ZYLCell* made = iConverter.BuiltCellOf(shape)) {
              ZYLListPtrZYLGeometry from;
              from.Append(face);
              iJournal2->ReportCreation(from, made);
            }
        };
        return iShells.size() == 1 ? TopoDS_Shape(shell) : TopoDS_Shape(shells);
      });
}
