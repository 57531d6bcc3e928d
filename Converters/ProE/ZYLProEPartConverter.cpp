/*
 * Walks the modeler's geometry and hands it, surface by surface, to the viewer export, which then
 * writes the VRP file. ConvertProEPart drives this: TessellateProEPart sets the unit scale first,
 * because AddProESurface divides and multiplies by it, then runs the solid, imported and quilt
 * passes. Those passes use the modeler's visit functions, whose callbacks receive a small visit
 * struct through a void pointer and end in AddProESurface. A callback's error code stops its visit
 * and comes back as the visit's result; a lost connection abandons the part, while other failures
 * cost at most the rest of that pass.
 */
#include "ZYLProEPartConverter.h"

#include "ZYLAttributeFile.h"
#include "ZYLConverterNumbers.h"
#include "ZYLConverterUtilities.h"
#include "ZYLViewerExport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kSurfaceKind = 2;
// Item id passed together with ZYLPRO_TYPE_MODEL when properties of the model itself are wanted,
// not those of one surface.
constexpr int kModelWhole = -1;
constexpr int kVisible = 1;
constexpr double kColourRange = 255.0;
constexpr int kFloatsPerVertex = 3;

struct UnitRow {
  int _Code;
  double _Factor;
};
// Unit codes with their factor to millimetres: a length of 2 under code 1 becomes 50.8. A code
// outside this table gets factor 1 from FactorOfCode.
constexpr UnitRow kUnits[] = {{1, 25.4}, {2, 304.8}, {11, 1.0}, {12, 10.0}, {13, 1000.0}};

// Fractions become integers from 0 to 255 by truncation, so 0.5 gives 127, not 128.
void ColourOf(const ZYLProSurfaceProps& iProps, bool iWhite, int oColour[3]) {
  for (int i = 0; i < 3; ++i) {
    double fraction = iWhite ? 1.0 : iProps.color_rgb[i];
    // Written as a negated comparison so that NaN, which fails every comparison, also becomes 0; a
    // plain "fraction < 0.0" would let it through to the integer cast.
    if (!(fraction >= 0.0)) fraction = 0.0;
    fraction = std::min(fraction, 1.0);
    oColour[i] = static_cast<int>(fraction * kColourRange);
  }
}

// Travels through the visit functions as a void pointer. It lives on the stack of the converting
// function, so it is valid only while that visit runs.
struct SurfaceVisit {
  ZYLProEContext* _Context;
  ZYLProMdl _Model;
};

// Adds to the representation already opened by ConvertProESolidSurfaces, so the solid surfaces
// share one. Imported surfaces and quilts go through AddOwnRepresentationAction instead.
int AddSurfaceAction(ZYLProModelitem* iItem, int, void* iData) {
  auto* visit = static_cast<SurfaceVisit*>(iData);
  return AddProESurface(*visit->_Context, visit->_Model, *iItem);
}

// A surface representation of its own for one surface.
int AddOwnRepresentationAction(ZYLProModelitem* iItem, int, void* iData) {
  auto* visit = static_cast<SurfaceVisit*>(iData);
  // The deviation is not divided by the unit scale here, unlike in the tessellation call, because
  // the coordinates handed to the export are already in millimetres.
  CreateSurfacicRepWithGeomSag(0, static_cast<float>(visit->_Context->_Settings._ChordDeviation), kSurfaceKind);
  int rc = AddProESurface(*visit->_Context, visit->_Model, *iItem);
  // A surface skipped with a warning also returns PRO_TK_NO_ERROR, so this is reached for it too.
  if (rc == PRO_TK_NO_ERROR) CreateLODs();
  return rc;
}

// The visit delivers geometry items, while AddProESurface needs a surface handle, hence the
// conversion before the shared action is called directly.
int ImportedItemAction(ZYLProModelitem* iItem, int, void* iData) {
  ZYLProSurface surface;
  int rc = ProGeomitemToSurface(iItem, &surface);
  if (rc != PRO_TK_NO_ERROR) return rc;
  return AddOwnRepresentationAction(&surface, 0, iData);
}

int ImportedFeatureAction(ZYLProModelitem* iFeature, int, void* iData) {
  int type = 0, visible = 0;
  int rc = ProFeatureTypeGet(iFeature, &type);
  if (rc == PRO_TK_NO_ERROR) rc = ProFeatureVisibilityGet(iFeature, &visible);
  if (rc != PRO_TK_NO_ERROR) return rc;
  // Returning success for features of another type or not visible lets the visit go on to the next
  // feature.
  if (type != ZYLPRO_FEATURE_IMPORTED || visible != kVisible) return PRO_TK_NO_ERROR;
  return ProFeatureGeomitemVisit(iFeature, ZYLPRO_TYPE_SURFACE, ImportedItemAction, nullptr, iData);
}

