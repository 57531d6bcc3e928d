// The model side of the visualization: selection paths (walks, searches by
// interface and by class, copies), model events climbing connections to the
// root and stopping on cycles, graphic properties read back as set.
#include "ZYLExtIModelEvents.h"
#include "ZYLIGraphicProperties.h"
#include "ZYLIModelEvents.h"
#include "ZYLISearchObject.h"
#include "ZYLMetaClass.h"
#include "ZYLModelNotifications.h"
#include "ZYLPathElement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

static int gLiveModelObjects = 0;

// A model object: its class name is the type its extensions extend.
class TestVisuModelObject : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  TestVisuModelObject() { ++gLiveModelObjects; }
  ~TestVisuModelObject() override { --gLiveModelObjects; }
};

// A part-like object, a kind of model object.
class TestVisuPartObject : public TestVisuModelObject {
  ZYLDeclareClass;
};

class TestVisuModelEvents : public ZYLExtIModelEvents {
  ZYLDeclareClass;
};

class TestVisuGraphicExt : public ZYLExtIGraphicProperties {
  ZYLDeclareClass;
};

// A path carrying more than a path: made and released through the path's
// own allocation, which must serve a larger object too.
class TestVisuLabelledPath : public ZYLPathElement {
 public:
  explicit TestVisuLabelledPath(ZYLBaseUnknown* iRoot) : ZYLPathElement(iRoot) {}
  std::string _label = std::string(64, 'p');
  double _weights[16] = {};
};

ZYLImplementClass(TestVisuModelObject, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "VisualRepsTests");
ZYLImplementClass(TestVisuPartObject, TestVisuModelObject, ZYLImplementation, "ZYLNull", "VisualRepsTests");
ZYLImplementClass(TestVisuModelEvents, ZYLExtIModelEvents, ZYLDataExtension, "TestVisuModelObject",
                  "VisualRepsTests");
ZYLImplementClass(TestVisuGraphicExt, ZYLExtIGraphicProperties, ZYLDataExtension, "TestVisuPartObject",
                  "VisualRepsTests");

namespace {

struct ThreeLevelPath {
  ZYLHandler<TestVisuModelObject> _root = ZYLMake<TestVisuModelObject>();
  ZYLHandler<TestVisuPartObject> _part = ZYLMake<TestVisuPartObject>();
  ZYLHandler<TestVisuModelObject> _face = ZYLMake<TestVisuModelObject>();
  ZYLHandler<ZYLPathElement> _path = ZYLMake<ZYLPathElement>();
  ThreeLevelPath() {
    _path->AddChildElement(_root);
    _path->AddChildElement(_part);
    _path->AddChildElement(_face);
  }
};

}  // namespace

TEST(VisualRepsPath, WalksFromTheLeafUpAndFromTheTopDown) {
  ThreeLevelPath p;
  p._path->InitToLeafElement();
  EXPECT_EQ(p._path->NextFatherElement(), p._face.Get());
  EXPECT_EQ(p._path->NextFatherElement(), p._part.Get());
  EXPECT_EQ(p._path->NextFatherElement(), p._root.Get());
  EXPECT_EQ(p._path->NextFatherElement(), nullptr);
  p._path->InitToTopElement();
  EXPECT_EQ(p._path->NextChildElement(), p._root.Get());
  EXPECT_EQ(p._path->NextChildElement(), p._part.Get());
  EXPECT_EQ(p._path->NextChildElement(), p._face.Get());
  EXPECT_EQ(p._path->NextChildElement(), nullptr);
  EXPECT_EQ(p._path->GetElement(1), p._root.Get());
  EXPECT_EQ(p._path->GetElement(0), nullptr);
  EXPECT_EQ(p._path->GetElement(4), nullptr);
}

