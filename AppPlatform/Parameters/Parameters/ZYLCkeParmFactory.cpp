/*
 * Makes parameters over literal features, and relations between those parameters, inside one
 * feature container, and rebuilds both from what the features keep. A new parameter goes from a
 * magnitude name through the startup table to a startup, found or made, and wraps an instance of
 * it. Plain formulas and checks are computed and recorded as they are created, while relations
 * with a feature of their own are recorded with activity 0. Reading back begins with one literal
 * or one relation feature; the first parameter read back starts a single pass over the container,
 * which can re-enter the reading methods. The factory's two vectors own the objects, so callers
 * receive plain pointers that die with the factory.
 */
#include "ZYLCkeParmFactory.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <unordered_set>

#include "ZYLCkeErrors.h"
#include "ZYLCkeParmRecords.h"
#include "ZYLFeatContainer.h"
#include "ZYLFeatContExt.h"
#include "ZYLICatalogManager.h"
#include "ZYLMOPlug.h"
#include "ZYLSpecLiteral.h"
#include "ZYLSpecValRoot.h"

// A magnitude alone does not pick a row, since the real ones appear twice: ("LENGTH", 0) gives
// "CkeLength" and ("LENGTH", 1) gives "CkeLengthDimension". Startup names are unique, which lets
// ReadBack go from a literal's type name to one row. The table is a local static, so references
// and row pointers taken from it stay good between calls.
const std::vector<ZYLCkeStartUpEntry>& ZYLCkeParmStartUps() {
  static const std::vector<ZYLCkeStartUpEntry> startUps = {
      {"LENGTH", "CkeLength", tk_real, 0},
      {"ANGLE", "CkeAngle", tk_real, 0},
      {"REAL", "CkeReal", tk_real, 0},
      {"INTEGER", "CkeInteger", tk_integer, 0},
      {"STRING", "CkeString", tk_string, 0},
      {"ENUM", "CkeEnum", tk_enum, 0},
      {"LENGTH", "CkeLengthDimension", tk_real, 1},
      {"ANGLE", "CkeAngleDimension", tk_real, 1},
      {"REAL", "CkeRealDimension", tk_real, 1}};
  return startUps;
}

// The container is held by plain pointer and not deleted here, so it must outlive the use of the
// factory.
ZYLCkeParmFactory::ZYLCkeParmFactory(ZYLFeatContainer* iContainer) : _container(iContainer) {
  // The other methods use _container without testing it and rely on this refusal.
  if (!iContainer) ZYLCkeRaise(ZYLCkeInputError::WrongMagnitude, "", "no feature container", __FILE__, __LINE__);
}

// Relations go first: they unhook themselves from the parameters.
ZYLCkeParmFactory::~ZYLCkeParmFactory() {
  // Clearing by hand keeps this order whatever the order in which the members are declared.
  _relations.clear();
  _parms.clear();
}

// Reading back recognises a relation feature by comparing its type name with this text, so
// features stored under another name would be passed over.
const char* const ZYLCkeRelationStartUpName = "RelationSymetric";
const char* const ZYLCkeSeverityAttribute = "sever";

// The records are declared on the startup before it is returned, so they are there when the caller
// makes its first instance.
ZYLSpecObject* ZYLCkeMakeRelationStartUp(ZYLFeatContainer* iContainer) {
  const ZYLUnicodeString name(ZYLCkeRelationStartUpName);
  ZYLSpecObject* startUp = ZYLSpecObject::CreateStartUp(name, name, iContainer);
  ZYLCkeDeclareRelationRecords(startUp);
  return startUp;
}

// A startup of that name: the container's own, else the literals'
// catalog's (opened through the container's catalog manager: the link keeps
// the catalog document, the root container asked for is released at once);
// null when neither has it.
ZYLSpecObject* ZYLCkeParmFactory::Shared(const ZYLUnicodeString& iName) {
  // The container's own startup wins over one of the same name in the catalog, and the catalog is
  // not opened at all in that case.
  if (ZYLSpecObject* local = _container->LocateStartUp(iName)) return local;
  if (ZYLICatalogManager_var catalogs{_container->GetImpl(0)}) {
    ZYLBaseUnknown_var catalog(catalogs->OpenCatalog(ZYLUnicodeString(ZYLMOLiteralsCatalog), "ZYLIContainer"),
                               ZYLAdopt);
    if (catalog)
      if (ZYLFeatContExt* links = ZYLFeatContExt::Of(_container))
        if (ZYLSpecObject* shared = links->FindInCatalog(iName)) return shared;
  }
  // Callers take null as the signal to make the startup in the container themselves.
  return nullptr;
}

