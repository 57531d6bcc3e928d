/*
 * Implements products as features: their tree, references, part numbers, placements, visual
 * representation and the calls that create them. The tree is held by the "Children" attribute, and
 * walks down go through ChildFeatures while walks up follow the feature's father. A creation call
 * makes a feature from the container's product startup, attaches it to a father or to the
 * document's roots, and for children then notifies the subscribers of the root event dispatcher.
 * Placements are stored relative to the father and composed when an absolute one is asked for.
 * Context and session operations just write to a shared call log.
 */
#include "ZYLProduct.h"

#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIFeatPlug.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLIPrtContainer.h"
#include "ZYLISpecObject.h"
#include "ZYLMetaClass.h"
#include "ZYLProductServices.h"
#include "ZYLReps.h"
#include "ZYLSpecLinkServices.h"
#include "ZYLSpecNameWatch.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecStartUpServices.h"
#include "ZYLSpecValRoot.h"
#include "ZYLMOExtInterfaces.h"
#include "ZYLMOPlug.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

ZYLDefineInterface(ZYLIProduct, {0x51c0e7a6, 0x0b3d, 0x4f61, {0xa4, 0x17, 0x2c, 0x90, 0x6e, 0x3b, 0x71, 0x40}});
ZYLDefineInterface(ZYLIProductContext,
                   {0x51c0e7a6, 0x0b3d, 0x4f61, {0xa4, 0x17, 0x2c, 0x90, 0x6e, 0x3b, 0x71, 0x41}});
ZYLDefineInterface(ZYLIProductInSession,
                   {0x51c0e7a6, 0x0b3d, 0x4f61, {0xa4, 0x17, 0x2c, 0x90, 0x6e, 0x3b, 0x71, 0x42}});

// One extension class serves the product, context, session and movable interfaces, which lets
// ZYLProduct::Of reach the same object from a handle of these types.
ZYLImplementClass(ZYLProduct, ZYLSpecObjectExt, ZYLDataExtension, "ASMPRODUCT", "ProductTree");
ZYLBindInterface(ZYLIProduct, ZYLProduct);
ZYLBindInterface(ZYLIProductContext, ZYLProduct);
ZYLBindInterface(ZYLIProductInSession, ZYLProduct);
ZYLBindInterface(ZYLIMovable, ZYLProduct);
ZYLImplementClass(ZYLAsmPart3DView, ZYLExtIVisu, ZYLDataExtension, "ASMPRODUCT", "ProductTree");
ZYLBindInterface(ZYLI3DGeoVisu, ZYLAsmPart3DView);
ZYLImplementClass(ZYLNavigAsmPartStruct, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "ProductTree");
ZYLImplementClassNoCreate(ZYLPrdProductAddedNotification, ZYLNotification, ZYLImplementation, "ZYLNull", "ProductTree");
ZYLImplementClassNoCreate(ZYLPrdMultiImportNotif, ZYLNotification, ZYLImplementation, "ZYLNull", "ProductTree");

namespace {

// The applicative container of a document's products made for it.
constexpr const char* ZYLPrdProductContainerType = "ZYLPrdProductCont";

// The coefficients of a placement.
constexpr int kProductCoefficients = 12;

// Asks for ZYLIProduct first, so a feature that is no product gives null. The pointer answered
// carries no reference for the caller.
ZYLSpecObject* ProductFeature(ZYLBaseUnknown* iObject) {
  ZYLIProduct_var product(iObject);
  if (!product) return nullptr;
  auto* extension = dynamic_cast<ZYLSpecObjectExt*>(product->GetImpl(1));
  if (extension) return extension->GetSpecObject();
  return dynamic_cast<ZYLSpecObject*>(product->GetImpl(0));
}

// The name keys of the children and placement attributes, computed once:
// every walk over a product's children and every placement read or written
// looks its attribute up.
uint32_t ProductChildrenNameKey() {
  static const uint32_t key = ZYLSpecObject::NameKey(ZYLUnicodeString(ZYLProduct::ChildrenAttribute));
  return key;
}

uint32_t ProductPositionNameKey() {
  static const uint32_t key = ZYLSpecObject::NameKey(ZYLUnicodeString(ZYLProduct::PositionAttribute));
  return key;
}

// Null for a null product or one without the children attribute. Callers take a null key to mean
// that the product can hold no children.
ZYLSpecAttribute* ProductChildrenKey(ZYLSpecObject* iProduct) {
  return iProduct ? iProduct->GetAttrKeyPtr(ProductChildrenNameKey()) : nullptr;
}

// The children of iProduct (of all levels with iAllLevels, each before its
// own) into oList: each child's iInterface (null: nothing of a child that
// does not answer it; iAnswerAll: the child itself).
void ProductCollect(ZYLSpecObject* iProduct, const IID* iInterface, bool iAnswerAll, int iAllLevels,
                    ZYLListValZYLBaseUnknown_var& oList) {
  if (!iProduct) return;
  const ZYLListPtrZYLSpecObject children = ZYLProduct::ChildFeatures(iProduct);
  // The first level's answers in one block (one per child at most).
  if (oList.Size() == 0) oList.Reserve(children.Size());
  for (ZYLSpecObject* child : children) {
    if (!child) continue;
    ZYLBaseUnknown_var answer;
    if (iAnswerAll) {
      answer = child;
    } else if (iInterface) {
      void* found = nullptr;
      // A successful QueryInterface hands over a counted reference, so the handler adopts it
      // instead of adding one.
      if (SUCCEEDED(child->QueryInterface(*iInterface, &found)) && found)
        answer = ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(found), ZYLAdopt);
    }
    if (answer) oList.Append(answer);
    // The descent does not depend on the child's own answer: a grandchild that answers the
    // interface is listed even when the child between does not.
    if (iAllLevels) ProductCollect(child, iInterface, iAnswerAll, iAllLevels, oList);
  }
}

