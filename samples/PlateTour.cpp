// A solid made by booleans: a plate drilled with a grid of holes in a part
// document's geometry (the plate minus one cylinder after the other,
// through the topological operator), its volume beside the closed form,
// the check-up of the result, and the part saved and opened again in a
// fresh session, where the plate measures the same.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "TestCheckUpFixture.h"
#include "TestPeerBodies.h"
#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCX_CHECKUP.h"
#include "ZYLCylinder.h"
#include "ZYLDocument.h"
#include "ZYLError.h"
#include "ZYLGeoFactory.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLKRNContainer.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMathConstants.h"
#include "ZYLPartDocument.h"
#include "ZYLPlane.h"
#include "ZYLPrtCont.h"
#include "ZYLSession.h"
#include "ZYLStorageManager.h"
#include "ZYLTopologicalOperator.h"

namespace {

constexpr double kPlateLength = 80;
constexpr double kPlateWidth = 60;
constexpr double kPlateThickness = 10;
constexpr int kHoleColumns = 4;
constexpr int kHoleRows = 3;
constexpr double kHoleRadius = 6;
// A direction counts as along z, or across it, within this cosine.
constexpr double kPlateTourAlignment = 1e-12;

// The volume of a body's volumes, by the divergence theorem with the field
// (0, 0, z): each face adds z n_z A (its height, the z part of its normal,
// its area). Walls add nothing (vertical planes, cylinders about a
// vertical axis); a horizontal plane adds its height times its area,
// signed by its normal as its shell uses it. The faces of a volume all face
// out of its matter or all into it, so the sum over its shells is its
// volume up to the sign. Any other face cannot be measured this way: NaN.
double PlateVolume(ZYLBody* body) {
  double total = 0;
  ZYLListPtrZYLCell volumes;
  body->GetAllCells(volumes, 3);
  for (int v = 1; v <= volumes.Size(); ++v) {
    auto* volume = dynamic_cast<ZYLCXVolume*>(volumes[v]->GetImpl());
    const ZYLCXLocatedDomains& domains = volume->GetDomainsOrNone();
    double sum = 0;
    for (int32_t d = 0; d < domains.Size(); ++d) {
      ZYLCXShell* shell = domains[d] ? domains[d]->CastToShell() : nullptr;
      for (int32_t rank = 1; shell && rank <= shell->GetNbFaces(); ++rank) {
        short inShell = 1;
        auto* face = dynamic_cast<ZYLCXFace*>(shell->GetCell(rank, &inShell));
        short geometry = 1;
        ZYLSurface* surface = face ? face->GetSurface(&geometry) : nullptr;
        if (auto* cylinder = dynamic_cast<ZYLCylinder*>(surface)) {
          const ZYLMathVector& axis = cylinder->GetAxis();
          if (std::abs(std::abs(axis.GetZ()) - axis.Norm()) <= kPlateTourAlignment * axis.Norm()) continue;
          return std::nan("");
        }
        auto* plane = dynamic_cast<ZYLPlane*>(surface);
        if (!plane) return std::nan("");
        ZYLMathVector normal = plane->GetFirstDirection() ^ plane->GetSecondDirection();
        normal = normal / normal.Norm();
        if (std::abs(normal.GetZ()) <= kPlateTourAlignment) continue;
        if (std::abs(std::abs(normal.GetZ()) - 1) > kPlateTourAlignment) return std::nan("");
        sum += geometry * inShell * normal.GetZ() * plane->GetOrigin().GetZ() * face->CalcArea();
      }
    }
    total += std::abs(sum);
  }
  return total;
}

// As a modeller keeps them, each vertex's macro point holds the points on
// edge curve of the edges' ends at it (the check-up asks for them).
ZYLBody* AsModelled(ZYLBody* body) {
  ZYLListPtrZYLCell edges;
  body->GetAllCells(edges, 1);
  std::vector<ZYLCXEdge*> impls;
  for (int i = 1; i <= edges.Size(); ++i) impls.push_back(dynamic_cast<ZYLCXEdge*>(edges[i]->GetImpl()));
  KeepEdgeEndsInMacroPoints(impls);
  return body;
}

// The plate drilled one hole after the other (each cylinder through it, one
// beyond each side): each difference is a new body, simplified, and the
// next difference's operand; its operands are removed.
ZYLBody* DrillPlate(ZYLGeoFactory& factory) {
  ZYLTopologicalOperator op(&factory, nullptr, nullptr);
  ZYLBody* plate = AsModelled(BuildPeerBody(factory, PeerBox(0, 0, 0, kPlateLength, kPlateWidth, kPlateThickness)));
  const double dx = kPlateLength / kHoleColumns, dy = kPlateWidth / kHoleRows;
  for (int i = 0; i < kHoleColumns; ++i)
    for (int j = 0; j < kHoleRows; ++j) {
      ZYLBody* drill = AsModelled(
          BuildPeerBody(factory, PeerCylinder(dx * (i + 0.5), dy * (j + 0.5), -1, kHoleRadius, kPlateThickness + 2)));
      ZYLBody* drilled = op.Diff(plate, drill);
      op.RemoveBody(plate);
      op.RemoveBody(drill);
      plate = drilled;
    }
  return plate;
}

void EndPlateSession(const char* iName) {
  ZYLMOModel::DeleteAll();
  ZYLStorageManager::RemoveAll();
  Delete_Session(iName, 0, 0);
}

// The plate drilled in a new part, its volume and check-up printed, the
// part saved at iPath; the plate's tag in the part's geometry, 0 when it
// could not be drilled.
uint32_t SaveDrilledPlate(const std::string& iPath, double iClosedForm) {
  ZYLSession* session = nullptr;
  if (FAILED(Create_Session("plate session", session))) return 0;
  ZYLDocument* document = nullptr;
  ZYLPrtCont* part = ZYLPartDocCreate(document);
  ZYLBody* plate = nullptr;
  try {
    if (part) plate = DrillPlate(*part->GetGeometricContainer());
  } catch (ZYLErrorException& e) {
    std::printf("\nthe plate could not be drilled: error 0x%x\n", e.Peek() ? e.Peek()->GetId() : 0u);
  }
  uint32_t tag = 0;
  if (plate) {
    std::printf("\nplate %g x %g x %g drilled with %d x %d holes of radius %g, one boolean each:\n", kPlateLength,
                kPlateWidth, kPlateThickness, kHoleColumns, kHoleRows, kHoleRadius);
    std::printf("  volume %.6f, closed form %.6f\n", PlateVolume(plate), iClosedForm);
    ZYLCX_CHECKUP reporter("plate", 0);
    reporter.Generate(ZYLKRNObject::FromInterface(plate));
    std::printf("  check-up: %s (%d errors)\n", reporter.NumberOfErrors() == 0 ? "valid" : "not valid",
                reporter.NumberOfErrors());
    tag = ZYLKRNObject::FromInterface(plate)->GetPersistentTag();
    document->storageName(iPath.c_str());
    ZYLIPersistent_var(document)->SaveAs(iPath.c_str(), 0);
  }
  EndPlateSession("plate session");
  return tag;
}

}  // namespace

