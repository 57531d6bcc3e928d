/*
 * Keeps parameter values on their literals and computes the relations between parameters. A
 * valuation by hand checks for an active driver, stores and notifies, then propagates: relations
 * downstream are evaluated in dependency order, each storing its output without starting a
 * propagation of its own. Parameters and relations are linked through _readers and _drivers, which
 * the relation's constructor fills and its destructor clears. Two registries map literals and
 * features to their living objects, so that FromLiteral and FromFeature turn to the container's
 * factory only when none is alive.
 */
#include "ZYLCkeParm.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "ZYLCallbackManager.h"
#include "ZYLCkeErrors.h"
#include "ZYLCkeParmFactory.h"
#include "ZYLCkeParmRecords.h"
#include "ZYLFeatContainer.h"
#include "ZYLSpecFeatureUpdate.h"
#include "ZYLICkeParm.h"
#include "ZYLSpecLiteral.h"
#include "ZYLSpecValRoot.h"

namespace {

class Magnitude : public ZYLICkeMagnitude {
 public:
  constexpr Magnitude(const char* name, const char* unit, int real) : _name(name), _unit(unit), _real(real) {}
  const char* Name() const override { return _name; }
  const char* StorageUnit() const override { return _unit; }
  int IsReal() const override { return _real; }

 private:
  const char* _name;
  const char* _unit;
  int _real;
};

// FindMagnitude hands out pointers into this static table, so they stay good and are not the
// caller's to free.
const Magnitude Magnitudes[] = {{"LENGTH", "mm", 1}, {"ANGLE", "deg", 1}, {"REAL", "", 1},
                                {"INTEGER", "", 0},  {"STRING", "", 0},   {"ENUM", "", 0}};

bool Is(const ZYLICkeMagnitude* m, const char* name) { return m && std::strcmp(m->Name(), name) == 0; }

// The pass counter of the propagations (each starts a new pass).
uint64_t gPass = 0;

// The living parameters by literal.
std::unordered_map<const ZYLSpecObject*, ZYLCkeParm*>& ZYLCkeParmRegistry() {
  static std::unordered_map<const ZYLSpecObject*, ZYLCkeParm*> registry;
  return registry;
}

// The living relations by feature.
std::unordered_map<const ZYLSpecObject*, ZYLCkeRelation*>& ZYLCkeRelationRegistry() {
  static std::unordered_map<const ZYLSpecObject*, ZYLCkeRelation*> registry;
  return registry;
}

}  // namespace

// The match is exact, case included.
const ZYLICkeMagnitude* ZYLParmDictionary::FindMagnitude(const char* iName) {
  if (!iName) return nullptr;
  for (const Magnitude& m : Magnitudes)
    if (std::strcmp(m.Name(), iName) == 0) return &m;
  return nullptr;
}

ZYLCkeParm::ZYLCkeParm(const ZYLICkeMagnitude* iMagnitude, ZYLSpecLiteral* iLiteral)
    : _magnitude(iMagnitude), _literal(iLiteral) {
  ZYLCkeParmRegistry()[iLiteral] = this;
}

ZYLCkeParm::~ZYLCkeParm() {
  // The manipulator is shared and may outlive this parameter, so the pointer back to it must leave
  // the manipulator's keepers.
  if (auto* kept = dynamic_cast<ZYLCkeParmManipulator*>(_manipulator.get())) std::erase(kept->_keepers._parms, this);
  auto& registry = ZYLCkeParmRegistry();
  const auto it = registry.find(_literal);
  // A later parameter may have taken over the entry for the same literal; only an entry that still
  // points here is removed.
  if (it != registry.end() && it->second == this) registry.erase(it);
}

ZYLCkeParm* ZYLCkeParm::Living(const ZYLSpecObject* iLiteral) {
  if (!iLiteral) return nullptr;
  const auto& registry = ZYLCkeParmRegistry();
  const auto it = registry.find(iLiteral);
  return it == registry.end() ? nullptr : it->second;
}

// A literal without living parameter gets one from its container's factory
// (the parameter holds the literal to change it, hence the cast).
ZYLCkeParm* ZYLCkeParm::FromLiteral(const ZYLSpecObject* iLiteral) {
  // The living parameter comes first, so that a literal is not read back into a second object
  // while one exists.
  if (ZYLCkeParm* living = Living(iLiteral)) return living;
  auto* literal = const_cast<ZYLSpecLiteral*>(dynamic_cast<const ZYLSpecLiteral*>(iLiteral));
  ZYLFeatContainer* container = literal ? literal->GetFeatContainer() : nullptr;
  if (!container) return nullptr;
  ZYLICkeParmFactory_var factory(static_cast<ZYLBaseUnknown*>(container));
  ZYLCkeParmFactory* parms = factory ? factory->GetFactory() : nullptr;
  return parms ? parms->ReadBack(literal) : nullptr;
}

