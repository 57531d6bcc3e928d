/*
 * Tests what an instance offers to those who link to it: its identifier, locator type, naming
 * context, hint text, generated object identifier and the areas that hold stored names. The
 * fixture makes one KVQ_Entity in the model SYNC, and two helpers reach the extension object
 * behind the public interface. The last two tests need no session and check, row by row, how older
 * binary names and hint texts are cut into parts.
 */
#include "SdaiFixture.h"
#include "ZYLILinkableObject.h"
#include "ZYLSDMBind.h"
#include "ZYLSDMInterfaces.h"
#include "ZYLSDMLinks.h"
#include "ZYLSDM_Model.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class InstanceLinksTest : public SdaiFixture {
 protected:
  void SetUp() override {
    SdaiFixture::SetUp();
    _model = NewModel("KVQ_SynchronizableEntity", "SYNC");
    _entity = _model->GetEntityDefinition("KVQ_Entity")->CreateEntityInstance(_model);
  }
  // Returns a borrowed pointer that is kept alive by _held. The next call replaces _held, so use
  // the result at once and do not store it across calls.
  ZYLILinkableObject_AppInstance* Extension(SdaiAppInstance* iInstance) {
    _held = ZYLILinkableObject_var(SDMBindInterface(iInstance, "ZYLILinkableObject"), ZYLAdopt);
    return dynamic_cast<ZYLILinkableObject_AppInstance*>(
        ZYLFindExtension(_held, "ZYLILinkableObject_AppInstance"));
  }
  std::string Hint(SdaiAppInstance* iInstance) {
    ZYLUnicodeString hint;
    Extension(iInstance)->WriteHint(hint);
    return hint.Std();
  }
  // _held still refers to an extension of a run-time instance, so it is emptied before the session
  // goes.
  void TearDown() override {
    _held = NULL_var;
    SdaiFixture::TearDown();
  }
  SdaiModel* _model = nullptr;
  SdaiAppInstance* _entity = nullptr;
  ZYLILinkableObject_var _held;
};

TEST_F(InstanceLinksTest, TheIdentifierIsTheFourBytesOfTheNameId) {
  ZYLILinkableObject_var linkable(SDMBindInterface(_entity, "ZYLILinkableObject"), ZYLAdopt);
  ASSERT_TRUE(linkable);
  _SEQUENCE_octet identifier;
  // Preset to 9, so the 0 checked below must have been written by the call.
  uint8_t hasUuid = 9;
  linkable->GetIdentifier(identifier, hasUuid);
  EXPECT_EQ(hasUuid, 0);
  ASSERT_EQ(identifier.length(), 4u);
  int32_t nameId = 0;
  // The four bytes are the name id in the machine's own byte order. Copying them avoids reading an
  // int32_t from a possibly unaligned address.
  std::memcpy(&nameId, &identifier[0], sizeof nameId);
  EXPECT_EQ(nameId, _entity->GetInstanceNameId());
  _SEQUENCE_octet type = linkable->GetLocatorType();
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&type[0]), type.length()), "ZYLSDMN");
  // The naming context is the model, which resolves the identifier back.
  ZYLINamingContext_var context(linkable->GetNamingContext("ZYLINamingContext"), ZYLAdopt);
  ASSERT_TRUE(context);
  // Completes the circle: instance to identifier, then through the model back to an equal object.
  ZYLBaseUnknown_var back(context->GetObject_B(identifier, "ZYLILinkableObject", nullptr), ZYLAdopt);
  EXPECT_TRUE(back && back->IsEqual(linkable));
}

