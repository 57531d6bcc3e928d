/*
 * Turns the bodies of an opened part into one VRP file and writes the part's attributes beside it.
 * PrepareUgFacetParameters supplies the tolerances; one of three collectors then picks the bodies
 * and hands each to FacetUgBody through a callback, while ConvertBodies surrounds that walk with
 * the opening of the bag, the LOD step and the writing. The viewer export calls pass no handle
 * from one to the next, so their order alone ties the bodies to the file. A nonzero answer from
 * the callback ends the walk.
 */
#include "ZYLUgFaceting.h"

#include "ZYLAttributeFile.h"
#include "ZYLConverterConfig.h"
#include "ZYLViewerExport.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr int kSolidKind = 3;
constexpr int kSheetKind = 2;
constexpr float kDefaultSag = 0.1f;
constexpr int kTriangle = 3;
constexpr double kColourRange = 255.0;

// Visits the bodies to convert; the callback answers nonzero to stop.
using BodyVisitor = std::function<int(ZYLUfTag)>;

// False has two meanings, told apart by oStatus: with 0 the object is simply not a body to
// convert, otherwise the question itself failed. The collectors receive oStatus in the same rc
// that a visit would set, so one test after both stops the walk in either case.
bool IsConvertedSolid(ZYLUgContext& ioContext, ZYLUfTag iObject, int& oStatus) {
  int type = 0, subtype = 0;
  oStatus = ReportUgError(ioContext._Messages, "UF_OBJ_ask_type_and_subtype",
                          UF_OBJ_ask_type_and_subtype(iObject, &type, &subtype));
  return oStatus == 0 && type == ZYLUF_TYPE_SOLID && subtype == 0;
}

// Steps shared by the three collectors around the gathering of bodies.
int ConvertBodies(ZYLUgContext& ioContext, ZYLUfTag iPart, ZYLUfFacetParams iParameters, double iUnitScale,
                  ZYLUgNode& ioNode, const std::function<int(const BodyVisitor&)>& iGather) {
  // Comes ahead of the gathering because the bodies create their representations during the walk.
  if (ioNode._Convert) CreateBagRep(0);
  // Coordinates are later multiplied by the same scale, so the tolerance is divided to match:
  // 0.254 with a scale of 25.4 becomes 0.01 in part units. iParameters is a copy, so a caller can
  // pass its record again without dividing twice. The scale must not be zero.
  if (iParameters.specify_surface_tolerance == 1) iParameters.surface_dist_tolerance /= iUnitScale;
  int counted = 0;
  int rc = iGather([&](ZYLUfTag iBody) {
    // Counted before faceting, so a body that is then skipped, or only visited because nothing is
    // to be converted, still prevents the warning below.
    ++counted;
    return FacetUgBody(ioContext, iBody, iParameters, iUnitScale, ioNode._Convert);
  });
  if (rc != 0) {
    ZYLViewerExportReset();
    return ZYLUgApiFailure;
  }
  if (counted > 0)
    CreateLODs();
  else
    ioContext._Messages << "WARNING: File does not contain any solid body\n\n";
  if (!ioNode._Convert) return ZYLUgOK;
  if (WriteVRP(ioNode._Output.c_str()) != 0) return ZYLUgWriteVRP;
  return WriteUgPartAttributes(ioContext, iPart, ioNode._Output, iUnitScale);
}

}  // namespace

int ReportUgError(std::ostream& oMessages, const char*, int iStatus) {
  if (iStatus == 0) return 0;
  // Cleared first, so the text is an empty string if the call fills in nothing.
  char message[ZYLUF_MESSAGE_SIZE] = {};
  UF_get_fail_message(iStatus, message);
  oMessages << "ERROR: " << message << "\n\n";
  return iStatus;
}