// Repeated ids do no harm, since ProEIdList keeps a set: a quilt on two blanked layers is stored
// once.
int AddIdAction(ZYLProModelitem* iItem, int, void* iData) {
  static_cast<ProEIdList*>(iData)->Add(iItem->id);
  return PRO_TK_NO_ERROR;
}

// A layer names a feature by id only, so the model's features are walked and compared with
// _FeatureId until the matching one is met.
struct FeatureQuilts {
  int _FeatureId;
  ProEIdList* _Hidden;
};

int FeatureQuiltsAction(ZYLProModelitem* iFeature, int, void* iData) {
  auto* search = static_cast<FeatureQuilts*>(iData);
  if (iFeature->id != search->_FeatureId) return PRO_TK_NO_ERROR;
  ProFeatureGeomitemVisit(iFeature, ZYLPRO_TYPE_QUILT, AddIdAction, nullptr, search->_Hidden);
  return PRO_TK_NO_ERROR;
}

struct LayerVisit {
  ZYLProMdl _Model;
  ProEIdList* _Hidden;
};

// Collects the quilts a blanked layer hides, both those listed directly and those belonging to a
// listed feature. A layer whose status or items cannot be read hides nothing.
int BlankedLayerAction(ZYLProModelitem* iLayer, int, void* iData) {
  auto* visit = static_cast<LayerVisit*>(iData);
  int status = 0;
  if (ProLayerDisplaystatusGet(iLayer, &status) != PRO_TK_NO_ERROR || status != ZYLPRO_LAYER_BLANKED)
    return PRO_TK_NO_ERROR;
  ZYLProLayerItem* items = nullptr;
  int count = 0;
  if (ProLayerItemsGet(iLayer, &items, &count) != PRO_TK_NO_ERROR || !items) return PRO_TK_NO_ERROR;
  // The items stay valid until the next ProLayerItemsGet only: keep them.
  std::vector<ZYLProLayerItem> kept(items, items + count);
  for (const ZYLProLayerItem& item : kept) {
    if (item.type == ZYLPRO_TYPE_QUILT) {
      visit->_Hidden->Add(item.id);
    } else if (item.type == ZYLPRO_TYPE_FEATURE) {
      FeatureQuilts search{item.id, visit->_Hidden};
      int rc = ProSolidFeatVisit(visit->_Model, FeatureQuiltsAction, nullptr, &search);
      // Only a lost connection ends the layer visit. Other results are passed over, so one
      // unresolved feature does not keep later layers from being read.
      if (rc == PRO_TK_COMM_ERROR) return rc;
    }
  }
  return PRO_TK_NO_ERROR;
}

// _Surfaces is a complete SurfaceVisit because AddOwnRepresentationAction casts its data to that
// type; QuiltAction passes the address of this member, not of the whole struct.
struct QuiltVisit {
  SurfaceVisit _Surfaces;
  const ProEIdList* _Hidden;
};

int QuiltAction(ZYLProModelitem* iQuilt, int, void* iData) {
  auto* visit = static_cast<QuiltVisit*>(iData);
  ZYLProGeomitem item;
  int inactive = 0;
  int rc = ProQuiltToGeomitem(visit->_Surfaces._Model, iQuilt, &item);
  if (rc == PRO_TK_NO_ERROR) rc = ProGeomitemIsInactive(&item, &inactive);
  if (rc != PRO_TK_NO_ERROR) return rc;
  if (inactive) return PRO_TK_NO_ERROR;
  int id = 0;
  rc = ProQuiltIdGet(iQuilt, &id);
  if (rc != PRO_TK_NO_ERROR) return rc;
  // The id must be the same kind that BlankedLayerAction stored, which is why the quilt's own id
  // is fetched and not one from the geometry item.
  if (visit->_Hidden->Contains(id)) return PRO_TK_NO_ERROR;
  return ProQuiltSurfaceVisit(iQuilt, AddOwnRepresentationAction, nullptr, &visit->_Surfaces);
}

}  // namespace

namespace {
// The factor of a unit code; false for an unknown code (factor 1).
bool FactorOfCode(ZYLProMdl iModel, double& oFactor) {
  // Starts at 0, which matches no row, so a call that leaves it untouched counts as an unknown
  // unit.
  int code = 0;
  prodb_get_model_units(iModel, 0, &code, nullptr);
  oFactor = 1.0;
  for (const UnitRow& row : kUnits)
    if (row._Code == code) {
      oFactor = row._Factor;
      return true;
    }
  return false;
}
}  // namespace