TEST_F(InstanceLinksTest, TheHintSaysWhereTheModelWasSaved) {
  // With no save on record, the hint names the repository and the model the instance lives in.
  EXPECT_EQ(Hint(_entity), "VLTL:TEST_REPO;SYNC:KVQ_Entity");
  struct Case {
    SessionModelInfo::SaveType type;
    const char* expected;
  };
  // The hint is built as save type, colon, file and model, colon, entity. The three kinds of
  // written file differ only in their four-letter prefix.
  const Case cases[] = {
      {SessionModelInfo::Part21File, "STEP:/data/m.stp;SYNC:KVQ_Entity"},
      {SessionModelInfo::BinaryForm, "BSDM:/data/m.stp;SYNC:KVQ_Entity"},
      {SessionModelInfo::RollFile, "ROLL:/data/m.stp;SYNC:KVQ_Entity"},
      // A record never written keeps the save type in the middle field.
      {SessionModelInfo::NotWritten, "VLTL:VLTL:KVQ_Entity"},
  };
  SessionModelInfo* record = SessionModelInfo::Ensure(_model);
  record->last_written_name(ZYLUnicodeString("/data/m.stp"));
  for (const Case& c : cases) {
    // Only the type changes between rows; the file name set above stays, and the NotWritten row
    // shows that it is then left out of the hint.
    record->last_written_type(c.type);
    EXPECT_EQ(Hint(_entity), c.expected);
  }
  SessionModelInfo::Drop(_model);
}

TEST_F(InstanceLinksTest, AnIdentifierIsMadeOnceAndReadBack) {
  ZYLUnicodeString oid;
  Extension(_entity)->WriteOID(oid);
  // Thirty-two '0' characters mean that no identifier has been made yet.
  EXPECT_EQ(oid.Std(), std::string(32, '0'));
  EXPECT_EQ(ZYLSDMFindOIDAttribute(_entity).Std(), "ExternalAdress");
  ZYLSDMGenerateUUID(_entity);
  Extension(_entity)->WriteOID(oid);
  const std::string first = oid.Std();
  EXPECT_NE(first, std::string(32, '0'));
  // A second request must leave the existing identifier alone, since links already stored may
  // carry it.
  ZYLSDMGenerateUUID(_entity);
  Extension(_entity)->WriteOID(oid);
  EXPECT_EQ(oid.Std(), first);
  // An instance without such attribute, or a wrong name, gets nothing.
  const int32_t count = _model->InstanceCount();
  ZYLSDMGenerateUUID(_entity, "DeriveFrom");
  SdaiAppInstance* location = _model->GetEntityDefinition("KVQ_ExternalLocation")->CreateEntityInstance(_model);
  ZYLSDMGenerateUUID(location);
  // Only the location made here may add to the count. Had either refused request created a holder
  // for an identifier, the count would be above count + 1.
  EXPECT_EQ(_model->InstanceCount(), count + 1);
}

TEST_F(InstanceLinksTest, BinaryAttributesAreAreas) {
  SdaiAppInstance* location = _model->GetEntityDefinition("KVQ_ExternalLocation")->CreateEntityInstance(_model);
  ZYLILinkableObject_var linkable(SDMBindInterface(location, "ZYLILinkableObject"), ZYLAdopt);
  ZYLListValZYLUnicodeString areas;
  uint8_t flag = 0;
  linkable->ListSupportedAreasIdentifier(&areas, flag);
  EXPECT_EQ(flag, 1);
  ASSERT_EQ(areas.Size(), 1);
  EXPECT_EQ(areas[1].Std(), "location");
  // The list is optional; a null pointer must be accepted.
  linkable->ListSupportedAreasIdentifier(nullptr, flag);
  const uint8_t one[] = {1, 2}, two[] = {3};
  EXPECT_EQ(linkable->IsAFilledArea("location"), 0);
  linkable->FillArea("location", _SEQUENCE_octet(2, one), 0);
  // The last argument decides about overwriting. With 0 the filled area keeps its first two bytes;
  // with 1 below, the single byte 3 replaces them.
  linkable->FillArea("location", _SEQUENCE_octet(1, two), 0);
  EXPECT_EQ(linkable->GetStoredName("location").length(), 2u);
  linkable->FillArea("location", _SEQUENCE_octet(1, two), 1);
  _SEQUENCE_octet stored = linkable->GetStoredName("location");
  ASSERT_EQ(stored.length(), 1u);
  EXPECT_EQ(stored[0], 3);
}