int PrepareUgFacetParameters(ZYLUgContext& ioContext, ZYLUfFacetParams& oParameters) {
  oParameters = ZYLUfFacetParams{};
  oParameters.int_field_1 = -1;
  oParameters.int_field_2 = 3;
  oParameters.double_field_9 = 1000.0;
  oParameters.byte_field_10 = 1;
  oParameters.int_field_13 = 1;
  oParameters.double_field_18 = 1.0;
  if (ReportUgError(ioContext._Messages, "UF_FACET_ask_default_parameters",
                    UF_FACET_ask_default_parameters(&oParameters)) != 0)
    return ZYLUgApiFailure;
  // Seeded with the interface's defaults, so whatever the configuration reader leaves alone keeps
  // its default. The values are copied back even when it answers a nonzero code, which can happen
  // after one of the two tolerances has been replaced.
  ZYLUgTolerances tolerances{oParameters.surface_dist_tolerance, oParameters.surface_angular_tolerance,
                             oParameters.specify_surface_tolerance};
  int rc = ReadUgConfiguration(ioContext._Configuration, tolerances, ioContext._Messages);
  oParameters.surface_dist_tolerance = tolerances._SurfaceDistance;
  oParameters.surface_angular_tolerance = tolerances._SurfaceAngular;
  oParameters.specify_surface_tolerance = tolerances._Given;
  return rc;
}

// Answers 0 both for a converted body and for one left out, so that the walk continues; only a
// nonzero answer stops the conversion of the whole part.
int FacetUgBody(ZYLUgContext& ioContext, ZYLUfTag iBody, const ZYLUfFacetParams& iParameters, double iUnitScale,
                bool iConvert) {
  std::ostream& out = ioContext._Messages;
  if (!iConvert) return 0;
  int bodyType = 0;
  if (ReportUgError(out, "UF_MODL_ask_body_type", UF_MODL_ask_body_type(iBody, &bodyType)) != 0)
    return ZYLUgApiFailure;
  int kind = bodyType == ZYLUF_BODY_SOLID ? kSolidKind : bodyType == ZYLUF_BODY_SHEET ? kSheetKind : 0;
  if (kind == 0) {
    out << "WARNING: Unknown body type\n";
    return 0;
  }
  const bool given = iParameters.specify_surface_tolerance == 1;
  ZYLUfTag model = ZYLUF_NULL_TAG;
  // A body that the interface cannot facet is reported and left out, whereas a failure of the
  // other questions asked here ends the walk. Unless the tolerance is given, a null pointer goes
  // in and the sag below is 0.1.
  if (ReportUgError(out, "UF_FACET_facet_solid", UF_FACET_facet_solid(iBody, given ? &iParameters : nullptr, &model)))
    return 0;
  // The body's surface representation is opened before its facets are read.
  const float sag = given ? static_cast<float>(iParameters.surface_dist_tolerance) : kDefaultSag;
  CreateSurfacicRepWithGeomSag(0, sag, kind);
  int facets = 0;
  if (ReportUgError(out, "UF_FACET_ask_n_facets_in_model", UF_FACET_ask_n_facets_in_model(model, &facets)) != 0)
    return ZYLUgApiFailure;
  // A negative count would turn into a huge size in the casts below.
  facets = std::max(facets, 0);
  std::vector<float> coordinates, normals;
  // Three vertices of three numbers make 9 floats a facet: 12 facets reserve 108.
  coordinates.reserve(static_cast<size_t>(facets) * 9);
  normals.reserve(static_cast<size_t>(facets) * 9);
  // The cycle starts from -1 and hands back -1 after the last facet.
  int facet = -1;
  int taken = 0;
  while (true) {
    if (ReportUgError(out, "UF_FACET_cycle_facets", UF_FACET_cycle_facets(model, &facet)) != 0) return ZYLUgApiFailure;
    if (facet == -1) break;
    int count = 0;
    if (ReportUgError(out, "UF_FACET_ask_num_verts_in_facet", UF_FACET_ask_num_verts_in_facet(model, facet, &count)))
      return ZYLUgApiFailure;
    // Tested before the vertices are fetched, since the arrays below have room for three only. The
    // second condition ends a cycle that yields more facets than were announced: with a count of
    // 12, a 13th facet drops the body too.
    if (count != kTriangle || taken == facets) {
      out << "WARNING: Ignoring body with facets that are not triangles\n\n";
      return 0;
    }
    double vertices[kTriangle][3], vertexNormals[kTriangle][3];
    int capacity = kTriangle;
    if (ReportUgError(out, "UF_FACET_ask_vertices_of_facet",
                      UF_FACET_ask_vertices_of_facet(model, facet, &capacity, vertices)) != 0)
      return ZYLUgApiFailure;
    // Set again because the previous call received it by address and may have changed it.
    capacity = kTriangle;
    if (ReportUgError(out, "UF_FACET_ask_normals_of_facet",
                      UF_FACET_ask_normals_of_facet(model, facet, &capacity, vertexNormals)) != 0)
      return ZYLUgApiFailure;
    for (int v = 0; v < kTriangle; ++v)
      for (int c = 0; c < 3; ++c) {
        // Only positions are scaled; a normal is a direction, and scaling would alter its length.
        coordinates.push_back(static_cast<float>(vertices[v][c] * iUnitScale));
        normals.push_back(static_cast<float>(vertexNormals[v][c]));
      }
    ++taken;
  }
  std::vector<int> indices(static_cast<size_t>(taken) * kTriangle);
  // Each index is the offset of a vertex's first float, not the vertex number: the second facet
  // has 9, 12 and 15. Vertices are not shared between facets.
  for (size_t j = 0; j < indices.size(); ++j) indices[j] = static_cast<int>(3 * j);
  ZYLUfDispProps props{};
  if (ReportUgError(out, "UF_OBJ_ask_display_properties", UF_OBJ_ask_display_properties(iBody, &props)) != 0)
    return ZYLUgApiFailure;
  char* name = nullptr;
  double rgb[3] = {1, 1, 1};
  if (ReportUgError(out, "UF_DISP_ask_color", UF_DISP_ask_color(props.color, 0, &name, rgb)) != 0)
    return ZYLUgApiFailure;
  UF_free(name);
  int colour[3];
  for (int i = 0; i < 3; ++i) {
    // Written so that a fraction that is not a number fails the comparison and becomes 0. The cast
    // cuts rather than rounds: 0.5 gives 127, and 1.2 is first limited to 1 and gives 255.
    double fraction = rgb[i] >= 0.0 ? std::min(rgb[i], 1.0) : 0.0;
    colour[i] = static_cast<int>(fraction * kColourRange);
  }
  const int floats = static_cast<int>(coordinates.size());
  // An answer of 0 from the strip and fan call leads to the plain face call with the same arrays.
  // Both take the array sizes in floats and the facet count in taken.
  if (Create3DFaceGPWithStripsAndFansGeneration(coordinates.data(), floats, normals.data(), floats, indices.data(),
                                                taken, colour, 0) == 0)
    Create3DFaceGP(coordinates.data(), floats, normals.data(), floats, indices.data(), taken, 0, 0, 0, 0, 0, 0,
                   colour);
  return 0;
}

