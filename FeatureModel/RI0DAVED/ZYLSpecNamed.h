// A named root: a name and its key, a father, an update stamp, the
// attributes of other features that point to it, and event propagation.
#ifndef ZYLSpecNamed_h
#define ZYLSpecNamed_h

#include "ZYLLists.h"
#include "ZYLSequence.h"
#include "ZYLSpecRoot.h"

#include <memory>
#include <vector>

class ZYLNotification;
class ZYLSpecObject;
class ZYLSpecAttribute;
class ZYLSpecType;
class ZYLEarlyAttribute;

// The inverse attribute links of a named object: the pairs (pointing
// feature, its attribute) of the attribute values of other features that
// point to the object, one pair per entry that points (a feature held twice
// in a list gives two pairs), in the order they were added; pairs are
// numbered from 1. One or two pairs are kept inline; a third moves them all
// to two parallel lists, which stay once made. The list holds no reference
// on the features or attributes. Beside the pairs, the slots of compact
// features whose blocks point to the object, in a list made on the first
// one (see ZYLSpecNamed::AddInverseEarlyAttrImpl). The lists lie in one
// block out of line, made on first use: most objects have at most two pairs
// and no slot. Lives and dies with its named object.
class ZYLSpecInverseLinks {
 public:
  ZYLSpecInverseLinks() = default;
  ~ZYLSpecInverseLinks() { RemoveAll(); }
  ZYLSpecInverseLinks(const ZYLSpecInverseLinks&) = delete;
  ZYLSpecInverseLinks& operator=(const ZYLSpecInverseLinks&) = delete;

  // Appends a pair (nothing for a null feature).
  void Add(ZYLSpecObject* iObject, ZYLSpecAttribute* iKey);
  // Removes pair i (nothing outside 1..Size).
  void RemovePosition(int iPosition);
  // Removes every pair (the slots stay).
  void RemoveAll();
  int Size() const;
  // The feature and the attribute of pair i (null outside 1..Size).
  ZYLSpecObject* GetObject(int iPosition) const;
  ZYLSpecAttribute* GetPosition(int iPosition) const;

  // The slots: the list, made by the first AddSlot (null before).
  void AddSlot(ZYLEarlyAttribute* iSlot);
  // Takes the first entry of iSlot away; false when there is none.
  bool RemoveSlot(ZYLEarlyAttribute* iSlot);
  const ZYLListPtr<ZYLEarlyAttribute>* GetSlots() const { return _lists ? _lists->_slots.get() : nullptr; }

 private:
  struct Lists {
    std::unique_ptr<ZYLListPtr<ZYLSpecObject>> _objects;  // the list form of the pairs, with _keys
    std::unique_ptr<ZYLListPtr<ZYLSpecAttribute>> _keys;
    std::unique_ptr<ZYLListPtr<ZYLEarlyAttribute>> _slots;
  };
  Lists& MadeLists();
  ZYLListPtr<ZYLSpecObject>* Objects() const { return _lists ? _lists->_objects.get() : nullptr; }
  ZYLListPtr<ZYLSpecAttribute>* Keys() const { return _lists ? _lists->_keys.get() : nullptr; }
  // Inline form while _firstObject is set; list form otherwise (empty
  // without lists).
  ZYLSpecObject* _firstObject = nullptr;
  ZYLSpecAttribute* _firstKey = nullptr;
  ZYLSpecObject* _secondObject = nullptr;
  ZYLSpecAttribute* _secondKey = nullptr;
  std::unique_ptr<Lists> _lists;
};

class ZYLSpecNamed : public ZYLSpecRoot {
  ZYLDeclareClass;

 public:
  explicit ZYLSpecNamed(int iLoaded = 1);
  ZYLSpecNamed(const ZYLUnicodeString& iName, int32_t iUpdateStamp);
  ~ZYLSpecNamed() override;

  ZYLUnicodeString GetName() const override { return _name; }
  // Stores the name and its key.
  virtual void SetName(const ZYLUnicodeString& iName);
  uint32_t GetNameKey() const { return _nameKey; }
  // The key of a name: the one every lookup by name compares.
  static uint32_t NameKey(const ZYLUnicodeString& iName) { return iName.ComputeHashKey(); }

  // The update stamp (an attribute answers its owner's value's; the named
  // object's own is ZYLSpecNamed::GetUpdateStamp).
  virtual int32_t GetUpdateStamp() const { return _updateStamp; }
  virtual void SetUpdateStamp(int32_t iStamp) { _updateStamp = iStamp; }