// The startup of a magnitude, made in the container when no catalog has it.
ZYLSpecLiteral* ZYLCkeParmFactory::StartUp(const ZYLCkeStartUpEntry& iEntry) {
  const ZYLUnicodeString name(iEntry.name);
  // The cast also turns down a feature of the right name that is not a literal; it then counts as
  // not found, just like null, and a literal startup is made.
  if (auto* shared = dynamic_cast<ZYLSpecLiteral*>(Shared(name))) return shared;
  return ZYLSpecLiteral::CreateStartUp(name, iEntry.kind, _container, nullptr, nullptr, name);
}

// Finds the row, instantiates its startup and wraps the instance, but sets no value: each Create
// method does that next. The magnitude name must not be null, as it goes straight to strcmp.
ZYLCkeParm* ZYLCkeParmFactory::Make(const char* iMagnitude, const std::string& iName, int iDimension) {
  const ZYLCkeStartUpEntry* entry = nullptr;
  // The loop runs on after a match, so a later row with the same magnitude and dimension would
  // win; keep these pairs unique in the table.
  for (const ZYLCkeStartUpEntry& s : ZYLCkeParmStartUps())
    if (std::strcmp(s.magnitude, iMagnitude) == 0 && s.dimension == iDimension) entry = &s;
  // A pair without a row, such as ("STRING", 1), is refused before anything is instantiated.
  if (!entry) ZYLCkeRaise(ZYLCkeInputError::WrongMagnitude, iName.c_str(), iMagnitude, __FILE__, __LINE__);
  ZYLSpecLiteral* instance = StartUp(*entry)->Instanciate(ZYLUnicodeString(iName.c_str()), _container, 0, 0);
  // The vector holds owners, not the parameters themselves, so its growth moves the owners and
  // leaves pointers returned earlier valid.
  _parms.push_back(std::make_unique<ZYLCkeParm>(ZYLParmDictionary::FindMagnitude(iMagnitude), instance));
  return _parms.back().get();
}

ZYLCkeParm* ZYLCkeParmFactory::ReadBack(ZYLSpecLiteral* iLiteral) {
  if (!iLiteral || iLiteral->IsAStartUp() || iLiteral->GetFeatContainer() != _container) return nullptr;
  // Returning the living parameter keeps a second one from being made over the same literal.
  if (ZYLCkeParm* living = ZYLCkeParm::Living(iLiteral)) return living;
  const std::string type = iLiteral->GetTypeName().Std();
  for (const ZYLCkeStartUpEntry& entry : ZYLCkeParmStartUps())
    if (type == entry.name) {
      _parms.push_back(std::make_unique<ZYLCkeParm>(ZYLParmDictionary::FindMagnitude(entry.magnitude), iLiteral));
      // The pointer is taken now because ReadRelationsBack may add more parameters, after which
      // back() would be another one.
      ZYLCkeParm* parm = _parms.back().get();
      parm->_mode = ZYLCkeReadMode(iLiteral);
      parm->_enumValues = ZYLCkeReadEnumValues(iLiteral);
      if (std::shared_ptr<ZYLCkeParmManipulator> manipulator = ZYLCkeReadManipulator(iLiteral)) {
        // The link runs both ways: the manipulator lists the parameter by plain pointer, and the
        // parameter shares ownership of the manipulator.
        manipulator->_keepers._parms.push_back(parm);
        parm->_manipulator = std::move(manipulator);
      }
      if (!_relationsReadBack) {
        // Set before the pass, not after: the pass reads further parameters back through this
        // method, and each would otherwise start a pass of its own.
        _relationsReadBack = true;
        ReadRelationsBack(iLiteral);
      }
      return parm;
    }
  return nullptr;
}

