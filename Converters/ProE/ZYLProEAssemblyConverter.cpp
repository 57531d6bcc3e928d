/*
 * Turns an assembly into a layout file, with at most one conversion for each distinct part file.
 * ConvertProEAssembly loads the model, WriteProELayout writes the top record, and WalkProEAssembly
 * recurses through the components, writing records as it goes. Parts pass through
 * ConvertProEComponentPart, whose maps in the context span the whole recursion and are emptied at
 * the end. When the top is exploded, a chain of ProEExplodeNode values carries placements in the
 * top's frame down the recursion.
 */
#include "ZYLProEAssemblyConverter.h"

#include "ZYLConverterUtilities.h"
#include "ZYLFileServices.h"
#include "ZYLProESession.h"
#include "ZYLViewerExport.h"

#include <cctype>
#include <cmath>

namespace {

constexpr int kLayerItemComponent = 2;
constexpr int kLayerItemComponentToo = 34;
constexpr int kActive = 0;
constexpr double kIdentity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};

// Text that cannot be converted comes back empty, so callers see an empty name and no error.
std::string Narrow(const wchar_t* iWide) {
  char text[ZYLPRO_PATH_SIZE * 4];
  if (ZYLProWideToText(iWide, text, sizeof text) != 0) return std::string();
  return text;
}

std::string Lower(std::string iText) {
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF, which a plain char above 127 can be.
  for (char& c : iText) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return iText;
}

const char* const kCommFailed = "ERROR: Communication with Pro/Engineer failed\n";

void Quote(std::ostream& oOut, const char* iText, const std::string& iName) {
  oOut << iText << "\n*** " << iName << " ***\n\n";
}

// Rows 0..2 of a 4x4 toolkit matrix normalised, row 3 times the factor.
void PlacementOf(const double iMatrix[4][4], double iFactor, double oPlacement[12]) {
  for (int row = 0; row < 3; ++row) {
    // A row of zero length is copied as it is, which avoids a division by zero; a row (0, 0, 2)
    // becomes (0, 0, 1).
    double length = std::sqrt(iMatrix[row][0] * iMatrix[row][0] + iMatrix[row][1] * iMatrix[row][1] +
                              iMatrix[row][2] * iMatrix[row][2]);
    for (int column = 0; column < 3; ++column)
      oPlacement[3 * row + column] = length > 0.0 ? iMatrix[row][column] / length : iMatrix[row][column];
  }
  // With a factor of 25.4 an origin at x = 2 is stored as 50.8.
  for (int column = 0; column < 3; ++column) oPlacement[9 + column] = iMatrix[3][column] * iFactor;
}

int AppendFeatureAction(ZYLProModelitem* iItem, int, void* iData) {
  static_cast<std::vector<ZYLProFeature>*>(iData)->push_back(*iItem);
  return PRO_TK_NO_ERROR;
}

int BlankedComponentsAction(ZYLProModelitem* iLayer, int, void* iData) {
  int status = 0;
  // A layer that cannot be asked, or is not blanked, adds nothing, and the answer without an error
  // lets the visit go on to the next layer.
  if (ProLayerDisplaystatusGet(iLayer, &status) != PRO_TK_NO_ERROR || status != ZYLPRO_LAYER_BLANKED)
    return PRO_TK_NO_ERROR;
  ZYLProLayerItem* items = nullptr;
  int count = 0;
  if (ProLayerItemsGet(iLayer, &items, &count) != PRO_TK_NO_ERROR || !items) return PRO_TK_NO_ERROR;
  for (int i = 0; i < count; ++i)
    if (items[i].type == kLayerItemComponent || items[i].type == kLayerItemComponentToo)
      static_cast<ProEIdList*>(iData)->Add(items[i].id);
  return PRO_TK_NO_ERROR;
}

