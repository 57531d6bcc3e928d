// The update state of attributes (their owner's value), the impact of an
// attribute, full names, notifications carried by impacts, the undo of the
// up-to-date marking, and what the update passes to and takes from its
// inputs (domain, relative entries, inherited component values, order).
#include "FeatureFixture.h"
#include "TraceCapture.h"
#include "ZYLCallbackManager.h"
#include "ZYLISpecAttribute.h"
#include "ZYLISpecObject.h"
#include "ZYLMetaClass.h"
#include "ZYLNotification.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecFeatureUpdate.h"
#include "ZYLSpecObjectExt.h"
#include "ZYLSpecTransaction.h"

#include <functional>
#include <string>
#include <vector>

namespace {
std::vector<std::string>& Built() {
  static std::vector<std::string> built;
  return built;
}
// The domain each feature's update received, by feature name.
std::vector<std::pair<std::string, ZYLBaseUnknown*>>& Domains() {
  static std::vector<std::pair<std::string, ZYLBaseUnknown*>> domains;
  return domains;
}
// Called by every build with the feature's name.
std::function<void(const std::string&)>& BuildHook() {
  static std::function<void(const std::string&)> hook;
  return hook;
}
}  // namespace

// Logs its builds and the domain its update is given.
class TstStateBuild : public ZYLSpecObjectExt {
  ZYLDeclareClass;

 public:
  int Build() override {
    Built().push_back(Str(GetName()));
    if (BuildHook()) BuildHook()(Str(GetName()));
    return 0;
  }
  int Update(ZYLBaseUnknown* iDomain) override {
    Domains().emplace_back(Str(GetName()), iDomain);
    return ZYLSpecObjectExt::Update(iDomain);
  }
};
ZYLImplementClass(TstStateBuild, ZYLSpecObjectExt, ZYLDataExtension, "TstState", "FeatureModelerTests");

namespace {
class UpdateState : public FeatureTest {
 protected:
  UpdateState() {
    _type = StartUp("TstState");
    _length = _type->AddAttribute("Length", tk_real, tk_list, "", sp_NEUTRAL);
    _input = _type->AddAttribute("Input", tk_specobject, tk_list, "", sp_IN);
    Built().clear();
    Domains().clear();
  }
  // Counts the events of that name the object's subscribers receive, and
  // keeps the last notification.
  ZYLCallback Watch(ZYLSpecNamed* iObject, const char* iEvent) {
    return iObject->GetCallbackManager()->AddCallback(iEvent,
                                               [this](const char*, void*, ZYLNotification* iNotification, void*,
                                                      ZYLCallback) {
                                                 ++_told;
                                                 _received = iNotification;
                                               });
  }
  ZYLSpecObject* _type;
  ZYLSpecAttribute* _length;
  ZYLSpecAttribute* _input;
  int _told = 0;
  ZYLNotification* _received = nullptr;
};
}  // namespace

// The stamp and the active bit of an attribute are those of its owner's
// value; a new stamp tells the attribute's subscribers.
TEST_F(UpdateState, AnAttributesUpdateStateIsItsOwnersValue) {
  _type->SetDouble(_length, 2.0);
  ZYLSpecValRoot* value = _type->GetOwnValRoot(_length);
  ASSERT_NE(value, nullptr);
  value->SetStamp(41);
  EXPECT_EQ(_length->GetUpdateStamp(), 41);
  EXPECT_EQ(ZYLISpecAttribute_var(_length)->GetUpdateStamp(), 41);
  Watch(_length, ZYLSpecRoot::UpdateStampEvent());
  _length->SetUpdateStamp(57);
  EXPECT_EQ(value->GetStamp(), 57);
  EXPECT_EQ(_told, 1);
  EXPECT_FALSE(_length->ActiveUpdate());
  EXPECT_EQ(_length->SetActiveUpdate(1), 0);
  EXPECT_TRUE(value->IsActive());
  EXPECT_TRUE(_length->ActiveUpdate());
  // Read through an instance that inherits the value, the owner's value
  // still answers.
  ZYLSpecObject* instance = _type->Instanciate("I");
  EXPECT_EQ(instance->GetOwnValRoot(_length), nullptr);
  EXPECT_EQ(_length->GetUpdateStamp(), 57);
}

