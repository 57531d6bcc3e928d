// The command header of the part workbench: a mechanical command header
// (ZYLMMUIModelHeader) whose resource file at level 0 is
// "ZYLPrtModelHeader" (above: the base's, level less one).
//
// ZYLPrtBuildHeaders makes the workbench's 31 headers, in table order, all
// naming the part commands' library "SolidFeaturesUI": the four fillet
// headers carry one argument string "PART", the four boolean headers one
// each ("ASSEMBLE", "ADD", "REMOVE", "INTERSECT"); the other headers none.
// The argument strings are made at the first call and live as long as the
// library; a later call hands out the same ones. Each header goes to the
// frame's list (a header made again under an id replaces the older one
// there); a header that cannot be allocated is skipped.
#ifndef ZYLPrtModelHeader_h
#define ZYLPrtModelHeader_h

#include "ZYLMMUIModelHeader.h"

class ZYLPrtModelHeader : public ZYLMMUIModelHeader {
  ZYLDeclareClass;

 public:
  ZYLPrtModelHeader(const ZYLString& iId, const ZYLString& iLibrary, const ZYLString& iClass, void* iArgument,
                    int iKind);
  ZYLPrtModelHeader(const ZYLPrtModelHeader& iOther);
  ~ZYLPrtModelHeader() override;

  ZYLCommandHeader* Clone() override;
  ZYLString GetResourceFile(int iLevel = 0) override;
  const char* GetFW() override { return "PartConfiguration"; }
};

// The library every header of the workbench names.
inline constexpr const char* ZYLPrtCommandsLibrary = "SolidFeaturesUI";

void ZYLPrtBuildHeaders();

#endif
