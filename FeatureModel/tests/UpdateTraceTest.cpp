// Update traces and their indentation, the impact of values on the
// subscribers of their attribute, forced propagation, and the check of a
// value after its update.
#include "FeatureFixture.h"
#include "TraceCapture.h"
#include "ZYLCallbackManager.h"
#include "ZYLISpecObject.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecFeatureUpdate.h"
#include "ZYLSpecObjectExt.h"

#include <cstring>
#include <string>

// A feature implementation that says it is inactive.
class TstInactiveImpl : public ZYLSpecObjectExt {
  ZYLDeclareClass;

 public:
  int IsInactive() override { return 1; }
};
ZYLImplementClass(TstInactiveImpl, ZYLSpecObjectExt, ZYLDataExtension, "TstInactive", "FeatureModelerTests");

namespace {
// A switch set as if read so, for the life of the object.
class SwitchAs {
 public:
  SwitchAs(ZYLSpecSwitchId iSwitch, int iOn) : _switch(iSwitch), _was(ZYLSpecSwitch(iSwitch)) {
    ZYLSpecSetSwitch(iSwitch, iOn);
  }
  ~SwitchAs() { ZYLSpecSetSwitch(_switch, _was); }
  SwitchAs(const SwitchAs&) = delete;
  SwitchAs& operator=(const SwitchAs&) = delete;

 private:
  ZYLSpecSwitchId _switch;
  int _was;
};

// Update tracing on, and the "SpecError" channel captured.
class UpdateTraces {
 public:
  UpdateTraces() { ZYLUpdateSpecActivateTraces(1); }
  ~UpdateTraces() { ZYLUpdateSpecActivateTraces(0); }
  UpdateTraces(const UpdateTraces&) = delete;
  UpdateTraces& operator=(const UpdateTraces&) = delete;
  std::string Text() { return _capture.Text(); }

 private:
  TraceCapture _capture;
};
}  // namespace

TEST(UpdateIndentation, EntersAndLeavesLevelsWithinItsBuffer) {
  ZYLUpdateSpecActivateTraces(0);
  EXPECT_EQ(ZYLSpecObjectExtUpdateindentation(0), nullptr);
  EXPECT_EQ(ZYLSpecObjectExtUpdateindentation(1), nullptr);  // off: no level either
  ZYLUpdateSpecActivateTraces(1);
  struct Step {
    int _step;
    size_t _length;
  } steps[] = {{0, 0}, {1, 1}, {1, 2}, {0, 2}, {-1, 1}, {-1, 0}};
  for (const Step& s : steps) {
    const char* indentation = ZYLSpecObjectExtUpdateindentation(s._step);
    ASSERT_NE(indentation, nullptr);
    EXPECT_EQ(std::strlen(indentation), s._length) << s._step;
  }
  // Deeper than the buffer: the deepest levels share one indentation and
  // leaving them all comes back to none.
  for (int i = 0; i < 35; ++i) ZYLSpecObjectExtUpdateindentation(1);
  EXPECT_LE(std::strlen(ZYLSpecObjectExtUpdateindentation(0)), 31u);
  for (int i = 0; i < 35; ++i) ZYLSpecObjectExtUpdateindentation(-1);
  EXPECT_EQ(std::strlen(ZYLSpecObjectExtUpdateindentation(0)), 0u);
  ZYLUpdateSpecActivateTraces(0);
  EXPECT_EQ(ZYLSpecObjectExtUpdateindentation(0), nullptr);
}