// The impact of an attribute: its flag cleared (undone with the
// transaction), its owner impacted for an input, its subscribers told; an
// attribute already out of date stops it.
TEST_F(UpdateState, AnAttributeImpactClearsItsFlagAndReachesItsOwnerForAnInput) {
  struct Row {
    const char* _attribute;
    unsigned char _upToDate;
    bool _ownerMarked;
    int _told;
  } rows[] = {{"Input", 1, true, 1}, {"Length", 1, false, 1}, {"Input", 0, false, 0}};
  for (const Row& r : rows) {
    ZYLSpecAttribute* attribute = r._attribute == std::string("Input") ? _input : _length;
    _type->SetRebuildState(0);
    attribute->SetUpToDateFlag(r._upToDate);
    _told = 0;
    const ZYLCallback watch = Watch(attribute, ZYLSpecRoot::UpdateEvent());
    const int t = _container->NewTransaction();
    attribute->NotifyImpact();
    EXPECT_EQ(attribute->GetUpToDateFlag(), 0) << r._attribute;
    EXPECT_EQ(_type->MustBeRebuilt() != 0, r._ownerMarked) << r._attribute << int(r._upToDate);
    EXPECT_EQ(_told, r._told) << r._attribute << int(r._upToDate);
    _container->AbortTransaction(t);
    EXPECT_EQ(attribute->GetUpToDateFlag(), r._upToDate) << "undone";
    attribute->GetCallbackManager()->RemoveCallback(watch);
  }
}

// The full name puts the named levels above a feature in front of its
// name; the cycle error carries it.
TEST_F(UpdateState, FullNamesSkipUnnamedLevelsAndNameTheCycle) {
  ZYLSpecAttribute* parts = _type->AddAttribute("Parts", tk_list, tk_component);
  ZYLSpecObject* b = _type->Instanciate("B");
  ZYLSpecObject* father = _type->Instanciate("Middle");
  ZYLSpecObject* a = _type->Instanciate("A");
  b->SetSpecObject(parts, father);
  father->SetSpecObject(parts, a);
  father->SetName(ZYLUnicodeString(""));
  ASSERT_EQ(a->GetFather(), father);
  ZYLUnicodeString name("unchanged");
  EXPECT_EQ(GetFullName(name, ZYLISpecObject_var()), 1);
  EXPECT_EQ(Str(name), "unchanged");
  EXPECT_EQ(GetFullName(name, ZYLISpecObject_var(a)), 1);
  EXPECT_EQ(Str(name), "B/A");

  ZYLSpecObject* x = _type->Instanciate("X");
  ZYLSpecObject* y = _type->Instanciate("Y");
  b->SetSpecObject(parts, x);
  b->SetSpecObject(parts, y);
  x->SetSpecObject(_input, y);
  y->SetSpecObject(_input, x);
  try {
    ZYLISpecObject_var(x)->Update();
    FAIL() << "no cycle";
  } catch (ZYLErrorException& e) {
    auto* cycle = dynamic_cast<ZYLSpecCycleError*>(e.Peek());
    ASSERT_NE(cycle, nullptr);
    EXPECT_EQ(Str(*cycle->GetParameter(1)), "B/X");
  }
}

// The notification given to an impact reaches the subscribers it tells,
// also through a declared input.
TEST_F(UpdateState, AnImpactCarriesItsNotification) {
  ZYLSpecObject* input = _type->Instanciate("In");
  ZYLSpecObject* dependent = _type->Instanciate("Dep");
  ASSERT_EQ(ZYLSpecAddINObject(dependent, input), 0);
  Watch(dependent, ZYLSpecRoot::UpdateEvent());
  auto* notification = new ZYLNotification(0);
  for (ZYLSpecObject* f : {input, dependent}) f->SetRebuildState(0);
  input->NotifyImpact(ZYLSpecRoot::UpdateEvent(), notification);
  EXPECT_EQ(_told, 1);
  EXPECT_EQ(_received, notification);
  EXPECT_NE(dependent->MustBeRebuilt(), 0);
  notification->Release();
}