TEST(VisualRepsPath, SearchesByInterfaceAndByClassFromTheLeafOrTheTop) {
  ThreeLevelPath p;
  // By class kind: the part is the only TestVisuPartObject; both the face
  // and the root are model objects, the leaf-most wins from the leaf.
  ZYLBaseUnknown_var part(p._path->SearchObject("TestVisuPartObject"), ZYLAdopt);
  EXPECT_EQ(part.Get(), p._part.Get());
  ZYLBaseUnknown_var fromLeaf(p._path->SearchObject("TestVisuModelObject", 1), ZYLAdopt);
  ZYLBaseUnknown_var fromTop(p._path->SearchObject("TestVisuModelObject", 0), ZYLAdopt);
  EXPECT_EQ(fromLeaf.Get(), p._face.Get());
  EXPECT_EQ(fromTop.Get(), p._root.Get());
  // By interface: every model object answers ZYLIModelEvents, the part alone
  // its graphic properties.
  ZYLBaseUnknown_var graphic(p._path->SearchObject("ZYLIGraphicProperties"), ZYLAdopt);
  ASSERT_NE(graphic.Get(), nullptr);
  EXPECT_TRUE(graphic->IsEqual(p._part.Get()));
  ZYLBaseUnknown_var found(p._path->FindElement(IID_ZYLIGraphicProperties), ZYLAdopt);
  EXPECT_TRUE(found->IsEqual(p._part.Get()));
  EXPECT_EQ(p._path->SearchObject("ZYLIUnknownInterfaceName"), nullptr);
  // The path stands for its elements through the platform's search.
  ZYLBaseUnknown_var searched(ZYLSearchForInterface(p._path.Get(), IID_ZYLIGraphicProperties), ZYLAdopt);
  EXPECT_TRUE(searched != nullptr && searched->IsEqual(p._part.Get()));
}

TEST(VisualRepsPath, EditsReverseAndClone) {
  ThreeLevelPath p;
  auto extra = ZYLMake<TestVisuModelObject>();
  EXPECT_EQ(p._path->AddChildElement(extra, p._root), S_OK);  // right below the root
  EXPECT_EQ(p._path->GetElement(2), extra.Get());
  auto stranger = ZYLMake<TestVisuModelObject>();
  EXPECT_EQ(p._path->AddChildElement(extra, stranger), E_FAIL);
  EXPECT_EQ(p._path->AddChildElement(nullptr), E_INVALIDARG);
  EXPECT_EQ(p._path->RemoveElement(stranger), E_FAIL);
  EXPECT_EQ(p._path->RemoveElement(extra), S_OK);
  EXPECT_EQ(p._path->GetSize(), 3);

  ZYLHandler<ZYLPathElement> copy(p._path->Clone(), ZYLAdopt);
  EXPECT_TRUE(copy->IsSamePath(*p._path));
  copy->Reverse();
  EXPECT_FALSE(copy->IsSamePath(*p._path));
  EXPECT_EQ(copy->GetTop(), p._face.Get());
  EXPECT_EQ(copy->GetLeaf(), p._root.Get());
  EXPECT_EQ(p._path->GetLeaf(), p._face.Get());  // the original is untouched
}

TEST(VisualRepsPath, HoldsItsElementsAlive) {
  const int before = gLiveModelObjects;
  auto* path = new ZYLPathElement;
  {
    auto object = ZYLMake<TestVisuModelObject>();
    path->AddFatherElement(object);
  }
  EXPECT_EQ(gLiveModelObjects, before + 1);
  EXPECT_NE(path->GetTop(), nullptr);
  path->Release();
  EXPECT_EQ(gLiveModelObjects, before);
}

// Paths come from their class's pool; a larger object of a derived class
// does not fit a slot and is made and released as any other. Paths of
// both kinds, made and released by the hundred in turn, hold and release
// their elements.
TEST(VisualRepsPath, PathsAndLargerDerivedPathsAreMadeAndReleasedInTurn) {
  const int before = gLiveModelObjects;
  auto object = ZYLMake<TestVisuModelObject>();
  for (int round = 0; round < 3; ++round) {
    std::vector<ZYLHandler<ZYLPathElement>> paths;
    for (int i = 0; i < 300; ++i) {
      ZYLPathElement* path = i % 3 == 2 ? new TestVisuLabelledPath(object.Get()) : new ZYLPathElement(object.Get());
      ASSERT_NE(path, nullptr);
      paths.emplace_back(path, ZYLAdopt);
      ASSERT_EQ(path->GetTop(), object.Get());
    }
    EXPECT_EQ(static_cast<TestVisuLabelledPath*>(paths[2].Get())->_label, std::string(64, 'p'));
    object->AddRef();
    EXPECT_EQ(object->Release(), 301u);
  }
  object->AddRef();
  EXPECT_EQ(object->Release(), 1u);
  object = nullptr;
  EXPECT_EQ(gLiveModelObjects, before);
}