// The same for an interface given by name (none: every child answers), the
// name looked up once for all the children, as each child's
// QueryInterface by name would look it up.
void ProductCollect(ZYLSpecObject* iProduct, const char* iInterfaceName, int iAllLevels,
                    ZYLListValZYLBaseUnknown_var& oList) {
  // An empty name is treated like a null one.
  if (!iInterfaceName || !*iInterfaceName) {
    ProductCollect(iProduct, nullptr, true, iAllLevels, oList);
    return;
  }
  ZYLMetaClass* itf = QueryMetaObject(iInterfaceName);
  // A name that is no known interface passes a null identifier with iAnswerAll false, so the list
  // stays empty. It must not fall into the case above, which answers the children themselves.
  const bool known = itf && itf->GetTypeOfClass() == ZYLInterfaceKind && itf->GetClassId();
  ProductCollect(iProduct, known ? itf->GetClassId() : nullptr, false, iAllLevels, oList);
}

std::string ProductName(ZYLSpecObject* iProduct) { return iProduct->GetName().ConvertToChar(); }

// The product's name goes after iCall, so arguments already in iCall come before it, as in
// "LoadRepresentation 1 0 2 Wheel". A null product leaves the name empty but is still recorded.
void ProductRecord(ZYLSpecObject* iProduct, const std::string& iCall) {
  ZYLPrdCallLog().push_back(iCall + " " + (iProduct ? ProductName(iProduct) : std::string()));
}

// The product startup of a document's root feature container, made when
// missing.
ZYLSpecObject* ProductStartup(ZYLFeatContainer* iContainer) {
  ZYLISpecObject_var found(FindStartUp("ZYLISpecObject", ZYLUnicodeString(), ZYLUnicodeString(ZYLProductLateType),
                                       iContainer),
                           ZYLAdopt);
  // The attributes are declared on the startup before a product is instantiated from it. The rest
  // of the code looks them up by key: without "Children" no child can be added, and without the
  // position attribute SetPositionOf fails. A startup already present is used unchanged.
  if (!found) {
    found = ZYLISpecObject_var(CreateStartUp(ZYLUnicodeString(ZYLProductLateType),
                                             ZYLUnicodeString(ZYLProductLateType), "ZYLISpecObject", iContainer),
                               ZYLAdopt);
    ZYLSpecObject* startup = found ? found->GetSpecObject() : nullptr;
    if (startup) {
      startup->AddAttribute(ZYLUnicodeString(ZYLProduct::ChildrenAttribute), tk_list, tk_component);
      startup->AddAttribute(ZYLUnicodeString(ZYLProduct::PositionAttribute), tk_list, tk_real);
      startup->AddAttribute(ZYLUnicodeString(ZYLProduct::ReferenceAttribute), tk_external);
      startup->AddAttribute(ZYLUnicodeString(ZYLProduct::PartNumberAttribute), tk_string);
    }
  }
  return found ? found->GetSpecObject() : nullptr;
}

// Answers one reference for the caller. It is added before the local handler goes out of scope and
// releases its own. The new feature is not yet attached to a father or to a document's roots; the
// callers do that.
ZYLIProduct* ProductNew(ZYLFeatContainer* iContainer, const char* iName) {
  ZYLSpecObject* startup = ProductStartup(iContainer);
  if (!startup) return nullptr;
  ZYLSpecObject* feature = startup->Instanciate(ZYLUnicodeString(iName ? iName : ""), iContainer);
  ZYLIProduct_var product(feature);
  if (!product) return nullptr;
  product->AddRef();
  return product.Get();
}

// To be called once the child is attached and complete, because subscribers receive the father and
// the child as they are at that moment.
void ProductAdded(const ZYLIProduct_var& iFather, ZYLIProduct* iChild) {
  ZYLPrdProductAddedNotification added{ZYLBaseUnknown_var(iFather.Get()), ZYLBaseUnknown_var(iChild)};
  ZYLEventSubscriber* dispatcher = ZYLPrdGetRootEventDispatcher();
  dispatcher->GetCallbackManager()->DispatchCallbacks(&added, dispatcher);
}

