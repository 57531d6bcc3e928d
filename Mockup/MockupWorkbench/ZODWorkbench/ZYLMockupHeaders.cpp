/*
 * Gives each viewer header class its constructors, its resource file and, for some, its reaction
 * to being shown or hidden. GetResourceFile passes the class's file name to ZYLMockupResourceFile,
 * which answers it or climbs to the platform base. DoShow and DoHide run the base operation first
 * and then notify the ZYLIHeaderSpecialize extension, if there is one. That extension is looked up
 * again on each call and not stored, so the only state added here is the shown flag of
 * ZYLDMUWindowHeader.
 */
#include "ZYLMockupHeaders.h"

#include "ZYLMetaClass.h"
#include "ZYLMsgCatalog.h"
#include "ZYLSettingRepository.h"

// The second argument repeats the base class from the declaration. It is not the same throughout:
// the CSO and scene-display headers have other bases, so a changed base must be changed in both
// places.
ZYLImplementClassNoCreate(ZYLNavigationHYXHeader, ZYLCommandHeader, ZYLImplementation, "ZYLNull", "NavigatorHYXUI");
ZYLImplementClassNoCreate(ZYLNavigationHYXHeaderWithCSO, ZYLCommandHeaderWithCSO, ZYLImplementation, "ZYLNull",
                          "NavigatorHYXUI");
ZYLImplementClassNoCreate(ZYLNavigationURLHeader, ZYLCommandHeader, ZYLImplementation, "ZYLNull", "NavigatorHYXUI");
ZYLImplementClassNoCreate(ZYLMarkerHeaderWithView, ZYLCommandHeader, ZYLImplementation, "ZYLNull",
                          "NavigatorHYXUI");
ZYLImplementClassNoCreate(ZYLMockviewHeader, ZYLCommandHeader, ZYLImplementation, "ZYLNull", "NavigatorHYXUI");
ZYLImplementClassNoCreate(ZYLDMUViewSceneHeader, ZYLFrmCheckHeader, ZYLImplementation, "ZYLNull", "NavigatorHYXUI");
ZYLImplementClassNoCreate(ZYLDMUWindowHeader, ZYLCommandHeader, ZYLImplementation, "ZYLNull", "NavigatorHYXUI");

namespace {
// The state of the headers made without one.
constexpr int kMockupHeadersState = 1;
// The repository and key of the scene-display header's first check state.
constexpr const char* kMockupHeadersSceneRepository = "General";
constexpr const char* kMockupHeadersSceneKey = "SceneIcons";

// The header's ZYLIHeaderSpecialize extension (empty handler without one).
ZYLIHeaderSpecialize_var MockupHeadersSpecialize(ZYLCommandHeader* iHeader) {
  // The handler returned is a temporary owner; callers test it inside an if, which also ends its
  // life with that statement.
  return ZYLIHeaderSpecialize_var(iHeader->GetImpl(0));
}
}  // namespace

// ZYLNavigationHYXHeader

ZYLNavigationHYXHeader::ZYLNavigationHYXHeader(const ZYLString& iId, const ZYLString& iLibrary, int iState)
    : ZYLCommandHeader(iId, iLibrary, ZYLString(), nullptr, iState) {}
ZYLNavigationHYXHeader::ZYLNavigationHYXHeader(const ZYLString& iId, const ZYLString& iLibrary,
                                               const ZYLString& iClass, int iState)
    : ZYLCommandHeader(iId, iLibrary, iClass, nullptr, iState) {}
ZYLNavigationHYXHeader::ZYLNavigationHYXHeader(const ZYLString& iId, const ZYLString& iLibrary,
                                               const ZYLString& iClass, void* iArgument, int iState)
    : ZYLCommandHeader(iId, iLibrary, iClass, iArgument, iState) {}
// Dereferences iFrom at once, so it must not be null. Copying the base part is enough because the
// class declares no data of its own.
ZYLNavigationHYXHeader::ZYLNavigationHYXHeader(const ZYLCommandHeader* iFrom) : ZYLCommandHeader(*iFrom) {}
ZYLNavigationHYXHeader::~ZYLNavigationHYXHeader() = default;

ZYLCommandHeader* ZYLNavigationHYXHeader::Clone() { return new ZYLNavigationHYXHeader(this); }

