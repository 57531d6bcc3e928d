/*
 * Builds the Open CASCADE workloads the solid features are measured against, a label tree and a
 * chain of cuts, each answering a count taken from its finished result.
 */
#include "SolidFeaturesOcct.h"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <TDF_Data.hxx>
#include <TDF_Label.hxx>
#include <TDataStd_Integer.hxx>
#include <TDataStd_Name.hxx>
#include <TDataStd_Real.hxx>
#include <TopAbs_ShapeEnum.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Pnt.hxx>

int OcafPadTree(int n) {
  // The handle is the tree's only owner, so freeing all labels at return falls within the caller's
  // timing.
  Handle(TDF_Data) data = new TDF_Data;
  const TDF_Label root = data->Root();
  for (int i = 0; i < n; ++i) {
    const TDF_Label pad = root.NewChild();
    TDataStd_Name::Set(pad, "Pad");
    TDataStd_Integer::Set(pad, 0);  // its symmetry
    for (double length : {20.0, 0.0}) {
      const TDF_Label limit = pad.NewChild();
      TDataStd_Name::Set(limit, "Limit");
      TDataStd_Integer::Set(limit, 0);  // its kind
      // The length sits on a label of its own below the limit; with these, each pad takes 10
      // labels.
      TDataStd_Real::Set(limit.NewChild(), length);
    }
    TDataStd_Name::Set(pad.NewChild(), "Profile");
    const TDF_Label axis = pad.NewChild();
    TDataStd_Name::Set(axis, "Direction");
    for (int c = 0; c < 3; ++c) TDataStd_Real::Set(axis.NewChild(), 0.0);
    TDataStd_Integer::Set(axis, 0);  // reversed
  }
  // Counts direct children only, so n and not 10 n.
  return root.NbChildren();
}

int OcctCutPlate(double dx, double dy, double dz, const std::vector<OcctBox>& boxes) {
  TopoDS_Shape plate = BRepPrimAPI_MakeBox(dx, dy, dz).Shape();
  // Each cut starts from the previous result, so the order matters and later cuts meet more faces.
  for (const OcctBox& box : boxes)
    plate = BRepAlgoAPI_Cut(plate, BRepPrimAPI_MakeBox(gp_Pnt(box.x, box.y, box.z), box.dx, box.dy, box.dz).Shape())
                .Shape();
  int faces = 0;
  // A separate pocket in the top adds four walls and a floor: 100 of them give 6 + 500 = 506.
  for (TopExp_Explorer it(plate, TopAbs_FACE); it.More(); it.Next()) ++faces;
  return faces;
}
