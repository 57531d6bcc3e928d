#include "ZYLMfPropagation.h"

#include <memory>

#include "ZYLCell.h"

#include "ZYLIPrtContainer.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtCont.h"
#include "ZYLTopIterators.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopSharpness.h"

const char* const strMfTangencyPropagation = "MfTangencyPropagation";
const char* const strMfSharpnessPropagation = "MfSharpnessPropagation";
const char* const strMfSBWithAutomaticSecoursInits = "MfSBWithAutomaticSecoursInits";

namespace {

// A propagation whose resolution is not available yet.
class Pending : public ZYLMfPropagation {
 public:
  explicit Pending(const char* name) : _name(name) {}
  std::vector<ZYLCell*> ResolveInitialCells() override { ZYLTopOpNotYet(_name); }

 private:
  const char* _name;
};

class PendingFactory : public ZYLIMfPropagationFactory {
 public:
  explicit PendingFactory(const char* name) : _name(name) {}
  std::unique_ptr<ZYLMfPropagation> CreatePropagation() const override { return std::make_unique<Pending>(_name); }

 private:
  const char* _name;
};

}  // namespace

ZYLDefineInterface(ZYLIMfPropagation, {0x3f0c9a62, 0x7d21, 0x4c0e, {0x9b, 0x12, 0x40, 0x6a, 0xe1, 0x5c, 0x27, 0x12}});
ZYLImplementClass(ZYLMfPropagationFeature, ZYLSpecObjectExt, ZYLDataExtension, MfPropagation, "MechModeler");
ZYLBindInterface(ZYLIMfPropagation, ZYLMfPropagationFeature);

ZYLIMfPropagFactManager* ZYLMfPropagFactManagerOf(ZYLFeatContainer* iContainer) {
  ZYLPrtCont* part = dynamic_cast<ZYLPrtCont*>(iContainer);
  return part ? &part->GetPropagFactManager() : nullptr;
}

void ZYLMfPropagation::Init(ZYLBody* iBody, const std::vector<ZYLCell*>& iInitial, const std::string& iMode) {
  _body = iBody;
  _initial = iInitial;
  _mode = iMode;
}

ZYLMfPropagFactManager::ZYLMfPropagFactManager() {
  Register(strMfTangencyPropagation, std::make_shared<PendingFactory>(strMfTangencyPropagation));
  Register(strMfSharpnessPropagation, std::make_shared<PendingFactory>(strMfSharpnessPropagation));
}

void ZYLMfPropagFactManager::Register(const std::string& iName, std::shared_ptr<ZYLIMfPropagationFactory> iFactory) {
  if (iFactory) _factories[iName] = std::move(iFactory);
  else _factories.erase(iName);
}

ZYLIMfPropagationFactory* ZYLMfPropagFactManager::Find(const std::string& iName) const {
  const auto it = _factories.find(iName);
  return it == _factories.end() ? nullptr : it->second.get();
}

int ZYLMfTopoServices::GetSharpness(ZYLCell* iEdge, ZYLBody* iBody) {
  ZYLEdge* edge = dynamic_cast<ZYLEdge*>(iEdge);
  if (!edge || !iBody) return 0;
  // The first two faces of the body the edge bounds.
  std::unique_ptr<ZYLBoundedCellsIterator> faces(edge->CreateBoundedCellsIterator(iBody));
  ZYLFace* sides[2] = {nullptr, nullptr};
  int found = 0;
  for (ZYLCell* cell = faces ? faces->Next() : nullptr; cell && found < 2; cell = faces->Next())
    if (ZYLFace* face = dynamic_cast<ZYLFace*>(cell)) sides[found++] = face;
  if (found < 2) return 0;
  ZYLTopSharpness sharpness;
  edge->EvalGlobalSharpness(sides[0], sides[1], sharpness);
  return sharpness.GetContinuity();
}
