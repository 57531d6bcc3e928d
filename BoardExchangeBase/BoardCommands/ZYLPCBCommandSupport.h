// What the board commands share.
//
// Creation: ZYLPCBImplementCommandCreator(Class) defines the exported
// creation function fctCreate<Class> (no argument, a new command, null when
// no memory is left) and enters it at load time in the dictionary under the
// class name; ZYLPCBDeclareCommandCreator(Class) declares it in the class's
// header.
//
// Traces: the board exchange channels "BOARDEXCHANGE0" (details),
// "BOARDEXCHANGE1" (entries and exits) and "BOARDEXCHANGE2" (the errors the
// commands catch); a line is built only when its channel writes.
//
// Message boxes: a refusal or an error is a ZYLDlgNotify "__" of style
// ZYLPCBRefusalStyle on the frame's main window, shown blocking. The command
// holds the box it showed last (its message box member) and asks its
// delayed destruction when it goes or shows another (ZYLPCBShowRefusal
// takes the member). Without frame nothing is shown.
//
// Caught errors: ZYLPCBShowCaughtError traces an error of the platform's
// class on "BOARDEXCHANGE2" (where it was caught, its message identifier,
// catalog and text) and shows it: "ERR_1001" over "ERR_0001" for the
// factory's "ERR_1000" (the target has a behaviour already), else the
// error's own text over "ERR_0001", both from the error's catalog.
//
// The document at hand: the current editor's document, its last root that
// answers ZYLIProduct (the root product), the element of the editor's
// UI-active path that answers an interface, and the set of selected objects.
// A part document is one whose storage name holds ".ZYLPart".
#ifndef ZYLPCBCommandSupport_h
#define ZYLPCBCommandSupport_h

#include "ZYLDialogAgent.h"
#include "ZYLPcbActionSupport.h"
#include "ZYLDictionary.h"
#include "ZYLDlgNotify.h"
#include "ZYLError.h"
#include "ZYLIProduct.h"
#include "ZYLPathElement.h"
#include "ZYLUnicodeString.h"

#include <new>
#include <string>

class ZYLFrmEditor;

// The error catalog of the board modeler and the style of refusals.
inline constexpr const char* ZYLPCBErrorMessages = "ZYLPCBErrors";
inline constexpr ZYLDlgStyle ZYLPCBRefusalStyle = 0x8000400;
// The board types of board and zone objects.
inline constexpr const char* ZYLPCBBoardType = "ElecBoard";
inline constexpr const char* ZYLPCBZoneType = "ElecZone";
// The board context a command leaves when it ends.
inline constexpr const char* ZYLPCBBoardContextName = "CARTEEXISTING";

#define ZYLPCBDeclareCommandCreator(Class) ZYLBaseUnknown* fctCreate##Class()
#define ZYLPCBImplementCommandCreator(Class)                                  \
  ZYLBaseUnknown* fctCreate##Class() { return new (std::nothrow) Class; }   \
  static const ZYLFillDictionary zylCommandCreator##Class(#Class, &fctCreate##Class)

// One line on "BOARDEXCHANGE<iChannel>" (0 to 2), flushed; the errors the
// commands catch go on ZYLPCBErrorChannel.
inline constexpr int ZYLPCBErrorChannel = 2;
void ZYLPCBCmdTrace(int iChannel, const std::string& iLine);
bool ZYLPCBCmdTraceActive(int iChannel);

// Shows iMessage titled iTitle, blocking, in a new box iName of style
// iStyle held by ioBox (the box held before is let go, delayed); the
// answer, 0 without frame.
int ZYLPCBShowBox(ZYLDlgNotify*& ioBox, const char* iName, ZYLDlgStyle iStyle, const ZYLUnicodeString& iMessage,
                  const ZYLUnicodeString& iTitle);
// The same in a refusal box.
int ZYLPCBShowRefusal(ZYLDlgNotify*& ioBox, const ZYLUnicodeString& iMessage, const ZYLUnicodeString& iTitle);
// The same with texts of the error catalog ("ZYLPCBErrors").
int ZYLPCBShowRefusalKeys(ZYLDlgNotify*& ioBox, const char* iMessageKey, const char* iTitleKey);
// Traces and shows an error caught in iWhere (see above).
void ZYLPCBShowCaughtError(ZYLDlgNotify*& ioBox, ZYLError* iError, const char* iWhere);
// Lets the box go (delayed destruction) and empties the member.
void ZYLPCBReleaseBox(ZYLDlgNotify*& ioBox);

// The frame's main window, the father of the commands' panels and boxes
// (null without frame).
ZYLDialog* ZYLPCBMainWindow();

// The current editor's document (not counted), null without editor.
ZYLBaseUnknown* ZYLPCBCurrentDocument();
// 1 when the document's storage name holds ".ZYLPart".
int ZYLPCBIsPartDocument(ZYLBaseUnknown* iDocument);
// The document's last root that answers ZYLIProduct, empty when none.
ZYLIProduct_var ZYLPCBLastRootProduct(ZYLBaseUnknown* iDocument);
// The first element, from the leaf up, of the current editor's UI-active
// path that answers the interface (a reference for the caller), or null.
ZYLBaseUnknown_var ZYLPCBActiveElement(const IID& iIID);
// The edited product: the UI-active path's ZYLIProduct element (empty in a
// part document).
ZYLIProduct_var ZYLPCBEditedProduct();
// The board type of an object (ZYLIPcbObject GetClassType), "" when none.
std::string ZYLPCBClassType(ZYLBaseUnknown* iObject);
// The single selected path of the current editor (not counted), null
// unless exactly one object is selected.
ZYLPathElement* ZYLPCBSingleSelectedPath();

// The busy cursor, shown for the scope's time (nothing without frame).
class ZYLPCBBusyCursor {
 public:
  ZYLPCBBusyCursor();
  ~ZYLPCBBusyCursor();
  ZYLPCBBusyCursor(const ZYLPCBBusyCursor&) = delete;
  ZYLPCBBusyCursor& operator=(const ZYLPCBBusyCursor&) = delete;
};

// Opens the parameter catalog "Literals.feat" of the document's root
// container, calling its factory's first operation (traced when the
// container is missing).
void ZYLPCBOpenParameterCatalog(ZYLBaseUnknown* iDocument, const char* iWhere);

// Renames the UI-active path's ZYLMOPart feature to its name followed by
// iSuffix and updates it; 0 when the path holds no part.
int ZYLPCBRenameActivePart(const std::string& iSuffix);

// Sets the current board context with "CARTEEXISTING" (or iName), when
// there is one.
void ZYLPCBSetBoardContext(const char* iName = ZYLPCBBoardContextName);

#endif
