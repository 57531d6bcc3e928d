// Objects, handlers, metaclasses and the dictionary.
#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"
#include "ZYLError.h"
#include "ZYLMetaClass.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// Test interfaces and their forwarders.
// ---------------------------------------------------------------------------
class ZYLITestName : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLITestName);

 public:
  virtual const char* Name() = 0;
};
ZYLDeclareHandler(ZYLITestName);
template <class T>
class TIEZYLITestName : public ZYLTie<ZYLITestName, T> {
 public:
  using ZYLTie<ZYLITestName, T>::ZYLTie;
  // Target() gives the bound object as a T, so this call is resolved at compile time. The bound
  // class needs only a compatible Name() of its own. TestSysBaseImpl and TestSysBaseCounterExt
  // both serve ZYLITestName this way, though neither derives from it, and renaming their Name()
  // would break the binding at compile time.
  const char* Name() override { return this->Target()->Name(); }
};

class ZYLITestCounter : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLITestCounter);

 public:
  virtual int Increment() = 0;
};
ZYLDeclareHandler(ZYLITestCounter);
template <class T>
class TIEZYLITestCounter : public ZYLTie<ZYLITestCounter, T> {
 public:
  using ZYLTie<ZYLITestCounter, T>::ZYLTie;
  // The forwarder keeps no count itself. What Increment() changes lives in the target, so a count
  // survives as long as the extension does, however many handlers come and go.
  int Increment() override { return this->Target()->Increment(); }
};

class ZYLITestEverywhere : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLITestEverywhere);

 public:
  virtual int Answer() = 0;
};
ZYLDeclareHandler(ZYLITestEverywhere);
template <class T>
class TIEZYLITestEverywhere : public ZYLTie<ZYLITestEverywhere, T> {
 public:
  using ZYLTie<ZYLITestEverywhere, T>::ZYLTie;
  int Answer() override { return this->Target()->Answer(); }
};

class ZYLITestGuarded : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLITestGuarded);

 public:
  virtual int Value() = 0;
};
ZYLDeclareHandler(ZYLITestGuarded);
template <class T>
class TIEZYLITestGuarded : public ZYLTie<ZYLITestGuarded, T> {
 public:
  using ZYLTie<ZYLITestGuarded, T>::ZYLTie;
  // The guard is not looked at here: the condition of the binding is weighed when the interface is
  // queried. A handler obtained while the guard was open goes on forwarding after _guardOpen drops
  // to 0.
  int Value() override { return this->Target()->Value(); }
};

// Not bound to anything.
class ZYLITestUnbound : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLITestUnbound);
};
// No forwarder template goes with this interface, because no class is bound to it. It serves the
// tests of refusal.
ZYLDeclareHandler(ZYLITestUnbound);

// Identifiers must differ between interfaces. These five share their first field and vary in the
// second field and the last byte. The interfaces registered further down take other first fields
// (0x22222222, 0x33333333, 0x44444444), so the families cannot collide.
ZYLDefineInterface(ZYLITestName, {0x11111111, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 1}});
ZYLDefineInterface(ZYLITestCounter, {0x11111111, 0x0002, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 2}});
ZYLDefineInterface(ZYLITestEverywhere, {0x11111111, 0x0003, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 3}});
ZYLDefineInterface(ZYLITestGuarded, {0x11111111, 0x0004, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 4}});
ZYLDefineInterface(ZYLITestUnbound, {0x11111111, 0x0005, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 5}});

// ---------------------------------------------------------------------------
// Implementations and extensions.
// ---------------------------------------------------------------------------
static int gLiveObjects = 0;
// Raised by TestSysBaseCounterExt, what derives from it and the TestSysBaseWideExt classes.
// TestSysBaseEverywhereExt and TestSysBaseOwnNameExt do not count themselves, so a test that
// expects an exact number here may query them freely.
static int gLiveCounters = 0;

class TestSysBaseImpl : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  TestSysBaseImpl() { ++gLiveObjects; }
  ~TestSysBaseImpl() override { --gLiveObjects; }
  const char* Name() { return "impl"; }
  int Value() { return 42; }
  // Read by GuardPreCond at each weighing of the ZYLITestGuarded binding. It starts open, so a
  // fresh object answers that interface, and tests write it directly to close or reopen it.
  int _guardOpen = 1;
};
// The fourth argument is where the extensions below name the type they extend. An implementation
// extends none and passes "ZYLNull".
ZYLImplementClass(TestSysBaseImpl, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "SysBaseTests");
// TIEZYLITestName has to be declared before this line. The creation function for this pair,
// CreateTIEZYLITestNameTestSysBaseImpl, is also passed by address in later tests to bind the same
// forwarder under other names.
ZYLBindInterface(ZYLITestName, TestSysBaseImpl);

// Decides whether one given object answers ZYLITestGuarded. The identifier goes unused since the
// condition guards a single interface.
static int GuardPreCond(ZYLBaseUnknown* iObject, const IID*) {
  // The cast gives null for a null pointer or for an object of another class, and the condition
  // then answers 0 without reading _guardOpen.
  auto* impl = dynamic_cast<TestSysBaseImpl*>(iObject);
  return impl && impl->_guardOpen;
}
ZYLBindInterfaceIf(ZYLITestGuarded, TestSysBaseImpl, GuardPreCond);

// Answers its name through its own forwarder while of the first kind, and
// through the one its base class binds otherwise.
class TestSysBaseKindImpl : public TestSysBaseImpl {
  ZYLDeclareClass;

 public:
  // With 1, FirstKindPreCond holds and the class's own binding answers ZYLITestName. With another
  // value that binding is passed over and the unconditional one of TestSysBaseImpl answers. Both
  // forwarders reach the same Name() and say "impl", so tests tell them apart by address.
  int _kind = 1;
};
ZYLImplementClass(TestSysBaseKindImpl, TestSysBaseImpl, ZYLImplementation, "ZYLNull", "SysBaseTests");
static int FirstKindPreCond(ZYLBaseUnknown* iObject, const IID*) {
  auto* impl = dynamic_cast<TestSysBaseKindImpl*>(iObject);
  return impl && impl->_kind == 1;
}
// ZYLITestName is thus bound twice along the chain: here under a condition, and on the base class
// without one. The conditional binding has to be weighed first, or the base would answer for every
// kind.
ZYLBindInterfaceIf(ZYLITestName, TestSysBaseKindImpl, FirstKindPreCond);

// Derives from the implementation: inherits its bindings.
class TestSysBaseDerivedImpl : public TestSysBaseImpl {
  ZYLDeclareClass;
};
// Neither a binding nor a creator is registered for this class. Its answers to ZYLITestName come
// from TestSysBaseImpl, and creating it by name has to go through its metaclass.
ZYLImplementClass(TestSysBaseDerivedImpl, TestSysBaseImpl, ZYLImplementation, "ZYLNull", "SysBaseTests");

// A late-typed object: its metaclass is given at run time, like the object
// modeler's late-typed objects.
class TestSysBaseLateObject : public ZYLBaseUnknown {
  ZYLDeclareLateTypedClass;