double ProEUnitFactor(ZYLProMdl iModel, std::ostream& oMessages) {
  double factor = 1.0;
  if (!FactorOfCode(iModel, factor))
    oMessages << "WARNING: Unknown unit type in Pro/Engineer\n         Defaulting to mm\n\n";
  return factor;
}

double ProEUnitFactorOf(ZYLProMdl iModel) {
  double factor = 1.0;
  FactorOfCode(iModel, factor);
  return factor;
}

void ComputeProEUnitScale(ZYLProEContext& ioContext, ZYLProMdl iModel) {
  ioContext._UnitScale = ProEUnitFactor(iModel, ioContext._Messages);
}

// Everything is checked and copied before the first export call, so a surface that is skipped or
// fails adds no faces. Skipping returns PRO_TK_NO_ERROR to keep the visit going; a toolkit error
// is returned and ends it.
int AddProESurface(ZYLProEContext& ioContext, ZYLProMdl iModel, const ZYLProSurface& iSurface) {
  int id = 0;
  int rc = ProSurfaceIdGet(&iSurface, &id);
  if (rc != PRO_TK_NO_ERROR) return rc;
  ZYLProSurfaceProps props{};
  int propsStatus = prodb_get_surface_props(iModel, ZYLPRODB_ITEM_SURFACE, id, 0, &props);
  // A surface without properties of its own takes those of the model; if that has none either,
  // ColourOf is told to use white.
  if (propsStatus == ZYLPRO_NO_PROPERTIES)
    propsStatus = prodb_get_surface_props(iModel, ZYLPRO_TYPE_MODEL, kModelWhole, 0, &props);
  int vertexCount = 0, triangleCount = 0;
  double *points = nullptr, *normals = nullptr, *fourth = nullptr;
  int* triangles = nullptr;
  // The chord deviation is in millimetres but the modeler works in model units: 0.254 with a unit
  // scale of 25.4 is passed as 0.01. The angular deviation needs no scaling.
  rc = prodb_surface_tessellation(iModel, id, ioContext._Settings._ChordDeviation / ioContext._UnitScale,
                                  ioContext._Settings._AngularDeviation, 0, &vertexCount, &points, &normals, &fourth,
                                  &triangleCount, &triangles);
  if (rc != PRO_TK_NO_ERROR) return rc;
  if (vertexCount <= 0 || !points || !normals) {
    ioContext._Messages << "WARNING: Ignoring surface with empty tessellation\n\n";
    return PRO_TK_NO_ERROR;
  }
  const size_t floats = static_cast<size_t>(vertexCount) * kFloatsPerVertex;
  std::vector<float> coordinates(floats), vertexNormals(floats);
  for (size_t i = 0; i < floats; ++i) {
    // Positions are scaled to millimetres; normals are directions and keep their values.
    coordinates[i] = static_cast<float>(points[i] * ioContext._UnitScale);
    vertexNormals[i] = static_cast<float>(normals[i]);
  }
  // A negative triangle count is taken as 0, since converting it to size_t would ask for an
  // enormous vector.
  std::vector<int> indices(static_cast<size_t>(std::max(triangleCount, 0)) * 3);
  for (int t = 0; t < triangleCount; ++t) {
    for (int corner = 0; corner < 3; ++corner) {
      // Missing triangle data with a positive count yields -1 and so is rejected by the same range
      // check as a bad index.
      int vertex = triangles ? triangles[3 * t + corner] : -1;
      if (vertex < 0 || vertex >= vertexCount) {
        ioContext._Messages << "WARNING: Ignoring surface with invalid tessellation\n\n";
        return PRO_TK_NO_ERROR;
      }
      // Reverses the corner order and turns vertex numbers into offsets in the float array:
      // triangle (4, 7, 9) is stored as 27, 21, 12.
      indices[3 * t + (2 - corner)] = kFloatsPerVertex * vertex;
    }
  }
  int colour[3];
  ColourOf(props, propsStatus == ZYLPRO_NO_PROPERTIES, colour);
  int type = 0;
  rc = ProSurfaceTypeGet(&iSurface, &type);
  if (rc != PRO_TK_NO_ERROR) return rc;
  const bool plane = type == ZYLPRO_SURFACE_PLANE;
  const int count = static_cast<int>(floats);
  // A result of 0 from the strip and fan call falls back to plain triangles. The planar variant is
  // given a normal count of 3 floats, meaning the first vertex's normal serves the whole face.
  if (Create3DFaceGPWithStripsAndFansGeneration(coordinates.data(), count, vertexNormals.data(), count,
                                                indices.data(), triangleCount, colour, plane ? 1 : 0) == 0) {
    if (plane)
      Create3DPlanarFaceGP(coordinates.data(), count, vertexNormals.data(), kFloatsPerVertex, indices.data(),
                           triangleCount, 0, 0, 0, 0, 0, 0, colour);
    else
      Create3DFaceGP(coordinates.data(), count, vertexNormals.data(), count, indices.data(), triangleCount, 0, 0, 0,
                     0, 0, 0, colour);
  }
  return PRO_TK_NO_ERROR;
}