// The model's folder: device ":" path, or the path alone without a device.
std::string ModelFolder(const ZYLProMdldata& iData) {
  // Device "c" with path "/parts" gives "c:/parts/". The closing slash lets callers append the
  // file name directly; an empty folder stays empty, so the name then stands alone and not at the
  // root.
  std::string device = Narrow(iData.device), path = Narrow(iData.path);
  SwapDirDelimiters(path);
  std::string folder = device.empty() ? path : device + ":" + path;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

int ProbeViewerCache() {
  char path[ZYLMaxPath];
  int size = 0;
  // Only the answer -2 counts as a cache that is off. The probe file itself need not be there: any
  // other answer means the cache is on.
  return OpenToReadInCacheWrapper("temp.prt", "vrp", path, &size) == -2 ? 0 : 1;
}

int CollectBlankedComponents(ZYLProMdl iAssembly, ProEIdList& oSkip) {
  // Failures other than a lost connection are not reported; oSkip then holds whatever the visit
  // had added.
  return ProMdlLayerVisit(iAssembly, BlankedComponentsAction, nullptr, &oSkip) == PRO_TK_COMM_ERROR
             ? ZYLProECommError
             : ZYLProEOK;
}

int CollectProEFeatures(ZYLProMdl iAssembly, std::vector<ZYLProFeature>& oFeatures) {
  oFeatures.clear();
  int rc = ProSolidFeatVisit(iAssembly, AppendFeatureAction, nullptr, &oFeatures);
  if (rc == PRO_TK_NO_ERROR) return ZYLProEOK;
  // Drops what a broken visit had gathered, so a caller cannot walk half an assembly.
  oFeatures.clear();
  return rc == PRO_TK_COMM_ERROR ? ZYLProECommError : ZYLProECollect;
}

int GetProEComponentTransform(const ZYLProFeature& iFeature, ZYLProMdl iAssembly, double oPlacement[12]) {
  // The path is one id long, so the transform is the component's placement in iAssembly itself,
  // its direct parent, however deep iAssembly sits below the top.
  const int ids[2] = {iFeature.id, -1};
  ZYLProAsmcomppath path{};
  int rc = ProAsmcomppathInit(iAssembly, ids, 1, &path);
  if (rc != PRO_TK_NO_ERROR)
    return rc == PRO_TK_COMM_ERROR ? ZYLProECommError
                                   : (rc == PRO_TK_BAD_INPUTS ? ZYLProETransformInputs : ZYLProETransformOther);
  double matrix[4][4];
  rc = ProAsmcomppathTrfGet(&path, 1, matrix);
  if (rc == PRO_TK_BAD_INPUTS) return ZYLProETransformInputs;
  if (rc == PRO_TK_GENERAL_ERROR) return ZYLProETransformPath;
  if (rc != PRO_TK_NO_ERROR) return ZYLProETransformOther;
  PlacementOf(matrix, ProEUnitFactorOf(iAssembly), oPlacement);
  return ZYLProEOK;
}

std::unique_ptr<ProEExplodeNode> MakeProEExplodeNode(const ProEExplodeNode* iParent, int iFeatureId, ZYLProMdl iTop) {
  // The parent's own placement becomes this node's parent placement, so each level asks the
  // toolkit for one transform only. Under a parent with ids {5}, feature 12 gets {5, 12}. Without
  // a parent, _ParentPlaced stays false.
  auto node = std::make_unique<ProEExplodeNode>();
  if (iParent) {
    std::copy(iParent->_OwnPlacement, iParent->_OwnPlacement + 12, node->_ParentPlacement);
    node->_ParentPlaced = iParent->_OwnPlaced;
    node->_Ids = iParent->_Ids;
  }
  node->_Ids.push_back(iFeatureId);
  if (node->_Ids.size() > ZYLPRO_MAX_PATH_DEPTH) return node;  // deeper than a component path holds
  ZYLProAsmcomppath path{};
  double matrix[4][4];
  // The path starts at iTop, so _OwnPlacement is in the top's frame. On failure the node is still
  // returned, with _OwnPlaced false, and GetProEExplodedPlacement then declines it and its direct
  // children.
  if (ProAsmcomppathInit(iTop, node->_Ids.data(), static_cast<int>(node->_Ids.size()), &path) != PRO_TK_NO_ERROR ||
      ProAsmcomppathTrfGet(&path, 1, matrix) != PRO_TK_NO_ERROR)
    return node;
  PlacementOf(matrix, ProEUnitFactorOf(iTop), node->_OwnPlacement);
  node->_OwnPlaced = true;
  return node;
}

int GetProEExplodedPlacement(const ProEExplodeNode& iNode, double oPlacement[12]) {
  // At depth 1 the parent is the top assembly, so the ordinary placement is already in the right
  // frame and no change of frame is needed.
  if (iNode._Ids.size() <= 1 || !iNode._OwnPlaced || !iNode._ParentPlaced) return 1;
  const double* a = iNode._OwnPlacement;
  const double* p = iNode._ParentPlacement;
  // Rows of A times Pᵀ: each row's dot products with P's axes.
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      oPlacement[3 * row + column] = a[3 * row] * p[3 * column] + a[3 * row + 1] * p[3 * column + 1] +
                                     a[3 * row + 2] * p[3 * column + 2];
  // The offset is measured along the parent's axes. With P's x axis (0, 1, 0), y axis (-1, 0, 0)
  // and origin (10, 0, 0), an own origin of (10, 5, 0) gives the offset (0, 5, 0) and the result
  // (5, 0, 0).
  const double offset[3] = {a[9] - p[9], a[10] - p[10], a[11] - p[11]};
  for (int column = 0; column < 3; ++column)
    oPlacement[9 + column] = offset[0] * p[3 * column] + offset[1] * p[3 * column + 1] + offset[2] * p[3 * column + 2];
  return 0;
}

int ConvertProEComponentPart(ZYLProEContext& ioContext, const std::string& iName, const std::string& iPartFile,
                             ZYLProMdl iModel, std::string& oOutputName) {
  // The key includes the folder and any version suffix, so two versions of one part are converted
  // separately.
  auto known = ioContext._ConvertedParts.find(iPartFile);
  if (known != ioContext._ConvertedParts.end()) {
    oOutputName = known->second;
    return ZYLProEOK;
  }
  const std::string& directory = ioContext._OutputDirectory;
  std::string stem = directory.empty() ? iName : directory + "/" + iName;
  oOutputName = stem + ".vrp";
  // If "bolt.vrp" is taken the next tries are "bolt_2.vrp" and "bolt_3.vrp". Only names handed out
  // in this assembly are compared, not files already on the disk.
  for (int n = 2; ioContext._OutputNames.count(oOutputName); ++n) oOutputName = stem + "_" + std::to_string(n) + ".vrp";
  ioContext._OutputNames.insert(oOutputName);
  // Entered before the conversion, so a part that fails is not tried again at its next occurrence;
  // that one gets the same name and ZYLProEOK.
  ioContext._ConvertedParts[iPartFile] = oOutputName;
  if (!directory.empty()) {
    int rc = ConvertProEPart(ioContext, iModel, iPartFile, oOutputName);
    // A report of 1 stops the walk with the part's code. Other failures have been reported by then
    // and count as handled, so the part still gets its record.
    return ReportProEPartResult(ioContext, iPartFile, oOutputName, rc) == 1 ? rc : ZYLProEOK;
  }
  char cachePath[ZYLMaxPath] = {};
  int size = 0;
  OpenToReadInCacheWrapper(iPartFile.c_str(), "vrp", cachePath, &size);
  // A size other than zero means the cache already holds this part's VRP; it is reported as such
  // and not converted again.
  if (size != 0) {
    ReportProEPartResult(ioContext, iPartFile, cachePath, ZYLProEInCache);
    return ZYLProEOK;
  }
  // Clears what the lookup may have left, so that an empty path after the next call can only mean
  // that no place was given.
  cachePath[0] = '\0';
  OpenToWriteInCacheWrapper(iPartFile.c_str(), "vrp", cachePath);
  if (!cachePath[0]) {
    ioContext._Messages << "\nERROR: Cache path for VRP file cannot be determined.\n";
    return ZYLProECachePath;
  }
  int rc = ConvertProEPart(ioContext, iModel, iPartFile, cachePath);
  if (ReportProEPartResult(ioContext, iPartFile, cachePath, rc) == 1) return rc;
  SaveCacheWrapper("vrp");
  return ZYLProEOK;
}

int WalkProEAssembly(ZYLProEContext& ioContext, const std::string& iParentName, ZYLProMdl iAssembly,
                     ZYLLayoutFile& ioLayout, const ProEExplodeNode* iParentNode, ZYLProMdl iTop) {
  std::ostream& out = ioContext._Messages;
  ProEIdList skip;
  // The result is not needed here: a connection lost in this call shows up in the collection below
  // or in the check at the end of the walk.
  CollectBlankedComponents(iAssembly, skip);
  std::vector<ZYLProFeature> features;
  int rc = CollectProEFeatures(iAssembly, features);
  if (rc != ZYLProEOK) {
    Quote(out, "ERROR: Unable to collect features in assembly:", iParentName);
    return rc;
  }
  for (const ZYLProFeature& feature : features) {
    int type = 0;
    rc = ProFeatureTypeGet(&feature, &type);
    if (rc != PRO_TK_NO_ERROR) {
      Quote(out, "WARNING: Unable to determine feature type for assembly:", iParentName);
      continue;
    }
    // Starts at a value other than kActive, so a query that fails without setting it leaves the
    // feature out.
    int status = -1;
    ProFeatureStatusGet(&feature, &status);
    if (skip.Contains(feature.id) || type != ZYLPRO_FEATURE_COMPONENT || status != kActive) continue;
    ZYLProMdl model = nullptr;
    if (ProAsmcompMdlGet(&feature, &model) != PRO_TK_NO_ERROR) {
      Quote(out, "WARNING: Unable to obtain component model for assembly:", iParentName);
      continue;
    }
    ZYLProMdldata data{};
    if (ProMdldataGet(model, &data) != PRO_TK_NO_ERROR) {
      out << "WARNING: Unable to obtain model data for Component:\n*** " << iParentName << " ***\n"
          << "Component not converted.\n";
      continue;
    }
    const std::string name = Lower(Narrow(data.name));
    double placement[12];
    rc = GetProEComponentTransform(feature, iAssembly, placement);
    if (rc == ZYLProECommError) {
      out << kCommFailed;
      return rc;
    }
    if (rc != ZYLProEOK) {
      Quote(out,
            rc == ZYLProETransformPath     ? "WARNING: Missing members or wrong path for component:"
            : rc == ZYLProETransformInputs ? "WARNING: Invalid inputs for getting transform of component:"
                                           : "WARNING: Unknown error in getting transform for component:",
            name);
      continue;
    }
    int modelType = 0;
    if (ProMdlTypeGet(model, &modelType) != PRO_TK_NO_ERROR) {
      Quote(out, "WARNING: Unable to obtain model type of assembly:", iParentName);
      continue;
    }
    const std::string folder = ModelFolder(data);
    if (modelType == ZYLPRO_MDL_PART) {
      if (ioContext._Exploded) {
        auto node = MakeProEExplodeNode(iParentNode, feature.id, iTop);
        double exploded[12];
        // Only a part's placement is replaced; when no exploded one can be worked out, the
        // placement in its parent stays.
        if (GetProEExplodedPlacement(*node, exploded) == 0) std::copy(exploded, exploded + 12, placement);
      }
      std::string partFile = folder + name + ".prt";
      // Version 3 of "bolt" gives "bolt.prt.3", version 0 plain "bolt.prt".
      if (data.version != 0) partFile += "." + std::to_string(data.version);
      std::string outputName;
      rc = ConvertProEComponentPart(ioContext, name, partFile, model, outputName);
      // The conversion comes before the record because the record may need the output name, which
      // is settled there.
      if (rc != ZYLProEOK) return rc;
      // With a -d folder the record names the VRP file; in a cache run it names the Pro/E part
      // file, the same path the cache is asked with.
      ioLayout.WriteRecordStart("Part", name, iParentName, ioContext._OutputDirectory.empty() ? partFile : outputName);
      ioLayout.WriteProEMatrix(placement);
      ioLayout.WriteLine("**endpart");
    } else if (modelType == ZYLPRO_MDL_ASSEMBLY) {
      ioLayout.WriteRecordStart("Assembly", name, iParentName, folder + name);
      ioLayout.WriteProEMatrix(placement);
      ioLayout.WriteAttribs(nullptr);
      ioLayout.WriteLine("**endassembly");
      int exploded = 0;
      // The explosion is taken off before the recursion, so the transforms of this sub-assembly's
      // components are read without it. Only the top's exploded state sets _Exploded.
      if (ProAssemblyIsExploded(model, &exploded) == PRO_TK_NO_ERROR && exploded) ProAssemblyUnexplode(model);
      std::unique_ptr<ProEExplodeNode> node;
      // The node lives in this call until the recursion returns. Deeper nodes copy from it and
      // keep no pointer to it.
      if (ioContext._Exploded) node = MakeProEExplodeNode(iParentNode, feature.id, iTop);
      rc = WalkProEAssembly(ioContext, name, model, ioLayout, node.get(), iTop);
      if (rc != ZYLProEOK) return rc;
      ioLayout.WriteEndAssembly(name);
    }
  }
  // Components passed over with a warning because the connection was lost
  // are missing from the layout: the walk has failed.
  if (!ZYLProSessionIsConnected()) {
    out << kCommFailed;
    return ZYLProECommError;
  }
  return ZYLProEOK;
}

int WriteProELayout(ZYLProEContext& ioContext, const std::string& iLayoutPath, const std::string& iTopName,
                    const std::string& iInputPath, ZYLProMdl iTop) {
  ZYLLayoutFile layout;
  if (layout.Open(iLayoutPath) != 0) return ZYLProELayoutOpen;
  layout.WriteHeader();
  layout.WriteRecordStart("Assembly", iTopName, "none", iInputPath);
  layout.WriteProEMatrix(kIdentity);
  layout.WriteAttribs(nullptr);
  int exploded = 0;
  // The flag has to be set before the walk, which reads it at each part and sub-assembly.
  if (ProAssemblyIsExploded(iTop, &exploded) == PRO_TK_NO_ERROR && exploded) ioContext._Exploded = true;
  // The null node marks the top: its direct components get nodes of depth 1.
  int rc = WalkProEAssembly(ioContext, iTopName, iTop, layout, nullptr, iTop);
  if (rc != ZYLProEOK) {
    layout.Discard();
    return rc;
  }
  layout.WriteEndAssembly(iTopName);
  // Single write results were ignored on the way, so this is where a full disk, for example, turns
  // into ZYLProELayoutOpen.
  return layout.Close() == 0 ? ZYLProEOK : ZYLProELayoutOpen;
}

int ConvertProEAssembly(ZYLProEContext& ioContext, const std::string& iInputPath, const std::string& iLayoutPath) {
  std::ostream& out = ioContext._Messages;
  ZYLProMdl model = nullptr;
  int rc = LoadProEModel(iInputPath, "asm", &model);
  // Both cases leave with ZYLProERetrieve; any other load error is passed up unchanged and without
  // a message from here.
  if (rc == ZYLProERetrieve || rc == ZYLProENotAModel) {
    Quote(out, "ERROR: Pro/Engineer unable to retrieve assembly:", iInputPath);
    if (rc == ZYLProENotAModel) out << "ERROR: not a model file: " << iInputPath << "\n\n";
    return ZYLProERetrieve;
  }
  if (rc != ZYLProEOK) return rc;
  ZYLProMdldata data{};
  ProMdldataGet(model, &data);
  const std::string name = Narrow(data.name);
  Quote(out, "Beginning conversion of assembly:", iInputPath);
  rc = WriteProELayout(ioContext, iLayoutPath, name, iInputPath, model);
  // Emptied after a failed walk too, so another assembly run with the same context does not
  // inherit names or skip parts.
  ioContext._ConvertedParts.clear();
  ioContext._OutputNames.clear();
  if (rc != ZYLProEOK) return rc;
  out << "Pro/E assembly conversion completed\nOutput ZYLPSLayout file written to:\n*** " << iLayoutPath
      << " ***\n\n";
  return ZYLProEOK;
}
