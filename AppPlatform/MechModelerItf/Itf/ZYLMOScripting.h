// The scripting objects the call records name, thin: an object answers one
// dispatch object per scripting interface name (ZYLMOPad, ZYLMOLimit,
// ZYLMOShapeFactory ...), the same one each time while any holder keeps
// it, carrying the name and the object (held). A reference (ZYLMOReference)
// names a sub-element (a face, a plane) for the arguments that take one;
// the null reference names nothing.
//
// Lifetime: dispatch objects and references are counted; the getters hand
// out a reference the caller keeps in a handler.
#ifndef ZYLMOScripting_h
#define ZYLMOScripting_h

#include "ZYLBaseUnknown.h"
#include "ZYLScripting.h"
#include "ZYLUnicodeString.h"

#include <string>

// Scripting interface names.
inline constexpr const char* ZYLMOPartName = "ZYLMOPart";
inline constexpr const char* ZYLMOShapeFactoryName = "ZYLMOShapeFactory";
inline constexpr const char* ZYLMOSketchName = "ZYLMOSketch";
inline constexpr const char* ZYLMOPrismName = "ZYLMOPrism";
inline constexpr const char* ZYLMOPadName = "ZYLMOPad";
inline constexpr const char* ZYLMOPocketName = "ZYLMOPocket";
inline constexpr const char* ZYLMOLimitName = "ZYLMOLimit";
inline constexpr const char* ZYLMOLengthName = "ZYLMOLength";
inline constexpr const char* ZYLMORealParamName = "ZYLMORealParam";
inline constexpr const char* ZYLMOShaftName = "ZYLMOShaft";
inline constexpr const char* ZYLMOGrooveName = "ZYLMOGroove";
inline constexpr const char* ZYLMOStiffenerName = "ZYLMOStiffener";
inline constexpr const char* ZYLMORibName = "ZYLMORib";
inline constexpr const char* ZYLMOSlotName = "ZYLMOSlot";
inline constexpr const char* ZYLMOHoleName = "ZYLMOHole";
inline constexpr const char* ZYLMODraftName = "ZYLMODraft";
inline constexpr const char* ZYLMODraftDomainsName = "ZYLMODraftDomains";
inline constexpr const char* ZYLMODraftDomainName = "ZYLMODraftDomain";
inline constexpr const char* ZYLMOBodyName = "ZYLMOBody";
inline constexpr const char* ZYLMOAssembleName = "ZYLMOAssemble";
inline constexpr const char* ZYLMOIntersectName = "ZYLMOIntersect";
inline constexpr const char* ZYLMORemoveName = "ZYLMORemove";
inline constexpr const char* ZYLMOAddName = "ZYLMOAdd";
inline constexpr const char* ZYLMOMirrorName = "ZYLMOMirror";
inline constexpr const char* ZYLMOScalingName = "ZYLMOScaling";

class ZYLMODispatch : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ~ZYLMODispatch() override;
  ZYLMODispatch(const ZYLMODispatch&) = delete;
  ZYLMODispatch& operator=(const ZYLMODispatch&) = delete;
  const std::string& GetInterfaceName() const { return _interface; }
  ZYLBaseUnknown* GetObject() const { return _object.Get(); }
  // The dispatch object of iObject under that interface name (null for a
  // null object); the caller gets a reference.
  static ZYLHandler<ZYLMODispatch> Of(ZYLBaseUnknown* iObject, const char* iInterface);

 private:
  ZYLMODispatch(ZYLBaseUnknown* iObject, const char* iInterface);
  ZYLMODispatch();
  std::string _interface;
  ZYLBaseUnknown_var _object;
};

// The object a journal names for iObject under that scripting interface:
// the object's own scripting forwarder when it answers the interface (its
// scripting library is loaded), so that a recorded macro replays through
// it; a part's feature container stands for its part. Else its thin
// dispatch object. Null for a null object. The caller gets a reference.
ZYLBaseUnknown_var ZYLMOJournalObject(ZYLBaseUnknown* iObject, const char* iInterface);

// A reference is a scripting object of its own (ZYLMOBase): its name is
// the element's, its parent none; calls on it run no exits.
class ZYLMOReference : public ZYLMOBase {
  ZYLDeclareClass;

 public:
  explicit ZYLMOReference(ZYLBaseUnknown* iElement = nullptr);
  ~ZYLMOReference() override;
  // A reference answers for itself as ZYLMOReference, ZYLMOBase and
  // ZYLBaseDispatch (so a handler of any of them made from the bare
  // pointer an enumerator hands out holds it); else as any object.
  using ZYLMOBase::QueryInterface;
  HRESULT QueryInterface(const IID& iIID, void** oPtr) override;
  ZYLBaseUnknown* GetElement() const { return _element.Get(); }
  // The element's name (its feature name when it has one), "" for null.
  const std::string& GetDisplayName() const { return _name; }
  HRESULT get_Application(ZYLMOApplication** oApplication) override;
  HRESULT get_Parent(ZYLBaseDispatch** oParent) override;
  HRESULT get_Name(BSTR* oName) override;
  HRESULT put_Name(BSTR iName) override;
  HRESULT GetItem(BSTR iName, ZYLBaseDispatch** oItem) override;

 private:
  ZYLBaseUnknown_var _element;
  std::string _name;
};
using ZYLMOReference_var = ZYLHandler<ZYLMOReference>;

// The reference of a feature or sub-element; oReference empty for null.
void GetReferenceFromSpec(ZYLBaseUnknown* iFeature, ZYLMOReference_var& oReference);
ZYLMOReference_var GetNullReference();

#endif
