/*
 * Keeps file paths for a product's named representations, splits file paths into folder and part
 * number, and tests whether a part number is free in a product tree. The representations live in a
 * data extension of the product late type, while the two free functions keep no state of their
 * own.
 */
#include "ZYLIProductSelection.h"

#include "ZYLMetaClass.h"
#include "ZYLProductServices.h"

#include <memory>
#include <utility>
#include <vector>

ZYLDefineInterface(ZYLIProductSelection,
                   {0x6f2a91c4, 0x3b7e, 0x4d20, {0x9a, 0x51, 0x0e, 0x8c, 0x27, 0x44, 0xb1, 0x63}});
ZYLDefineInterface(ZYLIProductFileSelection,
                   {0x6f2a91c5, 0x3b7e, 0x4d20, {0x9a, 0x51, 0x0e, 0x8c, 0x27, 0x44, 0xb1, 0x63}});
ZYLDefineInterface(ZYLIAsmPiecesFactory,
                   {0x6f2a91c6, 0x3b7e, 0x4d20, {0x9a, 0x51, 0x0e, 0x8c, 0x27, 0x44, 0xb1, 0x63}});
ZYLDefineInterface(ZYLIPrdRepresentations,
                   {0x6f2a91c7, 0x3b7e, 0x4d20, {0x9a, 0x51, 0x0e, 0x8c, 0x27, 0x44, 0xb1, 0x63}});

// The file representations of a product, by name.
class ZYLPrdFileRepresentations : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // The behaviour and the flag are not used. On E_FAIL ioMade keeps the caller's value.
  HRESULT AddShapeRepresentation(const ZYLUnicodeString& iName, const ZYLUnicodeString& iPath,
                                 const ZYLUnicodeString&, int& ioMade, int) {
    if (iName.GetLengthInChar() == 0 || iPath.GetLengthInChar() == 0) return E_FAIL;
    for (auto& [name, path] : _files)
      if (name == iName) {
        path = iPath;
        ioMade = 0;
        return S_OK;
      }
    _files.emplace_back(iName, iPath);
    ioMade = 1;
    return S_OK;
  }
  // oPath is written on success and left untouched for an unknown name.
  HRESULT GetShapeRepresentationPath(const ZYLUnicodeString& iName, ZYLUnicodeString& oPath) {
    for (const auto& [name, path] : _files)
      if (name == iName) {
        oPath = path;
        return S_OK;
      }
    return E_FAIL;
  }

 private:
  // Name and path pairs; AddShapeRepresentation keeps the names unique by overwriting the path of
  // a known one.
  std::vector<std::pair<ZYLUnicodeString, ZYLUnicodeString>> _files;
};

ZYLImplementClass(ZYLPrdFileRepresentations, ZYLBaseUnknown, ZYLDataExtension, ZYLProductLateType, "ProductTree");
ZYLBindInterface(ZYLIPrdRepresentations, ZYLPrdFileRepresentations);

// For "a/b/wheel.v2.prt" the folder is "a/b/" and the part number "wheel.v2", since just the last
// extension is cut. "a/b/" has no name and fails before an output is written. Only "/" counts as a
// separator.
HRESULT ZYLPrdFileSplit(const ZYLUnicodeString& iPath, ZYLUnicodeString& oFolder, ZYLUnicodeString& oPartNumber,
                        ZYLUnicodeString& oPath) {
  const std::string& path = iPath.Std();
  const size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind('.');
  // A dot in first place does not start an extension: ".prt" stays whole instead of giving an
  // empty part number.
  const std::string part = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  if (part.empty()) return E_FAIL;
  // The temporary substring lives until the end of the full expression, so its characters are
  // still valid while the folder is built.
  oFolder = ZYLUnicodeString(slash == std::string::npos ? "" : path.substr(0, slash + 1).c_str());
  oPartNumber = ZYLUnicodeString(part.c_str());
  oPath = iPath;
  return S_OK;
}

// Compares the numbers of references, since an instance takes its part number from there. Without
// a top product there is nothing to clash with and the answer is 1.
int PrdTestUniquePartNumber(ZYLIProduct* iProduct, const ZYLUnicodeString& iPartNumber, ZYLIProduct* iTop) {
  if (!iTop) return 1;
  auto clashes = [&](ZYLIProduct* iCandidate) {
    if (!iCandidate) return false;
    ZYLIProduct_var reference(iCandidate->GetReferenceProduct(), ZYLAdopt);
    ZYLIProduct* named = reference ? reference.Get() : iCandidate;
    // iProduct is left out both as the candidate and as the candidate's reference, so its own
    // instances do not count as clashes.
    return named != iProduct && iCandidate != iProduct && named->GetPartNumber() == iPartNumber;
  };
  // The top is tested apart because GetChildren lists descendants without the product it is called
  // on.
  if (clashes(iTop)) return 0;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> all(iTop->GetChildren("ZYLIProduct", 1));
  for (int i = 1; all && i <= all->Size(); ++i)
    if (clashes(ZYLIProduct_var((*all)[i]).Get())) return 0;
  return 1;
}
