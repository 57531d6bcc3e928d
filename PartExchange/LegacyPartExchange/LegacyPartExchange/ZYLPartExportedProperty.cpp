/*
 * Answers property queries from a local Entry that starts with default values and is overwritten
 * when the table has data. Kinds read by rank need ReportProperties or SetRank first: at rank 0
 * the table writes nothing and the defaults are answered.
 */
#include "ZYLPartExportedProperty.h"

#include "ZYLKRNObject.h"
#include "ZYLPartExportedProperties.h"
#include "ZYLPartTrace.h"

#include <cstring>

namespace {
constexpr int kFirstColour = 0;
constexpr int kShow = 3;
constexpr int kSecondColour = 4;
}  // namespace

ZYLPartExportedProperty::Entry ZYLPartExportedProperty::Read(const ZYLBaseUnknown_var& iObject) const {
  Entry entry;
  double* v = entry.values;
  // Both overloads leave their outputs alone when nothing matches, so the defaults survive a
  // missing table or entry.
  if (_kind._byObject)
    GetExportedProperties(iObject, v[0], v[1], v[2], v[3], v[4], v[5], v[6], entry.name);
  else
    GetExportedProperties(_rank, v[0], v[1], v[2], v[3], v[4], v[5], v[6], entry.name);
  return entry;
}

char* ZYLPartExportedProperty::GetName() {
  ZYLPartTracePrint(4, "WARNING : Methode GetName de %s non implementee\n", _kind._className);
  return nullptr;
}

HRESULT ZYLPartExportedProperty::GetColor(const ZYLBaseUnknown_var& iObject, double& oRed, double& oGreen,
                                          double& oBlue) {
  const Entry entry = Read(iObject);
  // The second colour is read from indexes 4, 5 and 6, past the show flag at 3.
  const int first = _kind._secondColour ? kSecondColour : kFirstColour;
  oRed = entry.values[first];
  oGreen = entry.values[first + 1];
  oBlue = entry.values[first + 2];
  if (_kind._colourTrace) ZYLPartTracePrint(4, "dans getcolor de %s\n", _kind._className);
  return S_OK;
}

short ZYLPartExportedProperty::GetShow(const ZYLBaseUnknown_var& iObject) {
  return static_cast<short>(Read(iObject).values[kShow]);
}

HRESULT ZYLPartExportedProperty::GetTypeName(ZYLUnicodeString& oName) {
  oName = ZYLUnicodeString(_kind._typeName);
  return S_OK;
}

HRESULT ZYLPartExportedProperty::GetType(int&) {
  ZYLPartTracePrint(4, "WARNING : Methode GetType de %s non implementee\n", _kind._className);
  return E_NOINTERFACE;
}

char* ZYLPartExportedProperty::GetLabel(const ZYLBaseUnknown_var& iObject) {
  const Entry entry = Read(iObject);
  const std::string& text = entry.name.Std();
  if (text.empty() && _kind._nullEmptyLabel) return nullptr;
  // The extra char holds the terminator, so an empty name gives a one-char buffer unless the kind
  // asks for null.
  char* label = new char[text.size() + 1];
  std::memcpy(label, text.c_str(), text.size() + 1);
  return label;
}

HRESULT ZYLPartExportedProperty::GetTag(const ZYLBaseUnknown_var& iObject, int& oTag) {
  const ZYLKRNObject* object = ZYLKRNObject::FromInterface(iObject.Get());
  oTag = object ? static_cast<int>(object->GetPersistentTag()) : 0;
  return S_OK;
}

void ZYLPartExportedProperty::ReportProperties(const ZYLBaseUnknown_var& iSupport, const ZYLBaseUnknown_var& iObject) {
  // GetExportedRank leaves its argument alone without an entry, so starting from _rank keeps the
  // old value. From 0, a support at rank 3 gives 3 and the object is not looked up.
  int rank = _rank;
  GetExportedRank(iSupport, rank);
  if (rank == 0) GetExportedRank(iObject, rank);
  _rank = rank;
}