// The part feature of a part document (its root feature container is a
// part's), or null.
ZYLSpecObject* ProductPartOf(ZYLDocument* iDocument) {
  if (!iDocument) return nullptr;
  ZYLIFeatPlug_var plug(iDocument->GetRootContainer("ZYLIFeatPlug"), ZYLAdopt);
  ZYLFeatContainer* container = plug ? plug->GetFeatContainer() : nullptr;
  ZYLIPrtContainer_var part(container ? static_cast<ZYLBaseUnknown*>(container) : nullptr);
  return part ? part->GetPart() : nullptr;
}

ZYLDocument* ProductDocumentOf(ZYLSpecObject* iProduct) {
  ZYLFeatContainer* container = iProduct ? iProduct->GetFeatContainer() : nullptr;
  return container ? container->GetDocument() : nullptr;
}

// Makes the child in the father's own container and attaches it, without a notification. The
// callers send that themselves: one per child in ZYLPrdAddProduct, after the reference is set in
// ZYLPrdAddComponent, and one for the whole batch in ZYLPrdImportProducts.
ZYLIProduct* ProductAddChild(const ZYLIProduct_var& iFather, const char* iName) {
  ZYLSpecObject* father = ProductFeature(iFather.Get());
  ZYLSpecAttribute* key = ProductChildrenKey(father);
  if (!key) return nullptr;
  ZYLIProduct* child = ProductNew(father->GetFeatContainer(), iName);
  ZYLSpecObject* feature = ProductFeature(child);
  if (!feature) {
    // ProductNew gave a reference that nobody else would release on this path.
    if (child) child->Release();
    return nullptr;
  }
  father->SetSpecObject(key, feature);
  return child;
}

}  // namespace

// Answers the log itself and not a copy, so callers can clear it and GetContextStatus can extend
// its last entry.
std::vector<std::string>& ZYLPrdCallLog() {
  static std::vector<std::string> log;
  return log;
}

ZYLListPtrZYLSpecObject ZYLProduct::ChildFeatures(ZYLSpecObject* iProduct) {
  ZYLListPtrZYLSpecObject children;
  ChildFeatures(iProduct, children);
  return children;
}

void ZYLProduct::ChildFeatures(ZYLSpecObject* iProduct, ZYLListPtrZYLSpecObject& oChildren) {
  // Emptied before the key is tested, so a list used again holds no children of an earlier product
  // when this one has none.
  oChildren.RemoveAll();
  if (ZYLSpecAttribute* key = ProductChildrenKey(iProduct)) iProduct->ListSpecObjectsPtr(oChildren, key);
}

// Null for a null handle or for an object whose extension is not a ZYLProduct.
ZYLProduct* ZYLProduct::Of(ZYLBaseUnknown* iHandle) {
  return iHandle ? dynamic_cast<ZYLProduct*>(iHandle->GetImpl(1)) : nullptr;
}

// Falls back to the product itself when the reference attribute is missing, has no value or does
// not lead to a product. The answer is thus null just for a null product. One step is followed:
// the reference's own reference is not looked at.
ZYLSpecObject* ZYLProduct::ReferenceOf(ZYLSpecObject* iProduct) {
  if (!iProduct) return nullptr;
  ZYLSpecAttribute* key = iProduct->GetAttrKeyPtr(ZYLUnicodeString(ReferenceAttribute));
  if (!key || key->GetType() != tk_external || !iProduct->TestAttributeValue(key)) return iProduct;
  ZYLBaseUnknown_var reference = iProduct->GetExternalObject(key);
  ZYLSpecObject* feature = ProductFeature(reference.Get());
  return feature ? feature : iProduct;
}

// Multiplies the fathers' placements on the left while climbing, which gives root x father x own
// for three levels. With pure translations along one axis, a father at 10 and a child at 1 give
// 11.
ZYLMathTransformation ZYLProduct::AbsolutePositionOf(const ZYLSpecObject* iProduct) {
  ZYLMathTransformation position = PositionOf(iProduct);
  for (const ZYLSpecObject* up = iProduct ? iProduct->GetFatherObject() : nullptr; up; up = up->GetFatherObject())
    position = PositionOf(up) * position;
  return position;
}

ZYLProduct::ZYLProduct() = default;
ZYLProduct::~ZYLProduct() = default;

// The children read (their positions in "Children", null where a position
// holds no feature), their names when read, how many children bear each
// name and how many are instances of each reference.
struct ZYLProduct::InstanceNames {
  // Entry i stands for list position i + 1, and names runs parallel to it.
  std::vector<ZYLSpecObject*> children;
  std::vector<std::string> names;
  std::unordered_map<std::string, int> named;
  // Counts just the children that have a reference other than themselves.
  std::unordered_map<const ZYLSpecObject*, int> instances;
  // The value of the watched-name counter when the names were last read; a different value now
  // means that some watched name has changed.
  uint64_t nameChanges = 0;

