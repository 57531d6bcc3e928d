// The undo records of changes of features (time stamp, father, reference)
// and of attributes (smart, quality, up-to-date), the change of father of
// a component, and the removal of a feature through LifeCycleObject.
#include "FeatureFixture.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecModification.h"
#include "ZYLSpecTransaction.h"
#include "ZYLSpecValRoot.h"

#include <functional>
#include <tuple>
#include <vector>

namespace {
class ChangeRecords : public FeatureTest {
 protected:
  ChangeRecords() {
    _pad = StartUp("CrPad");
    _width = _pad->AddAttribute("Width", tk_real);
    _body = StartUp("CrBody");
    _sketches = _body->AddAttribute("Sketches", tk_list, tk_component);
    _single = _body->AddAttribute("Main", tk_component);
    _p1 = _pad->Instanciate("P1");
    _p2 = _pad->Instanciate("P2");
  }
  // Runs iChange in a transaction, then checks undo, redo and undo again.
  template <class Read>
  void UndoRedo(const std::function<void()>& iChange, Read iRead) {
    const auto before = iRead();
    const int n = _container->NewTransaction();
    iChange();
    const auto after = iRead();
    ZYLSpecTransaction* t = _container->FindTransaction(n);
    ASSERT_NE(t, nullptr);
    const int records = t->GetRecordCount();
    EXPECT_GT(records, 0);
    _container->AbortTransaction(n);
    EXPECT_EQ(iRead(), before);
    _container->RedoTransaction(n);
    EXPECT_EQ(iRead(), after);
    _container->AbortTransaction(n);
    EXPECT_EQ(iRead(), before);
    EXPECT_EQ(t->GetRecordCount(), records);  // undo and redo record nothing
  }
  ZYLSpecObject *_pad, *_body, *_p1, *_p2;
  ZYLSpecAttribute *_width, *_sketches, *_single;
};
}  // namespace

TEST_F(ChangeRecords, TheTimeStampComesBack) {
  UndoRedo([&] { _p1->SetTimeStamp(_p1->GetTimeStamp() + 77); }, [&] { return _p1->GetTimeStamp(); });
}

TEST_F(ChangeRecords, TheReferenceMovesBetweenInstanceLists) {
  auto read = [&] {
    ZYLListPtrZYLSpecObject ofPad, ofP1;
    _pad->GetInstances(ofPad);
    _p1->GetInstances(ofP1);
    return std::make_tuple(_p2->GetReferencePtr(), ofPad.Locate(_p2) != 0, ofP1.Locate(_p2) != 0);
  };
  UndoRedo([&] { _p2->SetReferenceImpl(_p1); }, read);
  EXPECT_EQ(std::get<0>(read()), _pad);
  // The same reference again changes and records nothing.
  const int n = _container->NewTransaction();
  _p2->SetReferenceImpl(_pad);
  EXPECT_EQ(_container->FindTransaction(n)->GetRecordCount(), 0);
}

TEST_F(ChangeRecords, AMovedComponentGoesBackToItsFatherWithItsIndex) {
  ZYLSpecObject* other = _body->Instanciate("Other");
  ZYLSpecObject* sketch = _pad->Instanciate();
  _body->SetSpecObject(_sketches, sketch);
  ASSERT_EQ(sketch->GetFatherObject(), _body);
  auto read = [&] {
    return std::make_tuple(sketch->GetFatherObject(), _body->GetListSize(_sketches),
                           other->GetSpecObjectPtr(_single, 0), sketch->GetIndexedName(), Str(sketch->GetDisplayName()));
  };
  UndoRedo([&] { EXPECT_EQ(sketch->ChangeFather("Sketches", other, "Main"), 0); }, read);
  EXPECT_EQ(std::get<0>(read()), _body);
  // Without father or new father nothing happens.
  ZYLSpecObject* loose = _pad->Instanciate("Loose");
  EXPECT_EQ(loose->ChangeFather("Sketches", other, "Main"), 0);
  EXPECT_EQ(loose->GetFatherObject(), nullptr);
  EXPECT_EQ(sketch->ChangeFather("Sketches", nullptr, "Main"), 0);
  EXPECT_EQ(sketch->GetFatherObject(), _body);
}

