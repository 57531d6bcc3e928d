// State of one ProeConverter run that the part, assembly and command-file
// conversions share: the tessellation settings, the unit scale of the part
// being converted, where an assembly's parts go, the exploded-state flag, the
// parts already converted, and the stream that receives the messages.
// Lifetime: one per run (or per in-process call of the library); nothing of
// it is process-wide.
#ifndef ZYLProEContext_h
#define ZYLProEContext_h

#include "ZYLConverterConfig.h"

#include <map>
#include <ostream>
#include <set>
#include <string>

struct ZYLProEContext {
  explicit ZYLProEContext(std::ostream& iMessages) : _Messages(iMessages) {}

  std::ostream& _Messages;
  ZYLProESettings _Settings;
  bool _ConfigurationRead = false;
  double _UnitScale = 1.0;
  // Assembly runs: the folder given with -d (absolute), empty for the cache.
  std::string _OutputDirectory;
  bool _Cache = false;
  bool _Exploded = false;
  // Set when a part conversion lost the connection: a command file stops there.
  bool _ConnectionLost = false;
  // Converted parts of the current assembly: part file path -> output name,
  // and the output names handed out.
  std::map<std::string, std::string> _ConvertedParts;
  std::set<std::string> _OutputNames;
};

// Status codes of the converter's operations.
enum {
  ZYLProEOK = 0,
  ZYLProECommError = -11,
  ZYLProEWalkCount = -22,
  ZYLProELayoutOpen = -27,
  ZYLProECollect = -29,
  ZYLProEOutputMadeUp = -38,
  ZYLProEWriteVRP = -45,
  ZYLProERetrieve = -46,
  ZYLProETransformInputs = -47,
  ZYLProETransformPath = -49,
  ZYLProETransformOther = -50,
  ZYLProEExists = -53,
  ZYLProECachePath = -54,
  ZYLProEBadOutputName = -55,
  ZYLProETooManyErrors = -58,
  ZYLProENotAModel = -59,  // the file is there but is no model (reported as -46)
  ZYLProEInCache = -80,
  ZYLProEFacets = -82
};

#endif
