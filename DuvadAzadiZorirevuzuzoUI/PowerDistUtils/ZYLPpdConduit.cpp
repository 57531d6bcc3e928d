#include "ZYLPpdConduit.h"

#include "ZYLEnv.h"
#include "ZYLFileServices.h"
#include "ZYLPpdUtilsTrace.h"
#include "ZYLRecord.h"

#include <cstdio>
#include <cstdlib>

namespace {
constexpr const char* ZYLPpdConduitGlobalFile = "ZYLGlb";
constexpr const char* ZYLPpdConduitSegmentFile = "ZYLSeg";
constexpr int ZYLPpdConduitNumberSize = 64;

ZYLUnicodeString ZYLPpdConduitJoin(const char* iFolder, const char* iName) {
  char path[ZYLMaxPath];
  return ZYLMakePath(iFolder, iName, path, sizeof path) == 0 ? ZYLUnicodeString(path) : ZYLUnicodeString();
}
}  // namespace

ZYLPpdConduit::ZYLPpdConduit() {
  ZYLPpdUtilsTrace(1).TraPrint(1, "<-> ZYLPpdConduit::Constructor\n");
  SetEDSAPath(ZYLUnicodeString());
}

ZYLPpdConduit::ZYLPpdConduit(const ZYLUnicodeString& iDirectory) {
  ZYLPpdUtilsTrace(1).TraPrint(1, "<-> ZYLPpdConduit::Constructor\n");
  SetEDSAPath(iDirectory);
}

ZYLPpdConduit::~ZYLPpdConduit() { ZYLPpdUtilsTrace(1).TraPrint(1, "<-> ZYLPpdConduit::Destructor\n"); }

void ZYLPpdConduit::SetEDSAPath(const ZYLUnicodeString& iDirectory) {
  ZYLPpdUtilsTrace(1).TraPrint(1, "--> ZYLPpdConduit::SetEDSAPath\n");
  if (iDirectory.IsEmpty()) return;
  _globalDataPath = ZYLUnicodeString();
  _segmentDataPath = ZYLUnicodeString();
  ZYLRecord* record = ZYLRecord::GetMain();
  const char* recorded = ZYLGetEnv("DUD_ODT_OUT");
  char folder[ZYLMaxPath] = "";
  if (record && (record->IsReplay() || record->IsCapture()) && recorded && *recorded)
    std::snprintf(folder, sizeof folder, "%s", recorded);
  else if (ZYLGetPrivateTempDirectory(folder, sizeof folder) != 0)
    folder[0] = 0;
  const char* base = folder[0] ? folder : iDirectory.ConvertToChar();
  _globalDataPath = ZYLPpdConduitJoin(base, ZYLPpdConduitGlobalFile);
  _segmentDataPath = ZYLPpdConduitJoin(base, ZYLPpdConduitSegmentFile);
}

void ZYLPpdConduit::SetCableDia(const double& iDiameter) {
  char text[ZYLPpdConduitNumberSize];
  std::snprintf(text, sizeof text, "%g", iDiameter);
  _cableDiameter = text;
}

double ZYLPpdConduit::GetCableDia() const {
  double value = 0.0;
  if (std::sscanf(_cableDiameter.ConvertToChar(), "%le", &value) != 1) return 0.0;
  return value;
}

void ZYLPpdConduit::SetJobFilePath(const ZYLUnicodeString& iPath) {
  if (!iPath.IsEmpty()) _jobFilePath = iPath;
}
