// Sessions, repositories and models: known and active servers, model names
// and identifiers, events in registration order, close events, and the
// default error handler.
#include "SdaiFixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using SdaiSessions = SdaiFixture;

// The log that tests hand to AddCallback as the receiver. Callbacks sharing one log show by the
// order of its lines in which order they were called.
struct Heard {
  std::vector<std::string> lines;
};

// Writes an event as type:publisher:element, with "-" where there is no element, and adds the
// attribute name for attribute events, as in "4:KVQ_Synchro:KVQ_Synchro:FromFormat".
void Listen(SdaiObject* iPublisher, void* iReceiver, const SdaiEventDesc* iDesc) {
  auto* heard = static_cast<Heard*>(iReceiver);
  std::string line = std::to_string(iDesc->Type()) + ":" + iPublisher->GetTypeName() + ":" +
                     (iDesc->Element() ? iDesc->Element()->GetTypeName() : "-");
  if (auto* a = dynamic_cast<const SdaiAttrEventDesc*>(iDesc)) line += std::string(":") + a->AttrName();
  heard->lines.push_back(line);
}

// Marks the line that Listen has just added, so that two callbacks on the same event and log can
// be told apart.
void ListenSecond(SdaiObject* iPublisher, void* iReceiver, const SdaiEventDesc* iDesc) {
  Listen(iPublisher, iReceiver, iDesc);
  static_cast<Heard*>(iReceiver)->lines.back() += ":second";
}

TEST_F(SdaiSessions, ServersAreDataRepositoriesInOpeningOrder) {
  SdaiRepo* second = _session->OpenVolatileModelRepo("SECOND");
  // Opening a name that is already open gives back the same repository, and the count below shows
  // that no second entry is made.
  EXPECT_EQ(_session->OpenVolatileModelRepo("TEST_REPO"), _repo);
  ASSERT_EQ(_session->Known_servers().GetMemberCount(), 2);
  // Member counts from 1, in the order of opening.
  EXPECT_EQ(_session->Known_servers().Member(1), _repo);
  EXPECT_EQ(_session->Known_servers().Member(2), second);
  _repo->CreateModel("M", "SDAI_TEST_DOMAINS");
  // Closing takes the repository off the active servers and drops its models, but it stays among
  // the known servers. The model made just before gives the closing something to drop.
  _session->CloseRepo(_repo);
  EXPECT_EQ(_session->Known_servers().GetMemberCount(), 2);
  EXPECT_FALSE(_repo->TestModels());
  EXPECT_EQ(_repo->Models().GetMemberCount(), 0);
  ASSERT_EQ(_session->Active_servers().GetMemberCount(), 1);
  EXPECT_EQ(_session->Active_servers().Member(1), second);
  // A closed repository can still be asked about its models but makes no new ones.
  EXPECT_EQ(_repo->CreateModel("N", "SDAI_TEST_DOMAINS"), nullptr);
}

TEST_F(SdaiSessions, ModelsHaveUniqueNamesAndIdentifiers) {
  SdaiModel* a = NewModel("SDAI_TEST_DOMAINS", "A");
  SdaiModel* b = NewModel("SDAI_TEST_DOMAINS", "B");
  ASSERT_TRUE(a && b);
  EXPECT_NE(std::memcmp(a->Uuid(), b->Uuid(), 16), 0);
  // The pointers are compared: the model and its inner record give out the same 16 bytes, not two
  // copies.
  EXPECT_EQ(a->Uuid(), a->InnerRecord()->Uuid());
  // A name is unique within the repository, for a new model and for a renamed one alike. After the
  // renaming the old name finds nothing.
  EXPECT_EQ(NewModel("SDAI_TEST_DOMAINS", "A"), nullptr);
  EXPECT_FALSE(b->RenameModel("A"));
  EXPECT_TRUE(b->RenameModel("C"));
  EXPECT_EQ(_repo->FindModel("C"), b);
  EXPECT_EQ(_repo->FindModel("B"), nullptr);
  EXPECT_EQ(NewModel("NO_SUCH_SCHEMA", "D"), nullptr);
  // Looks at the newest record, whatever the refusals before it have left.
  EXPECT_EQ(SdaiRecordedErrors().back().id, SdaiErrSchemaUnknown);
  EXPECT_STREQ(a->Underlying_schema()->Name(), "SDAI_TEST_DOMAINS");
  int slot = 0;
  a->InnerRecord()->OMptr(&slot);
  EXPECT_EQ(a->InnerRecord()->OMptr(), &slot);
}