int ConvertUgLayerBodies(ZYLUgContext& ioContext, ZYLUfTag iPart, ZYLUfFacetParams iParameters, double iUnitScale,
                         ZYLUgNode& ioNode) {
  return ConvertBodies(ioContext, iPart, iParameters, iUnitScale, ioNode, [&](const BodyVisitor& iVisit) -> int {
    for (int layer = 1; layer <= ZYLUF_MAX_LAYER; ++layer) {
      int status = 0;
      if (ReportUgError(ioContext._Messages, "UF_LAYER_ask_status", UF_LAYER_ask_status(layer, &status)) != 0)
        return ZYLUgApiFailure;
      if (status == ZYLUF_LAYER_INACTIVE) continue;
      // A null tag both starts the cycle and marks its end, so it is set anew for each layer. In
      // between, object holds the place in the cycle and must not be changed.
      ZYLUfTag object = ZYLUF_NULL_TAG;
      while (true) {
        if (ReportUgError(ioContext._Messages, "UF_LAYER_cycle_by_layer", UF_LAYER_cycle_by_layer(layer, &object)))
          return ZYLUgApiFailure;
        if (object == ZYLUF_NULL_TAG) break;
        int rc = 0;
        if (IsConvertedSolid(ioContext, object, rc)) rc = iVisit(object);
        if (rc != 0) return ZYLUgApiFailure;
      }
    }
    return 0;
  });
}

int ConvertUgRefSetBodies(ZYLUgContext& ioContext, ZYLUfTag iPart, ZYLUfFacetParams iParameters, double iUnitScale,
                          ZYLUgNode& ioNode) {
  return ConvertBodies(ioContext, iPart, iParameters, iUnitScale, ioNode, [&](const BodyVisitor& iVisit) -> int {
    char name[ZYLUF_NAME_SIZE] = {};
    double origin[3], matrix[9];
    int count = 0;
    ZYLUfTag* members = nullptr;
    if (ReportUgError(ioContext._Messages, "UF_ASSEM_ask_ref_set_data",
                      UF_ASSEM_ask_ref_set_data(ioNode._RefSet, name, origin, matrix, &count, &members)) != 0)
      return ZYLUgApiFailure;
    // Takes over the list at once, so it is freed on every way out, including a stop in the middle
    // of the members.
    std::unique_ptr<ZYLUfTag, void (*)(void*)> owned(members, UF_free);
    for (int i = 0; i < count; ++i) {
      if (UF_ASSEM_is_occurrence(members[i])) continue;
      int rc = 0;
      if (IsConvertedSolid(ioContext, members[i], rc)) rc = iVisit(members[i]);
      if (rc != 0) return ZYLUgApiFailure;
    }
    return 0;
  });
}

