/*
 * Holds the state that part exchange drivers share and answers each framework call with a default
 * that a derived driver overrides. Both engines are built on the factory, so a derived
 * initialisation has to call SetGeometricContainer before CreateEngines. Copies share engines
 * through reference counts, while the factory and the document are plain pointers that must
 * outlive their use here.
 */
#include "ZYLPartInterface.h"

#include "ZYLDXKRNCheckBehavior.h"
#include "ZYLDXKZEngine.h"
#include "ZYLKZNGXEngine.h"
#include "ZYLLists.h"
#include "ZYLMetaClass.h"
#include "ZYLPartImportMapping.h"

namespace {
constexpr int32_t kCheckDefinition = 1;
}  // namespace

ZYLImplementClassNoCreate(ZYLPartInterface, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "LegacyDocExchange");

ZYLPartInterface::ZYLPartInterface() : _checkBehavior(std::make_shared<ZYLDXKRNCheckBehavior>(kCheckDefinition)) {}

ZYLPartInterface::ZYLPartInterface(const ZYLPartInterface& iOther)
    : ZYLBaseUnknown(iOther), _factory(iOther._factory), _migrationEngine(iOther._migrationEngine),
      _exchangeEngine(iOther._exchangeEngine), _document(iOther._document), _docName(iOther._docName),
      _elements(iOther._elements), _checkBehavior(iOther._checkBehavior) {}

// After an assignment both interfaces reach the same engines, but replacing or dropping an engine
// on one leaves the other's pointer as it was.
ZYLPartInterface& ZYLPartInterface::operator=(const ZYLPartInterface& iOther) {
  if (this == &iOther) return *this;
  ZYLBaseUnknown::operator=(iOther);
  _factory = iOther._factory;
  _migrationEngine = iOther._migrationEngine;
  _exchangeEngine = iOther._exchangeEngine;
  _document = iOther._document;
  _docName = iOther._docName;
  _elements = iOther._elements;
  _checkBehavior = iOther._checkBehavior;
  return *this;
}

ZYLPartInterface::~ZYLPartInterface() = default;

HRESULT ZYLPartInterface::InitializeAsInput(ZYLDocument*) { return E_FAIL; }
HRESULT ZYLPartInterface::InitializeAsInput(ZYLUnicodeString, ZYLUnicodeString) { return E_FAIL; }
HRESULT ZYLPartInterface::InitializeAsInput(ZYLUnicodeString) { return E_FAIL; }
HRESULT ZYLPartInterface::InitializeAsOutput(ZYLUnicodeString) { return E_FAIL; }

// S_OK is the only value returned: a platform error leaves by being thrown again with this place
// added, so callers need a catch and not just a test of the result.
HRESULT ZYLPartInterface::InitializeMapping(ZYLExchangeMapping* iMapping) {
  try {
    FillPartImportMapping(iMapping);
  } catch (ZYLErrorException& e) {
    e.Take()->Throw(__FILE__, __LINE__);
  }
  return S_OK;
}

ZYLListValZYLBaseUnknown_var* ZYLPartInterface::GetListOfElements() { return nullptr; }
HRESULT ZYLPartInterface::Close() { return E_FAIL; }
HRESULT ZYLPartInterface::Clean() { return E_FAIL; }
char* ZYLPartInterface::GetInfo() { return nullptr; }
ZYLUnicodeString ZYLPartInterface::GetDocName() { return _docName; }
ZYLDocument* ZYLPartInterface::GetDoc() { return _document; }
void ZYLPartInterface::CreateDatumFeature(ZYLBaseUnknown_var&, ZYLBaseUnknown_var&) {}
int ZYLPartInterface::CreateDatumFeatureKZNGX(ZYLBaseUnknown_var&, ZYLBaseUnknown_var&) { return 1; }

// The old engine is let go before the factory is tested, so without a factory GetDXKZEngine gives
// null afterwards. The migration engine is untouched.
void ZYLPartInterface::NewDXKZEngine() {
  _exchangeEngine.reset();
  if (_factory)
    _exchangeEngine = std::make_shared<ZYLDXKZEngine>(_factory, ZYLPartExchangeResolution, ZYLPartMigrationGap);
}

// Without a factory this returns early and keeps whatever engines are already there, unlike
// NewDXKZEngine.
void ZYLPartInterface::CreateEngines() {
  if (!_factory) return;
  _migrationEngine = std::make_shared<ZYLKZNGXEngine>(_factory, ZYLPartMigrationGap, nullptr);
  _exchangeEngine = std::make_shared<ZYLDXKZEngine>(_factory, ZYLPartExchangeResolution, ZYLPartMigrationGap);
}

void ZYLPartInterface::DeleteEngines() {
  _migrationEngine.reset();
  _exchangeEngine.reset();
}