namespace {
class Impacts : public FeatureTest {
 protected:
  Impacts() {
    _type = StartUp("TstImpacts");
    _length = _type->AddAttribute("Length", tk_real, tk_list, "", sp_NEUTRAL);
    _input = _type->AddAttribute("Input", tk_specobject, tk_list, "", sp_IN);
    _output = _type->AddAttribute("Output", tk_real, tk_list, "", sp_OUT);
  }
  // Counts the update events the attribute's subscribers receive.
  void Watch(ZYLSpecAttribute* iKey) {
    iKey->GetCallbackManager()->AddCallback(ZYLSpecRoot::UpdateEvent(),
                                            [this](const char*, void*, ZYLNotification*, void*, ZYLCallback) {
                                              ++_told;
                                            });
  }
  ZYLSpecObject* _type;
  ZYLSpecAttribute* _length;
  ZYLSpecAttribute* _input;
  ZYLSpecAttribute* _output;
  int _told = 0;
};
}  // namespace

// The impact of a value tells the subscribers of its attribute when the
// attribute belongs to the feature that holds the value.
TEST_F(Impacts, AValueImpactTellsItsAttributesSubscribers) {
  ZYLSpecObject* instance = _type->Instanciate("I");
  Watch(_length);
  struct Case {
    ZYLSpecObject* _holder;
    bool _withKey;
    int _told;
  } cases[] = {{_type, true, 1}, {_type, false, 0}, {instance, true, 0}};
  for (const Case& c : cases) {
    c._holder->SetDouble(_length, 2.0);
    ZYLSpecValRoot* value = c._holder->GetOwnValRoot(_length);
    ASSERT_NE(value, nullptr);
    value->SetUpToDateBit(1);
    _told = 0;
    c._holder->NotifyImpact(value, c._withKey ? _length : nullptr);
    EXPECT_EQ(_told, c._told) << Str(c._holder->GetName()) << " " << c._withKey;
    EXPECT_FALSE(value->IsUpToDate());
    _told = 0;
    c._holder->NotifyImpact(value, c._withKey ? _length : nullptr);  // already out of date
    EXPECT_EQ(_told, 0);
  }
}

TEST_F(Impacts, ForcedPropagationTracesWhatItFindsUpToDate) {
  ZYLSpecObject* f = _type->Instanciate("F");
  f->SetDouble(_output, 1.0);
  f->SetDouble(_length, 1.0);
  f->SetQuality(_length, sp_IN);
  {
    SwitchAs forced(ZYLSpecSwitchId::ForcePropagation, 1);
    f->SetRebuildState(0);
    f->GetOwnValRoot(_length)->SetUpToDateBit(1);
    UpdateTraces traces;
    f->NotifyImpact(f->GetOwnValRoot(_length), _length);
    const std::string text = traces.Text();
    EXPECT_TRUE(Contains(text, "att owner F WAS NOT IMPACTED!!! \n")) << text;
    // The output value is tested too, but its owner is out of date by then.
    EXPECT_FALSE(Contains(text, " Out Attribute Output WAS NOT IMPACTED")) << text;
    EXPECT_TRUE(Contains(text, "F impacted : informs sp_OUTs\n")) << text;
    EXPECT_NE(f->MustBeRebuilt(), 0);
  }
  {
    // Not forced: an impact stops at what is already out of date, silently
    // as far as the forced lines go.
    UpdateTraces traces;
    f->NotifyImpact(f->GetOwnValRoot(_length), _length);
    const std::string text = traces.Text();
    EXPECT_TRUE(Contains(text, "already outOfDate")) << text;
    EXPECT_FALSE(Contains(text, "WAS NOT IMPACTED")) << text;
  }
}

// Forced, a cycle of dependencies is walked once around, not forever.
TEST_F(Impacts, ForcedPropagationEndsOnACycle) {
  ZYLSpecObject* a = _type->Instanciate("A");
  ZYLSpecObject* b = _type->Instanciate("B");
  a->SetSpecObject(_input, b);
  b->SetSpecObject(_input, a);
  SwitchAs forced(ZYLSpecSwitchId::ForcePropagation, 1);
  for (ZYLSpecObject* f : {a, b}) {
    f->SetRebuildState(0);
    f->GetOwnValRoot(_input)->SetUpToDateBit(1);
  }
  a->NotifyImpact();
  EXPECT_NE(a->MustBeRebuilt(), 0);
  EXPECT_NE(b->MustBeRebuilt(), 0);
  EXPECT_FALSE(b->GetOwnValRoot(_input)->IsUpToDate());
}