int ConvertUgSolidBodies(ZYLUgContext& ioContext, ZYLUfTag iPart, ZYLUfFacetParams iParameters, double iUnitScale,
                         ZYLUgNode& ioNode) {
  return ConvertBodies(ioContext, iPart, iParameters, iUnitScale, ioNode, [&](const BodyVisitor& iVisit) -> int {
    ZYLUfTag object = ZYLUF_NULL_TAG;
    while (true) {
      if (ReportUgError(ioContext._Messages, "UF_OBJ_cycle_objs_in_part",
                        UF_OBJ_cycle_objs_in_part(iPart, ZYLUF_TYPE_SOLID, &object)) != 0)
        return ZYLUgApiFailure;
      if (object == ZYLUF_NULL_TAG) break;
      // Skipping is harmless to the cycle, because object still holds the place from which the
      // next call continues.
      if (UF_ASSEM_is_occurrence(object)) continue;
      int rc = 0;
      if (IsConvertedSolid(ioContext, object, rc)) rc = iVisit(object);
      if (rc != 0) return ZYLUgApiFailure;
    }
    return 0;
  });
}

int WriteEmptyVrp(const std::string& iPath) {
  // With no body added after the bag, the file holds an empty model.
  CreateBagRep(0);
  return WriteVRP(iPath.c_str()) == 0 ? ZYLUgOK : ZYLUgWriteVRP;
}

int WriteUgPartAttributes(ZYLUgContext& ioContext, ZYLUfTag iPart, const std::string& iVRPPath, double iUnitScale) {
  std::ostream& out = ioContext._Messages;
  ZYLUfTag wcs = ZYLUF_NULL_TAG, matrixTag = ZYLUF_NULL_TAG;
  double origin[3], matrix[9];
  int count = 0;
  ZYLUfAttrPartRecord* attributes = nullptr;
  // The order matters: the first answer names the coordinate system, the second its matrix. All
  // questions come before the file is opened, so a failure leaves no attribute file begun.
  if (ReportUgError(out, "UF_CSYS_ask_wcs", UF_CSYS_ask_wcs(&wcs)) != 0 ||
      ReportUgError(out, "UF_CSYS_ask_csys_info", UF_CSYS_ask_csys_info(wcs, &matrixTag, origin)) != 0 ||
      ReportUgError(out, "UF_CSYS_ask_matrix_values", UF_CSYS_ask_matrix_values(matrixTag, matrix)) != 0 ||
      ReportUgError(out, "UF_ATTR_ask_part_attrs", UF_ATTR_ask_part_attrs(iPart, &count, &attributes)) != 0)
    return ZYLUgApiFailure;
  std::unique_ptr<ZYLUfAttrPartRecord, void (*)(void*)> owned(attributes, UF_free);
  // The part is its VRP file: an attribute file that cannot be made (or is
  // cut short, and then removed) leaves it converted.
  ZYLAttributeFile file;
  if (file.OpenAttributeFile(iVRPPath) != 0) return ZYLUgOK;
  double numbers[12];
  std::copy(matrix, matrix + 9, numbers);
  // The nine matrix values stay as they are and the origin follows in places 9 to 11, scaled like
  // the coordinates: 2 with a scale of 25.4 is written as 50.8.
  for (int i = 0; i < 3; ++i) numbers[9 + i] = origin[i] * iUnitScale;
  file.WriteAttributeAxis(numbers, nullptr, "");
  file.BeginAttributes();
  for (int i = 0; i < count; ++i) file.WriteAttribute(attributes[i].title, attributes[i].string_value);
  file.EndAttributes();
  if (file.CloseAttributeFile() != 0) ZYLDeleteFileWrapper(file.Path().c_str());
  return ZYLUgOK;
}