// Paths a few elements long keep them in the path object, longer ones in a
// block of their own: edits that cross from one to the other (adding at
// the top, below a father, at the leaf, removing, reversing, copying and
// assigning) keep the order and every element's count, and every element
// ends once with the last path holding it.
TEST(VisualRepsPath, EditsOfShortAndLongPathsKeepOrderAndCounts) {
  for (int length : {0, 1, 3, 4, 5, 9}) {
    SCOPED_TRACE(length);
    const int before = gLiveModelObjects;
    {
      std::vector<ZYLHandler<TestVisuModelObject>> objects;
      for (int i = 0; i < length + 2; ++i) objects.push_back(ZYLMake<TestVisuModelObject>());
      auto path = ZYLMake<ZYLPathElement>();
      std::vector<ZYLBaseUnknown*> expected;
      // Built from the middle outwards: leaves below, fathers above.
      for (int i = 0; i < length; ++i) {
        ZYLBaseUnknown* object = objects[static_cast<size_t>(i)].Get();
        if (i % 2 == 0) {
          ASSERT_EQ(path->AddChildElement(object), S_OK);
          expected.push_back(object);
        } else {
          ASSERT_EQ(path->AddFatherElement(object), S_OK);
          expected.insert(expected.begin(), object);
        }
      }
      // One more right below the top, then one removed from the middle.
      ZYLBaseUnknown* below = objects[static_cast<size_t>(length)].Get();
      if (length > 0) {
        ASSERT_EQ(path->AddChildElement(below, expected.front()), S_OK);
        expected.insert(expected.begin() + 1, below);
        ASSERT_EQ(path->RemoveElement(expected[expected.size() / 2]), S_OK);
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(expected.size() / 2));
      }
      auto read = [](const ZYLPathElement& iPath) {
        std::vector<ZYLBaseUnknown*> elements;
        for (int k = 1; k <= iPath.GetSize(); ++k) elements.push_back(iPath.GetElement(k));
        return elements;
      };
      EXPECT_EQ(read(*path), expected);
      ZYLHandler<ZYLPathElement> clone(path->Clone(), ZYLAdopt);
      ZYLPathElement assigned(objects.back().Get());
      assigned = *path;
      path->Reverse();
      std::vector<ZYLBaseUnknown*> reversed(expected.rbegin(), expected.rend());
      EXPECT_EQ(read(*path), reversed);
      EXPECT_EQ(read(*clone), expected);
      EXPECT_EQ(read(assigned), expected);
      EXPECT_EQ(clone->IsSamePath(assigned), 1);
      path->RemoveAllElements();
      EXPECT_EQ(path->GetSize(), 0);
      EXPECT_EQ(path->GetLeaf(), nullptr);
      // Our handle, the clone's and the assigned copy's on each element.
      for (ZYLBaseUnknown* object : expected) {
        object->AddRef();
        EXPECT_EQ(object->Release(), 3u);
      }
      // Filled again after it was emptied: grows as a new one does.
      for (int i = 0; i < length; ++i) ASSERT_EQ(path->AddChildElement(objects[static_cast<size_t>(i)]), S_OK);
      EXPECT_EQ(path->GetSize(), length);
    }
    EXPECT_EQ(gLiveModelObjects, before);
  }
}

namespace {

// Records what reaches a dispatcher: notification class and object.
struct EventLog {
  std::vector<std::string> _lines;
  void Watch(ZYLBaseUnknown* iObject, const std::string& iName) {
    ZYLIModelEvents_var events(iObject);
    ZYLModelDispatcher* dispatcher = events->GetDispatcher();
    dispatcher->GetCallbackManager()->AddCallback(
        dispatcher->GetConnexion(), [this, iName](const char*, void*, ZYLNotification* iNotification, void*,
                                                 ZYLCallback) { _lines.push_back(iName + ":" + iNotification->IsA()); });
  }
};

ZYLIModelEvents_var EventsOf(ZYLBaseUnknown* iObject) { return ZYLIModelEvents_var(iObject); }

}  // namespace