// Level 0 gives this class's file, level 1 the base's answer for level 0, level 2 its answer for
// level 1. The helper calls the base by qualified name: a virtual call would come back here with
// level 0 and give this same file again.
ZYLString ZYLNavigationHYXHeader::GetResourceFile(int iLevel) {
  static const ZYLString kOwn("ZYLNavigationHYXHeader");
  return ZYLMockupResourceFile<ZYLCommandHeader>(this, iLevel, kOwn);
}

// ZYLNavigationHYXHeaderWithCSO

ZYLNavigationHYXHeaderWithCSO::ZYLNavigationHYXHeaderWithCSO(const ZYLString& iId, const ZYLString& iLibrary,
                                                             int iState)
    : ZYLCommandHeaderWithCSO(iId, iLibrary, ZYLString(), nullptr, iState) {}
ZYLNavigationHYXHeaderWithCSO::ZYLNavigationHYXHeaderWithCSO(const ZYLString& iId, const ZYLString& iLibrary,
                                                             const ZYLString& iClass, int iState)
    : ZYLCommandHeaderWithCSO(iId, iLibrary, iClass, nullptr, iState) {}
// iArgument goes to the base as it is; the shorter constructors pass null in its place.
ZYLNavigationHYXHeaderWithCSO::ZYLNavigationHYXHeaderWithCSO(const ZYLString& iId, const ZYLString& iLibrary,
                                                             const ZYLString& iClass, void* iArgument, int iState)
    : ZYLCommandHeaderWithCSO(iId, iLibrary, iClass, iArgument, iState) {}
// Takes its own class, not ZYLCommandHeader as the other pointer constructors do, because the CSO
// base has to be copied from an object that has that part.
ZYLNavigationHYXHeaderWithCSO::ZYLNavigationHYXHeaderWithCSO(const ZYLNavigationHYXHeaderWithCSO* iFrom)
    : ZYLCommandHeaderWithCSO(*iFrom) {}
ZYLNavigationHYXHeaderWithCSO::~ZYLNavigationHYXHeaderWithCSO() = default;

ZYLCommandHeader* ZYLNavigationHYXHeaderWithCSO::Clone() { return new ZYLNavigationHYXHeaderWithCSO(this); }

ZYLString ZYLNavigationHYXHeaderWithCSO::GetResourceFile(int iLevel) {
  static const ZYLString kOwn("ZYLNavigationHYXHeaderWithCSO");
  // The template argument must be the direct base. Naming ZYLCommandHeader here would skip the
  // file of ZYLCommandHeaderWithCSO.
  return ZYLMockupResourceFile<ZYLCommandHeaderWithCSO>(this, iLevel, kOwn);
}

// ZYLNavigationURLHeader

ZYLNavigationURLHeader::ZYLNavigationURLHeader(const ZYLString& iId, const ZYLString& iLibrary, int iState)
    : ZYLCommandHeader(iId, iLibrary, ZYLString(), nullptr, iState) {}
ZYLNavigationURLHeader::ZYLNavigationURLHeader(const ZYLString& iId, const ZYLString& iLibrary,
                                               const ZYLString& iClass, int iState)
    : ZYLCommandHeader(iId, iLibrary, iClass, nullptr, iState) {}
ZYLNavigationURLHeader::ZYLNavigationURLHeader(const ZYLString& iId, const ZYLString& iLibrary,
                                               const ZYLString& iClass, void* iArgument, int iState)
    : ZYLCommandHeader(iId, iLibrary, iClass, iArgument, iState) {}
ZYLNavigationURLHeader::ZYLNavigationURLHeader(const ZYLCommandHeader* iFrom) : ZYLCommandHeader(*iFrom) {}
ZYLNavigationURLHeader::~ZYLNavigationURLHeader() = default;

ZYLCommandHeader* ZYLNavigationURLHeader::Clone() { return new ZYLNavigationURLHeader(this); }

// URL headers have a file name of their own, so their resource keys start differently from those
// of ZYLNavigationHYXHeader even where the behaviour is alike.
ZYLString ZYLNavigationURLHeader::GetResourceFile(int iLevel) {
  static const ZYLString kOwn("ZYLNavigationURLHeader");
  return ZYLMockupResourceFile<ZYLCommandHeader>(this, iLevel, kOwn);
}

// ZYLMarkerHeaderWithView