TEST_F(ChangeRecords, AttributePropertiesComeBackWithTheirStamps) {
  _p1->SetDouble(_width, 2.0);
  ZYLSpecAttribute* own = _p1->GetAttribute(_width->GetNameKey());
  ASSERT_NE(own, nullptr);
  auto read = [&] { return std::make_tuple(own->GetQuality(), own->GetUpdateStamp(), _p1->GetUpdateStamp()); };
  UndoRedo([&] { own->SetQuality(sp_OUT); }, read);
  EXPECT_EQ(own->GetQuality(), sp_NEUTRAL);
  // The up-to-date flag comes back without touching a stamp; without a list
  // nothing is appended; a record refused twice changes nothing more.
  auto* flag = new ZYLSpecChangeAttr(own, 1, 0);
  own->SetUpToDateFlag(0);
  const int32_t stamp = own->GetUpdateStamp();
  flag->Refuse(nullptr);
  EXPECT_EQ(own->GetUpToDateFlag(), 1);
  EXPECT_EQ(own->GetUpdateStamp(), stamp);
  own->SetUpToDateFlag(0);
  flag->Refuse(nullptr);
  EXPECT_EQ(own->GetUpToDateFlag(), 0);
  ZYLListPtrZYLSpecObject touched;
  flag->Redo(1, &touched);
  EXPECT_EQ(touched.Size(), 1);
  flag->Release();
}

// A change keeps the value before it (a single number or a short list of
// reals in the record itself, anything longer as a copy): undo gives back
// the very value, numbers and header, and redo the new one.
TEST_F(ChangeRecords, ValuesComeBackWithTheirHeaders) {
  ZYLSpecAttribute* count = _pad->AddAttribute("Count", tk_integer);
  ZYLSpecAttribute* place = _pad->AddAttribute("Place", tk_list, tk_real);
  ZYLSpecAttribute* label = _pad->AddAttribute("Label", tk_string);
  auto reals = [](int iCount, double iFirst) {
    ZYLList<double> list;
    for (int i = 0; i < iCount; ++i) list.Append(iFirst + i);
    return list;
  };
  auto read = [&](ZYLSpecAttribute* iKey) {
    const ZYLSpecValRoot* value = _p1->GetOwnValRoot(iKey);
    std::vector<double> numbers;
    std::string text;
    if (!value) return std::make_tuple(0, numbers, text, 0, 0, 0, 0);
    for (int i = 1; i <= value->GetListSize(); ++i) {
      if (iKey == count)
        numbers.push_back(value->GetInteger(i));
      else if (iKey == label)
        text = Str(value->GetString(i));
      else
        numbers.push_back(value->GetDouble(i));
    }
    return std::make_tuple(value->GetType(), numbers, text, static_cast<int>(value->GetStamp()),
                           value->GetQuality(), value->TestAttributeValue(), value->IsCopied());
  };
  struct Case {
    ZYLSpecAttribute* key;
    std::function<void(int)> write;  // the argument tells one write from another
  };
  const Case cases[] = {
      {_width, [&](int i) { _p1->SetDouble(_width, 1.5 * i); }},
      {count, [&](int i) { _p1->SetInteger(count, 7 * i); }},
      {place, [&](int i) { _p1->SetListDouble(place, reals(12, i)); }},
      {place, [&](int i) { _p1->SetListDouble(place, reals(13, i)); }},
      {label, [&](int i) { _p1->SetString(label, ZYLUnicodeString(std::to_string(i).c_str())); }},
  };
  for (const Case& c : cases) {
    c.write(1);
    _p1->SetQuality(c.key, sp_IN);
    UndoRedo([&] { c.write(2); }, [&] { return read(c.key); });
    EXPECT_EQ(std::get<4>(read(c.key)), sp_IN);
  }
}