TEST_F(SdaiSessions, EventsAreSynchronousInRegistrationOrder) {
  SdaiModel* m = NewModel("KVQ_SynchronizableEntity");
  Heard heard;
  m->AddCallback(EvtCreate, &Listen, &heard);
  m->AddCallback(EvtCreate, &ListenSecond, &heard);
  // Both listeners have run when CreateEntityInstance returns, so one creation gives two lines,
  // the plain one first.
  SdaiAppInstance* s = m->GetEntityDefinition("KVQ_Synchro")->CreateEntityInstance(m);
  // Registered on the instance after it was made, so these calls hear its attribute changes but
  // not its creation.
  s->AddCallback(EvtModifyAttribute, &Listen, &heard);
  s->AddCallback(EvtCreateAggrAttribute, &Listen, &heard);
  s->PutAttr("FromFormat", SdaiPrimitiveH("fmt"));
  SdaiAggrInstance* list = s->CreateAggrInstance("FromExternal");
  list->AddCallback(EvtAddMember, &Listen, &heard);
  SdaiAppInstance* e = m->GetEntityDefinition("KVQ_Entity")->CreateEntityInstance(m);
  list->Append(SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(e)));
  EXPECT_EQ(heard.lines, (std::vector<std::string>{
                             "1:Model:KVQ_Synchro", "1:Model:KVQ_Synchro:second",
                             "4:KVQ_Synchro:KVQ_Synchro:FromFormat", "5:KVQ_Synchro:KVQ_Synchro:FromExternal",
                             "1:Model:KVQ_Entity", "1:Model:KVQ_Entity:second", "6:LIST:LIST"}));
  // Removed callbacks are not called; none are called while logging is off.
  heard.lines.clear();
  // The two callbacks share event and receiver, so the function pointer must count in the match:
  // ListenSecond stays and is heard below.
  EXPECT_TRUE(m->RemoveCallback(EvtCreate, &Listen, &heard));
  // The creation while logging is off is not kept for later either: one line is expected for two
  // creations.
  _session->StopEventLogging();
  m->GetEntityDefinition("KVQ_Entity")->CreateEntityInstance(m);
  _session->StartEventLogging();
  m->GetEntityDefinition("KVQ_Entity")->CreateEntityInstance(m);
  EXPECT_EQ(heard.lines, (std::vector<std::string>{"1:Model:KVQ_Entity:second"}));
}

TEST_F(SdaiSessions, DeletedAndClosedModelsReachTheRepository) {
  Heard heard;
  _repo->AddCallback(EvtClose, &Listen, &heard);
  SdaiModel* a = NewModel("SDAI_TEST_DOMAINS", "A");
  SdaiModel* b = NewModel("SDAI_TEST_DOMAINS", "B");
  SdaiAppInstance* i = a->GetEntityDefinition("DOMAIN_ITEM")->CreateEntityInstance(a);
  SdaiAppInstance* j = b->GetEntityDefinition("DOMAIN_ITEM")->CreateEntityInstance(b);
  // A reference across models is dropped when its target's model goes.
  ASSERT_TRUE(j->PutAttr("ref", SdaiPrimitiveH(static_cast<SdaiEntityInstance*>(i))));
  i->AddCallback(EvtDelete, &Listen, &heard);
  // The repository hears of the closing before the instances of the model are deleted, as the
  // order of the two lines shows.
  EXPECT_TRUE(_repo->DeleteModel(a));
  EXPECT_FALSE(j->TestAttr("ref"));
  EXPECT_EQ(heard.lines, (std::vector<std::string>{"2:Repository:Model", "3:DOMAIN_ITEM:DOMAIN_ITEM"}));
  EXPECT_EQ(_repo->Models().GetMemberCount(), 1);
  EXPECT_FALSE(_repo->DeleteModel(a));
  heard.lines.clear();
  // Closing the repository raises one close event here, for B, the one model left.
  _session->CloseRepo(_repo);
  EXPECT_EQ(heard.lines, (std::vector<std::string>{"2:Repository:Model"}));
}

TEST_F(SdaiSessions, DefaultHandlerRecordsForErrorQueryAndCarriesOn) {
  // A null handler puts the default one in place, which keeps the error for ErrorQuery instead of
  // stopping.
  SdaiErrorEvent::SetErrorHandler(nullptr);
  EXPECT_EQ(SdaiSession::ErrorQuery(), SdaiNoError);
  SdaiAggrInstance list(SdaiAggrList, SdaiTypeInteger);
  // Index 1 becomes position 0, which an empty list does not have, so the read raises SdaiErrIndex
  // and gives an unset value.
  EXPECT_FALSE(list.IndexedGet(1).exists());
  EXPECT_EQ(SdaiSession::ErrorQuery(), SdaiErrIndex);
  // The query before this one took the error away with it.
  EXPECT_EQ(SdaiSession::ErrorQuery(), SdaiNoError);
}

TEST_F(SdaiSessions, FixtureResetClosesDataKeepsDictionary) {
  NewModel("SDAI_TEST_DOMAINS");
  SdaiSession::ResetForTests();
  EXPECT_EQ(SdaiSession::CurrentSession(), nullptr);
  // The dictionary is reached through TheOne(), apart from the session, and keeps its schemas when
  // the session goes. The new session starts without repositories.
  EXPECT_NE(SdaiDictionaryRepo::TheOne()->FindSchema("SDAI_TEST_DOMAINS"), nullptr);
  SdaiSession* s = SdaiSession::OpenSession();
  EXPECT_FALSE(s->TestKnown_servers());
}

}  // namespace
