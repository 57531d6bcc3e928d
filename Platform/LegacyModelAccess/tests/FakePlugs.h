// Plugs for the store's tests: the object world's bridge stands here as a
// plain record of the entity it is attached to, made by a plug-in whose
// factory and synchronisation the tests drive.
#ifndef FakePlugs_h
#define FakePlugs_h

#include "ZYLMODataPlug.h"
#include "ZYLMOEntity.h"
#include "ZYLMOModel.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class ZYLMOPlug {
 public:
  ZYLMOPlug(const char* iType, const char* iSuperType) : _type(iType), _superType(iSuperType) {}
  // As the object world's plug does: attach when free, detach with null.
  void Synchronise(ZYLMOEntity* iEntity) {
    if (!iEntity) {
      if (_entity) _entity->ResetPlug();
      _entity = nullptr;
    } else if (!_entity || _entity == iEntity) {
      _entity = iEntity;
    }
  }
  ZYLMOEntity* _entity = nullptr;
  std::string _type;
  std::string _superType;
};

// Owns every plug it makes; counts what it is asked.
class FakePlugFactory {
 public:
  ZYLMOPlug* Make(ZYLMOEntity* iEntity, const char* iType, const char* iSuperType) {
    ++_made;
    if (_throwOnMake) throw std::runtime_error("plug construction failed");
    _plugs.push_back(std::make_unique<ZYLMOPlug>(iType, iSuperType));
    _plugs.back()->Synchronise(iEntity);
    if (_throwAfterAttach) throw std::runtime_error("unstream failed");
    return _plugs.back().get();
  }
  static void Synchronize(ZYLMOPlug* iPlug, ZYLMOEntity* iEntity) {
    if (iPlug) iPlug->Synchronise(iEntity);
  }
  int _made = 0;
  bool _throwOnMake = false;
  bool _throwAfterAttach = false;
  std::vector<std::unique_ptr<ZYLMOPlug>> _plugs;
};

// A plug-in that only makes plugs (reads and writes fail).
class FakePlugIn : public ZYLMODataPlug {
 public:
  explicit FakePlugIn(FakePlugFactory& iFactory) : _factory(iFactory), _previous(_DataPlugIn) { _DataPlugIn = this; }
  ~FakePlugIn() override { _DataPlugIn = _previous; }
  void synchronize(ZYLMOPlug* iPlug, ZYLMOEntity* iEntity) override { FakePlugFactory::Synchronize(iPlug, iEntity); }
  void DynamicPlug(ZYLMOEntity* iEntity, const char* iName1, const char* iName2, ZYLMOPlug*& oPlug) override {
    oPlug = _factory.Make(iEntity, iName1, iName2);
  }
  int ZYLMOModelRead(const char*, ZYLMOModel*& oModel, int& oError, int) override {
    oModel = nullptr;
    oError = 206;
    return 1;
  }
  int ZYLMOModelWrite(ZYLMOModel*, const char*, int, int, int, int& oError, int) override {
    oError = 286;
    return 1;
  }
  void Errmsg_panel(int, int, const char*) override {}

 private:
  FakePlugFactory& _factory;
  ZYLMODataPlug* _previous;
};

#endif