int ZYLCkeParm::IsADimension() const {
  const ZYLSpecObject* startUp = _literal ? _literal->GetStartUpPtr() : nullptr;
  if (!startUp) return 0;
  const std::string type = startUp->GetTypeName().Std();
  for (const ZYLCkeStartUpEntry& entry : ZYLCkeParmStartUps())
    if (entry.dimension && type == entry.name) return 1;
  return 0;
}

void ZYLCkeParm::Notify() {
  // What reads the parameter is out of date: the literal is marked for
  // rebuild (its next update gives it a new stamp), which impacts every
  // feature whose input points to it, and those after them.
  ZYLSpecFeatureSetUpToDate(_literal, 0);
  // Subscribers are told after the literal is marked, so they already find it out of date.
  if (ZYLCallbackManager* manager = _literal->GetCallbackManager())
    manager->DispatchCallbacks(ZYLCkeParmValueChangedEvent, nullptr, static_cast<ZYLBaseUnknown*>(_literal));
}

std::string ZYLCkeParm::GetName() const { return _literal->GetName().ConvertToChar(); }

void ZYLCkeParm::SetName(const std::string& iName) { _literal->SetName(ZYLUnicodeString(iName.c_str())); }

double ZYLCkeParm::Value() const {
  if (_magnitude->IsReal()) return _literal->GetDouble();
  // A string has no number to give; an enumeration falls through and answers its index.
  if (Is(_magnitude, "STRING")) ZYLCkeRaise(ZYLCkeInputError::WrongMagnitude, GetName().c_str(), "", __FILE__, __LINE__);
  return _literal->GetInteger();
}

int ZYLCkeParm::ValueAsInt() const {
  // Rounds to the nearest integer, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
  if (_magnitude->IsReal()) return static_cast<int>(std::lround(_literal->GetDouble()));
  if (Is(_magnitude, "STRING")) ZYLCkeRaise(ZYLCkeInputError::WrongMagnitude, GetName().c_str(), "", __FILE__, __LINE__);
  return _literal->GetInteger();
}

std::string ZYLCkeParm::Show() const {
  if (Is(_magnitude, "STRING")) return _literal->GetString().ConvertToChar();
  if (Is(_magnitude, "ENUM")) {
    const int index = _literal->GetInteger();
    // An index outside the known names shows as an empty text.
    return index >= 0 && index < static_cast<int>(_enumValues.size()) ? _enumValues[index] : std::string();
  }
  if (!_magnitude->IsReal()) return std::to_string(_literal->GetInteger());
  char text[64];
  // The blank is written only when there is a unit: 25 shows as "25 mm" for a LENGTH and "25" for
  // a REAL.
  std::snprintf(text, sizeof text, "%.12g%s%s", _literal->GetDouble(), *_magnitude->StorageUnit() ? " " : "",
                _magnitude->StorageUnit());
  return text;
}

// iBesides lets a relation ask about its rivals without finding itself, as Activate does.
ZYLCkeRelation* ZYLCkeParm::ActiveDriver(const ZYLCkeRelation* iBesides) const {
  for (ZYLCkeRelation* relation : _drivers)
    if (relation != iBesides && relation->IsActive()) return relation;
  return nullptr;
}

ZYLCkeRelation* ZYLCkeParm::GetDriver() const {
  if (ZYLCkeRelation* active = ActiveDriver()) return active;
  return _drivers.empty() ? nullptr : _drivers.front();
}

bool ZYLCkeParm::Driven() const { return ActiveDriver() != nullptr; }

void ZYLCkeParm::Valuate(double iValue) {
  // Both refusals come before Store, so a refused valuation leaves the literal untouched.
  if (Driven()) ZYLCkeRaise(ZYLCkeInputError::DrivenParameter, GetName().c_str(), "", __FILE__, __LINE__);
  if (Is(_magnitude, "STRING")) ZYLCkeRaise(ZYLCkeInputError::WrongMagnitude, GetName().c_str(), "", __FILE__, __LINE__);
  Store(iValue);
  Propagate();
}