void PlateTour() {
  const double closedForm =
      (kPlateLength * kPlateWidth - kHoleColumns * kHoleRows * ZYLPI * kHoleRadius * kHoleRadius) * kPlateThickness;
  const std::string path =
      (std::filesystem::temp_directory_path() / ("zyl_sample_plate_" + std::to_string(::getpid()) + ".ZYLPart"))
          .string();
  ZYLMOExtTestPlugIn plugIn;  // writes the model into the document's file
  const uint32_t tag = SaveDrilledPlate(path, closedForm);
  ZYLSession* session = nullptr;
  if (tag && SUCCEEDED(Create_Session("plate reading session", session))) {
    ZYLPartDocDefineTypes();
    ZYLDocument* reopened = ZYLDocument::Create("ZYLPart", "");
    reopened->storageName(path.c_str());
    ZYLIPersistent_var(reopened)->Load(path.c_str(), 0);
    // The part's geometric container, read when first asked for.
    const std::shared_ptr<ZYLPrtGeometry> geometry = ZYLPrtGeoCont::ShareOf(reopened);
    ZYLKRNObject* object =
        geometry && geometry->factory ? geometry->factory->GetContainer()->FindObjectFromTag(tag) : nullptr;
    if (auto* body = dynamic_cast<ZYLCXBody*>(object))
      std::printf("part saved and opened in a fresh session: volume %.6f\n", PlateVolume(body->GetBodyInterface()));
    else
      std::printf("part saved and opened in a fresh session: the plate is missing\n");
    EndPlateSession("plate reading session");
  }
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}