ZYLMarkerHeaderWithView::ZYLMarkerHeaderWithView(const ZYLString& iId, int iState)
    : ZYLCommandHeader(iId, ZYLString(), ZYLString(), nullptr, iState) {}
ZYLMarkerHeaderWithView::ZYLMarkerHeaderWithView(const ZYLString& iId, const ZYLString& iLibrary, int iState)
    : ZYLCommandHeader(iId, iLibrary, ZYLString(), nullptr, iState) {}
ZYLMarkerHeaderWithView::ZYLMarkerHeaderWithView(const ZYLString& iId, const ZYLString& iLibrary,
                                                 const ZYLString& iClass, int iState)
    : ZYLCommandHeader(iId, iLibrary, iClass, nullptr, iState) {}
ZYLMarkerHeaderWithView::ZYLMarkerHeaderWithView(const ZYLString& iId, const ZYLString& iLibrary,
                                                 const ZYLString& iClass, void* iArgument, int iState)
    : ZYLCommandHeader(iId, iLibrary, iClass, iArgument, iState) {}
ZYLMarkerHeaderWithView::ZYLMarkerHeaderWithView(const ZYLMarkerHeaderWithView& iOther) : ZYLCommandHeader(iOther) {}
ZYLMarkerHeaderWithView::ZYLMarkerHeaderWithView(const ZYLCommandHeader* iFrom) : ZYLCommandHeader(*iFrom) {}
ZYLMarkerHeaderWithView::~ZYLMarkerHeaderWithView() = default;

// Goes through the public copy constructor, unlike the Clone methods above, which pass a pointer.
ZYLCommandHeader* ZYLMarkerHeaderWithView::Clone() { return new ZYLMarkerHeaderWithView(*this); }

ZYLString ZYLMarkerHeaderWithView::GetResourceFile(int iLevel) {
  static const ZYLString kOwn("ZYLMarkerHeaderWithView");
  return ZYLMockupResourceFile<ZYLCommandHeader>(this, iLevel, kOwn);
}

// The base runs first, so the header is already shown when the extension hears of it. Without an
// extension only the base step happens.
void ZYLMarkerHeaderWithView::DoShow() {
  ZYLCommandHeader::DoShow();
  if (ZYLIHeaderSpecialize_var specialize = MockupHeadersSpecialize(this)) specialize->HeaderShown();
}

// Mirrors DoShow: the extension is told once the base has done the hiding.
void ZYLMarkerHeaderWithView::DoHide() {
  ZYLCommandHeader::DoHide();
  if (ZYLIHeaderSpecialize_var specialize = MockupHeadersSpecialize(this)) specialize->HeaderHidden();
}

// ZYLMockviewHeader

ZYLMockviewHeader::ZYLMockviewHeader(const ZYLString& iId, const ZYLString& iLibrary, const ZYLString& iClass,
                                     void* iArgument)
    : ZYLCommandHeader(iId, iLibrary, iClass, iArgument, kMockupHeadersState) {}
ZYLMockviewHeader::ZYLMockviewHeader(const ZYLMockviewHeader& iOther) : ZYLCommandHeader(iOther) {}
ZYLMockviewHeader::~ZYLMockviewHeader() = default;

ZYLString ZYLMockviewHeader::GetResourceFile(int iLevel) {
  // This is the file of ZYLNavigationHYXHeader, not one named after this class. The header Scenes
  // thus finds its texts under keys such as ZYLNavigationHYXHeader.Scenes.<field>, and putting the
  // class name here would send the lookup elsewhere.
  static const ZYLString kOwn("ZYLNavigationHYXHeader");
  return ZYLMockupResourceFile<ZYLCommandHeader>(this, iLevel, kOwn);
}

// Same sequence as in ZYLMarkerHeaderWithView, repeated because the two classes share only the
// platform base; a change to one does not reach the other.
void ZYLMockviewHeader::DoShow() {
  ZYLCommandHeader::DoShow();
  if (ZYLIHeaderSpecialize_var specialize = MockupHeadersSpecialize(this)) specialize->HeaderShown();
}

void ZYLMockviewHeader::DoHide() {
  ZYLCommandHeader::DoHide();
  if (ZYLIHeaderSpecialize_var specialize = MockupHeadersSpecialize(this)) specialize->HeaderHidden();
}

// ZYLDMUViewSceneHeader

