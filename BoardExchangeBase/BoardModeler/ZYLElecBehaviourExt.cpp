/*
 * Gives a behaviour feature its parameters, its published children and its relations, all stored
 * as attributes of the feature that an extension reaches through GetImpl(0). Creating a property
 * builds a parameter with the factory of the feature's container, stores its literal in an
 * attribute of the same name and hands the literal to the publisher. Reading starts from that
 * attribute, so the name given at creation is the key for later lookups. The publisher keeps one
 * list attribute, added when a child is first appended, and walks it for direct or nested
 * children. Relations need an attribute the behaviour already has.
 */
#include "ZYLElecBehaviourExt.h"

#include "ZYLBoardServices.h"
#include "ZYLCkeParm.h"
#include "ZYLSpecLiteral.h"
#include "ZYLILinkableObject.h"
#include "ZYLISpecAttribute.h"
#include "ZYLMetaClass.h"
#include "ZYLPcbTrace.h"
#include "ZYLSpecValRoot.h"

#include <algorithm>
#include <memory>
#include <string>

// Binding each class to one interface on the late type ElecBehaviour lets code that holds only the
// feature reach it through a handle, as Publish does with ZYLIParmPublisher_var.
ZYLImplementClass(ZYLElecPropertyImpl, ZYLBaseUnknown, ZYLDataExtension, "ElecBehaviour", "BoardExchangeBase");
ZYLBindInterface(ZYLIElecProperty, ZYLElecPropertyImpl);
ZYLImplementClass(ZYLElecParmPublisherImpl, ZYLBaseUnknown, ZYLDataExtension, "ElecBehaviour", "BoardExchangeBase");
ZYLBindInterface(ZYLIParmPublisher, ZYLElecParmPublisherImpl);
ZYLImplementClass(ZYLElectricalBaseImpl, ZYLBaseUnknown, ZYLDataExtension, "ElecBehaviour", "BoardExchangeBase");
ZYLBindInterface(ZYLIElectricalBase, ZYLElectricalBaseImpl);

namespace {

// The handle is null when the extended object does not answer ZYLISpecObject, so the result needs
// a test before use.
ZYLISpecObject_var BehaviourOf(const ZYLBaseUnknown* iExtension) {
  return ZYLISpecObject_var(iExtension->GetImpl(0));
}

// A null behaviour gives a null attribute, which lets calls be nested without a test between them.
// The temporary handle adopts the reference returned by GetAttribute, so no extra count is left
// behind.
ZYLISpecAttribute_var AttributeOf(const ZYLISpecObject_var& iBehaviour, const char* iName) {
  if (!iBehaviour) return ZYLISpecAttribute_var();
  return ZYLISpecAttribute_var(ZYLBaseUnknown_var(iBehaviour->GetAttribute(iName), ZYLAdopt));
}

// The published list, made when asked.
ZYLISpecAttribute_var PublishedList(const ZYLISpecObject_var& iBehaviour, bool iCreate) {
  ZYLISpecAttribute_var list = AttributeOf(iBehaviour, ZYLElecPublishedList);
  // Only AppendChild asks for creation; removing or listing children on a behaviour without the
  // list leaves its attributes as they were.
  if (!list && iCreate && iBehaviour)
    list = ZYLISpecAttribute_var(ZYLBaseUnknown_var(
        iBehaviour->AddAttribute(ZYLUnicodeString(ZYLElecPublishedList), tk_list, tk_component, 0), ZYLAdopt));
  return list;
}

// The parameter an attribute holds: a feature attribute whose value
// answers ZYLICkeParm.
ZYLICkeParm_var ParameterOf(const ZYLISpecAttribute_var& iAttribute) {
  // The type is tested before the value is read, so lists and external links drop out here and an
  // attribute without a value never reaches GetSpecObject.
  if (!iAttribute || iAttribute->GetType() != tk_specobject || !iAttribute->TestAttributeValue())
    return ZYLICkeParm_var();
  ZYLBaseUnknown_var value(iAttribute->GetSpecObject(0), ZYLAdopt);
  return ZYLICkeParm_var(value);
}

// Compares object pointers and keeps the first occurrence, so the order holds: A, B, A becomes A,
// B. Positions in these lists start at 1.
void RemoveDuplicates(ZYLListVal<ZYLISpecObject_var>& ioList) {
  ZYLListVal<ZYLISpecObject_var> unique;
  for (int i = 1; i <= ioList.Size(); ++i) {
    bool seen = false;
    for (int j = 1; j <= unique.Size() && !seen; ++j) seen = unique[j].Get() == ioList[i].Get();
    if (!seen) unique.Append(ioList[i]);
  }
  ioList = std::move(unique);
}

// What the relations do not do yet.
constexpr const char* kNotYet = " Pas encore codee !!!!";

}  // namespace

