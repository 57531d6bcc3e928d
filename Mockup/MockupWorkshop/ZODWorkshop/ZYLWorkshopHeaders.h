// The command-header classes of the workshops (see ZYLMockupHeaders.h for
// what a mock-up header class is).
// - AsmActRep, AsmDesactRep, AsmActRepInside, AsmDesactRepInside and
//   PrdMultiRep: the product-structure representation headers, resource
//   file "PRDCmdWorkshop", available from their construction; constructors
//   without a state give state 1.
// - ZYLDMUSceneHeader: the scene commands' header, resource file
//   "ZYLDMUSceneHeader"; Clone makes another ZYLDMUSceneHeader.
// Headers are listed by the frame as soon as they are made; Clone and copies
// are not.
#ifndef ZYLWorkshopHeaders_h
#define ZYLWorkshopHeaders_h

#include "ZYLMockupHeaders.h"

#define ZYLDeclareWorkshopRepHeader(Cls)                                                                 \
  class Cls : public ZYLCommandHeader {                                                                  \
    ZYLDeclareClass;                                                                                     \
                                                                                                         \
   public:                                                                                               \
    explicit Cls(const ZYLString& iId);                                                                  \
    Cls(const ZYLString& iId, const ZYLString& iLibrary);                                                \
    Cls(const ZYLString& iId, const ZYLString& iLibrary, const ZYLString& iClass);                       \
    Cls(const ZYLString& iId, const ZYLString& iLibrary, const ZYLString& iClass, void* iArgument);      \
    Cls(const Cls& iOther);                                                                              \
    ~Cls() override;                                                                                     \
    ZYLString GetResourceFile(int iLevel = 0) override;                                                  \
    const char* GetFW() override { return kZYLMockupFramework; }                                         \
                                                                                                         \
   private:                                                                                              \
    void Init();                                                                                         \
  }

ZYLDeclareWorkshopRepHeader(AsmActRep);
ZYLDeclareWorkshopRepHeader(AsmDesactRep);
ZYLDeclareWorkshopRepHeader(AsmActRepInside);
ZYLDeclareWorkshopRepHeader(AsmDesactRepInside);
ZYLDeclareWorkshopRepHeader(PrdMultiRep);

class ZYLDMUSceneHeader : public ZYLCommandHeader {
  ZYLDeclareClass;

 public:
  ZYLDMUSceneHeader(const ZYLString& iId, const ZYLString& iLibrary, int iState);
  ZYLDMUSceneHeader(const ZYLString& iId, const ZYLString& iLibrary, const ZYLString& iClass, int iState);
  ZYLDMUSceneHeader(const ZYLString& iId, const ZYLString& iLibrary, const ZYLString& iClass, void* iArgument,
                    int iState);
  ~ZYLDMUSceneHeader() override;
  ZYLCommandHeader* Clone() override;
  ZYLString GetResourceFile(int iLevel = 0) override;
  const char* GetFW() override { return kZYLMockupFramework; }

 protected:
  explicit ZYLDMUSceneHeader(const ZYLCommandHeader* iFrom);
};

// Makes the five representation headers (commands of ProductCommands) that
// both workshops declare, in their order; the frame's list keeps them.
void ZYLBuildProductRepHeaders();

#endif