 public:
  // Links the chain of types from the base down. For ("TestSysBaseTypeB", "TestSysBaseTypeA"), A
  // is found or made and based on this class's own metaclass, then B is based on A. The object is
  // then a kind of A and of TestSysBaseLateObject. With a null super type, iType is based directly
  // on this class's metaclass.
  TestSysBaseLateObject(const char* iType, const char* iSuperType) {
    ++gLiveObjects;
    ZYLMetaClass* super = iSuperType ? fct_FindMetaObject(iSuperType) : MetaObject();
    // Without a super type, super is already MetaObject(), and the test on iSuperType keeps it
    // from being made its own base.
    if (iSuperType && !super->GetMetaObjectOfBaseClass()) super->SetMetaObjectOfBaseClass(MetaObject());
    _type = fct_FindMetaObject(iType);
    // A base already set is left alone, since metaclasses are shared by all objects of a type.
    // When a test has moved "TestSysBaseTypeE" under "TestSysBaseTypeA", the next object of type E
    // keeps that chain instead of putting the default one back.
    if (!_type->GetMetaObjectOfBaseClass()) _type->SetMetaObjectOfBaseClass(super);
    _type->SetTypeOfClass(ZYLImplementation);
  }
  TestSysBaseLateObject() : TestSysBaseLateObject("TestSysBaseUntyped", nullptr) {}
  ~TestSysBaseLateObject() override { --gLiveObjects; }
  // Answers the type given at run time, not the one of the C++ class, so IsA() gives for instance
  // "TestSysBaseTypeB" and extensions of the late types are found.
  ZYLMetaClass* GetMetaObject() const override { return _type; }

 private:
  // Shared with the other objects of the same type and not deleted by the destructor.
  ZYLMetaClass* _type;
};
ZYLImplementClass(TestSysBaseLateObject, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "SysBaseTests");

// Data extension of the late type "TestSysBaseTypeA": holds state.
class TestSysBaseCounterExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  TestSysBaseCounterExt() { ++gLiveCounters; }
  ~TestSysBaseCounterExt() override { --gLiveCounters; }
  // Returns the count after the increment: 1 on the first call of a new extension. A test that
  // sees 3 after two earlier calls therefore knows it reached the same extension again.
  int Increment() { return ++_count; }
  const char* Name() { return "counter-ext"; }

 private:
  int _count = 0;
};
ZYLImplementClass(TestSysBaseCounterExt, ZYLBaseUnknown, ZYLDataExtension, "TestSysBaseTypeA", "SysBaseTests");
ZYLBindInterface(ZYLITestCounter, TestSysBaseCounterExt);
ZYLBindInterface(ZYLITestName, TestSysBaseCounterExt);

// Code extension of every object.
class TestSysBaseEverywhereExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  int Answer() { return 7; }
};
// Extending "ZYLBaseUnknown" makes this reachable from a late-typed object as well as from a
// TestSysBaseImpl, as both chains end at that class.
ZYLImplementClass(TestSysBaseEverywhereExt, ZYLBaseUnknown, ZYLCodeExtension, "ZYLBaseUnknown", "SysBaseTests");
ZYLBindInterface(ZYLITestEverywhere, TestSysBaseEverywhereExt);

// Two data extensions of the late type "TestSysBaseTypeC": the first only
// inherits a binding of ZYLITestName from its base class, the second binds
// it itself (registered after the first).
class TestSysBaseInheritingExt : public TestSysBaseCounterExt {
  ZYLDeclareClass;
};
// This registration has to stay ahead of the one of TestSysBaseOwnNameExt. A lookup that took the
// first extension able to answer ZYLITestName, inherited bindings included, would then give
// "counter-ext", and the test on own bindings would notice.
ZYLImplementClass(TestSysBaseInheritingExt, TestSysBaseCounterExt, ZYLDataExtension, "TestSysBaseTypeC",
                  "SysBaseTests");
class TestSysBaseOwnNameExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  const char* Name() { return "own-name-ext"; }
};
ZYLImplementClass(TestSysBaseOwnNameExt, ZYLBaseUnknown, ZYLDataExtension, "TestSysBaseTypeC", "SysBaseTests");
ZYLBindInterface(ZYLITestName, TestSysBaseOwnNameExt);