// Works in two halves: first the relations recorded on literals, then those that are features. A
// relation that cannot be rebuilt is skipped and the rest go on.
void ZYLCkeParmFactory::ReadRelationsBack(const ZYLSpecLiteral* iMade) {
  // A copy: reading parameters back numbers nothing, but stays clear of it.
  const std::vector<ZYLSpecObject*> features = _container->GetInstanceList(0);
  // The literals whose parameter lived before: another factory holds their
  // relations. Those read back on the way (a relation's inputs) are not.
  std::unordered_set<const ZYLSpecObject*> livedBefore;
  // This is settled before the loop below, since parameters made there become living too and their
  // relations would then be skipped. iMade is left out because its parameter, though living, was
  // made a moment ago and its relations are still to be read.
  for (ZYLSpecObject* feature : features)
    if (feature != iMade && ZYLCkeParm::Living(feature)) livedBefore.insert(feature);
  for (ZYLSpecObject* feature : features) {
    auto* holder = dynamic_cast<ZYLSpecLiteral*>(feature);
    if (!holder || holder->IsAStartUp() || livedBefore.count(holder)) continue;
    for (const ZYLCkeRelationRecord& record : ZYLCkeReadRelations(holder)) {
      std::vector<ZYLCkeParm*> inputs;
      for (ZYLSpecLiteral* input : record._inputs) inputs.push_back(ZYLCkeParm::FromLiteral(input));
      ZYLCkeParm* output = record._output ? ZYLCkeParm::FromLiteral(record._output) : nullptr;
      // One input without a parameter drops the whole relation. A missing output does so only if
      // the record names one, since a check has none.
      if (std::find(inputs.begin(), inputs.end(), nullptr) != inputs.end() || (record._output && !output)) continue;
      const auto kind = static_cast<ZYLCkeRelation::Kind>(record._kind);
      // The kind comes from a stored number, so a value outside the three known kinds is dropped
      // before it is used.
      if (kind != ZYLCkeRelation::SymRel && kind != ZYLCkeRelation::Formula && kind != ZYLCkeRelation::Check)
        continue;
      const bool check = kind == ZYLCkeRelation::Check;
      // A check must have no output and the other kinds must have one. A check with an output
      // compares true with true, a formula without one false with false, and both are skipped. A
      // symmetry relation also needs exactly one input.
      if (check == (output != nullptr) || (kind == ZYLCkeRelation::SymRel && inputs.size() != 1)) continue;
      try {
        // Held in a local until Evaluate has passed, so a check whose evaluation raises is
        // destroyed and does not enter _relations.
        auto relation = std::make_unique<ZYLCkeRelation>(kind, record._name, record._comment, record._family, inputs,
                                                         output, record._text, record._a, record._b);
        // The output read back holds its value already; a check's result
        // is computed again.
        if (kind == ZYLCkeRelation::Check) relation->Evaluate();
        _relations.push_back(std::move(relation));
      } catch (ZYLErrorException&) {
      }
    }
  }
  const ZYLUnicodeString relationType(ZYLCkeRelationStartUpName);
  // The result is ignored on purpose: null means a feature that could not be rebuilt, and one
  // already read back simply returns its living relation.
  for (ZYLSpecObject* feature : features)
    if (feature && !dynamic_cast<ZYLSpecLiteral*>(feature) && !feature->IsAStartUp() &&
        feature->GetTypeName() == relationType)
      ReadBackRelation(feature);
}