// Shared last step of both creation methods. The attribute holds the parameter's literal, not the
// ZYLCkeParm itself, and is filled before the literal is handed to the publisher.
HRESULT ZYLElecPropertyImpl::Publish(const ZYLUnicodeString& iName, ZYLCkeParm* iParm) {
  const ZYLISpecObject_var behaviour = BehaviourOf(this);
  ZYLISpecObject_var literal(iParm ? static_cast<ZYLBaseUnknown*>(iParm->GetLiteral()) : nullptr);
  if (!behaviour || !literal) return E_FAIL;
  ZYLISpecAttribute_var attribute(
      ZYLBaseUnknown_var(behaviour->AddAttribute(iName, tk_specobject, 0), ZYLAdopt));
  if (attribute) attribute->SetSpecObject(literal.Get(), 0);
  ZYLIParmPublisher_var publisher(behaviour);
  if (!publisher) {
    ZYLPcbTraceLine(2, "ERROR while creating the attribute on the current element");
    return E_FAIL;
  }
  publisher->Append(literal);
  return S_OK;
}

HRESULT ZYLElecPropertyImpl::CreateDimensionProperty(ZYLUnicodeString iName, ZYLUnicodeString iMagnitude) {
  return ZYLPcbRun("ZYLElecPropertyImpl::CreateDimensionProperty", [&]() -> HRESULT {
    // The magnitude is looked up before anything is created, so an unknown name fails without
    // touching the behaviour.
    const ZYLICkeMagnitude* magnitude = ZYLParmDictionary::FindMagnitude(iMagnitude.ConvertToChar());
    if (!magnitude) {
      ZYLPcbTraceLine(2, "ERROR: The given magnitude:" + iName.Std() + " does not exist");
      return E_FAIL;
    }
    const ZYLISpecObject_var behaviour = BehaviourOf(this);
    ZYLICkeParmFactory_var factory(behaviour ? behaviour->GetFeatContainer() : ZYLBaseUnknown_var());
    if (!factory || !factory->GetFactory()) return E_FAIL;
    // The new dimension starts at 0.0; the caller sets the real value later through the parameter.
    ZYLCkeParm* parm = factory->GetFactory()->CreateDimension(magnitude, iName.ConvertToChar(), 0.0);
    if (!parm) ZYLPcbTraceLine(2, "ERROR in Cke software while creating the dimension");
    return parm ? Publish(iName, parm) : E_FAIL;
  });
}

// Takes the same path as a dimension but needs no magnitude, and the value starts as an empty
// string.
HRESULT ZYLElecPropertyImpl::CreateStringProperty(ZYLUnicodeString iName) {
  return ZYLPcbRun("ZYLElecPropertyImpl::CreateStringProperty", [&]() -> HRESULT {
    const ZYLISpecObject_var behaviour = BehaviourOf(this);
    ZYLICkeParmFactory_var factory(behaviour ? behaviour->GetFeatContainer() : ZYLBaseUnknown_var());
    if (!factory || !factory->GetFactory()) return E_FAIL;
    ZYLCkeParm* parm = factory->GetFactory()->CreateString(iName.ConvertToChar(), "");
    if (!parm) ZYLPcbTraceLine(2, "ERROR in Cke software while creating the dimension");
    return parm ? Publish(iName, parm) : E_FAIL;
  });
}