TEST(VisualRepsModelEvents, ClimbConnectionsToTheRoot) {
  auto root = ZYLMake<TestVisuModelObject>();
  auto child = ZYLMake<TestVisuModelObject>();
  auto leaf = ZYLMake<TestVisuModelObject>();
  EventsOf(root)->ConnectTo(child);
  EventsOf(child)->ConnectTo(leaf);
  EventsOf(child)->ConnectTo(leaf);  // connected once
  EventLog log;
  log.Watch(root, "root");
  log.Watch(child, "child");

  ZYLModify modify(leaf, ZYLModify::ClassId(), 1);
  EventsOf(leaf)->Dispatch(modify);
  // Depth first: the connection made before the watcher forwards first.
  EXPECT_EQ(log._lines, (std::vector<std::string>{"root:ZYLModify", "child:ZYLModify"}));

  EventsOf(child)->DeconnectFrom(leaf);
  log._lines.clear();
  ZYLDelete remove(leaf);
  EventsOf(leaf)->Dispatch(remove);
  EXPECT_TRUE(log._lines.empty());
}

TEST(VisualRepsModelEvents, ACycleSendsOnceAndAChildDyingFirstDropsItsConnection) {
  auto a = ZYLMake<TestVisuModelObject>();
  auto b = ZYLMake<TestVisuModelObject>();
  EventsOf(a)->ConnectTo(b);
  EventsOf(b)->ConnectTo(a);
  EventLog log;
  log.Watch(a, "a");
  log.Watch(b, "b");
  {
    ZYLCreate create(b, a);
    EventsOf(b)->Dispatch(create);
    EXPECT_EQ(create.GetParent(), a.Get());
  }
  EXPECT_EQ(log._lines, (std::vector<std::string>{"a:ZYLCreate", "b:ZYLCreate"}));

  // b dies while a listens to it: a's later dispatch must not reach it.
  b = NULL_var;
  log._lines.clear();
  ZYLModify modify(a);
  EventsOf(a)->Dispatch(modify);
  EXPECT_EQ(log._lines, (std::vector<std::string>{"a:ZYLModify"}));
}

TEST(VisualRepsModelEvents, AttributeNotificationKeepsWhatChanged) {
  auto object = ZYLMake<TestVisuPartObject>();
  ZYLPathElement empty;
  ZYLModifyAttribut change(object, ZYLBaseUnknown_var(object.Get()), IID_ZYLIMeshGraphicProperties, 0, empty);
  EXPECT_TRUE(change.IsAKindOf("ZYLModify"));
  EXPECT_EQ(change.GetObject(), object.Get());
  EXPECT_EQ(change.GetInterface(), IID_ZYLIMeshGraphicProperties);
  EXPECT_EQ(change.GetPath().GetSize(), 0);
  EXPECT_EQ(change.GetFlag(), 1);
}

TEST(VisualRepsGraphicProperties, FormsShareTheElementColourAndEdgesKeepTheirOwn) {
  auto object = ZYLMake<TestVisuPartObject>();
  ZYLIMeshGraphicProperties_var mesh(object);
  ZYLIPointGraphicProperties_var point(object);
  ZYLIEdgeGraphicProperties_var edge(object);
  ZYLILineicGraphicProperties_var lineic(object);
  ZYLIGraphicProperties_var graphic(object);
  ASSERT_TRUE(mesh && point && edge && lineic && graphic);

  EXPECT_EQ(mesh->SetColor(0, 128, 0), S_OK);
  unsigned int r = 0, g = 0, b = 0;
  point->GetColor(r, g, b);
  EXPECT_EQ((ZYLGraphicColor{r, g, b}), (ZYLGraphicColor{0, 128, 0}));
  edge->GetColor(r, g, b);
  EXPECT_EQ((ZYLGraphicColor{r, g, b}), (ZYLGraphicColor{255, 255, 255}));
  EXPECT_EQ(edge->SetColor(256, 0, 0), E_INVALIDARG);

  EXPECT_EQ(graphic->GetShowAttr(), ZYLShowStateShown);
  lineic->SetShowMode(ZYLShowStateHidden);
  point->SetSymbol(7);
  const ZYLGraphicAttributeSet* set = ZYLGetGraphicAttributes(object);
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->_show, ZYLShowStateHidden);
  EXPECT_EQ(set->_symbol, 7);
  EXPECT_EQ(ZYLGetGraphicAttributes(ZYLMake<TestVisuModelObject>()), nullptr);
}