ZYLCkeRelation* ZYLCkeParmFactory::ReadBackRelation(ZYLSpecObject* iFeature) {
  if (!iFeature || iFeature->IsAStartUp() || iFeature->GetFeatContainer() != _container ||
      iFeature->GetTypeName() != ZYLUnicodeString(ZYLCkeRelationStartUpName))
    return nullptr;
  if (ZYLCkeRelation* living = ZYLCkeRelation::Living(iFeature)) return living;
  const std::optional<ZYLCkeRelationRecord> record = ZYLCkeReadRelationFeature(iFeature);
  if (!record) return nullptr;
  // Formulas and checks take any number of inputs and a text; whatever other kind the record holds
  // is treated below as a symmetry relation.
  if (record->_kind == ZYLCkeRelation::Check || record->_kind == ZYLCkeRelation::Formula) {
    const bool check = record->_kind == ZYLCkeRelation::Check;
    std::vector<ZYLCkeParm*> inputs;
    for (ZYLSpecLiteral* literal : record->_inputs) inputs.push_back(ZYLCkeParm::FromLiteral(literal));
    ZYLCkeParm* output = check ? nullptr : ZYLCkeParm::FromLiteral(record->_output);
    // Looked up again once all the parameters are there. If the first of them started the
    // container pass, that pass may have reached this feature and built its relation, and going on
    // would make a second one over it.
    if (ZYLCkeRelation* living = ZYLCkeRelation::Living(iFeature)) return living;
    // strcmp gives 0 on equal names, so the negated call means "is a STRING". Strings are refused
    // here as they are in CreateFormula and CreateCheck.
    for (ZYLCkeParm* input : inputs)
      if (!input || !std::strcmp(input->GetMagnitude()->Name(), "STRING")) return nullptr;
    if (!check && (!output || !std::strcmp(output->GetMagnitude()->Name(), "STRING"))) return nullptr;
    try {
      // The feature exists already, so it goes to the constructor rather than through SetFeature
      // as in the Create methods.
      _relations.push_back(std::make_unique<ZYLCkeRelation>(record->_kind == ZYLCkeRelation::Check
                                                                ? ZYLCkeRelation::Check
                                                                : ZYLCkeRelation::Formula,
                                                            record->_name, record->_comment, record->_family, inputs,
                                                            output, record->_text, 1.0, 0.0, iFeature));
    } catch (ZYLErrorException&) {
      return nullptr;
    }
    // A formula's output read back holds its value already.
    if (check) _relations.back()->Evaluate();
    return _relations.back().get();
  }
  // Only the first input is used, and the record must hold at least one.
  ZYLCkeParm* input = ZYLCkeParm::FromLiteral(record->_inputs.front());
  ZYLCkeParm* output = ZYLCkeParm::FromLiteral(record->_output);
  // Reading a parameter back may have read this relation back with it.
  if (ZYLCkeRelation* living = ZYLCkeRelation::Living(iFeature)) return living;
  if (!input || !output || !input->GetMagnitude()->IsReal() || !output->GetMagnitude()->IsReal()) return nullptr;
  try {
    // The output read back holds its value already.
    _relations.push_back(std::make_unique<ZYLCkeRelation>(ZYLCkeRelation::SymRel, record->_name, record->_comment,
                                                          record->_family, std::vector<ZYLCkeParm*>{input}, output,
                                                          "", record->_a, record->_b, iFeature));
  } catch (ZYLErrorException&) {
    return nullptr;
  }
  return _relations.back().get();
}

ZYLCkeParm* ZYLCkeParmFactory::CreateLength(const std::string& iName, double iValue) {
  ZYLCkeParm* parm = Make("LENGTH", iName);
  parm->Store(iValue);
  return parm;
}

ZYLCkeParm* ZYLCkeParmFactory::CreateAngle(const std::string& iName, double iValue) {
  ZYLCkeParm* parm = Make("ANGLE", iName);
  parm->Store(iValue);
  return parm;
}

ZYLCkeParm* ZYLCkeParmFactory::CreateReal(const std::string& iName, double iValue) {
  ZYLCkeParm* parm = Make("REAL", iName);
  parm->Store(iValue);
  return parm;
}

ZYLCkeParm* ZYLCkeParmFactory::CreateDimension(const ZYLICkeMagnitude* iMagnitude, const std::string& iName,
                                               double iValue) {
  // Compares addresses, not just names: the magnitude must be the dictionary's own object. A real
  // magnitude without a dimension row would pass this test and be refused by Make, which raises
  // instead of returning null.
  if (!iMagnitude || !iMagnitude->IsReal() || ZYLParmDictionary::FindMagnitude(iMagnitude->Name()) != iMagnitude)
    return nullptr;
  ZYLCkeParm* parm = Make(iMagnitude->Name(), iName, 1);
  parm->Store(iValue);
  return parm;
}

ZYLCkeParm* ZYLCkeParmFactory::CreateInteger(const std::string& iName, int iValue) {
  ZYLCkeParm* parm = Make("INTEGER", iName);
  parm->Store(iValue);
  return parm;
}

ZYLCkeParm* ZYLCkeParmFactory::CreateString(const std::string& iName, const std::string& iValue) {
  ZYLCkeParm* parm = Make("STRING", iName);
  // Written straight to the literal, not through Store. Passing c_str() means the text ends at its
  // first null character.
  parm->GetLiteral()->SetString(ZYLUnicodeString(iValue.c_str()));
  return parm;
}

ZYLCkeParm* ZYLCkeParmFactory::CreateEnum(const std::string& iName, const std::vector<std::string>& iValues,
                                          int iIndex) {
  // Three names allow indices 0 to 2; an empty list refuses any index. Testing before Make leaves
  // no literal behind on refusal.
  if (iIndex < 0 || iIndex >= static_cast<int>(iValues.size()))
    ZYLCkeRaise(ZYLCkeInputError::WrongMagnitude, iName.c_str(), "enumeration index", __FILE__, __LINE__);
  ZYLCkeParm* parm = Make("ENUM", iName);
  parm->_enumValues = iValues;
  // The names go on the literal as well as on the parameter, so that ReadBack can restore them.
  ZYLCkeRecordEnumValues(parm->GetLiteral(), iValues);
  parm->Store(iIndex);
  return parm;
}

