// The schema container part of the tour: a document whose entity-model
// container of the type "SDMCont" holds an SDAI model of two instances is
// saved into its file, then opened in a fresh session (a fresh SDAI session
// too) and its model printed.
#include "SDMContAdhesion.h"
#include "SdaiSession.h"
#include "ZYLContainerStgExt.h"
#include "ZYLDocument.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLMODocDrivers.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLObject.h"
#include "ZYLSDMInterfaces.h"
#include "ZYLSdaiTestSchemas.h"
#include "ZYLSession.h"
#include "ZYLStorageManager.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {
// Takes an SDAI model through a document's file and back. The first half nests an SDMCont
// container in a compound container under a root of the type named here, has the container's
// factory make a model, fills it and plugs it in. The second half finds the containers by their
// ZYLISDMPlug interface, loads each one and prints its model. SchemaContainerTourEnd closes both
// kinds of session between the halves, so the root type is defined and the SDAI session opened
// again before reading.
constexpr const char* SchemaContainerTourRoot = "SampleSchemaRoot";

void SchemaContainerTourPrint(SdaiModel* iModel) {
  if (!iModel) {
    std::printf("  (no model)\n");
    return;
  }
  std::printf("  model %s of schema %s, %d instances\n", iModel->Name(), iModel->Underlying_schema()->Name(),
              iModel->InstanceCount());
  for (const SdaiPrimitiveH& member : iModel->Contents()->Instances()->Members()) {
    // Members that are not application instances are passed over, so fewer lines than the printed
    // count may follow.
    auto* instance = dynamic_cast<SdaiAppInstance*>(member.GetInstance());
    if (!instance) continue;
    const SdaiPrimitiveH label = instance->GetAttr("s");
    std::printf("    #%d %s s='%s'\n", instance->GetInstanceNameId(), instance->GetTypeName(),
                label.GetString());
  }
}

// The SDAI session is reset last, once the containers holding its models are gone.
void SchemaContainerTourEnd(const char* iName) {
  ZYLMOModel::DeleteAll();
  ZYLStorageManager::RemoveAll();
  Delete_Session(iName, 0, 0);
  SdaiSession::ResetForTests();
}
}  // namespace

void SchemaContainerTour() {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("zyl_sample_sdmcont_" + std::to_string(::getpid()) + ".SampleSchemaDoc"))
                               .string();
  ZYLMOExtTestPlugIn plugIn;  // writes the entity model into the document's file
  ZYLSdaiEnsureTestSchemas();
  SdaiSession::OpenSession()->StartEventLogging();

  ZYLSession* session = nullptr;
  if (FAILED(Create_Session("schema session", session))) return;
  // The session defines the entity-model types ("SDMCont" among them).
  ZYLObject::DefType(SchemaContainerTourRoot, "ZYLContainer");
  ZYLDocument* document = ZYLDocument::Create("SampleSchemaDoc", "");
  ZYLMOPlug* root = ZYLMOPlug::CreateContainer(SchemaContainerTourRoot, nullptr, 1, "ZYLContainer");
  document->AddContainerToDocument(root);
  ZYLMOPlug* compound = ZYLMOPlug::CreateContainer("ZYLCompoundCont", root, 1, "ZYLContainer");
  ZYLMOPlug* container = ZYLMOPlug::CreateContainer("SDMCont", compound, 1, "ZYLContainer");
  // A container without the factory interface leaves this handle null; made and model are then
  // null too, and the tour ends early through the test below.
  ZYLSDMContainerFactory_var factory(container);
  ZYLImplementationSDM_var made(factory ? factory->CreateModel("SDAI_TEST_DOMAINS", "ZYLImplementationSDM") : nullptr,
                                ZYLAdopt);
  auto* model = made ? dynamic_cast<SdaiModel*>(made->GetReference()) : nullptr;
  if (!model) {
    SchemaContainerTourEnd("schema session");
    return;
  }
  const SdaiEntity* item = model->GetEntityDefinition("DOMAIN_ITEM");
  item->CreateEntityInstance(model)->PutAttr("s", SdaiPrimitiveH("first"));
  item->CreateEntityInstance(model)->PutAttr("s", SdaiPrimitiveH("second"));
  // Has to precede the release of made: from then on the container is what keeps the model, and
  // the plain pointer used for printing relies on it.
  ZYLISDMPlug_var(container)->PlugModelInContainer(model);
  made = NULL_var;
  std::printf("\nschema container saved:\n");
  SchemaContainerTourPrint(model);
  // The result is kept and tested after the clean-up, so the sessions are closed whether or not
  // the save succeeded; 0 means success.
  const int saved = SaveDoc(path.c_str(), document);
  SchemaContainerTourEnd("schema session");
  if (saved != 0) return;

  // The clean-up reset the SDAI session, so a new one is opened before any model is read.
  SdaiSession::OpenSession()->StartEventLogging();
  if (FAILED(Create_Session("schema reading session", session))) return;
  ZYLObject::DefType(SchemaContainerTourRoot, "ZYLContainer");
  ZYLDocument* fresh = ZYLDocument::Create("SampleSchemaDoc", "");
  if (LoadDoc(path.c_str(), fresh) == 0) {
    // This handle and the member list live inside the block, so both are released before the
    // session is ended below.
    ZYLIContainer_var top(fresh->GetCompoundContainer().Get());
    ZYLMembersHolder members(top ? top->ListMembers("ZYLISDMPlug") : nullptr);
    std::printf("schema container opened in a fresh session:\n");
    for (uint32_t i = 0; members && i < members->length(); ++i) {
      // The container's own content is loaded here, before its model is asked for; a container
      // that yields none prints as "(no model)".
      ZYLIPersistStorage_var((*members)[i])->Load(nullptr);
      SchemaContainerTourPrint(ZYLISDMPlug_var((*members)[i])->GetModel());
    }
  }
  // Stands outside the test, so a failed load still closes the sessions and removes the file.
  SchemaContainerTourEnd("schema reading session");
  std::filesystem::remove(path);
}