void ZYLCkeParm::Valuate(int iValue) {
  if (_magnitude->IsReal()) return Valuate(static_cast<double>(iValue));
  if (Is(_magnitude, "ENUM") && (iValue < 0 || iValue >= static_cast<int>(_enumValues.size())))
    ZYLCkeRaise(ZYLCkeInputError::WrongMagnitude, GetName().c_str(), "enumeration index", __FILE__, __LINE__);
  // The cast picks the double overload, which also makes the driven test; without it this method
  // would call itself endlessly.
  Valuate(static_cast<double>(iValue));
}

void ZYLCkeParm::Valuate(const std::string& iValue) {
  if (Driven()) ZYLCkeRaise(ZYLCkeInputError::DrivenParameter, GetName().c_str(), "", __FILE__, __LINE__);
  if (Is(_magnitude, "ENUM")) {
    // The name is turned into its index: with the values "red" and "green", "green" valuates 1. If
    // a name occurs twice, the first index wins.
    for (size_t i = 0; i < _enumValues.size(); ++i)
      if (_enumValues[i] == iValue) return Valuate(static_cast<int>(i));
    ZYLCkeRaise(ZYLCkeInputError::WrongMagnitude, GetName().c_str(), iValue.c_str(), __FILE__, __LINE__);
  }
  if (!Is(_magnitude, "STRING"))
    ZYLCkeRaise(ZYLCkeInputError::WrongMagnitude, GetName().c_str(), iValue.c_str(), __FILE__, __LINE__);
  _literal->SetString(ZYLUnicodeString(iValue.c_str()));
  // Store takes numbers only, so the text path makes its own notification before propagating.
  Notify();
  Propagate();
}

void ZYLCkeParm::SetMode(int iMode) {
  // GetMode answers from this copy, so the member and the literal's record have to change
  // together.
  _mode = iMode;
  ZYLCkeRecordMode(_literal, iMode);
}

int ZYLCkeParm::GetUserAccess() const {
  if (Driven()) return ZYLCkeDriven;
  // An active relation outranks the access kept on the literal; a kept value other than
  // ZYLCkeDriven reads as editable.
  return ZYLCkeReadUserAccess(_literal) == ZYLCkeDriven ? ZYLCkeDriven : ZYLCkeEditable;
}

void ZYLCkeParm::SetUserAccess(int iAccess) {
  if (iAccess == ZYLCkeDriven || iAccess == ZYLCkeEditable) ZYLCkeRecordUserAccess(_literal, iAccess);
}

ZYLCke::Boolean ZYLCkeParm::GetActivity() const {
  return ZYLCkeReadParmActivity(_literal) ? ZYLCke::True : ZYLCke::False;
}

void ZYLCkeParm::SetActivity(ZYLCke::Boolean iActivity) {
  ZYLCkeRecordParmActivity(_literal, iActivity == ZYLCke::False ? 0 : 1);
}

void ZYLCkeParm::SetManipulator(std::shared_ptr<ZYLIParmManipulator> iManipulator) {
  // The old manipulator is left before the assignment, which may destroy it. Giving the same
  // manipulator again therefore leaves a single entry in its keepers.
  if (auto* kept = dynamic_cast<ZYLCkeParmManipulator*>(_manipulator.get())) std::erase(kept->_keepers._parms, this);
  _manipulator = std::move(iManipulator);
  if (auto* kept = dynamic_cast<ZYLCkeParmManipulator*>(_manipulator.get())) kept->_keepers._parms.push_back(this);
  RecordManipulator();
}

void ZYLCkeParm::RecordManipulator() const { ZYLCkeRecordManipulator(_literal, _manipulator.get()); }

int ZYLCkeParm::TestValue(double iValue) const {
  return _manipulator ? _manipulator->TestValue(iValue, _magnitude) : ZYLCkeValueValid;
}

// Writes and notifies but does not propagate; that is left to the caller, so a propagation can
// store many outputs in one pass. Integers are rounded: 2.6 is kept as 3.
void ZYLCkeParm::Store(double iValue) {
  if (_magnitude->IsReal()) _literal->SetDouble(iValue);
  else _literal->SetInteger(static_cast<int>(std::lround(iValue)));
  Notify();
}