// An unknown name, or an attribute that holds no parameter, still answers S_OK with a null
// oParameter, so callers must test the handle and not only the status.
HRESULT ZYLElecPropertyImpl::GetProperty(const ZYLUnicodeString& iName, ZYLICkeParm_var& oParameter) {
  return ZYLPcbRun("ZYLElecPropertyImpl::GetProperty", [&]() -> HRESULT {
    // Cleared before the lookup so that an error raised on the way cannot leave the caller's
    // earlier parameter in place.
    oParameter = ZYLICkeParm_var();
    oParameter = ParameterOf(AttributeOf(BehaviourOf(this), iName.ConvertToChar()));
    return S_OK;
  });
}

// Names are appended to what oNames already holds, while the traced count covers this call alone.
HRESULT ZYLElecPropertyImpl::GetAllPropertyNames(ZYLListVal<ZYLUnicodeString>& oNames) {
  return ZYLPcbRun("ZYLElecPropertyImpl::GetAllPropertyNames", [&]() -> HRESULT {
    const ZYLISpecObject_var behaviour = BehaviourOf(this);
    if (!behaviour) return S_OK;
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> attributes(behaviour->ListAttributes());
    int count = 0;
    for (int i = 1; attributes && i <= attributes->Size(); ++i) {
      ZYLISpecAttribute_var attribute((*attributes)[i]);
      // This filter keeps the published list and the external relations out of the names, since
      // neither is a feature attribute holding a parameter.
      if (ParameterOf(attribute)) {
        oNames.Append(attribute->GetName());
        ++count;
      }
    }
    ZYLPcbTraceLine(2, "ZYLElecPropertyImpl::GetAllPropertyNames " + std::to_string(count));
    return S_OK;
  });
}

void ZYLElecParmPublisherImpl::AppendChild(const ZYLISpecObject_var& iChild) {
  ZYLPcbRunVoid("ZYLElecParmPublisherImpl::AppendChild", [&] {
    // The test comes before PublishedList so that a child refused for having a father does not
    // cause the list attribute to be added.
    if (!iChild || ZYLBaseUnknown_var(iChild->GetFather(), ZYLAdopt)) return;
    ZYLISpecAttribute_var list = PublishedList(BehaviourOf(this), true);
    if (!list) return;
    // Moving to the end and one step back makes the last entry current, so the insertion after it
    // keeps the children in the order of their appends.
    list->End();
    list->Previous();
    list->InsertAfterCurrent(iChild.Get());
  });
}

void ZYLElecParmPublisherImpl::RemoveChild(const ZYLISpecObject_var& iChild) {
  ZYLPcbRunVoid("ZYLElecParmPublisherImpl::RemoveChild", [&] {
    ZYLISpecAttribute_var list = PublishedList(BehaviourOf(this), false);
    if (!list || !iChild) return;
    // The position is searched again after each removal because the later entries shift; the loop
    // ends at position 0, when no occurrence of the child is left.
    for (int position = list->GetPosition(iChild.Get()); position > 0; position = list->GetPosition(iChild.Get()))
      list->RemovePosition(position);
  });
}

void ZYLElecParmPublisherImpl::GetDirectChildren(const char* iInterfaceName, ZYLListVal<ZYLISpecObject_var>& oList) {
  ZYLPcbRunVoid("ZYLElecParmPublisherImpl::GetDirectChildren", [&] {
    ZYLISpecAttribute_var list = PublishedList(BehaviourOf(this), false);
    if (list && iInterfaceName) {
      std::unique_ptr<ZYLListValZYLBaseUnknown_var> members(list->ListSpecObjects(iInterfaceName));
      if (members)
        for (int i = 1; i <= members->Size(); ++i) oList.Append(ZYLISpecObject_var((*members)[i]));
    }
    // Works on the whole of oList, so entries the caller had already put there lose their
    // duplicates too, even when nothing was published.
    RemoveDuplicates(oList);
  });
}