// After its update, a value that points to an inactive (active-mode)
// feature is checked with that feature's stamp and ends up to date.
TEST_F(Impacts, AnInactivePointedFeatureKeepsItsStampInTheCheck) {
  ZYLSpecObject* inactive = StartUp("TstInactive")->Instanciate("G");
  ZYLSpecObject* d = _type->Instanciate("D");
  inactive->SetUpToDate(1);
  inactive->SetActiveUpdate(1);
  ASSERT_GT(inactive->GetUpdateStamp(), 0);
  d->SetSpecObject(_input, inactive);
  ZYLSpecValRoot* value = d->GetOwnValRoot(_input);
  ASSERT_NE(value, nullptr);
  ASSERT_EQ(d->Update(value, _input), 0);
  EXPECT_EQ(value->GetStamp(), inactive->GetUpdateStamp());
  EXPECT_TRUE(value->IsUpToDate());
  EXPECT_TRUE(value->IsActive());
  // The passive test counts the inactive feature with 0 and never finds
  // the value out of date because of it.
  value->SetActiveBit(0);
  EXPECT_TRUE(d->IsUpToDate(value, _input));
}

TEST_F(Impacts, FeatureUpdateTracesItsSteps) {
  ZYLSpecObject* f = _type->Instanciate("T");
  ZYLISpecObject_var feature(f);
  ASSERT_TRUE(feature);
  std::string text;
  {
    SwitchAs passive(ZYLSpecSwitchId::ForcePassiveUpdate, 1);
    UpdateTraces traces;
    ASSERT_EQ(feature->Update(), 0);
    text = traces.Text();
  }
  EXPECT_TRUE(Contains(text, "Object-Update : Update request : T TS=")) << text;
  EXPECT_TRUE(Contains(text, "Object-Update :  T MUST BE REBUILT\n")) << text;
  EXPECT_TRUE(Contains(text, "Object-Update : Update  : T Ok  TS ")) << text;
  EXPECT_FALSE(Contains(text, "SWITCHING TO ACTIVE MODE")) << text;
  EXPECT_FALSE(f->ActiveUpdate());
  {
    UpdateTraces traces;
    f->SetUpToDate(0);
    ASSERT_EQ(feature->Update(), 0);
    text = traces.Text();
  }
  EXPECT_TRUE(Contains(text, "Object-Update :  T SWITCHING TO ACTIVE MODE\n")) << text;
  {
    UpdateTraces traces;
    ASSERT_EQ(feature->Update(), 0);
    text = traces.Text();
  }
  EXPECT_TRUE(Contains(text, " (ACTIVE)")) << text;
  EXPECT_TRUE(Contains(text, "Object T already UpToDate\n")) << text;
}

// A feature that declared an attribute as its input is impacted with the
// attribute's values; the removal ends it.
TEST_F(Impacts, AnAttributeDeclaredAsInputImpactsTheDependent) {
  ZYLSpecObject* dependent = _type->Instanciate("Dep");
  EXPECT_EQ(ZYLSpecAddINAttribute(dependent, nullptr), 1);
  EXPECT_EQ(ZYLSpecAddINAttribute(nullptr, _length), 1);
  ASSERT_EQ(ZYLSpecAddINAttribute(dependent, _length), 0);
  _type->SetDouble(_length, 3.0);
  for (int subscribed : {1, 0}) {
    dependent->SetRebuildState(0);
    ZYLSpecValRoot* value = _type->GetOwnValRoot(_length);
    value->SetUpToDateBit(1);
    _type->NotifyImpact(value, _length);
    EXPECT_EQ(dependent->MustBeRebuilt() != 0, subscribed == 1) << subscribed;
    ZYLSpecRemoveINAttribute(dependent, _length);
  }
}