// Brings every relation downstream up to date: those reached are gathered
// (depth first, without recursion), each counting the inputs it waits for
// among the outputs reached, then they are computed in an order where each
// comes after those it reads from. The inputs are counted while walking, as
// each reached output's readers are visited, so the walk and the
// computation are the only passes over the relations; only a relation read
// from this parameter itself can wait for nothing, and those are reached
// first, so they alone are looked at to start.
void ZYLCkeParm::Propagate() {
  if (_readers.empty()) return;
  // A new pass number makes the marks left on relations by earlier propagations stale, with no
  // need to clear them.
  const uint64_t pass = ++gPass;
  std::vector<ZYLCkeRelation*> ready;
  std::vector<ZYLCkeParm*> stack;
  // due is 0 for the starting parameter, whose value is already in place, and 1 for an output
  // still to be computed. A relation that lists a parameter twice is in its _readers twice, so it
  // is counted twice here and released twice below.
  const auto reach = [&](ZYLCkeParm* parm, int due) {
    for (ZYLCkeRelation* relation : parm->_readers) {
      if (relation->_pass != pass) {
        relation->_pass = pass;
        relation->_pending = 0;
        if (!due) ready.push_back(relation);
        // An output shared by two reached relations is pushed once by each, so its readers wait
        // for both.
        if (relation->_output) stack.push_back(relation->_output);
      }
      relation->_pending += due;
    }
  };
  reach(this, 0);
  while (!stack.empty()) {
    ZYLCkeParm* parm = stack.back();
    stack.pop_back();
    reach(parm, 1);
  }
  // Drops relations that read the starting parameter but also a reached output. If R1 computes b
  // from a, and R2 reads a and b, both enter ready, R2 is left with one input due and goes, then
  // returns once R1 has run.
  std::erase_if(ready, [](const ZYLCkeRelation* relation) { return relation->_pending != 0; });
  while (!ready.empty()) {
    ZYLCkeRelation* relation = ready.back();
    ready.pop_back();
    // An inactive relation returns at once but still releases its readers below; otherwise those
    // would wait forever for an input that does not change.
    relation->Evaluate();
    if (relation->_output)
      for (ZYLCkeRelation* reader : relation->_output->_readers)
        if (--reader->_pending == 0) ready.push_back(reader);
  }
}

ZYLCkeRelation::ZYLCkeRelation(Kind iKind, const std::string& iName, const std::string& iComment,
                               const std::string& iFamily, std::vector<ZYLCkeParm*> iInputs, ZYLCkeParm* iOutput,
                               const std::string& iText, double iA, double iB, ZYLSpecObject* iFeature,
                               bool iFeatureToCome)
    : _kind(iKind), _inputs(std::move(iInputs)), _output(iOutput), _a(iA), _b(iB), _name(iName), _comment(iComment),
      _family(iFamily), _feature(iFeature) {
  // The text is read before any link is made, so a text that fails leaves the parameters as they
  // were.
  if (_kind != SymRel) _expression.emplace(iText, static_cast<int>(_inputs.size()));
  if (_output) {
    // Active as made: without feature (unless one comes, inactive), or as
    // its feature keeps; then no other may drive the output.
    const bool active = iFeature ? !iFeature->IsNull() && ZYLCkeReadActivity(iFeature) : !iFeatureToCome;
    // Only a relation that starts active can be refused here; an inactive one meets the same test
    // in Activate.
    if (const ZYLCkeRelation* other = active ? _output->ActiveDriver() : nullptr)
      ZYLCkeRaise(ZYLCkeInputError::DrivenParameter, _output->GetName().c_str(), other->GetName().c_str(), __FILE__,
                  __LINE__);
    // No input may lie downstream of the output (nor be it).
    std::unordered_set<const ZYLCkeParm*> inputs(_inputs.begin(), _inputs.end());
    std::unordered_set<const ZYLCkeParm*> seen;
    // Starting at the output catches a relation that reads its own output. If b is computed from
    // a, a new relation from b to a is refused, since the walk from a reaches b. Inactive
    // relations are followed too, because Activate does not look for cycles.
    std::vector<const ZYLCkeParm*> stack{_output};
    while (!stack.empty()) {
      const ZYLCkeParm* parm = stack.back();
      stack.pop_back();
      if (inputs.count(parm)) ZYLCkeRaise(ZYLCkeInputError::RelationCycle, _name.c_str(), "", __FILE__, __LINE__);
      // A parameter reached by several paths is expanded once.
      if (!seen.insert(parm).second) continue;
      for (const ZYLCkeRelation* reader : parm->_readers)
        if (reader->_output) stack.push_back(reader->_output);
    }
    _output->_drivers.push_back(this);
  }
  // The links are made after the last refusal, so a refused relation leaves no pointer to itself
  // in any parameter.
  for (ZYLCkeParm* input : _inputs) input->_readers.push_back(this);
  SetFeature(iFeature);
}