// An instance that writes an inherited placement gets a copy of its own
// once; each later write changes that very value. Undo takes the writes
// back one by one, down to the inherited placement; redo replays them.
TEST_F(ChangeRecords, AnInheritedListIsCopiedOnceThenWrittenInPlace) {
  ZYLSpecAttribute* place = _pad->AddAttribute("Place", tk_list, tk_real);
  auto reals = [](double iFirst) {
    ZYLList<double> list;
    for (int i = 0; i < 12; ++i) list.Append(iFirst + i);
    return list;
  };
  auto read = [&] {
    std::vector<double> numbers;
    for (int i = 1; i <= _p1->GetListSize(place); ++i) numbers.push_back(_p1->GetDouble(place, i));
    return std::make_tuple(_p1->GetOwnValRoot(place) != nullptr, numbers);
  };
  _pad->SetListDouble(place, reals(0.0));
  const ZYLSpecValRoot* inherited = _pad->GetOwnValRoot(place);
  const auto start = read();
  EXPECT_FALSE(std::get<0>(start));

  const int first = _container->NewTransaction();
  _p1->SetListDouble(place, reals(10.0));
  const ZYLSpecValRoot* own = _p1->GetOwnValRoot(place);
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, inherited);
  const auto afterFirst = read();
  const int second = _container->NewTransaction();
  _p1->SetListDouble(place, reals(20.0));
  EXPECT_EQ(_p1->GetOwnValRoot(place), own);  // written in place, no new copy
  const auto afterSecond = read();
  EXPECT_EQ(std::get<1>(afterSecond)[0], 20.0);

  _container->AbortTransaction(second);
  EXPECT_EQ(read(), afterFirst);
  _container->AbortTransaction(first);
  EXPECT_EQ(read(), start);
  _container->RedoTransaction(first);
  EXPECT_EQ(read(), afterFirst);
  _container->RedoTransaction(second);
  EXPECT_EQ(read(), afterSecond);
  // The reference's value was never touched.
  EXPECT_EQ(_pad->GetOwnValRoot(place), inherited);
  EXPECT_EQ(_pad->GetDouble(place, 1), 0.0);
}

TEST_F(ChangeRecords, FeatureRecordsTouchEachFeatureOnce) {
  auto* name = new ZYLSpecChangeObject(_p1, ZYLSpecChangeObject::Name, ZYLUnicodeString("P1"), ZYLUnicodeString("Q"));
  auto* stamp = new ZYLSpecChangeObject(_p1, ZYLSpecChangeObject::TimeStamp, 1, 2);
  ZYLListPtrZYLSpecObject touched;
  name->Refuse(&touched);
  stamp->Refuse(&touched);
  EXPECT_EQ(touched.Size(), 1);
  EXPECT_EQ(_p1->GetTimeStamp(), 1);
  stamp->Refuse(&touched);  // already refused
  stamp->Redo(1, &touched);
  EXPECT_EQ(_p1->GetTimeStamp(), 2);
  name->Release();
  stamp->Release();
}

TEST_F(ChangeRecords, LifeCycleRemovalIsTheFeaturesOwnNotifiedRemoval) {
  ZYLSpecObject* holder = _body->Instanciate("Holder");
  ZYLSpecAttribute* pointed = _body->AddAttribute("Pointed", tk_specobject);
  holder->SetSpecObject(pointed, _p1);
  LifeCycleObject_var life(_p1);
  ASSERT_TRUE(life);
  const int n = _container->NewTransaction();
  life->remove(0);
  EXPECT_TRUE(_p1->IsNull());
  EXPECT_EQ(holder->GetSpecObject(pointed), nullptr);  // notified: pointers dropped
  _container->AbortTransaction(n);                     // and undoable
  EXPECT_FALSE(_p1->IsNull());
  EXPECT_EQ(holder->GetSpecObject(pointed), _p1);
}

TEST_F(ChangeRecords, RecordClassesAreKnownButNotMadeByName) {
  for (const char* name : {"ZYLSpecRemoveAttr", "ZYLSpecRemoveInstance", "ZYLSpecRemoveList", "ZYLSpecChangeAttr",
                           "ZYLSpecChangeObject", "ZYLSpecDefineProperty"}) {
    ZYLMetaClass* meta = QueryMetaObject(name);
    ASSERT_NE(meta, nullptr) << name;
    EXPECT_TRUE(meta->IsAKindOf("ZYLSpecModification")) << name;
    EXPECT_EQ(meta->CreateInstance(), nullptr) << name;
  }
  auto* record = new ZYLSpecChangeObject(_p1, ZYLSpecChangeObject::TimeStamp, 1, 2);
  EXPECT_STREQ(record->IsA(), "ZYLSpecChangeObject");
  record->Release();
}