TEST(InstanceLinksNames, OlderNamesSplitOnlyWhenTheyEndAfterAPart) {
  struct Case {
    std::vector<uint8_t> name;
    bool verdict;
    uint32_t identifier, relative, type, hint;
  };
  // The lengths take one byte for the identifier, two for the relative name, one for the type and
  // two for the hint, high byte first. A name is accepted when it ends exactly after a part. So 01
  // 'A' passes, but 01 'A' 00 stops inside a length, and a relative length of 2 with one byte left
  // is refused and stays empty. Parts read before the failure are kept.
  const Case cases[] = {
      {{}, false, 0, 0, 0, 0},
      {{0x00}, false, 0, 0, 0, 0},
      {{0x01, 'A'}, true, 1, 0, 0, 0},
      {{0x01, 'A', 0x00}, false, 1, 0, 0, 0},
      {{0x01, 'A', 0x00, 0x01, 'r'}, true, 1, 1, 0, 0},
      {{0x01, 'A', 0x00, 0x02, 'r'}, false, 1, 0, 0, 0},
      {{0x01, 'A', 0x00, 0x00, 0x01, 'T'}, true, 1, 0, 1, 0},
      {{0x01, 'A', 0x00, 0x00, 0x01, 'T', 0x00, 0x01, 'h'}, true, 1, 0, 1, 1},
      {{0x01, 'A', 0x00, 0x00, 0x01, 'T', 0x00, 0x01, 'h', 'x'}, false, 1, 0, 1, 1},
      {{0x01, 'A', 0x00, 0x00, 0x01, 'T', 0xFF, 0xFF, 'h'}, false, 1, 0, 1, 0},
      {{0xFF, 'A'}, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    _SEQUENCE_octet name(static_cast<uint32_t>(c.name.size()), c.name.data());
    _SHAREDSEQUENCE_octet identifier, relative, type, hint;
    EXPECT_EQ(ZYLSplitName_Specific(name, identifier, relative, type, hint), c.verdict) << c.name.size();
    EXPECT_EQ(identifier.length(), c.identifier);
    EXPECT_EQ(relative.length(), c.relative);
    EXPECT_EQ(type.length(), c.type);
    EXPECT_EQ(hint.length(), c.hint);
  }
}

TEST(InstanceLinksNames, HintsSplitAtTheirFirstAndLastColon) {
  struct Case {
    const char* hint;
    const char* saveType;
    const char* info;
    const char* entity;
  };
  // The first colon ends the save type and the last one starts the entity, so the colon of a drive
  // letter stays in the middle field. With a single colon the entity is empty, and with none the
  // whole text is the save type.
  const Case cases[] = {
      {"BSDM:C:\\data\\m.bsdm;M:Entity", "BSDM", "C:\\data\\m.bsdm;M", "Entity"},
      {"VLTL:REPO;M:E", "VLTL", "REPO;M", "E"},
      {"STEP:/a.stp", "STEP", "/a.stp", ""},
      {"ROLL", "ROLL", "", ""},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    std::string saveType, info, entity;
    ZYLSDMSplitHint(c.hint, saveType, info, entity);
    EXPECT_EQ(saveType, c.saveType) << c.hint;
    EXPECT_EQ(info, c.info) << c.hint;
    EXPECT_EQ(entity, c.entity) << c.hint;
  }
  // Both kinds of slash count as separators, whatever platform the test runs on.
  EXPECT_EQ(ZYLSDMFileNameOf("C:\\data\\m.bsdm"), "m.bsdm");
  EXPECT_EQ(ZYLSDMFileNameOf("/data/sub/m.bsdm"), "m.bsdm");
  EXPECT_EQ(ZYLSDMFileNameOf("m.bsdm"), "m.bsdm");
  std::string first, second;
  // Only the first two fields are taken; what follows the second semicolon is dropped.
  ZYLSDMSplitInfo("path;model;more", first, second);
  EXPECT_EQ(first, "path");
  EXPECT_EQ(second, "model");
}

}  // namespace