  void Clear() {
    children.clear();
    names.clear();
    named.clear();
    instances.clear();
  }
  void Add(ZYLSpecObject* iChild) {
    // Both vectors grow before the null test, so an empty position still takes its place and the
    // later entries keep their ranks.
    children.push_back(iChild);
    names.push_back(iChild ? iChild->GetName().Std() : std::string());
    if (!iChild) return;
    // Watching the name lets a later renaming move the counter that NextInstanceName compares.
    ZYLSpecWatchName(iChild);
    ++named[names.back()];
    ZYLSpecObject* reference = ZYLProduct::ReferenceOf(iChild);
    if (reference != iChild) ++instances[reference];
  }
  // Names read again after a change of name of a child read.
  void Rename() {
    // The instance counts are kept, since a change of name does not alter which reference a child
    // has.
    named.clear();
    for (size_t i = 0; i < children.size(); ++i) {
      if (!children[i]) continue;
      names[i] = children[i]->GetName().Std();
      ++named[names[i]];
    }
  }
};

// Answers a name "number.rank" that no child bears yet. With two instances of the reference and
// number "Wheel" the rank starts at 3; if another child is already called "Wheel.3", the answer is
// "Wheel.4". The index of children is kept between calls, so adding many components reads just the
// new children instead of the whole list for each one.
std::string ZYLProduct::NextInstanceName(ZYLSpecObject* iReferenced, const std::string& iNumber) {
  ZYLSpecObject* feature = GetSpecObject();
  ZYLSpecAttribute* key = ProductChildrenKey(feature);
  if (!_instanceNames) _instanceNames = std::make_unique<InstanceNames>();
  InstanceNames& index = *_instanceNames;
  // A missing key counts as size 0, as does a negative size. The length test below comes first, so
  // a list that has become shorter clears the index before a position is read with the key.
  const size_t size = key ? static_cast<size_t>(std::max(feature->GetListSize(key), 0)) : 0;
  // The children read must still open the list, in place.
  if (index.children.size() > size ||
      (!index.children.empty() &&
       feature->GetSpecObject(key, static_cast<int>(index.children.size())) != index.children.back()))
    index.Clear();
  // Done before new children are added, so that just the names already held are read again; Add
  // reads the new ones fresh.
  if (index.nameChanges != ZYLSpecWatchedNameChanges()) index.Rename();
  while (index.children.size() < size) index.Add(feature->GetSpecObject(key, static_cast<int>(index.children.size()) + 1));
  // Taken after the loop, when the index holds the current names of old and new children alike.
  index.nameChanges = ZYLSpecWatchedNameChanges();
  // The first instance of a reference gets rank 1.
  auto rank = [&] {
    const auto found = index.instances.find(iReferenced);
    return found == index.instances.end() ? 1 : found->second + 1;
  }();
  const auto taken = [&index](const std::string& iName) {
    const auto found = index.named.find(iName);
    return found != index.named.end() && found->second > 0;
  };
  while (taken(iNumber + "." + std::to_string(rank))) ++rank;
  // The search above ends because the index holds a finite number of names and the rank grows at
  // each turn.
  return iNumber + "." + std::to_string(rank);
}

// Null at the top of the tree and also when the father feature is no product.
ZYLIProduct* ZYLProduct::GetFatherProduct() {
  ZYLSpecObject* feature = GetSpecObject();
  ZYLSpecObject* father = feature ? feature->GetFatherObject() : nullptr;
  ZYLIProduct_var product(father);
  if (!product) return nullptr;
  product->AddRef();
  return product.Get();
}

ZYLListValZYLBaseUnknown_var* ZYLProduct::GetChildren(const char* iInterfaceName, int iAllLevels) {
  auto list = std::make_unique<ZYLListValZYLBaseUnknown_var>();
  ProductCollect(GetSpecObject(), iInterfaceName, iAllLevels, *list);
  // The list is never null, even without a matching child, and the caller deletes it.
  return list.release();
}

int ZYLProduct::GetChildrenCount() {
  ZYLSpecObject* feature = GetSpecObject();
  ZYLSpecAttribute* key = ProductChildrenKey(feature);
  // Counts list positions, including one that holds no feature, which GetChildren leaves out.
  return key ? feature->GetListSize(key) : 0;
}

// For a product B under A under a root R, the chain is collected as B, A and then walked
// backwards: A is searched under the other root, then B under that A. Names are compared exactly,
// and the first child of that name wins when several share it.
ZYLIProduct* ZYLProduct::FindInstance(const ZYLIProduct_var& iRootProduct) {
  ZYLSpecObject* feature = GetSpecObject();
  ZYLSpecObject* current = ProductFeature(iRootProduct.Get());
  if (!feature || !current) return nullptr;
  // The names from this product up to (not including) its root.
  std::vector<ZYLUnicodeString> chain;
  // The loop stops at the feature without father, so the root's name stays out and the two roots
  // may have different names.
  for (ZYLSpecObject* up = feature; up && up->GetFatherObject(); up = up->GetFatherObject())
    chain.push_back(up->GetName());
  for (auto name = chain.rbegin(); name != chain.rend() && current; ++name) {
    ZYLSpecObject* next = nullptr;
    for (ZYLSpecObject* child : ZYLProduct::ChildFeatures(current))
      if (child && child->GetName() == *name) {
        next = child;
        break;
      }
    // Null when no child matched, which ends the walk and makes the answer null.
    current = next;
  }
  ZYLIProduct_var found(current);
  if (!found) return nullptr;
  found->AddRef();
  return found.Get();
}

