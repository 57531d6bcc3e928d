/*
 * Describes a migrated element as texts for one report row. Name, type and identifier are read
 * from the entity anew at each call; only the result list is kept here, replaced by SetResult and
 * answered as a copy.
 */
#include "ZYLReportMigr.h"

#include "ZYLMOCurrentModelScope.h"
#include "ZYLMOEntity.h"
#include "ZYLMOPlug.h"
#include "ZYLMORoutines.h"

#include <cstdio>

ZYLImplementClass(ZYLReportMigr, ZYLBaseUnknown, ZYLDataExtension, "ZYLNull", ZYLMOFramework);
ZYLBindInterface(ZYLIReportMigr, ZYLReportMigr);

// Until SetResult replaces the list, a report row ends with this blank as its one result.
ZYLReportMigr::ZYLReportMigr() { _result.Append(ZYLUnicodeString(" ")); }

ZYLReportMigr::~ZYLReportMigr() = default;

std::unique_ptr<char[]> ZYLReportMigr::GetName() {
  ZYLMOEntity* entity = GetZYLMOEntity(GetImpl(0));
  if (!entity) return nullptr;
  auto name = std::make_unique<char[]>(ZYLReportMigrTextBytes);
  // A property that cannot be read gives an empty text, so null keeps the single meaning of no
  // entity.
  if (entity->GetBasicProperty(0, name.get()) < 0) name[0] = '\0';
  return name;
}

ZYLUnicodeString ZYLReportMigr::GetType() {
  ZYLMOEntity* entity = GetZYLMOEntity(GetImpl(0));
  if (!entity) return ZYLUnicodeString();
  // The type routine reads the current model: the element's own, meanwhile.
  ZYLMOCurrentModelScope current(entity->IsOfModel());
  int first = 0;
  int second = 0;
  giuuty(entity->GetJele(), first, second);
  // Two ints of at most 11 characters, the 3 of the separator and the final 0 need 26 bytes, so
  // nothing is cut.
  char text[32];
  std::snprintf(text, sizeof text, "%d - %d", first, second);
  return ZYLUnicodeString(text);
}

std::unique_ptr<char[]> ZYLReportMigr::GetId() {
  ZYLMOEntity* entity = GetZYLMOEntity(GetImpl(0));
  if (!entity) return nullptr;
  auto id = std::make_unique<char[]>(ZYLReportMigrTextBytes);
  std::snprintf(id.get(), ZYLReportMigrTextBytes, "Jele %d", entity->GetJele());
  return id;
}

ZYLListValZYLUnicodeString ZYLReportMigr::GetResult() { return _result; }

void ZYLReportMigr::SetResult(const ZYLListValZYLUnicodeString& iResult) { _result = iResult; }
