// The transformation of a curved body that changes its shape (a scaling
// relative to a plane), through Open CASCADE (ZYLDynTransformationOperator.h).
#include <BRepBuilderAPI_GTransform.hxx>
#include <gp_GTrsf.hxx>
#include <gp_Mat.hxx>
#include <gp_XYZ.hxx>

#include <memory>

#include "ZYLDynTransformationOperator.h"
#include "ZYLOccRun.h"
#include "ZYLOccShapeConverter.h"
#include "ZYLTopResultScope.h"

namespace {

const char* const CurvedTransformationName = "ZYLDynTransformationOperator";

}  // namespace

void ZYLDynTransformationOperator::RunThroughNurbs(ZYLTopResultScope& ioScope) {
  double c[12];
  _transformation.GetCoef(c);
  gp_GTrsf map;
  map.SetVectorialPart(gp_Mat(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8]));
  map.SetTranslationPart(gp_XYZ(c[9], c[10], c[11]));
  ZYLBody* result = ZYLOccRun(
      GetFactory(), GetJournal(), CurvedTransformationName, _body,
      [&](ZYLOccShapeConverter&, const TopoDS_Shape& input, ZYLOccHistory& history) {
        // Every surface and curve becomes its exact rational NURBS form,
        // whose poles the map moves: the image is exact.
        auto transform = std::make_shared<BRepBuilderAPI_GTransform>(input, map, true);
        if (!transform->IsDone()) ZYLOccFail(CurvedTransformationName, "the map of the NURBS forms failed");
        history.algorithm = transform;
        return transform->Shape();
      });
  ioScope.DropUnreached(result);
  ioScope.Keep(result);
  SetResult(result);
}