ZYLIProduct* ZYLProduct::GetReferenceProduct() {
  ZYLIProduct_var reference(ReferenceOf(GetSpecObject()));
  if (!reference) return nullptr;
  reference->AddRef();
  return reference.Get();
}

// An unset number and an empty one both fall back to the reference's name. Since the value is read
// from the reference, instances of one product share it.
ZYLUnicodeString ZYLProduct::GetPartNumber() {
  ZYLSpecObject* reference = ReferenceOf(GetSpecObject());
  if (!reference) return ZYLUnicodeString();
  ZYLSpecAttribute* key = reference->GetAttrKeyPtr(ZYLUnicodeString(PartNumberAttribute));
  if (key && reference->TestAttributeValue(key)) {
    ZYLUnicodeString number = reference->GetString(key);
    if (number.GetLengthInChar() > 0) return number;
  }
  return reference->GetName();
}

// Writes to the reference, so the new number shows on its instances too. An empty number is
// accepted and brings GetPartNumber back to the name.
HRESULT ZYLProduct::SetPartNumber(const ZYLUnicodeString& iPartNumber) {
  ZYLSpecObject* reference = ReferenceOf(GetSpecObject());
  ZYLSpecAttribute* key =
      reference ? reference->GetAttrKeyPtr(ZYLUnicodeString(PartNumberAttribute)) : nullptr;
  if (!key || key->GetType() != tk_string) return E_FAIL;
  reference->SetString(key, iPartNumber);
  return S_OK;
}

HRESULT ZYLProduct::GetShapeRep(ZYLBaseUnknown_var& oRepresentation, const ZYLUnicodeString& iName, int) {
  // Cleared first so that the failure paths below leave it empty.
  oRepresentation = NULL_var;
  if (iName != ZYLUnicodeString(ZYLPrdDefaultShapeRep)) return E_FAIL;
  ZYLSpecObject* reference = ReferenceOf(GetSpecObject());
  ZYLDocument* document = ProductDocumentOf(reference);
  ZYLBaseUnknown_var root(PrdGiveDocRootObject(document), ZYLAdopt);
  // The null test is needed: with no reference there is no document and no root either, and two
  // nulls would compare equal. The second test limits the answer to a product that is the first
  // root of its document.
  if (!reference || ProductFeature(root.Get()) != reference) return E_FAIL;
  ZYLSpecObject* part = ProductPartOf(document);
  if (!part) return E_FAIL;
  oRepresentation = ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(part));
  return S_OK;
}

HRESULT ZYLProduct::GetContextStatus(int iMode, int iFlag) {
  // Mode and flag are added to the entry just recorded, so they follow the name: "ContextStatus
  // Wheel 2 1".
  ProductRecord(GetSpecObject(), "ContextStatus");
  std::string& recorded = ZYLPrdCallLog().back();
  recorded += " " + std::to_string(iMode) + " " + std::to_string(iFlag);
  return S_OK;
}

HRESULT ZYLProduct::RefreshContext() {
  ProductRecord(GetSpecObject(), "RefreshContext");
  return S_OK;
}

HRESULT ZYLProduct::LoadRepresentation(int iMode, int iLoad, int iFlags) {
  ProductRecord(GetSpecObject(), "LoadRepresentation " + std::to_string(iMode) + " " + std::to_string(iLoad) + " " +
                                     std::to_string(iFlags));
  return S_OK;
}

HRESULT ZYLProduct::ImportRepresentation(const char* iName, int iLoad, int iMode, int* ioStatus, int iFlags) {
  // The status is read and not written; a null pointer is recorded as -1, and a null name as empty
  // quotes.
  ProductRecord(GetSpecObject(), "ImportRepresentation \"" + std::string(iName ? iName : "") + "\" " +
                                     std::to_string(iLoad) + " " + std::to_string(iMode) + " " +
                                     std::to_string(ioStatus ? *ioStatus : -1) + " " + std::to_string(iFlags));
  return S_OK;
}

HRESULT ZYLProduct::ActivateRepresentation(int iMode, int iLoad, int iFlags) {
  ProductRecord(GetSpecObject(), "ActivateRepresentation " + std::to_string(iMode) + " " + std::to_string(iLoad) +
                                     " " + std::to_string(iFlags));
  return S_OK;
}

// A missing attribute, a missing value or a list of another length than twelve gives the default
// transformation, so callers can compose the result without a test.
ZYLMathTransformation ZYLProduct::PositionOf(const ZYLSpecObject* iProduct) {
  ZYLMathTransformation position;
  ZYLSpecAttribute* key = PositionKeyOf(iProduct);
  // The value is looked up once for its size and its twelve reals.
  const ZYLSpecValRoot* value = key ? iProduct->GetValRoot(key) : nullptr;
  if (!value || iProduct->GetListSize(key) != kProductCoefficients) return position;
  double coefficients[kProductCoefficients];
  // List positions start at 1 and the array at 0.
  for (int i = 0; i < kProductCoefficients; ++i) coefficients[i] = value->GetDouble(i + 1);
  position.SetCoef(coefficients);
  return position;
}