int ConvertProESolidSurfaces(ZYLProEContext& ioContext, ZYLProMdl iModel) {
  CreateBagRep(0);
  CreateSurfacicRepWithGeomSag(0, static_cast<float>(ioContext._Settings._ChordDeviation), kSurfaceKind);
  SurfaceVisit visit{&ioContext, iModel};
  int rc = ProSolidSurfaceVisit(iModel, AddSurfaceAction, nullptr, &visit);
  if (rc == PRO_TK_NO_ERROR) {
    // Reached only when the whole visit succeeded. The failures below, apart from a lost
    // connection, print a warning and still return ZYLProEOK so that imported surfaces and quilts
    // get their turn.
    CreateLODs();
    return ZYLProEOK;
  }
  if (rc == PRO_TK_COMM_ERROR) return ZYLProECommError;
  if (rc == PRO_TK_E_NOT_FOUND)
    ioContext._Messages << "WARNING: No solid surfaces found in part\n\n";
  else if (rc == PRO_TK_BAD_INPUTS)
    ioContext._Messages << "WARNING: Bad inputs in retrieving solid surfaces of part\n\n";
  else
    ioContext._Messages << "WARNING: Unable to access solid surfaces in part\n\n";
  return ZYLProEOK;
}

int ConvertProEImportedSurfaces(ZYLProEContext& ioContext, ZYLProMdl iModel) {
  SurfaceVisit visit{&ioContext, iModel};
  int rc = ProSolidFeatVisit(iModel, ImportedFeatureAction, nullptr, &visit);
  if (rc == PRO_TK_NO_ERROR) return ZYLProEOK;
  if (rc == PRO_TK_COMM_ERROR) return ZYLProECommError;
  ioContext._Messages << "WARNING: Unable to convert one or more imported surfaces in part\n\n";
  return ZYLProEOK;
}

int CollectBlankedQuilts(ZYLProMdl iModel, ProEIdList& oHidden) {
  LayerVisit visit{iModel, &oHidden};
  return ProMdlLayerVisit(iModel, BlankedLayerAction, nullptr, &visit) == PRO_TK_COMM_ERROR ? ZYLProECommError
                                                                                           : ZYLProEOK;
}

// The hidden list has to be complete before the visit starts, as QuiltAction consults it for each
// active quilt. Failures other than a lost connection end the pass without a message.
int ConvertProEQuilts(ZYLProEContext& ioContext, ZYLProMdl iModel) {
  ProEIdList hidden;
  if (CollectBlankedQuilts(iModel, hidden) == ZYLProECommError) return ZYLProECommError;
  QuiltVisit visit{{&ioContext, iModel}, &hidden};
  return ProSolidQuiltVisit(iModel, QuiltAction, nullptr, &visit) == PRO_TK_COMM_ERROR ? ZYLProECommError
                                                                                       : ZYLProEOK;
}

int WriteProEFacetsFile(ZYLProEContext& ioContext, ZYLProMdl iModel, const std::string& iOutputPath,
                        std::string& oFacetsPath) {
  std::string directory, name;
  if (ZYLConvSplitPath(iOutputPath, directory, name) != ZYLConvOK) return ZYLProEFacets;
  size_t dot = name.rfind('.');
  // Only the last extension is replaced: "a.b.vrp" becomes "a.b.slp", and a name without a dot
  // just gains ".slp".
  name = (dot == std::string::npos ? name : name.substr(0, dot)) + ".slp";
  oFacetsPath = directory + "/" + name;
  wchar_t kept[ZYLPRO_PATH_SIZE], folder[ZYLPRO_PATH_SIZE], file[ZYLPRO_PATH_SIZE];
  // The text conversions and the reading of the current directory come before the change, so a
  // failure here leaves the modeler's directory as it was.
  if (ZYLProTextToWide(directory.c_str(), folder, ZYLPRO_PATH_SIZE) != 0 ||
      ZYLProTextToWide(name.c_str(), file, ZYLPRO_PATH_SIZE) != 0 || ProDirectoryCurrentGet(kept) != 0)
    return ZYLProEFacets;
  if (ProDirectoryChange(folder) != PRO_TK_NO_ERROR) return ZYLProEFacets;
  const double parameters[2] = {ioContext._Settings._ChordDeviation / ioContext._UnitScale,
                                ioContext._Settings._AngularDeviation};
  int rc = ProOutputFileWrite(iModel, file, ZYLPRO_OUTPUT_FACETS, nullptr, nullptr, parameters, nullptr);
  // The modeler is given a bare file name and writes to its current directory, which is therefore
  // switched for the write and put back whether or not the write succeeded.
  ProDirectoryChange(kept);
  return rc != PRO_TK_NO_ERROR ? ZYLProEFacets : ZYLProEOK;
}