// Walks the published tree depth first, each child before its own descendants. A child that does
// not answer the interface is left out of oList, but its descendants are still visited.
void ZYLElecParmPublisherImpl::GetAllChildren(const char* iInterfaceName, ZYLListVal<ZYLISpecObject_var>& oList) {
  ZYLPcbRunVoid("ZYLElecParmPublisherImpl::GetAllChildren", [&] {
    ZYLListVal<ZYLISpecObject_var> direct;
    GetDirectChildren("ZYLISpecObject", direct);
    for (int i = 1; i <= direct.Size(); ++i) {
      const ZYLISpecObject_var& child = direct[i];
      void* answer = nullptr;
      // QueryInterface serves only as a test: its reference is released at once and the list
      // receives the feature handle instead. A null interface name matches nothing.
      if (iInterfaceName && SUCCEEDED(child->QueryInterface(iInterfaceName, &answer)) && answer) {
        static_cast<ZYLBaseUnknown*>(answer)->Release();
        oList.Append(child);
      }
      if (ZYLIParmPublisher_var publisher(child); publisher) publisher->GetAllChildren(iInterfaceName, oList);
    }
    RemoveDuplicates(oList);
  });
}

// The relation attribute must already exist, otherwise the call fails. S_OK is also the answer
// when the attribute is not external or the target is not linkable, and then no link is written.
HRESULT ZYLElectricalBaseImpl::CreateRelation(ZYLUnicodeString iName, const ZYLBaseUnknown_var& iTarget) {
  return ZYLPcbRun("ZYLElectricalBaseImpl::CreateRelation", [&]() -> HRESULT {
    ZYLISpecAttribute_var attribute = AttributeOf(BehaviourOf(this), iName.ConvertToChar());
    if (!attribute) {
      ZYLPcbTraceLine(2, " NOT FOUND !!!!!");
      return E_FAIL;
    }
    if (attribute->GetType() != tk_external) {
      ZYLPcbTraceLine(2, kNotYet);
      return S_OK;
    }
    ZYLILinkableObject_var linkable(iTarget);
    if (linkable) attribute->SetExternalObject(linkable.Get());
    return S_OK;
  });
}

HRESULT ZYLElectricalBaseImpl::DeleteRelation(ZYLUnicodeString, const ZYLBaseUnknown_var&) {
  ZYLPcbTraceLine(2, kNotYet);
  return S_OK;
}

HRESULT ZYLElectricalBaseImpl::ScanRelation(ZYLUnicodeString, ZYLElecRelationSens,
                                            const ZYLListValZYLBaseUnknown_var&) {
  ZYLPcbTraceLine(2, kNotYet);
  return S_OK;
}

HRESULT ZYLElectricalBaseImpl::ScanRelation(ZYLUnicodeString iName, ZYLElecRelationSens iDirection,
                                            ZYLBaseUnknown_var& oTarget) {
  return ZYLPcbRun("ZYLElectricalBaseImpl::ScanRelation", [&]() -> HRESULT {
    oTarget = ZYLBaseUnknown_var();
    const ZYLISpecObject_var behaviour = BehaviourOf(this);
    // Direction 0 follows the link from this behaviour to its target; any other value looks for
    // the object whose link points at this behaviour.
    oTarget = iDirection == 0 ? PCBReadRelation(behaviour, iName.ConvertToChar())
                              : PCBReadInverseRelation(behaviour, iName.ConvertToChar());
    return S_OK;
  });
}

HRESULT ZYLElectricalBaseImpl::TestRelation(ZYLUnicodeString, ZYLElecRelationSens, const ZYLBaseUnknown_var&, int&) {
  ZYLPcbTraceLine(2, kNotYet);
  return S_OK;
}
