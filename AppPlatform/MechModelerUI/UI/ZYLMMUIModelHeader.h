// The command header of the mechanical workbenches: a ZYLCommandHeader that
// also carries a kind, an integer its workbench gives to say which family
// of command it starts (stored only; nothing here reads it).
//
// Lifetime: as every command header, it enters the frame's list when made
// (the list holds a reference); its maker releases its own.
//
// Resource file: level 0 (or below) "ZYLMMUIModelHeader"; above, the base
// header's of the level less one. A derived header answers its own at
// level 0 and passes the level less one here.
#ifndef ZYLMMUIModelHeader_h
#define ZYLMMUIModelHeader_h

#include "ZYLCommandHeader.h"
#include "ZYLString.h"

class ZYLMMUIModelHeader : public ZYLCommandHeader {
  ZYLDeclareClass;

 public:
  ZYLMMUIModelHeader(const ZYLString& iId, const ZYLString& iLibrary, const ZYLString& iClass, void* iArgument,
                     int iKind);
  ZYLMMUIModelHeader(const ZYLMMUIModelHeader& iOther);
  ~ZYLMMUIModelHeader() override;

  ZYLCommandHeader* Clone() override;
  ZYLString GetResourceFile(int iLevel = 0) override;
  const char* GetFW() override { return "MechModelerUI"; }
  int GetKind() const { return _kind; }

 private:
  int _kind;
};

#endif