int TessellateProEPart(ZYLProEContext& ioContext, ZYLProMdl iModel, const std::string& iOutputPath) {
  ComputeProEUnitScale(ioContext, iModel);
  bool built = false;
  std::string facets;
  // Only the presence of PROE_FACETS counts, not its value. If the file cannot be written or read,
  // built stays false and the solid surfaces are tessellated as usual.
  if (getenv("PROE_FACETS") && WriteProEFacetsFile(ioContext, iModel, iOutputPath, facets) == ZYLProEOK) {
    ZYLProSurfaceProps props{};
    int colour[3];
    bool hasColour = prodb_get_surface_props(iModel, ZYLPRO_TYPE_MODEL, kModelWhole, 0, &props) != ZYLPRO_NO_PROPERTIES;
    if (hasColour) ColourOf(props, false, colour);
    // Without model properties a null colour is passed, whereas AddProESurface would use white.
    built = SLPToBagRep(facets.c_str(), ioContext._UnitScale, hasColour ? colour : nullptr) == 0;
  }
  if (!built && ConvertProESolidSurfaces(ioContext, iModel) == ZYLProECommError) return ZYLProECommError;
  if (ConvertProEImportedSurfaces(ioContext, iModel) == ZYLProECommError) return ZYLProECommError;
  if (ioContext._Settings._QuiltReading && ConvertProEQuilts(ioContext, iModel) == ZYLProECommError)
    return ZYLProECommError;
  return ZYLProEOK;
}

int ConvertProEPart(ZYLProEContext& ioContext, ZYLProMdl iModel, const std::string& iName,
                    const std::string& iOutputPath) {
  // The existence check applies only when an output directory is set; otherwise conversion goes
  // ahead without looking for an existing file.
  if (!ioContext._OutputDirectory.empty() && ZYLFileAccessWrapper(iOutputPath.c_str(), 0) == 0) return ZYLProEExists;
  ioContext._Messages << "Beginning conversion of part:\n*** " << iName << " ***\n\n";
  int rc = TessellateProEPart(ioContext, iModel, iOutputPath);
  if (rc != ZYLProEOK) {
    // Surfaces added before the connection was lost are already with the export, so it is reset
    // before the part is abandoned.
    ZYLViewerExportReset();
    return rc;
  }
  if (WriteVRP(iOutputPath.c_str()) != 0) return ZYLProEWriteVRP;
  // The part is its VRP file: an attribute file that could not be written
  // leaves it converted.
  if (WriteProEPartAttributes(ioContext, iOutputPath, iModel) == ZYLProECommError)
    ioContext._Messages << "ERROR: Communication with Pro/Engineer failed\n";
  return ZYLProEOK;
}

int ReportProEPartResult(ZYLProEContext& ioContext, const std::string& iName, const std::string& iOutputPath,
                         int iCode) {
  std::ostream& out = ioContext._Messages;
  switch (iCode) {
    case ZYLProEOK:
      out << "Pro/Engineer part conversion completed\nOutput VRP file written to:\n*** " << iOutputPath << " ***\n\n";
      return 0;
    // ConvertProEPart does not return this code itself; it has to come from the caller.
    case ZYLProEInCache:
      out << "WARNING: *** " << iOutputPath << " *** \nAlready exists in cache , Part not converted. \n\n";
      return 0;
    case ZYLProEExists:
      out << "*** " << iOutputPath << " already exists,Part not converted ***\n\n";
      return 0;
    case ZYLProEWriteVRP:
      out << "ERROR: Unable to write VRP file:\n*** " << iOutputPath << " ***\n\n";
      return 0;
    case ZYLProECommError:
      out << "ERROR: Communication with Pro/Engineer failed\nAborted conversion of part:\n*** " << iName
          << " ***\n\n";
      return 1;
    default:
      out << "ERROR: Unable to process part:\n*** " << iName << " ***\n\n";
      return 0;
  }
}