ZYLDMUViewSceneHeader::ZYLDMUViewSceneHeader(const ZYLString& iId) : ZYLFrmCheckHeader(iId) {
  // The value 1 is given twice on purpose: here it covers a null repository, and in ReadSetting it
  // is the default for the key. A stored 0 overwrites it, and SetCheck then receives 0.
  int state = 1;
  if (ZYLSettingRepository* general = ZYLSettingRepository::GetRepository(kMockupHeadersSceneRepository))
    general->ReadSetting(kMockupHeadersSceneKey, &state, 1);
  SetCheck(state, 0);
}
ZYLDMUViewSceneHeader::~ZYLDMUViewSceneHeader() = default;

ZYLString ZYLDMUViewSceneHeader::GetResourceFile(int iLevel) {
  static const ZYLString kOwn("ZYLDMUViewSceneHeader");
  return ZYLMockupResourceFile<ZYLFrmCheckHeader>(this, iLevel, kOwn);
}

// ZYLDMUWindowHeader

ZYLDMUWindowHeader::ZYLDMUWindowHeader(const ZYLString& iId)
    : ZYLCommandHeader(iId, ZYLString(), ZYLString(), nullptr, kMockupHeadersState) {}
// Carries the shown flag over, so a copy of a header that was shown also answers 1.
ZYLDMUWindowHeader::ZYLDMUWindowHeader(const ZYLDMUWindowHeader& iOther)
    : ZYLCommandHeader(iOther), _shownFlag(iOther._shownFlag) {}
// Copies the base part only; the flag starts at its member default, 0.
ZYLDMUWindowHeader::ZYLDMUWindowHeader(const ZYLCommandHeader* iFrom) : ZYLCommandHeader(*iFrom) {}
ZYLDMUWindowHeader::~ZYLDMUWindowHeader() = default;

// Uses the constructor above, so a clone starts with flag 0 even when this header has been shown.
ZYLCommandHeader* ZYLDMUWindowHeader::Clone() { return new ZYLDMUWindowHeader(static_cast<ZYLCommandHeader*>(this)); }

ZYLString ZYLDMUWindowHeader::GetResourceFile(int iLevel) {
  static const ZYLString kOwn("ZYLDMUWindowHeader");
  return ZYLMockupResourceFile<ZYLCommandHeader>(this, iLevel, kOwn);
}

ZYLCmdRep* ZYLDMUWindowHeader::CreateMenuRep(ZYLCmdStarter* iStarter, ZYLDialog* iParent) {
  // Stays null when there is no extension or when the extension leaves it untouched, so callers
  // must be ready for null.
  ZYLCmdRep* rep = nullptr;
  if (ZYLIHeaderSpecialize_var specialize = MockupHeadersSpecialize(this))
    specialize->CreateHeaderMenuRep(iStarter, iParent, &rep);
  return rep;
}

// The extension made the representation, so the extension has to take it down. Only the starter is
// passed, which leaves it to the extension to find the matching one.
void ZYLDMUWindowHeader::DestroyMenuRep(ZYLCmdStarter* iStarter) {
  if (ZYLIHeaderSpecialize_var specialize = MockupHeadersSpecialize(this))
    specialize->DestroyHeaderMenuRep(iStarter);
}

void ZYLDMUWindowHeader::DoShow() {
  ZYLCommandHeader::DoShow();
  if (ZYLIHeaderSpecialize_var specialize = MockupHeadersSpecialize(this)) specialize->HeaderShown();
  // Set after the notification: during the first HeaderShown GetShownFlag still answers 0, and
  // from then on 1. It is set with or without an extension.
  _shownFlag = 1;
}

// Leaves the flag alone, since it tells whether the header was ever shown, not whether it is
// visible now.
void ZYLDMUWindowHeader::DoHide() {
  ZYLCommandHeader::DoHide();
  if (ZYLIHeaderSpecialize_var specialize = MockupHeadersSpecialize(this)) specialize->HeaderHidden();
}

ZYLUnicodeString GetNavigationHYXCatalog(ZYLString iKey, ZYLString iCatalog) {
  // The order turns round here: this function takes the key first, BuildMessage the catalog first.
  // The char pointers point into the by-value parameters, which live until the function returns.
  return ZYLMsgCatalog::BuildMessage(iCatalog.CastToCharPtr(), iKey.CastToCharPtr(), nullptr, 0,
                                     ZYLUnicodeString(""));
}