// A family of interfaces answered by four data extensions of one late type,
// two interfaces each: an object with more forwarders and extensions than a
// handful. Extension K answers K.
#define SYSBASE_WIDE_INTERFACE(N)                                                     \
  class ZYLITestWide##N : public ZYLBaseUnknown {                                     \
    ZYLDeclareInterface(ZYLITestWide##N);                                             \
                                                                                      \
   public:                                                                            \
    virtual int Number() = 0;                                                         \
  };                                                                                  \
  ZYLDeclareHandler(ZYLITestWide##N);                                                 \
  template <class T>                                                                  \
  class TIEZYLITestWide##N : public ZYLTie<ZYLITestWide##N, T> {                      \
   public:                                                                            \
    using ZYLTie<ZYLITestWide##N, T>::ZYLTie;                                         \
    int Number() override { return this->Target()->Number(); }                        \
  };                                                                                  \
  ZYLDefineInterface(ZYLITestWide##N, {0x44444444, N, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, N}})
// N is pasted into the names and also used as a number in the identifier's second field and last
// byte. It has to be a plain literal that fits in a byte, and no value may be used twice.
SYSBASE_WIDE_INTERFACE(1);
SYSBASE_WIDE_INTERFACE(2);
SYSBASE_WIDE_INTERFACE(3);
SYSBASE_WIDE_INTERFACE(4);
SYSBASE_WIDE_INTERFACE(5);
SYSBASE_WIDE_INTERFACE(6);
SYSBASE_WIDE_INTERFACE(7);
SYSBASE_WIDE_INTERFACE(8);

// K names the class and is the number it answers, while First and Second pick the two interfaces
// it serves. SYSBASE_WIDE_EXTENSION(2, 3, 4) makes TestSysBaseWideExt2, which answers 2 through
// ZYLITestWide3 and ZYLITestWide4. Those interfaces must already be declared. The constructor and
// destructor count in gLiveCounters, which shows how many extensions an object really made.
#define SYSBASE_WIDE_EXTENSION(K, First, Second)                                                          \
  class TestSysBaseWideExt##K : public ZYLBaseUnknown {                                                  \
    ZYLDeclareClass;                                                                                      \
                                                                                                          \
   public:                                                                                                \
    TestSysBaseWideExt##K() { ++gLiveCounters; }                                                          \
    ~TestSysBaseWideExt##K() override { --gLiveCounters; }                                                \
    int Number() { return K; }                                                                            \
  };                                                                                                      \
  ZYLImplementClass(TestSysBaseWideExt##K, ZYLBaseUnknown, ZYLDataExtension, "TestSysBaseTypeWide",       \
                    "SysBaseTests");                                                                      \
  ZYLBindInterface(ZYLITestWide##First, TestSysBaseWideExt##K);                                           \
  ZYLBindInterface(ZYLITestWide##Second, TestSysBaseWideExt##K)
SYSBASE_WIDE_EXTENSION(1, 1, 2);
SYSBASE_WIDE_EXTENSION(2, 3, 4);
SYSBASE_WIDE_EXTENSION(3, 5, 6);
SYSBASE_WIDE_EXTENSION(4, 7, 8);

// The forwarder a query of the interface answers (null when none), with
// the number its extension answers; it lives as long as the object.
template <class Var>
ZYLBaseUnknown* SysBaseWideForwarder(ZYLBaseUnknown* iObject, int& oNumber) {
  Var handler(iObject);
  // oNumber is not written on this path. Callers start it at 0, a number no wide extension
  // answers, so a missed query cannot pass for a good one.
  if (!handler) return nullptr;
  oNumber = handler->Number();
  return handler.Get();
}

ZYLBaseUnknown* fctCreateTestSysBaseImpl() { return new TestSysBaseImpl; }
// With this creator, "TestSysBaseImpl" can be made by name through a registered function, while
// TestSysBaseDerivedImpl covers the way without one.
ZYLRegisterCreator(TestSysBaseImpl);

class SysBaseDictionary : public ::testing::Test {
 protected:
  // Runs once the test body has returned, so handlers local to the test have already let go of
  // their objects. Many tests rely on this by releasing the creation reference while a handler
  // still holds another. A test left early by a failed ASSERT may also report a leak here, as its
  // later Release() calls were skipped.
  void TearDown() override {
    EXPECT_EQ(gLiveObjects, 0) << "an object leaked";
    EXPECT_EQ(gLiveCounters, 0) << "an extension leaked";
  }
};

// ---------------------------------------------------------------------------

TEST_F(SysBaseDictionary, ReferenceCountsAndRelease) {
  // A new object starts with one reference, its creation reference. AddRef() makes it 2 and the
  // two releases bring it to 1, then 0, where the object deletes itself. The pointer must not be
  // used after that.
  auto* obj = new TestSysBaseImpl;
  EXPECT_EQ(obj->AddRef(), 2u);
  EXPECT_EQ(obj->Release(), 1u);
  EXPECT_EQ(gLiveObjects, 1);
  EXPECT_EQ(obj->Release(), 0u);
  EXPECT_EQ(gLiveObjects, 0);
}

TEST_F(SysBaseDictionary, InterfaceBoundToClassAnswersThroughForwarder) {
  auto* obj = new TestSysBaseImpl;
  {
    ZYLITestName_var name(obj);
    ASSERT_TRUE(name);
    EXPECT_STREQ(name->Name(), "impl");
    // GetImpl(0) gives the extended object and GetImpl(1) the object that really serves the
    // interface. They are the same here because the class answers for itself; they differ once an
    // extension answers.
    EXPECT_EQ(name->GetImpl(0), obj);
    EXPECT_EQ(name->GetImpl(1), obj);
    EXPECT_STREQ(name->IsA(), "TestSysBaseImpl");
    EXPECT_TRUE(name->IsEqual(obj));
    // One forwarder per object and interface.
    ZYLITestName_var again(obj);
    EXPECT_EQ(again.Get(), name.Get());
    // A query on the forwarder answers as the object would.
    ZYLITestEverywhere_var other(name.Get());
    ASSERT_TRUE(other);
    EXPECT_EQ(other->GetImpl(0), obj);
    // The forwarder's counts are the object's.
    uint32_t viaForwarder = name->AddRef();
    // No other call comes between the two AddRef() calls, so a difference of exactly one shows a
    // single shared count. The two releases below then undo them, again one through each pointer.
    uint32_t viaObject = obj->AddRef();
    EXPECT_EQ(viaObject, viaForwarder + 1);
    obj->Release();
    name->Release();
  }
  // The handlers went with the inner block, so the creation reference is the last one. Reaching 0
  // also shows that the forwarder kept by the object adds no reference of its own, which would
  // keep the object alive for good.
  EXPECT_EQ(obj->Release(), 0u);
}

TEST_F(SysBaseDictionary, UnboundInterfaceLeavesHandlerEmpty) {
  auto* obj = new TestSysBaseImpl;
  ZYLITestUnbound_var none(obj);
  EXPECT_FALSE(none);
  EXPECT_TRUE(!none);
  EXPECT_TRUE(none == NULL_var);
  // A value other than null, so the check below proves that a failed query writes null to the
  // output. The pointer is not dereferenced.
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(obj->QueryInterface(IID_ZYLITestUnbound, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  obj->Release();
}

TEST_F(SysBaseDictionary, QueryInterfaceByName) {
  auto* obj = new TestSysBaseImpl;
  void* out = nullptr;
  ASSERT_EQ(obj->QueryInterface("ZYLITestName", &out), S_OK);
  EXPECT_STREQ(static_cast<ZYLITestName*>(out)->Name(), "impl");
  // A successful query hands over a counted reference. It has to be released here, apart from the
  // creation reference released at the end.
  static_cast<ZYLBaseUnknown*>(out)->Release();
  EXPECT_EQ(obj->QueryInterface("ZYLINoSuchInterface", &out), E_NOINTERFACE);
  EXPECT_EQ(obj->QueryInterface("TestSysBaseImpl", &out), E_NOINTERFACE) << "a class is not an interface";
  EXPECT_EQ(obj->QueryInterface(static_cast<const char*>(nullptr), &out), E_NOINTERFACE);
  obj->Release();
}

TEST_F(SysBaseDictionary, DerivedClassInheritsBindings) {
  auto* obj = new TestSysBaseDerivedImpl;
  ZYLITestName_var name(obj);
  ASSERT_TRUE(name);
  EXPECT_TRUE(obj->IsAKindOf("TestSysBaseImpl"));
  EXPECT_TRUE(obj->IsAKindOf("ZYLBaseUnknown"));
  EXPECT_FALSE(obj->IsAKindOf("TestSysBaseLateObject"));
  EXPECT_FALSE(obj->IsAKindOf(nullptr));
  // The handler still holds a reference at this point, so the object dies when name leaves scope,
  // before TearDown counts.
  obj->Release();
}

TEST_F(SysBaseDictionary, ConditionalBindingFollowsItsCondition) {
  auto* open = new TestSysBaseImpl;
  auto* closed = new TestSysBaseImpl;
  // Closed before the first query, so this object never has a forwarder for the interface.
  closed->_guardOpen = 0;
  ZYLITestGuarded_var a(open), b(closed);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->Value(), 42);
  EXPECT_FALSE(b);
  open->Release();
  closed->Release();
}

// An object whose state flips the condition: each query weighs it again,
// and the forwarder made while it held is served again when it holds again.
TEST_F(SysBaseDictionary, ConditionIsWeighedAgainOnEveryQuery) {
  auto* guarded = new TestSysBaseImpl;
  ZYLBaseUnknown* first = nullptr;
  {
    ZYLITestGuarded_var g(guarded);
    ASSERT_TRUE(g);
    first = g.Get();
  }
  guarded->_guardOpen = 0;
  EXPECT_FALSE(ZYLITestGuarded_var(guarded)) << "a closed condition refuses even after an earlier answer";
  guarded->_guardOpen = 1;
  {
    ZYLITestGuarded_var g(guarded);
    ASSERT_TRUE(g);
    // The refusal in between did not discard the forwarder: the object kept it and serves it again
    // once the condition holds.
    EXPECT_EQ(g.Get(), first) << "the same forwarder, not a new one per query";
  }
  guarded->Release();

  // A conditional binding before an unconditional one: the answer follows
  // the kind both ways.
  auto* kinded = new TestSysBaseKindImpl;
  ZYLBaseUnknown* own = nullptr;
  ZYLBaseUnknown* inherited = nullptr;
  {
    ZYLITestName_var n(kinded);
    ASSERT_TRUE(n);
    own = n.Get();
  }
  kinded->_kind = 2;
  {
    ZYLITestName_var n(kinded);
    ASSERT_TRUE(n);
    inherited = n.Get();
    EXPECT_STREQ(n->Name(), "impl");
  }
  // Comparing addresses is sound here because the object keeps both forwarders. The first one is
  // still allocated, so the second cannot have landed on its address.
  EXPECT_NE(own, inherited) << "the base's forwarder once the kind changed";
  kinded->_kind = 1;
  {
    ZYLITestName_var n(kinded);
    EXPECT_EQ(n.Get(), own);
  }
  kinded->_kind = 2;
  {
    ZYLITestName_var n(kinded);
    EXPECT_EQ(n.Get(), inherited);
  }
  kinded->Release();
}

TEST_F(SysBaseDictionary, ExtensionOfSuperTypeIsFoundOnceAndDiesWithObject) {
  // "B" derives from "TestSysBaseTypeA", which the counter extension extends.
  auto* obj = new TestSysBaseLateObject("TestSysBaseTypeB", "TestSysBaseTypeA");
  EXPECT_STREQ(obj->IsA(), "TestSysBaseTypeB");
  EXPECT_TRUE(obj->IsAKindOf("TestSysBaseTypeA"));
  EXPECT_TRUE(obj->IsAKindOf("TestSysBaseLateObject"));
  {
    ZYLITestCounter_var counter(obj);
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->Increment(), 1);
    EXPECT_EQ(counter->Increment(), 2);
    // The object that serves the interface is the extension, while GetImpl(0) on it leads back to
    // the object it extends.
    ZYLBaseUnknown* ext = counter->GetImpl(1);
    EXPECT_STREQ(ext->IsA(), "TestSysBaseCounterExt");
    EXPECT_EQ(ext->GetImpl(0), obj) << "an extension's implementation is the extended object";
    EXPECT_EQ(ZYLFindExtension(obj, "TestSysBaseCounterExt"), ext);
    // The chain lists the extension first, then the forwarders made.
    const std::vector<ZYLChainLink> chain = ZYLScanExtensionChain(obj);
    ASSERT_FALSE(chain.empty());
    EXPECT_EQ(chain[0]._object, ext);
    EXPECT_EQ(chain[0]._kind, 1);
    EXPECT_STREQ(chain[0]._meta->IsA(), "TestSysBaseCounterExt");
    // Link 0 is the extension, checked above, so the walk starts at 1. Kind 1 stands for a data
    // extension in this chain and kind 4 for a forwarder.
    for (size_t i = 1; i < chain.size(); ++i) EXPECT_EQ(chain[i]._kind, 4);
  }
  // The state survives the handlers: the same extension answers again.
  {
    ZYLITestCounter_var counter(obj);
    EXPECT_EQ(counter->Increment(), 3);
    EXPECT_EQ(gLiveCounters, 1);
  }
  obj->Release();
  EXPECT_EQ(gLiveCounters, 0) << "the data extension dies with its object";
}

TEST_F(SysBaseDictionary, OwnBindingsComeBeforeExtensions) {
  // Both the class of the object and the counter extension answer
  // ZYLITestName; the object's own binding wins. A late object of type A
  // only has the extension's.
  auto* typed = new TestSysBaseLateObject("TestSysBaseTypeA", nullptr);
  ZYLITestName_var viaExtension(typed);
  ASSERT_TRUE(viaExtension);
  EXPECT_STREQ(viaExtension->Name(), "counter-ext");
  typed->Release();

  auto* impl = new TestSysBaseImpl;
  ZYLITestName_var own(impl);
  EXPECT_STREQ(own->Name(), "impl");
  impl->Release();
}

TEST_F(SysBaseDictionary, AnExtensionsOwnBindingWinsOverAnInheritedOne) {
  auto* typed = new TestSysBaseLateObject("TestSysBaseTypeC", nullptr);
  ZYLITestName_var name(typed);
  ASSERT_TRUE(name);
  EXPECT_STREQ(name->Name(), "own-name-ext");
  // The inheriting extension still answers what only it binds.
  ZYLITestCounter_var counter(typed);
  ASSERT_TRUE(counter);
  EXPECT_STREQ(counter->GetImpl(1)->IsA(), "TestSysBaseInheritingExt");
  typed->Release();
}

TEST_F(SysBaseDictionary, ExtensionOfBaseUnknownExtendsEverything) {
  auto* untyped = new TestSysBaseLateObject;
  auto* impl = new TestSysBaseImpl;
  ZYLITestEverywhere_var a(untyped), b(impl);
  ASSERT_TRUE(a);
  ASSERT_TRUE(b);
  EXPECT_EQ(a->Answer(), 7);
  EXPECT_EQ(b->Answer(), 7);
  // "TestSysBaseUntyped" is based directly on the metaclass of TestSysBaseLateObject, so its chain
  // does not pass through "TestSysBaseTypeA", which the counter extension extends.
  EXPECT_FALSE(ZYLITestCounter_var(untyped)) << "not of type A";
  untyped->Release();
  impl->Release();
}

TEST_F(SysBaseDictionary, ExtensionOfSeveralLateTypes) {
  ZYLMetaClass* meta = TestSysBaseCounterExt::MetaObject();
  ASSERT_EQ(meta->SetExtensionOf("TestSysBaseTypeC"), S_OK);
  // "TestSysBaseTypeA" comes from the ZYLImplementClass line and "TestSysBaseTypeC" from the call
  // above.
  EXPECT_EQ(meta->GetNumberOfExtendedTypes(), 2);
  auto* obj = new TestSysBaseLateObject("TestSysBaseTypeC", nullptr);
  ZYLITestCounter_var counter(obj);
  EXPECT_TRUE(counter);
  // Dropping the handler first makes the Release() below the last one, so the object is gone
  // before the classes are listed.
  counter = NULL_var;
  obj->Release();
  ZYLListValZYLString classes = ZYLMetaClass::ListOfSupportedClass("ZYLITestCounter");
  // The list names the extended types, not the extension class that answers for them, and it is
  // indexed from 1.
  ASSERT_EQ(classes.Size(), 2);
  EXPECT_STREQ(classes[1], "TestSysBaseTypeA");
  EXPECT_STREQ(classes[2], "TestSysBaseTypeC");
}

// What a type answers follows a change of its chain made after it was
// asked: its new base's extension answers the next query.
TEST_F(SysBaseDictionary, AQueryFollowsAChangeOfTheChain) {
  auto* first = new TestSysBaseLateObject("TestSysBaseTypeE", nullptr);
  // Asking before the chain changes matters: the type has answered no once, and that answer must
  // not be served again after the change.
  EXPECT_FALSE(ZYLITestCounter_var(first));
  ZYLMetaClass* type = fct_FindMetaObject("TestSysBaseTypeE");
  ASSERT_EQ(type->SetMetaObjectOfBaseClass(fct_FindMetaObject("TestSysBaseTypeA")), S_OK);
  auto* second = new TestSysBaseLateObject("TestSysBaseTypeE", nullptr);
  EXPECT_TRUE(ZYLITestCounter_var(second));
  // The object that was refused earlier now gets an answer too, so the refusal was not kept on the
  // object either.
  EXPECT_TRUE(ZYLITestCounter_var(first));
  ASSERT_EQ(type->SetMetaObjectOfBaseClass(TestSysBaseLateObject::MetaObject()), S_OK);
  auto* third = new TestSysBaseLateObject("TestSysBaseTypeE", nullptr);
  // A fresh object is asked because first and second were already answered and carry their counter
  // extension.
  EXPECT_FALSE(ZYLITestCounter_var(third));
  for (ZYLBaseUnknown* object : {first, second, third}) object->Release();
}

// Whether every object of a class answers: only when the first way tried
// is an unconditional binding to an extension; a binding to the class
// itself, a condition or no binding at all leave the answer to the object.
// Where the class says yes, an object of it answers.
TEST_F(SysBaseDictionary, AClassAlwaysAnswersOnlyThroughAnUnconditionalExtension) {
  struct Case {
    const char* _type;  // a late type, or null for TestSysBaseImpl
    const IID* _iid;
    bool _always;
  };
  const Case cases[] = {
      {"TestSysBaseTypeA", &IID_ZYLITestCounter, true},  {"TestSysBaseTypeB", &IID_ZYLITestCounter, true},
      {"TestSysBaseTypeA", &IID_ZYLITestEverywhere, true}, {nullptr, &IID_ZYLITestEverywhere, true},
      {nullptr, &IID_ZYLITestName, false},                {nullptr, &IID_ZYLITestGuarded, false},
      {"TestSysBaseUntyped", &IID_ZYLITestCounter, false}, {nullptr, &IID_ZYLITestUnbound, false}};
  for (const Case& c : cases) {
    // Only "TestSysBaseTypeB" needs a super type: its yes comes from the extension of
    // "TestSysBaseTypeA". Giving it here builds the chain even when this test runs alone. If the
    // type already has a base, the constructor leaves it.
    ZYLBaseUnknown* object = c._type ? static_cast<ZYLBaseUnknown*>(new TestSysBaseLateObject(
                                           c._type, std::strcmp(c._type, "TestSysBaseTypeB") == 0
                                                        ? "TestSysBaseTypeA"
                                                        : nullptr))
                                     : new TestSysBaseImpl;
    EXPECT_EQ(ZYLDictionaryAlwaysAnswers(object->GetMetaObject(), *c._iid), c._always)
        << (c._type ? c._type : "impl");
    // Only a yes is a promise that can be checked. A no leaves the matter open: a TestSysBaseImpl
    // does answer ZYLITestName, although its class is expected to say false.
    if (c._always) {
      void* answer = nullptr;
      EXPECT_EQ(object->QueryInterface(*c._iid, &answer), S_OK);
      if (answer) static_cast<ZYLBaseUnknown*>(answer)->Release();
    }
    object->Release();
  }
  EXPECT_FALSE(ZYLDictionaryAlwaysAnswers(nullptr, IID_ZYLITestCounter));
}

// Whether every object of a class and C++ type answers alike: only when no
// way tried for the class has a condition (no binding at all is alike too).
// A kept answer holds until the dictionary changes, which a query does not.
TEST_F(SysBaseDictionary, AClassAnswersAlikeWithoutConditions) {
  struct Case {
    const char* _type;  // a late type, or null for TestSysBaseImpl
    const IID* _iid;
    bool _alike;
  };
  const Case cases[] = {{nullptr, &IID_ZYLITestName, true},        {nullptr, &IID_ZYLITestGuarded, false},
                        {nullptr, &IID_ZYLITestUnbound, true},     {"TestSysBaseTypeA", &IID_ZYLITestCounter, true},
                        {"TestSysBaseUntyped", &IID_ZYLITestCounter, true}};
  const uint64_t changes = ZYLDictionaryChanges();
  for (const Case& c : cases) {
    ZYLBaseUnknown* object = c._type ? static_cast<ZYLBaseUnknown*>(new TestSysBaseLateObject(c._type, nullptr))
                                     : new TestSysBaseImpl;
    EXPECT_EQ(ZYLDictionaryAnswersByClass(object, *c._iid), c._alike) << (c._type ? c._type : "impl");
    void* answer = nullptr;
    // Some cases are refused, as ZYLITestUnbound is, so the reference is released only when the
    // query succeeded.
    if (object->QueryInterface(*c._iid, &answer) == S_OK) static_cast<ZYLBaseUnknown*>(answer)->Release();
    object->Release();
  }
  EXPECT_FALSE(ZYLDictionaryAnswersByClass(nullptr, IID_ZYLITestName));
  EXPECT_EQ(ZYLDictionaryChanges(), changes) << "queries change nothing";
  // Made and dropped at once for its side effect: the constructor gives "TestSysBaseTypeE" a
  // metaclass and a base. The lines below then have a chain to change, whichever tests ran before.
  auto* typed = new TestSysBaseLateObject("TestSysBaseTypeE", nullptr);
  typed->Release();
  ZYLMetaClass* type = fct_FindMetaObject("TestSysBaseTypeE");
  ASSERT_NE(type, nullptr);
  ZYLMetaClass* base = type->GetMetaObjectOfBaseClass();
  ASSERT_EQ(type->SetMetaObjectOfBaseClass(fct_FindMetaObject("TestSysBaseTypeA")), S_OK);
  EXPECT_GT(ZYLDictionaryChanges(), changes);
  // Puts the former base back, so the type leaves this test with the chain it came with.
  ASSERT_EQ(type->SetMetaObjectOfBaseClass(base), S_OK);
}

TEST_F(SysBaseDictionary, HandlerCountsTable) {
  auto* obj = new TestSysBaseImpl;
  // Reads the current count without changing it. With one holder, AddRef() gives 2 and Release()
  // returns 1, which is the value reported. The object must be held by someone when this is
  // called, or the release would destroy it.
  auto count = [obj] {
    obj->AddRef();
    return obj->Release();
  };
  EXPECT_EQ(count(), 1u);
  {
    ZYLBaseUnknown_var a(obj);
    EXPECT_EQ(count(), 2u);
    ZYLBaseUnknown_var b(a);  // copy
    EXPECT_EQ(count(), 3u);
    ZYLBaseUnknown_var c(std::move(b));  // move: no new count
    EXPECT_EQ(count(), 3u);
    EXPECT_FALSE(b);
    // c already holds this object through the move. One reference is taken and one let go, so the
    // count stays at 3: the creation reference, a and c.
    c = a;  // assignment of the same object
    EXPECT_EQ(count(), 3u);
    ZYLBaseUnknown_var& same = c;
    c = same;  // self-assignment
    EXPECT_EQ(count(), 3u);
    c = NULL_var;
    EXPECT_EQ(count(), 2u);
    // c has just let go, leaving the creation reference and a. The query adds one for n, which
    // brings the count back to 3.
    ZYLITestName_var n(a);  // query from another handler
    EXPECT_EQ(count(), 3u);
    ZYLBaseUnknown_var back(n);  // the base handler keeps the forwarder itself
    // The forwarder shares the object's count, so holding the forwarder raises the number read on
    // obj from 3 to 4.
    EXPECT_EQ(count(), 4u);
    EXPECT_TRUE(back == a) << "same implementation";
    EXPECT_TRUE(n == obj);
    EXPECT_FALSE(n == NULL_var);
  }
  EXPECT_EQ(count(), 1u);
  obj->Release();
}

// Adopting handlers take over the creation reference: the object lives as
// long as the handlers, whether the interface is answered or not.
TEST_F(SysBaseDictionary, AdoptingHandlersOwnTheCreationReference) {
  // The checks below compare with this starting value, so they measure only the objects made in
  // this test.
  const int before = gLiveObjects;
  {
    ZYLHandler<TestSysBaseImpl> made = ZYLMake<TestSysBaseImpl>();
    ASSERT_TRUE(!!made);
    EXPECT_EQ(gLiveObjects, before + 1);
    // AddRef() followed by Release() reads the count: 1 means that the handler took over the
    // creation reference without adding one of its own.
    made->AddRef();
    EXPECT_EQ(made->Release(), 1u) << "the handler's reference is the only one";
    ZYLITestName_var name(made.Get());
    EXPECT_STREQ(name->Name(), "impl");
  }
  EXPECT_EQ(gLiveObjects, before) << "freed with its last handler";
  {
    ZYLITestName_var adopted(new TestSysBaseImpl, ZYLAdopt);  // queried, then the creation reference given up
    ASSERT_TRUE(!!adopted);
    EXPECT_EQ(gLiveObjects, before + 1);
  }
  EXPECT_EQ(gLiveObjects, before);
  ZYLITestUnbound_var none(new TestSysBaseImpl, ZYLAdopt);
  EXPECT_FALSE(!!none);
  EXPECT_EQ(gLiveObjects, before) << "an object that does not answer is released at once";
  ZYLBaseUnknown_var empty(static_cast<ZYLBaseUnknown*>(nullptr), ZYLAdopt);
  EXPECT_FALSE(!!empty);

  // An output slot: the counted reference written there is the handler's,
  // and what the handler held before is let go.
  ZYLITestName_var slot(new TestSysBaseImpl, ZYLAdopt);
  EXPECT_EQ(gLiveObjects, before + 1);
  void* out = nullptr;
  auto* fresh = new TestSysBaseImpl;
  ASSERT_EQ(fresh->QueryInterface(IID_ZYLITestName, &out), S_OK);
  // Gives up the creation reference, which leaves the one counted in out. That single reference is
  // what goes into the slot.
  fresh->Release();
  ZYLITestName** written = slot.Out();
  // One object is left, the fresh one. Had the handler kept its first object until the slot was
  // written, the count would be before + 2.
  EXPECT_EQ(gLiveObjects, before + 1) << "the first object went when its slot was handed out";
  *written = static_cast<ZYLITestName*>(out);
  EXPECT_STREQ(slot->Name(), "impl");
  // Lets go of the reference written through the slot. It was the last one, so the fresh object
  // dies here, and out must not be released separately.
  slot = NULL_var;
  EXPECT_EQ(gLiveObjects, before);
}

TEST_F(SysBaseDictionary, CreationByClassName) {
  void* out = nullptr;
  ASSERT_EQ(ZYLCreateClassInstance("TestSysBaseImpl", IID_ZYLITestName, &out), S_OK);
  auto* name = static_cast<ZYLITestName*>(out);
  EXPECT_STREQ(name->Name(), "impl");
  name->Release();
  // Created through its metaclass (no registered creator).
  ASSERT_EQ(ZYLCreateClassInstance("TestSysBaseDerivedImpl", IID_ZYLITestName, &out), S_OK);
  static_cast<ZYLBaseUnknown*>(out)->Release();
  // The class can be created but does not answer, which is told apart from a class that cannot be
  // created (E_FAIL below). TearDown checks that the instance made for the attempt was freed.
  EXPECT_EQ(ZYLCreateClassInstance("TestSysBaseImpl", IID_ZYLITestUnbound, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(ZYLCreateClassInstance("NoSuchClass", IID_ZYLITestName, &out), E_FAIL);
  EXPECT_EQ(ZYLCreateClassInstance("ZYLError", IID_ZYLITestName, &out), E_FAIL) << "errors are not creatable";
}

TEST_F(SysBaseDictionary, BindingsLiveAsLongAsTheirEntry) {
  auto* obj = new TestSysBaseLateObject("TestSysBaseTypeD", nullptr);
  EXPECT_FALSE(ZYLITestName_var(obj));
  // A type without bindings gives null rather than an empty chain.
  EXPECT_EQ(GetSupportedInterfaces("TestSysBaseTypeD"), nullptr);
  {
    // The binding is tied to this local: it is there from the construction of entry to the end of
    // the block. The function it passes was generated for TestSysBaseImpl, not for the late type
    // of obj.
    ZYLFillDictionary entry("ZYLITestName", "TestSysBaseTypeD", &CreateTIEZYLITestNameTestSysBaseImpl);
    SupportedInterface* chain = GetSupportedInterfaces("TestSysBaseTypeD");
    ASSERT_NE(chain, nullptr);
    EXPECT_STREQ(chain->_Name, "ZYLITestName");
    EXPECT_EQ(chain->_Next, nullptr);
    // The creation function refuses an object that is not a TestSysBaseImpl.
    EXPECT_FALSE(ZYLITestName_var(obj));
  }
  EXPECT_EQ(GetSupportedInterfaces("TestSysBaseTypeD"), nullptr);
  obj->Release();
}

TEST_F(SysBaseDictionary, MetaclassesByNameAndDerivation) {
  EXPECT_EQ(QueryMetaObject("TestSysBaseNeverMade"), nullptr);
  // QueryMetaObject only looks a name up, as the null above shows, while this call makes the
  // metaclass when the name is unknown. The same call below returns the same pointer, so a name
  // has one metaclass.
  ZYLMetaClass* empty = fct_FindMetaObject("TestSysBaseLater");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->GetClassId(), nullptr);
  EXPECT_EQ(empty->GetMetaObjectOfBaseClass(), nullptr);
  EXPECT_EQ(fct_FindMetaObject("TestSysBaseLater"), empty);

  CLSID id = fct_CreateCLSID();
  CLSID other = fct_CreateCLSID();
  EXPECT_NE(id, other);
  // The identifier is given in two places: to the dictionary here, with the metaclass it stands
  // for, and to the metaclass itself by SetClassId below. The lookup by identifier is checked
  // after both.
  ASSERT_EQ(AddDictionary(id, CLSID_ZYLMetaClass, "TestSysBaseLater", "MetaObject", nullptr, empty, nullptr,
                          nullptr, 1, 0, 1),
            S_OK);
  empty->SetClassId(id);
  empty->SetTypeOfClass(ZYLImplementation);
  EXPECT_EQ(QueryMetaObjectById(id), empty);
  // The result is the derived metaclass, not the base. The base does not have to be known
  // beforehand: this test names "TestSysBaseParent" here for the first time.
  ASSERT_EQ(DerivMetaObject("TestSysBaseLater", "TestSysBaseParent"), empty);
  EXPECT_TRUE(empty->IsAKindOf("TestSysBaseParent"));
  // A loop of bases is refused.
  EXPECT_EQ(QueryMetaObject("TestSysBaseParent")->SetMetaObjectOfBaseClass(empty), E_FAIL);

  // Retrieval completes a metaclass known by name only.
  ZYLMetaClass* retrieved = fct_RetrieveMetaObject("TestSysBaseLater", ZYLDataExtension, nullptr, "X", "FW");
  EXPECT_EQ(retrieved, empty);
  EXPECT_EQ(retrieved->GetTypeOfClass(), ZYLImplementation) << "an existing kind is kept";
  // A kind was already set and is kept, but this test had given no framework so far, so the one
  // passed in is taken.
  EXPECT_STREQ(retrieved->GetFrameworkName(), "FW");
  EXPECT_EQ(RetrieveMetaObject("TestSysBaseLater", 1, nullptr, nullptr, nullptr), empty);

  // Compiled classes survive the reset; run-time late types are forgotten.
  ZYLResetDictionary();
  // The reset makes the name unknown again. The metaclass itself is not freed, which is why empty
  // can still be used at the end of the test.
  EXPECT_EQ(QueryMetaObject("TestSysBaseLater"), nullptr);
  EXPECT_EQ(QueryMetaObject("TestSysBaseImpl"), TestSysBaseImpl::MetaObject());
  EXPECT_EQ(QueryMetaObject("ZYLITestName"), ZYLITestName::MetaObject());
  EXPECT_EQ(*QueryMetaObject("ZYLITestName")->GetClassId(), IID_ZYLITestName);
  EXPECT_TRUE(empty->IsAKindOf("TestSysBaseLater")) << "the old metaclass stays valid";
}

TEST_F(SysBaseDictionary, ClassIdentifiersAreStableAndDistinct) {
  EXPECT_NE(TestSysBaseImpl::ClassId(), TestSysBaseDerivedImpl::ClassId());
  // Compares addresses, not values: ClassId() must return a reference to the very identifier the
  // metaclass points to. A copy would be equal and still fail.
  EXPECT_EQ(&TestSysBaseImpl::ClassId(), TestSysBaseImpl::MetaObject()->GetClassId());
  EXPECT_EQ(QueryMetaObjectById(TestSysBaseImpl::ClassId()), TestSysBaseImpl::MetaObject());
}

TEST_F(SysBaseDictionary, ExtensionDestructorMayQueryItsObject) {
  // An extension that queries its object while dying must not bring the
  // object back nor leak.
  auto* obj = new TestSysBaseLateObject("TestSysBaseTypeA", nullptr);
  {
    ZYLITestCounter_var counter(obj);
    ZYLITestEverywhere_var everywhere(obj);
    ASSERT_TRUE(counter && everywhere);
  }
  EXPECT_EQ(obj->Release(), 0u);
}

TEST_F(SysBaseDictionary, StackObjectsDropTheirForwarders) {
  // The creation reference of this object is never released, since a release to 0 would delete an
  // object that was not made with new. The handler stays in an inner block, so its reference is
  // gone before the destructor runs at the end of the scope.
  TestSysBaseImpl onStack;
  {
    ZYLITestName_var name(&onStack);
    ASSERT_TRUE(name);
  }
  // Destroyed at scope end with its forwarder: LeakSanitizer checks it.
}

// An object keeps its first few forwarders and extensions in one block and
// the rest in lists found by hash: past that point, every one is still
// found again (no second one made), the chain keeps the order they were
// made in, and all die with the object.
TEST_F(SysBaseDictionary, ManyForwardersAndExtensionsOnOneObject) {
  constexpr int kInterfaces = 9;
  constexpr int kExtensions = 5;
  struct Bound {
    std::string _name;
    IID _iid;
    // Holds the binding for as long as the entry of the vector lives. Declared last, it is
    // destroyed first, so the binding goes before the name it was made with.
    std::unique_ptr<ZYLFillDictionary> _binding;
  };
  std::vector<Bound> interfaces(kInterfaces);
  for (int i = 0; i < kInterfaces; ++i) {
    Bound& b = interfaces[static_cast<size_t>(i)];
    b._name = "ZYLITestMany" + std::to_string(i);
    // The index goes into the second field and the last byte, which keeps the identifiers
    // distinct. The casts are needed because braces refuse a narrowing conversion from int.
    b._iid = {0x22222222, static_cast<uint16_t>(i), 0x4000, {0x80, 0, 0, 0, 0, 0, 0, static_cast<uint8_t>(i)}};
    ASSERT_TRUE(ZYLRegisterInterface(b._name.c_str(), b._iid));
    // The nine interfaces share one creation function, so their forwarders are all of the
    // ZYLITestName kind and only the identifier tells them apart. The test therefore compares
    // addresses and calls nothing but ZYLBaseUnknown methods on the answers.
    b._binding = std::make_unique<ZYLFillDictionary>(b._name.c_str(), "TestSysBaseImpl",
                                                     &CreateTIEZYLITestNameTestSysBaseImpl);
  }
  // Extensions of one late type, each answering an interface of its own.
  std::vector<Bound> extended(kExtensions);
  std::vector<std::string> extensionNames;
  for (int i = 0; i < kExtensions; ++i) {
    Bound& b = extended[static_cast<size_t>(i)];
    b._name = "ZYLITestManyExt" + std::to_string(i);
    b._iid = {0x33333333, static_cast<uint16_t>(i), 0x4000, {0x80, 0, 0, 0, 0, 0, 0, static_cast<uint8_t>(i)}};
    ASSERT_TRUE(ZYLRegisterInterface(b._name.c_str(), b._iid));
    extensionNames.push_back("TestSysBaseManyExt" + std::to_string(i));
    ZYLMetaClass* ext = fct_RetrieveMetaObject(extensionNames.back().c_str(), ZYLDataExtension,
                                               TestSysBaseCounterExt::MetaObject(), "TestSysBaseTypeMany",
                                               "SysBaseTests");
    // The five metaclasses have no C++ class of their own and all create a TestSysBaseCounterExt,
    // so gLiveCounters counts their instances. The unary plus turns the lambda, which captures
    // nothing, into a plain function pointer.
    ext->SetCreateItself(+[]() -> ZYLBaseUnknown* { return new TestSysBaseCounterExt; });
    b._binding = std::make_unique<ZYLFillDictionary>(b._name.c_str(), extensionNames.back().c_str(),
                                                     &CreateTIEZYLITestCounterTestSysBaseCounterExt);
  }
  auto query = [](ZYLBaseUnknown* iObject, const IID& iIID) {
    void* answer = nullptr;
    EXPECT_EQ(iObject->QueryInterface(iIID, &answer), S_OK);
    // Released at once: the object keeps its forwarder, so the address returned stays good for
    // comparison until the object dies.
    if (answer) static_cast<ZYLBaseUnknown*>(answer)->Release();
    return answer;
  };

  auto* impl = new TestSysBaseImpl;
  std::vector<void*> ties;
  for (const Bound& b : interfaces) ties.push_back(query(impl, b._iid));
  for (int i = 0; i < kInterfaces; ++i) {
    ASSERT_NE(ties[static_cast<size_t>(i)], nullptr);
    for (int j = 0; j < i; ++j) EXPECT_NE(ties[static_cast<size_t>(i)], ties[static_cast<size_t>(j)]);
  }
  for (int i = kInterfaces - 1; i >= 0; --i)
    EXPECT_EQ(query(impl, interfaces[static_cast<size_t>(i)]._iid), ties[static_cast<size_t>(i)]) << i;
  std::vector<ZYLChainLink> chain = ZYLScanExtensionChain(impl);
  // TestSysBaseImpl answers these interfaces itself, so the chain holds the nine forwarders and no
  // extension.
  ASSERT_EQ(chain.size(), ties.size());
  for (size_t i = 0; i < chain.size(); ++i) EXPECT_EQ(chain[i]._object, ties[i]) << i;
  impl->Release();

  auto* late = new TestSysBaseLateObject("TestSysBaseTypeMany", nullptr);
  std::vector<void*> extTies;
  for (const Bound& b : extended) extTies.push_back(query(late, b._iid));
  EXPECT_EQ(gLiveCounters, kExtensions);
  for (int i = 0; i < kExtensions; ++i) {
    EXPECT_EQ(query(late, extended[static_cast<size_t>(i)]._iid), extTies[static_cast<size_t>(i)]) << i;
    ZYLBaseUnknown* ext = ZYLFindExtension(late, extensionNames[static_cast<size_t>(i)].c_str());
    ASSERT_NE(ext, nullptr) << i;
    EXPECT_EQ(static_cast<ZYLBaseUnknown*>(extTies[static_cast<size_t>(i)])->GetImpl(1), ext) << i;
  }
  EXPECT_EQ(gLiveCounters, kExtensions) << "each extension is made once";
  chain = ZYLScanExtensionChain(late);
  // Five extensions and five forwarders were made in turn, yet the chain lists them in two groups:
  // links 0 to 4 are the extensions and links 5 to 9 the forwarders. The forwarder of interface 3,
  // for example, is link 8.
  ASSERT_EQ(chain.size(), static_cast<size_t>(2 * kExtensions));
  for (int i = 0; i < kExtensions; ++i) {
    EXPECT_EQ(chain[static_cast<size_t>(i)]._kind, 1);
    // The name comes from the metaclass of the link. It tells the five extensions apart although
    // they share one C++ class.
    EXPECT_STREQ(chain[static_cast<size_t>(i)]._meta->IsA(), extensionNames[static_cast<size_t>(i)].c_str());
    EXPECT_EQ(chain[static_cast<size_t>(kExtensions + i)]._object, extTies[static_cast<size_t>(i)]);
  }
  // Both objects are gone before the vectors of bindings leave scope, so the bindings last as long
  // as the objects that used them.
  late->Release();
}

TEST_F(SysBaseDictionary, AnObjectOfManyForwardersAndExtensionsKeepsEachOnce) {
  auto* obj = new TestSysBaseLateObject("TestSysBaseTypeWide", nullptr);
  // Interface i is served by extension (i + 1) / 2.
  struct Wide {
    // Each interface has a handler type of its own. A pointer to the matching instance of
    // SysBaseWideForwarder lets one loop go through all eight.
    ZYLBaseUnknown* (*_query)(ZYLBaseUnknown*, int&);
    int _extension;
  };
  const Wide queries[] = {{&SysBaseWideForwarder<ZYLITestWide1_var>, 1}, {&SysBaseWideForwarder<ZYLITestWide2_var>, 1},
                          {&SysBaseWideForwarder<ZYLITestWide3_var>, 2}, {&SysBaseWideForwarder<ZYLITestWide4_var>, 2},
                          {&SysBaseWideForwarder<ZYLITestWide5_var>, 3}, {&SysBaseWideForwarder<ZYLITestWide6_var>, 3},
                          {&SysBaseWideForwarder<ZYLITestWide7_var>, 4}, {&SysBaseWideForwarder<ZYLITestWide8_var>, 4}};
  std::vector<ZYLBaseUnknown*> made;
  for (const Wide& wide : queries) {
    int number = 0;
    made.push_back(wide._query(obj, number));
    // Stops the test on a null answer, since these pointers are dereferenced further down to ask
    // for their extension.
    ASSERT_NE(made.back(), nullptr);
    EXPECT_EQ(number, wide._extension);
  }
  EXPECT_EQ(gLiveCounters, 4) << "one extension per class";
  // Asked again, from the last: the same forwarders, nothing made twice.
  for (size_t i = std::size(queries); i > 0; --i) {
    int number = 0;
    // i runs from 8 down to 1 and the index is i - 1. Being unsigned, i could not be tested for
    // going below 0.
    EXPECT_EQ(queries[i - 1]._query(obj, number), made[i - 1]) << "interface " << i;
    EXPECT_EQ(number, queries[i - 1]._extension);
  }
  EXPECT_EQ(gLiveCounters, 4);
  // The chain: the extensions, then the forwarders, each in the order made.
  const std::vector<ZYLChainLink> chain = ZYLScanExtensionChain(obj);
  // Four extensions and eight forwarders make 12 links, although each extension was made just
  // before the first of its two forwarders.
  ASSERT_EQ(chain.size(), 4u + made.size());
  const char* extensions[] = {"TestSysBaseWideExt1", "TestSysBaseWideExt2", "TestSysBaseWideExt3",
                              "TestSysBaseWideExt4"};
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_STREQ(chain[k]._meta->IsA(), extensions[k]);
    EXPECT_EQ(chain[k]._kind, 1);
    EXPECT_EQ(ZYLFindExtension(obj, extensions[k]), chain[k]._object);
    // Each extension serves two neighbouring interfaces, so the first of its pair sits at 2 * k.
    // For k = 2, made[4] is the forwarder of ZYLITestWide5, served by extension 3.
    EXPECT_EQ(made[2 * k]->GetImpl(1), chain[k]._object) << "served by extension " << k + 1;
  }
  for (size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ(chain[4 + i]._object, made[i]);
    EXPECT_EQ(chain[4 + i]._kind, 4);
  }
  EXPECT_EQ(obj->Release(), 0u);
  EXPECT_EQ(gLiveCounters, 0) << "every extension dies with its object";
}