// Evaluation comes first: if it raises, the relation is destroyed with nothing recorded or kept.
// Then the output's new value is passed on, which a check, having no output, skips. The argument
// is empty after the move, hence the return through back().
ZYLCkeRelation* ZYLCkeParmFactory::Keep(std::unique_ptr<ZYLCkeRelation> iRelation) {
  iRelation->Evaluate();
  if (ZYLCkeParm* output = iRelation->GetOutput()) output->Propagate();
  ZYLCkeRecordRelation(*iRelation);
  _relations.push_back(std::move(iRelation));
  return _relations.back().get();
}

// Nothing is computed here. With iA = 2 and iB = 5, a p1 of 10 gives p2 = 25, but only once the
// relation is activated.
ZYLCkeRelation* ZYLCkeParmFactory::CreateRelation(const std::string& iType, const std::string& iComment,
                                                  const std::string& iFamily, ZYLCkeParm* iP1, ZYLCkeParm* iP2,
                                                  double iA, double iB) {
  if (!iP1 || !iP2 || !iP1->GetMagnitude()->IsReal() || !iP2->GetMagnitude()->IsReal())
    ZYLCkeRaise(ZYLCkeInputError::WrongMagnitude, iType.c_str(), "", __FILE__, __LINE__);
  ZYLSpecObject* startUp = Shared(ZYLUnicodeString(ZYLCkeRelationStartUpName));
  if (!startUp) startUp = ZYLCkeMakeRelationStartUp(_container);
  // The relation is checked (a loop) before its feature is made, so that a
  // refused relation leaves nothing behind. Made inactive, it may share its
  // output with other relations.
  auto relation = std::make_unique<ZYLCkeRelation>(ZYLCkeRelation::SymRel, iType, iComment, iFamily,
                                                   std::vector<ZYLCkeParm*>{iP1}, iP2, "", iA, iB, nullptr, true);
  ZYLSpecObject* feature = startUp->Instanciate(ZYLUnicodeString(iType.c_str()), _container);
  relation->SetFeature(feature);
  _relations.push_back(std::move(relation));
  ZYLCkeRecordRelationFeature(feature, *_relations.back());
  // The activity is recorded beside the relation, so the feature itself tells that it is inactive.
  ZYLCkeRecordActivity(feature, 0);
  return _relations.back().get();
}

// This form makes no feature: Keep values the output at once and records the relation. An empty
// input list is accepted, so a formula may be a constant text.
ZYLCkeRelation* ZYLCkeParmFactory::CreateFormula(const std::string& iName, const std::string& iComment,
                                                 const std::string& iFamily, ZYLCkeParm* iOutput,
                                                 const std::vector<ZYLCkeParm*>& iInputs, const std::string& iText) {
  if (!iOutput || !std::strcmp(iOutput->GetMagnitude()->Name(), "STRING"))
    ZYLCkeRaise(ZYLCkeInputError::WrongMagnitude, iName.c_str(), "", __FILE__, __LINE__);
  for (ZYLCkeParm* input : iInputs)
    if (!input || !std::strcmp(input->GetMagnitude()->Name(), "STRING"))
      ZYLCkeRaise(ZYLCkeInputError::WrongMagnitude, iName.c_str(), "", __FILE__, __LINE__);
  return Keep(std::make_unique<ZYLCkeRelation>(ZYLCkeRelation::Formula, iName, iComment, iFamily, iInputs, iOutput,
                                               iText));
}

// Accepts an empty input list, unlike the form below that makes a feature.
ZYLCkeRelation* ZYLCkeParmFactory::CreateCheck(const std::string& iName, const std::string& iComment,
                                               const std::string& iFamily, const std::vector<ZYLCkeParm*>& iInputs,
                                               const std::string& iText) {
  for (ZYLCkeParm* input : iInputs)
    if (!input || !std::strcmp(input->GetMagnitude()->Name(), "STRING"))
      ZYLCkeRaise(ZYLCkeInputError::WrongMagnitude, iName.c_str(), "", __FILE__, __LINE__);
  return Keep(
      std::make_unique<ZYLCkeRelation>(ZYLCkeRelation::Check, iName, iComment, iFamily, iInputs, nullptr, iText));
}