ZYLSpecAttribute* ZYLProduct::PositionKeyOf(const ZYLSpecObject* iProduct) {
  return iProduct ? iProduct->GetAttrKeyPtr(ProductPositionNameKey()) : nullptr;
}

// Fails without a change when the product is null or has no position attribute. The twelve
// coefficients are written in the order that GetCoef gives and PositionOf passes to SetCoef, so
// both must change together.
HRESULT ZYLProduct::SetPositionOf(ZYLSpecObject* iProduct, const ZYLMathTransformation& iPosition) {
  ZYLSpecAttribute* key = PositionKeyOf(iProduct);
  if (!key) return E_FAIL;
  double coefficients[kProductCoefficients];
  iPosition.GetCoef(coefficients);
  // The list of reals is the thread's, taken out while in use (a placement
  // written from a notification of this one makes its own): a walk that
  // places thousands of products makes and frees no block per product.
  static thread_local ZYLList<double> kept;
  ZYLList<double> values = std::move(kept);
  // Needed because a list that was moved from is valid but has no promised content, and a nested
  // call can meet it in that state.
  values.RemoveAll();
  values.Reserve(kProductCoefficients);
  for (double value : coefficients) values.Append(value);
  iProduct->SetListDouble(key, values);
  // Emptied before it goes back, so the next use starts without old coefficients.
  values.RemoveAll();
  kept = std::move(values);
  return S_OK;
}

namespace {

// The absolute placement of a movable: a product's composed, another's
// through its own absolute form.
ZYLMathTransformation ProductAbsoluteOf(const ZYLIMovable_var& iMovable) {
  if (ZYLProduct* product = ZYLProduct::Of(iMovable.Get()))
    return ZYLProduct::AbsolutePositionOf(product->GetSpecObject());
  ZYLMathTransformation position;
  // A failed call may have written part of the result, so the position is reset to the default
  // one. A null movable gives the default too.
  if (iMovable && FAILED(iMovable->GetAbsPosition(position))) position = ZYLMathTransformation();
  return position;
}

}  // namespace

// Without a reference this is the stored placement, in the father's frame. With one it is
// inverse(reference) x absolute: along one axis, a reference at 10 and a product at 13 give 3.
ZYLMathTransformation ZYLProduct::GetPosition(const ZYLIMovable_var& iReference, ZYLBaseUnknown_var*, int) {
  if (!iReference) return PositionOf(GetSpecObject());
  return ProductAbsoluteOf(iReference).Inverse() * AbsolutePositionOf(GetSpecObject());
}

HRESULT ZYLProduct::GetAbsPosition(ZYLMathTransformation& oPosition) {
  oPosition = AbsolutePositionOf(GetSpecObject());
  return S_OK;
}

// The counterpart of GetPosition: with a reference at 10 and a position of 3 the product goes to
// absolute 13, which SetAbsPosition then turns into a placement in the father's frame.
HRESULT ZYLProduct::SetPosition(const ZYLMathTransformation& iPosition, const ZYLIMovable_var& iReference,
                                ZYLBaseUnknown_var*, int) {
  if (!iReference) return SetPositionOf(GetSpecObject(), iPosition);
  return SetAbsPosition(ProductAbsoluteOf(iReference) * iPosition);
}

// Keeps AbsolutePositionOf true to the value set: with the father at 10 and 13 asked for, 3 is
// stored, and composing gives 13 again. A product without father stores the absolute placement as
// it is.
HRESULT ZYLProduct::SetAbsPosition(const ZYLMathTransformation& iPosition) {
  ZYLSpecObject* feature = GetSpecObject();
  ZYLSpecObject* father = feature ? feature->GetFatherObject() : nullptr;
  // Placed in the father's frame: inverse(father's absolute) x absolute.
  const ZYLMathTransformation within = father ? AbsolutePositionOf(father).Inverse() * iPosition : iPosition;
  return SetPositionOf(feature, within);
}

// Has the same effect as SetPosition, and fails as it does.
HRESULT ZYLProduct::ResetPosition(const ZYLMathTransformation& iPosition, const ZYLIMovable_var& iReference,
                                  ZYLBaseUnknown_var* oContext, int iMode) {
  return SetPosition(iPosition, iReference, oContext, iMode);
}

ZYLAsmPart3DView::ZYLAsmPart3DView() = default;
ZYLAsmPart3DView::~ZYLAsmPart3DView() = default;

// Implementation 0 is the object this view extends, so the representation is built for the product
// itself.
ZYLRep* ZYLAsmPart3DView::BuildRep() { return BuildProductRep(GetImpl(0), 1); }

