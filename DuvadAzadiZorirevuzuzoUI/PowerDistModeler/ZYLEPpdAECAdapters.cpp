/*
 * Answers the plant element interfaces with fixed neutral values, so that a network object can be
 * asked for plant data it does not have. Each operation opens a trace scope and returns at once;
 * the iClass and iUsage arguments have no influence on the result. GetClass is the one answer that
 * depends on state, as it goes through the extended object set on the adapter. The two location
 * operations write to the caller's arrays instead of returning a value.
 */
#include "ZYLEPpdAECAdapters.h"

#include "ZYLMetaClass.h"
#include "ZYLPpdModelerTrace.h"

namespace {
constexpr const char* ZYLEPpdAECAdaptersFramework = "DuvadAzadiZorirevuzuzoUI";
constexpr int ZYLEPpdAECAdaptersCoordinates = 3;

// Entry and exit of an operation on the second channel.
class ZYLEPpdAECAdaptersScope {
 public:
  // Writes the entry line at once and leaves the exit line to the destructor, so the pair stays
  // complete on every return path. The object must be a named local: an unnamed temporary would
  // print both lines before the operation's body runs.
  explicit ZYLEPpdAECAdaptersScope(const char* iOperation) : _operation(iOperation) {
    ZYLPpdModelerTrace(2).TraPrint(1, "--> %s\n", _operation);
  }
  ~ZYLEPpdAECAdaptersScope() { ZYLPpdModelerTrace(2).TraPrint(1, "<-- %s\n", _operation); }
  ZYLEPpdAECAdaptersScope(const ZYLEPpdAECAdaptersScope&) = delete;
  ZYLEPpdAECAdaptersScope& operator=(const ZYLEPpdAECAdaptersScope&) = delete;

 private:
  // Only the pointer is kept, so the text must outlive the scope. The callers pass string
  // literals, which do.
  const char* _operation;
};

// Constructors and destructors share this line, which is a single event and so has no entry and
// exit pair.
void ZYLEPpdAECAdaptersLife(const char* iClass, const char* iWhat) {
  ZYLPpdModelerTrace(1).TraPrint(1, "<-> %s::%s\n", iClass, iWhat);
}

// The 3 in the parameter is not checked by the compiler, since an array parameter is just a
// pointer. The caller must supply room for three doubles, and null is not tested for.
void ZYLEPpdAECAdaptersZero(double oValues[3]) {
  for (int i = 0; i < ZYLEPpdAECAdaptersCoordinates; ++i) oValues[i] = 0.0;
}
}  // namespace