ZYLCkeRelation::~ZYLCkeRelation() {
  // The inputs and the output are written to here, so they must still be alive when a relation is
  // destroyed.
  for (ZYLCkeParm* input : _inputs) std::erase(input->_readers, this);
  if (_output) std::erase(_output->_drivers, this);
  auto& registry = ZYLCkeRelationRegistry();
  const auto it = registry.find(_feature);
  if (_feature && it != registry.end() && it->second == this) registry.erase(it);
}

void ZYLCkeRelation::SetFeature(ZYLSpecObject* iFeature) {
  _feature = iFeature;
  if (_feature) ZYLCkeRelationRegistry()[_feature] = this;
}

ZYLCkeRelation* ZYLCkeRelation::Living(const ZYLSpecObject* iFeature) {
  const auto& registry = ZYLCkeRelationRegistry();
  const auto it = iFeature ? registry.find(iFeature) : registry.end();
  return it == registry.end() ? nullptr : it->second;
}

ZYLCkeRelation* ZYLCkeRelation::FromFeature(const ZYLSpecObject* iFeature) {
  if (!iFeature) return nullptr;
  if (ZYLCkeRelation* living = Living(iFeature)) return living;
  ZYLFeatContainer* container = iFeature->GetFeatContainer();
  // A startup is only the model of relation features and has no relation of its own.
  if (!container || iFeature->IsAStartUp()) return nullptr;
  ZYLICkeParmFactory_var factory(static_cast<ZYLBaseUnknown*>(container));
  ZYLCkeParmFactory* parms = factory ? factory->GetFactory() : nullptr;
  return parms ? parms->ReadBackRelation(const_cast<ZYLSpecObject*>(iFeature)) : nullptr;
}

int ZYLCkeRelation::IsActive() const {
  if (!_feature) return 1;
  // A removed feature counts as inactive, and its activity is not read.
  return _feature->IsNull() ? 0 : ZYLCkeReadActivity(_feature);
}

void ZYLCkeRelation::Activate() {
  if (!_feature || _feature->IsNull()) return;
  // Leaving itself out of the search lets a relation that is already active be activated again.
  if (const ZYLCkeRelation* other = _output ? _output->ActiveDriver(this) : nullptr)
    ZYLCkeRaise(ZYLCkeInputError::DrivenParameter, _output->GetName().c_str(), other->GetName().c_str(), __FILE__,
                __LINE__);
  // The activity is recorded first because Evaluate does nothing for an inactive relation. The
  // output is then stored before its readers are brought up to date.
  ZYLCkeRecordActivity(_feature, 1);
  Evaluate();
  if (_output) _output->Propagate();
}

void ZYLCkeRelation::Deactivate() {
  if (_feature && !_feature->IsNull()) ZYLCkeRecordActivity(_feature, 0);
}

int ZYLCkeRelation::GetLevel() const { return _feature && !_feature->IsNull() ? ZYLCkeReadLevel(_feature) : 0; }

void ZYLCkeRelation::SetLevel(int iLevel) {
  if (_feature && !_feature->IsNull()) ZYLCkeRecordLevel(_feature, iLevel);
}

std::string ZYLCkeRelation::GetMessage() const {
  return _feature && !_feature->IsNull() ? ZYLCkeReadMessage(_feature) : std::string();
}

void ZYLCkeRelation::SetMessage(const std::string& iMessage) {
  if (_feature && !_feature->IsNull()) ZYLCkeRecordMessage(_feature, iMessage);
}

void ZYLCkeRelation::Evaluate() {
  if (!IsActive()) return;
  std::vector<double> values;
  values.reserve(_inputs.size());
  // Values follow the order of _inputs, so the first one is a1 in the text.
  for (const ZYLCkeParm* input : _inputs) values.push_back(input->Value());
  if (_kind == SymRel) {
    // With a = -1 and b = 100, an input of 30 stores 70. Only the first input counts.
    if (_output && !values.empty()) _output->Store(_a * values[0] + _b);
    return;
  }
  const double value = _expression->Evaluate(values);
  if (_kind == Check) {
    // Any value other than zero passes, comparison or not, but NaN fails: "0/0" gives 0.
    _result = value != 0.0 && !std::isnan(value) ? 1 : 0;
    return;
  }
  // Store is used rather than Valuate, which would refuse an output driven by this very relation
  // and would start a propagation inside the current one.
  if (_output) _output->Store(value);
}