// The marking of the feature interface is undone as a whole: the rebuild
// mark and the stamp come back; a second marking tells nobody.
TEST_F(UpdateState, UpToDateMarkingsAreUndone) {
  ZYLSpecObject* f = _type->Instanciate("F");
  ZYLISpecObject_var feature(f);
  Watch(f, ZYLSpecRoot::UpdateEvent());
  struct Row {
    unsigned char _from;
    unsigned char _to;
  } rows[] = {{1, 0}, {0, 1}};
  for (const Row& r : rows) {
    feature->SetUpToDate(r._from);
    const int rebuild = f->MustBeRebuilt();
    const int32_t stamp = f->GetUpdateStamp();
    _told = 0;
    const int t = _container->NewTransaction();
    feature->SetUpToDate(r._to);
    EXPECT_EQ(f->MustBeRebuilt() == 0, r._to == 1);
    if (r._to == 0) {
      feature->SetUpToDate(0);
      EXPECT_EQ(_told, 1) << "told once";
    } else {
      EXPECT_GT(f->GetUpdateStamp(), stamp);
    }
    _container->AbortTransaction(t);
    EXPECT_EQ(f->MustBeRebuilt(), rebuild) << int(r._to);
    EXPECT_EQ(f->GetUpdateStamp(), stamp) << int(r._to);
  }
}

// An inherited component input is worked on where it is, never copied.
TEST_F(UpdateState, AnInheritedComponentInputIsNotCopied) {
  ZYLSpecAttribute* parts = _type->AddAttribute("Parts", tk_list, tk_component, "", sp_IN);
  _type->SetSpecObject(parts, StartUp("TstStatePart")->Instanciate("Part"));
  ZYLSpecObject* sub =
      ZYLSpecObject::CreateStartUp(ZYLUnicodeString("Sub"), ZYLUnicodeString("TstStateSub"), _container, _type);
  ASSERT_NE(sub, nullptr);
  ASSERT_EQ(sub->GetOwnValRoot(parts), nullptr);
  ZYLISpecObject_var feature(sub);
  ASSERT_TRUE(feature);
  EXPECT_EQ(feature->Update(), 0);
  EXPECT_EQ(sub->GetOwnValRoot(parts), nullptr);
  EXPECT_NE(sub->GetValRoot(parts), nullptr);
}

// A relative entry of an input is resolved from its holder: the feature it
// leads to is updated first.
TEST_F(UpdateState, ARelativeInputIsResolvedAndUpdated) {
  ZYLSpecAttribute* items = _type->AddAttribute("Items", tk_list, tk_component);
  ZYLSpecAttribute* target = _type->AddAttribute("Target", tk_specobject, tk_list, "", sp_IN);
  ZYLSpecObject* holder = _type->Instanciate("Holder");
  ZYLSpecObject* first = _type->Instanciate("First");
  ZYLSpecObject* second = _type->Instanciate("Second");
  holder->SetSpecObject(items, first);
  holder->SetSpecObject(items, second);
  holder->SetSpecObject(target, second, 0, 1);
  ASSERT_NE(holder->GetValRoot(target)->GetRelative(1), nullptr);
  ASSERT_EQ(holder->GetSpecObject(target), second);
  EXPECT_EQ(ZYLISpecObject_var(holder)->Update(), 0);
  EXPECT_EQ(Built(), (std::vector<std::string>{"Second", "Holder"}));
  EXPECT_EQ(second->MustBeRebuilt(), 0);
}