  ZYLSpecNamed* GetFather() const { return _father; }
  ZYLSpecNamed* GetFatherPtr() const { return _father; }
  // Where this object sits in its father: the name key of the father's
  // attribute that holds it and its position there (0 for a single
  // component). 0 when it has no father or is not found there.
  virtual int SeekAttrName(uint32_t& oKey, int& oPosition) const {
    oKey = 0;
    oPosition = 0;
    return 0;
  }
  int HasAFather() const { return _father != nullptr; }
  // A change of father: a named object keeps its own (a feature takes the
  // new one, see ZYLSpecObject); the subscribers get a
  // ZYLSetFatherNotification in every case. 0.
  virtual int SetFather(ZYLSpecNamed* iFather, int iKeepNumbering = 0);
  // The top of the father chain (the object itself without father).
  virtual ZYLSpecNamed* GetRootFather();

  // The attributes of other features whose values point to this object:
  // one pair per entry that points. Remove takes the last pair (iFeature,
  // iAttribute) away; nothing when there is none.
  struct InverseLink {
    ZYLSpecObject* _feature;
    ZYLSpecAttribute* _attribute;
  };
  // iMode counts the link from iFeature's document to this object's
  // (0: not counted; ValueLinkMode for a value's entry, the link table's
  // session mode for an entry read back): once per pair taken, iPrevious
  // being the index the entry pointed through before (0: none).
  // RemoveInverseAttrImpl gives it back with iMode when it takes a pair away.
  static constexpr int ValueLinkMode = 3;
  void AddInverseAttrImpl(ZYLSpecObject* iFeature, ZYLSpecAttribute* iAttribute, int iMode = 0, int iPrevious = 0);
  void RemoveInverseAttrImpl(ZYLSpecObject* iFeature, ZYLSpecAttribute* iAttribute, int iMode = 0);
  // One line on "SpecEvents" per notification received (the callbacks of
  // the twelve events call it); nothing while the channel is off.
  virtual void CBTrace(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iClientData,
                       ZYLCallback iCallbackId);
  // The pairs in order (a copy).
  std::vector<InverseLink> GetInverseLinks() const;
  const ZYLSpecInverseLinks& GetInverseAttrLinks() const { return _inverseLinks; }

  // Dispatches iNotification under iEvent to the subscribers, when there
  // are any and the object is not removed.
  void Propagate(const char* iEvent, ZYLNotification* iNotification);
  // The callback manager, only when somebody subscribed.
  ZYLCallbackManager* GetCallbackManager() override;
  int HasSubscribers() const { return _callbackManager != nullptr; }

  // The feature type the object was declared from (not counted): features
  // and attributes keep it, other named objects ignore it (null).
  virtual ZYLSpecType* GetTemplate() const { return nullptr; }
  virtual void SetTemplate(ZYLSpecType*) {}

  // The slots of compact features whose blocks point to this object (one
  // entry per link, the same slot once per position it holds the object at);
  // iKind is the link kind (3). The list exists from the first link on.
  void AddInverseEarlyAttrImpl(ZYLEarlyAttribute* iSlot, int iKind);
  // Takes one entry of iSlot away.
  void RemoveInverseEarlyAttrImpl(ZYLEarlyAttribute* iSlot, int iKind);
  // A copy of the list (the caller's), null when the object has none.
  ZYLListPtr<ZYLEarlyAttribute>* GetInverseEarlyAttrLink() const;
  // The list itself (null before the first link).
  const ZYLListPtr<ZYLEarlyAttribute>* GetInverseEarlyLinks() const { return _inverseLinks.GetSlots(); }
  // The impact of this object told to the updatable compact slots that
  // point to it (defined with the compact slots).
  void NotifyInverseEarlyLinks();

  // Appends to ioOut what identifies the object to links: the byte 9 then
  // the 4 bytes, least significant first, of a feature's number in its
  // container (a named object that is no feature has number 0). Features are
  // plugged into their container when made, so the form of a feature not yet
  // plugged (byte 10) does not arise.
  void ConcatTypeAndId(_SEQUENCE_octet& ioOut) const;

 protected:
  void SetFatherField(ZYLSpecNamed* iFather) { _father = iFather; }
  ZYLSpecNamed(const ZYLSpecNamed& iOther);

 private:
  // Laid out without holes: the two 32-bit fields side by side.
  ZYLUnicodeString _name;
  uint32_t _nameKey = 0;
  int32_t _updateStamp = 0;
  ZYLSpecNamed* _father = nullptr;  // not counted: the container keeps it alive
  ZYLSpecInverseLinks _inverseLinks;
  ZYLCallbackManager* _callbackManager = nullptr;
};

#endif