// All five adapters are registered as implementations directly under ZYLBaseUnknown, in the same
// framework.
ZYLImplementClass(ZYLEPpdAECClass, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", ZYLEPpdAECAdaptersFramework);
ZYLImplementClass(ZYLEPpdAECConnectable, ZYLBaseUnknown, ZYLImplementation, "ZYLNull",
                  ZYLEPpdAECAdaptersFramework);
ZYLImplementClass(ZYLEPpdAECConnector, ZYLBaseUnknown, ZYLImplementation, "ZYLNull",
                  ZYLEPpdAECAdaptersFramework);
ZYLImplementClass(ZYLEPpdAECElement, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", ZYLEPpdAECAdaptersFramework);
ZYLImplementClass(ZYLEPpdAECLocation, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", ZYLEPpdAECAdaptersFramework);

ZYLEPpdAECClass::ZYLEPpdAECClass() { ZYLEPpdAECAdaptersLife("ZYLEPpdAECClass", "Constructor"); }
ZYLEPpdAECClass::~ZYLEPpdAECClass() { ZYLEPpdAECAdaptersLife("ZYLEPpdAECClass", "Destructor"); }

ZYLUnicodeString ZYLEPpdAECClass::GetUserName() {
  ZYLEPpdAECAdaptersScope scope("ZYLEPpdAECClass::GetUserName");
  return ZYLUnicodeString();
}

ZYLIAECClass_var ZYLEPpdAECClass::GetSuperClass() {
  ZYLEPpdAECAdaptersScope scope("ZYLEPpdAECClass::GetSuperClass");
  return ZYLIAECClass_var();
}

// Null stands for no subclasses, so a caller must test the pointer before it walks the list.
ZYLListValZYLIAECClass_var* ZYLEPpdAECClass::ListSubClasses(ZYLAECUsage) {
  ZYLEPpdAECAdaptersScope scope("ZYLEPpdAECClass::ListSubClasses");
  return nullptr;
}

// Answers 0 for any class passed in, even one that stands for this same object.
int ZYLEPpdAECClass::IsSubClassOf(ZYLIAECClass_var) {
  ZYLEPpdAECAdaptersScope scope("ZYLEPpdAECClass::IsSubClassOf");
  return 0;
}

int ZYLEPpdAECClass::GetColor() {
  ZYLEPpdAECAdaptersScope scope("ZYLEPpdAECClass::GetColor");
  return 0;
}

ZYLListValZYLIAECProperty_var* ZYLEPpdAECClass::ListPropertiesBT(ZYLAECUsage) {
  ZYLEPpdAECAdaptersScope scope("ZYLEPpdAECClass::ListPropertiesBT");
  return nullptr;
}

ZYLUnicodeString ZYLEPpdAECClass::GetKeyName() {
  ZYLEPpdAECAdaptersScope scope("ZYLEPpdAECClass::GetKeyName");
  return ZYLUnicodeString();
}

// Unlike GetKeyName, which returns an empty text object, this answers a null pointer. It must be
// tested before it is used as a C string.
const char* ZYLEPpdAECClass::GetKeyNameInChar() {
  ZYLEPpdAECAdaptersScope scope("ZYLEPpdAECClass::GetKeyNameInChar");
  return nullptr;
}

ZYLUnicodeString ZYLEPpdAECClass::GetIconName() {
  ZYLEPpdAECAdaptersScope scope("ZYLEPpdAECClass::GetIconName");
  return ZYLUnicodeString();
}

ZYLEPpdAECConnectable::ZYLEPpdAECConnectable() { ZYLEPpdAECAdaptersLife("ZYLEPpdAECConnectable", "Constructor"); }
ZYLEPpdAECConnectable::~ZYLEPpdAECConnectable() { ZYLEPpdAECAdaptersLife("ZYLEPpdAECConnectable", "Destructor"); }

ZYLListValZYLIAECConnector_var* ZYLEPpdAECConnectable::ListConnectors() {
  ZYLEPpdAECAdaptersScope scope("ZYLEPpdAECConnectable::ListConnectors");
  return nullptr;
}

ZYLListValZYLIAECConnectable_var* ZYLEPpdAECConnectable::ListConnectables() {
  ZYLEPpdAECAdaptersScope scope("ZYLEPpdAECConnectable::ListConnectables");
  return nullptr;
}

ZYLEPpdAECConnector::ZYLEPpdAECConnector() { ZYLEPpdAECAdaptersLife("ZYLEPpdAECConnector", "Constructor"); }
ZYLEPpdAECConnector::~ZYLEPpdAECConnector() { ZYLEPpdAECAdaptersLife("ZYLEPpdAECConnector", "Destructor"); }

// The handler is empty, so a caller that follows a connector to its connectable has to test it
// first.
ZYLIAECConnectable_var ZYLEPpdAECConnector::GetConnectable() {
  ZYLEPpdAECAdaptersScope scope("ZYLEPpdAECConnector::GetConnectable");
  return ZYLIAECConnectable_var();
}

ZYLEPpdAECElement::ZYLEPpdAECElement() { ZYLEPpdAECAdaptersLife("ZYLEPpdAECElement", "Constructor"); }
ZYLEPpdAECElement::~ZYLEPpdAECElement() { ZYLEPpdAECAdaptersLife("ZYLEPpdAECElement", "Destructor"); }

ZYLIAECClass_var ZYLEPpdAECElement::GetClass() {
  ZYLEPpdAECAdaptersScope scope("ZYLEPpdAECElement::GetClass");
  // Building the handler from the extended object asks that object for ZYLIAECClass. The answer
  // therefore depends on SetImpl having been called, and on what that object supports.
  return ZYLIAECClass_var(GetImpl(0));
}

ZYLUnicodeString ZYLEPpdAECElement::GetLabel() {
  ZYLEPpdAECAdaptersScope scope("ZYLEPpdAECElement::GetLabel");
  return ZYLUnicodeString();
}

ZYLListValZYLIAECProperty_var* ZYLEPpdAECElement::ListProperties() {
  ZYLEPpdAECAdaptersScope scope("ZYLEPpdAECElement::ListProperties");
  return nullptr;
}

ZYLEPpdAECLocation::ZYLEPpdAECLocation() { ZYLEPpdAECAdaptersLife("ZYLEPpdAECLocation", "Constructor"); }
ZYLEPpdAECLocation::~ZYLEPpdAECLocation() { ZYLEPpdAECAdaptersLife("ZYLEPpdAECLocation", "Destructor"); }

void ZYLEPpdAECLocation::GetOriginPoint(double oOrigin[3]) {
  ZYLEPpdAECAdaptersScope scope("ZYLEPpdAECLocation::GetOriginPoint");
  ZYLEPpdAECAdaptersZero(oOrigin);
}

// Both directions come back as zero vectors, which have no length. A caller cannot normalise them
// or build an axis system from them.
void ZYLEPpdAECLocation::GetVectors(double oFirst[3], double oSecond[3]) {
  ZYLEPpdAECAdaptersScope scope("ZYLEPpdAECLocation::GetVectors");
  ZYLEPpdAECAdaptersZero(oFirst);
  ZYLEPpdAECAdaptersZero(oSecond);
}