// The domain given to an update reaches the updates of the features its
// inputs point to.
TEST_F(UpdateState, TheDomainIsPassedToTheInputs) {
  ZYLSpecObject* g = _type->Instanciate("G");
  ZYLSpecObject* d = _type->Instanciate("D");
  d->SetSpecObject(_input, g);
  ZYLBaseUnknown* domain = _container;
  ASSERT_EQ(ZYLISpecObject_var(d)->Update(domain), 0);
  ASSERT_EQ(Domains().size(), 2u);
  EXPECT_EQ(Domains()[1].first, "G");
  EXPECT_EQ(Domains()[1].second, domain);
}

// Traced, a feature's update walks its own inputs before the updates of
// the features they point to start (one nested in the other).
TEST_F(UpdateState, TracedUpdatesNestInTheOrderOfTheInputs) {
  ZYLSpecObject* a = _type->Instanciate("A");
  ZYLSpecObject* b = _type->Instanciate("B");
  b->SetSpecObject(_input, a);
  ZYLUpdateSpecActivateTraces(1);
  std::string text;
  {
    TraceCapture capture;
    EXPECT_EQ(ZYLISpecObject_var(b)->Update(), 0);
    text = capture.Text();
  }
  ZYLUpdateSpecActivateTraces(0);
  const size_t own = text.find("Object-Update : B update Input IN value");
  const size_t nested = text.find("Update request : A");
  ASSERT_NE(own, std::string::npos) << text;
  ASSERT_NE(nested, std::string::npos) << text;
  EXPECT_LT(own, nested) << text;
  EXPECT_EQ(Built(), (std::vector<std::string>{"A", "B"}));
}

// A build that updates a feature whose update is under way (here the one
// that points to the building feature) meets the cycle there, as the
// nested updates would.
TEST_F(UpdateState, ABuildReachingBackIntoAnUpdateMeetsTheCycle) {
  ZYLSpecObject* y = _type->Instanciate("Y");
  ZYLSpecObject* x = _type->Instanciate("X");
  ZYLSpecObject* root = _type->Instanciate("R");
  x->SetSpecObject(_input, y);
  root->SetSpecObject(_input, x);
  BuildHook() = [x](const std::string& iName) {
    if (iName == "Y") ZYLISpecObject_var(x)->Update();
  };
  try {
    ZYLISpecObject_var(root)->Update();
    ADD_FAILURE() << "no cycle";
  } catch (ZYLErrorException& e) {
    auto* cycle = dynamic_cast<ZYLSpecCycleError*>(e.Peek());
    ASSERT_NE(cycle, nullptr);
    ASSERT_EQ(cycle->GetCycle().Size(), 2);
    EXPECT_TRUE(cycle->GetCycle()[1] == ZYLISpecObject_var(x));
    EXPECT_TRUE(cycle->GetCycle()[2] == ZYLISpecObject_var(y));
    EXPECT_EQ(cycle->IsLooped(), 1);
  }
  BuildHook() = nullptr;
  for (ZYLSpecObject* f : {root, x, y}) {
    EXPECT_EQ(f->IsUpdateRunning(), 0) << Str(f->GetName());
    EXPECT_NE(f->MustBeRebuilt(), 0) << Str(f->GetName());
  }
}

// The stand-alone test of an attribute counts an inactive pointed feature
// with 0: a later stamp of that feature never makes the value out of date.
TEST_F(UpdateState, AnAttributeTestCountsAnInactiveFeatureWithZero) {
  ZYLSpecObject* inactive = StartUp("TstInactive")->Instanciate("G");
  _type->SetSpecObject(_input, inactive);
  ZYLSpecValRoot* value = _type->GetOwnValRoot(_input);
  ASSERT_NE(value, nullptr);
  value->SetStamp(1);
  inactive->SetUpToDate(1);
  ASSERT_GT(inactive->GetUpdateStamp(), 1);
  _input->SetUpdateStamp(1);
  EXPECT_TRUE(_input->ComputeIsUpToDate());
}