// Builds a bag for the product and, by recursion, one inside it for each child product, so the
// bags mirror the tree. A product without children gives an empty bag, and an object that is no
// product gives null. The flag is just passed down.
ZYLRep* ZYLAsmPart3DView::BuildProductRep(ZYLBaseUnknown* iProduct, int iFlag) {
  ZYLSpecObject* feature = ProductFeature(iProduct);
  if (!feature) return nullptr;
  auto* bag = new ZYL3DBagRep;
  // The owner is the implementation object and not the interface handle passed in.
  bag->SetOwner(iProduct->GetImpl(0));
  ZYLListValZYLBaseUnknown_var children;
  ProductCollect(feature, "ZYLIProduct", 0, children);
  // The handler adopts the child's new bag and releases that reference at the end of the turn, so
  // no extra one is left behind.
  for (const ZYLBaseUnknown_var& child : children)
    if (ZYLHandler<ZYLRep> rep(BuildProductRep(child->GetImpl(0), iFlag), ZYLAdopt); rep) bag->AddChild(rep.Get());
  return bag;
}

ZYLNavigAsmPartStruct::ZYLNavigAsmPartStruct() = default;
ZYLNavigAsmPartStruct::~ZYLNavigAsmPartStruct() = default;

// The list has one text in either case; it is empty when the object is no product.
ZYLListValZYLUnicodeString* ZYLNavigAsmPartStruct::GetIdentificators() {
  auto* texts = new ZYLListValZYLUnicodeString();
  ZYLSpecObject* feature = ProductFeature(GetImpl(0));
  texts->Append(feature ? feature->GetName() : ZYLUnicodeString());
  return texts;
}

// Null for an object that is no product, unlike GetIdentificators. The null interface name asks
// for the direct children themselves, whatever interfaces they answer.
ZYLListValZYLBaseUnknown_var* ZYLNavigAsmPartStruct::GetChildren() {
  ZYLSpecObject* feature = ProductFeature(GetImpl(0));
  if (!feature) return nullptr;
  auto children = std::make_unique<ZYLListValZYLBaseUnknown_var>();
  ProductCollect(feature, nullptr, 0, *children);
  return children.release();
}

// The first root is at position 1. It gets a reference for the caller while the list is still
// alive, since the list is deleted on return.
ZYLBaseUnknown* PrdGiveDocRootObject(ZYLDocument* iDocument) {
  ZYLIDocRoots_var roots(iDocument);
  if (!roots) return nullptr;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> list(roots->GiveDocRoots());
  if (!list || list->Size() < 1 || !(*list)[1]) return nullptr;
  ZYLBaseUnknown* root = (*list)[1].Get();
  root->AddRef();
  return root;
}

// Null also when the first root exists but is no product, as the other roots are not tried.
ZYLIProduct* PrdGiveDocRootProduct(ZYLDocument* iDocument) {
  ZYLBaseUnknown_var root(PrdGiveDocRootObject(iDocument), ZYLAdopt);
  ZYLIProduct_var product(root.Get());
  if (!product) return nullptr;
  product->AddRef();
  return product.Get();
}

ZYLEventSubscriber* ZYLPrdGetRootEventDispatcher() {
  // Process-wide and never destroyed: subscribers may outlive any test or
  // document.
  static ZYLEventSubscriber* dispatcher = new ZYLEventSubscriber;
  return dispatcher;
}

// Puts the product in the document's root feature container, unlike
// ZYLPrdGiveRootProductOfDocument, which makes a container for it. A root already present is not
// looked for, so a second call makes a second product.
ZYLIProduct* ZYLPrdCreateRootProduct(ZYLDocument* iDocument, const char* iName) {
  if (!iDocument) return nullptr;
  ZYLBaseUnknown_var container(iDocument->GetRootContainer("ZYLIContainer"), ZYLAdopt);
  ZYLFeatContainer* features = ZYLSpecFeatContainerOf(container.Get());
  if (!features) return nullptr;
  ZYLIProduct* root = ProductNew(features, iName);
  // Without this the product would exist in the container, but PrdGiveDocRootObject could not find
  // it.
  if (root) iDocument->FeedDocRoots(ZYLBaseUnknown_var(root));
  return root;
}

ZYLIProduct* ZYLPrdAddProduct(const ZYLIProduct_var& iFather, const char* iName) {
  ZYLIProduct* child = ProductAddChild(iFather, iName);
  if (!child) return nullptr;
  ProductAdded(iFather, child);
  return child;
}