ZYLCkeRelation* ZYLCkeParmFactory::CreateCheck(const std::string& iName, const std::string& iComment,
                                               const std::string& iFamily, const std::vector<ZYLCkeParm*>& iInputs,
                                               const std::string& iText, ZYLIParmPublisher*, bool) {
  if (iInputs.empty()) ZYLCkeRaise(ZYLCkeInputError::WrongMagnitude, iName.c_str(), "", __FILE__, __LINE__);
  for (ZYLCkeParm* input : iInputs)
    if (!input || !std::strcmp(input->GetMagnitude()->Name(), "STRING"))
      ZYLCkeRaise(ZYLCkeInputError::WrongMagnitude, iName.c_str(), "", __FILE__, __LINE__);
  // The text is read before anything is made, so that a refused check
  // leaves nothing behind.
  auto relation = std::make_unique<ZYLCkeRelation>(ZYLCkeRelation::Check, iName, iComment, iFamily, iInputs, nullptr,
                                                   iText);
  ZYLSpecObject* startUp = Shared(ZYLUnicodeString(ZYLCkeRelationStartUpName));
  if (!startUp) startUp = ZYLCkeMakeRelationStartUp(_container);
  ZYLSpecObject* feature = startUp->Instanciate(ZYLUnicodeString(iName.c_str()), _container);
  relation->SetFeature(feature);
  _relations.push_back(std::move(relation));
  ZYLCkeRelation* check = _relations.back().get();
  ZYLCkeRecordRelationFeature(feature, *check);
  ZYLCkeRecordActivity(feature, 0);
  // The severity is an ordinary integer parameter owned by this factory; the check's feature only
  // refers to its literal.
  ZYLCkeParm* severity = CreateInteger(ZYLCkeSeverityAttribute, 0);
  const ZYLUnicodeString severityName(ZYLCkeSeverityAttribute);
  ZYLSpecAttribute* key = feature->GetAttrKeyPtr(severityName);
  // The attribute is added only if the feature does not have it yet. If it cannot be added, the
  // check is still returned, without the link to its severity.
  if (!key) key = feature->AddAttribute(severityName, tk_specobject);
  if (key) feature->SetSpecObject(key, severity->GetLiteral());
  return check;
}

ZYLCkeRelation* ZYLCkeParmFactory::CreateFormula(const std::string& iName, const std::string& iComment,
                                                 const std::string& iFamily, ZYLCkeParm* iOutput,
                                                 const std::vector<ZYLCkeParm*>& iInputs, const std::string& iText,
                                                 ZYLIParmPublisher*, bool) {
  if (!iOutput || !std::strcmp(iOutput->GetMagnitude()->Name(), "STRING"))
    ZYLCkeRaise(ZYLCkeInputError::WrongMagnitude, iName.c_str(), "", __FILE__, __LINE__);
  for (ZYLCkeParm* input : iInputs)
    if (!input || !std::strcmp(input->GetMagnitude()->Name(), "STRING"))
      ZYLCkeRaise(ZYLCkeInputError::WrongMagnitude, iName.c_str(), "", __FILE__, __LINE__);
  // Checked (the text, a loop) before its feature is made, so that a refused
  // formula leaves nothing behind. Made inactive, it may share its output
  // with other relations.
  auto relation = std::make_unique<ZYLCkeRelation>(ZYLCkeRelation::Formula, iName, iComment, iFamily, iInputs,
                                                   iOutput, iText, 1.0, 0.0, nullptr, true);
  ZYLSpecObject* startUp = Shared(ZYLUnicodeString(ZYLCkeRelationStartUpName));
  if (!startUp) startUp = ZYLCkeMakeRelationStartUp(_container);
  ZYLSpecObject* feature = startUp->Instanciate(ZYLUnicodeString(iName.c_str()), _container);
  relation->SetFeature(feature);
  _relations.push_back(std::move(relation));
  ZYLCkeRecordRelationFeature(feature, *_relations.back());
  ZYLCkeRecordActivity(feature, 0);
  return _relations.back().get();
}

// The factory keeps no reference: the caller holds the only one, and the manipulator goes when its
// last holder lets go.
std::shared_ptr<ZYLCkeParmManipulator> ZYLCkeParmFactory::CreateManipulator() const {
  return std::make_shared<ZYLCkeParmManipulator>();
}