// Places the root product of iDocument under the father as an instance. Refused when either side
// has no product or when the document is the father's own, so a document cannot become a component
// of itself. The instance is a new feature in the father's container, and the referenced product
// is not changed.
ZYLIProduct* ZYLPrdAddComponent(const ZYLIProduct_var& iFather, ZYLDocument* iDocument) {
  ZYLSpecObject* father = ProductFeature(iFather.Get());
  ZYLIProduct_var reference(PrdGiveDocRootProduct(iDocument), ZYLAdopt);
  ZYLSpecObject* referenced = ProductFeature(reference.Get());
  if (!father || !referenced || iDocument == ProductDocumentOf(father)) return nullptr;
  ZYLProduct* fatherProduct = ZYLProduct::Of(iFather.Get());
  if (!fatherProduct) return nullptr;
  // Worked out before the child exists, so the new instance does not count itself: the first
  // instance of a product numbered "Bolt" becomes "Bolt.1".
  const std::string name = fatherProduct->NextInstanceName(referenced, reference->GetPartNumber().Std());
  ZYLIProduct_var child(ProductAddChild(iFather, name.c_str()), ZYLAdopt);
  ZYLSpecObject* instance = ProductFeature(child.Get());
  ZYLSpecAttribute* key = instance ? instance->GetAttrKeyPtr(ZYLUnicodeString(ZYLProduct::ReferenceAttribute)) : nullptr;
  if (!key || key->GetType() != tk_external) {
    // Takes back the child already attached, so that no product without a reference stays in the
    // tree.
    if (instance) instance->remove();
    return nullptr;
  }
  // Set before the notification, so subscribers already see an instance and not a product of its
  // own. The next NextInstanceName also reads this child with its reference and counts it.
  instance->SetExternalObject(key, static_cast<ZYLBaseUnknown*>(referenced));
  ProductAdded(iFather, child.Get());
  // The local handler releases its reference on return, so the caller needs one of its own.
  child->AddRef();
  return child.Get();
}

namespace {

// The root product of a document's products container read back: the
// first product of the container without father, given to the document's
// roots; null when the document has no such container or product.
ZYLIProduct* ProductRootReadBack(ZYLDocument* iDocument) {
  ZYLIContainer_var compound(iDocument->GetCompoundContainer());
  const ZYLMembersHolder members(compound ? compound->ListMembers("ZYLIContainer") : nullptr);
  for (uint32_t i = 0; members && i < members->length(); ++i) {
    ZYLBaseUnknown* member = (*members)[i];
    ZYLBaseUnknown* implementation = member ? member->GetImpl(0) : nullptr;
    // Members of another kind are passed over, so a product in some other container is not taken
    // for the root.
    if (!implementation || !implementation->IsAKindOf(ZYLPrdProductContainerType)) continue;
    // A document read back loads its applicative containers on demand.
    if (ZYLIPersistStorage_var storage(member); storage && storage->IsLoaded() == 1) storage->Load(nullptr);
    ZYLFeatContainer* features = ZYLSpecFeatContainerOf(member);
    if (!features) continue;
    for (ZYLSpecObject* instance : features->GetInstanceList(0)) {
      // Leaves out the startup, products placed under a father and features that are no products.
      if (!instance || instance->IsAStartUp() || instance->GetFatherObject() ||
          !ZYLProduct::Of(ZYLIProduct_var(instance).Get()))
        continue;
      ZYLIProduct_var root(instance);
      // Given to the roots so that the next request finds it there without another search of the
      // containers.
      iDocument->FeedDocRoots(ZYLBaseUnknown_var(root.Get()));
      root->AddRef();
      return root.Get();
    }
  }
  return nullptr;
}

}  // namespace

// Tries the document's roots, then a products container already in the document, and creates a
// container last. The order matters: creating before the read back would give a document that was
// saved and opened again a second root product. The name is used just for a product made here; a
// root that is found keeps its own.
ZYLIProduct* ZYLPrdGiveRootProductOfDocument(ZYLDocument* iDocument, const char* iName) {
  if (!iDocument) return nullptr;
  if (ZYLIProduct* root = PrdGiveDocRootProduct(iDocument)) return root;
  if (ZYLIProduct* root = ProductRootReadBack(iDocument)) return root;
  // An applicative feature container of the document's own for its products
  // (in its compound container).
  ZYLIFactoryOfContainers_var factory(iDocument->GetCompoundContainer());
  // A null factory leaves the container and the feature container null too, so the function
  // answers null without a further test.
  ZYLBaseUnknown_var products(
      factory ? factory->CreateContainer(ZYLPrdProductContainerType, "ZYLIContainer", ZYLMOFeatContType) : nullptr,
      ZYLAdopt);
  ZYLFeatContainer* features = ZYLSpecFeatContainerOf(products.Get());
  ZYLIProduct* root = features ? ProductNew(features, iName) : nullptr;
  if (root) iDocument->FeedDocRoots(ZYLBaseUnknown_var(root));
  return root;
}

// Adds the named children one after the other and sends a single notification for the batch. A
// name whose child cannot be made is skipped, so the result can be shorter than iNames and its
// positions need not match. When no child was made, nothing is sent.
std::vector<ZYLIProduct_var> ZYLPrdImportProducts(const ZYLIProduct_var& iFather,
                                                  const std::vector<const char*>& iNames) {
  std::vector<ZYLIProduct_var> children;
  ZYLListValZYLBaseUnknown_var added;
  for (const char* name : iNames) {
    ZYLIProduct_var child(ProductAddChild(iFather, name), ZYLAdopt);
    if (!child) continue;
    // Kept in the same order as the children returned, for the notification.
    added.Append(ZYLBaseUnknown_var(child.Get()));
    children.push_back(child);
  }
  if (children.empty()) return children;
  ZYLPrdMultiImportNotif imported{added};
  ZYLEventSubscriber* dispatcher = ZYLPrdGetRootEventDispatcher();
  dispatcher->GetCallbackManager()->DispatchCallbacks(&imported, dispatcher);
  return children;
}
