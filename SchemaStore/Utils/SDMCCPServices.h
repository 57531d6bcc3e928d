// Services of cut, copy and paste of schema instances: binding SDAI models
// and instances to the object modeler, temporary models, the conversion of
// objects into sets of SDAI instances, and the formats schema models travel
// in.
//
// Temporary models: NewSdmContainer makes a model named "TempoContainer"
// followed by a process-wide counter (1, 2, ...) in the volatile repository
// "Tempo#Container"; it stays there until someone deletes it.
// Formats: the native format of a schema model is the format registered
// under its schema name; "ZYLLink" carries a selection by reference.
// Formats made here are registered and owned by the format registry; their
// clipboard side (ZYLSystemSdmFileFormat) carries one whole model through a
// file of the SDAI binary form.
//
// Results: handlers and bindings are counted references; sets are new
// objects that the caller deletes; null on failure. Nothing throws.
#ifndef SDMCCPServices_h
#define SDMCCPServices_h

#include "SdaiAggr.h"
#include "ZYLBaseUnknown.h"
#include "ZYLBaseUnknown_Associations.h"
#include "ZYLSystemFormat.h"
#include "ZYLUnicodeString.h"

#include <memory>

class SdaiAppInstance;
class SdaiModel;
class SdaiObject;
class ZYLFormat;

// A work set of application instances (bounds 0 and 2147483647) that walks
// the members added during a walk.
using SDMInstanceSet = SdaiSetClassOfSdaiAppInstanceH;
std::unique_ptr<SDMInstanceSet> SDMNewInstanceSet();

// An application instance through SDMBindInterface; a model through its
// adapter, made typed by its schema name (base "ZYLSDM_Model") when it has
// none yet, asked for the interface by name. Counted, or null.
ZYLBaseUnknown* SDMBindTypedInterface(SdaiAppInstance* iInstance, const char* iInterfaceName);
ZYLBaseUnknown* SDMBindTypedInterface(SdaiModel* iModel, const char* iInterfaceName);

// The SDAI object behind an object: its implementation's
// ZYLImplementationSDM, else the one its ZYLISearchObject finds; null.
// iSchemaFiltered only changes the trace.
SdaiObject* SDMSdaiViewOf(ZYLBaseUnknown* iObject, bool iSchemaFiltered = false);

// The application instance behind an object (SDMSdaiViewOf), or null.
SdaiAppInstance* SDMAppInstanceOf(ZYLBaseUnknown* iObject);

// An instance as an SDAI value.
SdaiPrimitiveH SDMInstanceValue(SdaiAppInstance* iInstance);

// A new temporary model of the schema, or null (no schema name, unknown
// schema).
SdaiModel* NewSdmContainer(const char* iSchemaName);
// The model behind a container; null when there is none or when a schema
// name is given and differs from the model's.
SdaiModel* SdaiContainerConvert(const char* iSchemaName, const ZYLBaseUnknown_var& iContainer);
// The application instances of the model among the objects (all of the
// model's instances when iObjects is null); null when there is no set.
std::unique_ptr<SDMInstanceSet> SdaiBoundaryConvert(SdaiModel* iModel, const ZYLListValZYLBaseUnknown_var* iObjects);
// The application instances among the objects whose model is of the schema
// (any when null), and every instance of the models among them; null when
// iObjects is null.
std::unique_ptr<SDMInstanceSet> SdaiBoundaryConvert(const char* iSchemaName,
                                                    const ZYLListValZYLBaseUnknown_var* iObjects);
// The same sets for the objects of an association table, read in place
// (no list of them made, no reference taken): the model's instances among
// the targets of the used positions (as for GetIsAssociatedTo), and the
// instances of the schema among the sources that have no target yet. Never
// null.
std::unique_ptr<SDMInstanceSet> SdaiBoundaryConvertTargets(SdaiModel* iModel, const ZYLBaseUnknown_Associations& iTable);
std::unique_ptr<SDMInstanceSet> SdaiBoundaryConvertUnpaired(const char* iSchemaName,
                                                            const ZYLBaseUnknown_Associations& iTable);

// 1 when the environment variable DEBUG_CCP_SDM (DEBUG_CCP_LINK) is set;
// read once.
int IsDebugCcpSDM();
int IsDebugCcpLink();

// The format registered under the name, made (with its clipboard side) when
// none is.
ZYLFormat* SDMBindNativeFormat(const ZYLUnicodeString& iName);
ZYLFormat* LinkBindNativeFormat();
// The native format of a model (registered under its schema name), or null.
ZYLFormat* SDMRegisteredNativeFormat(SdaiModel* iModel);

// The clipboard side of schema formats: a whole model in a file of the SDAI
// binary form.
class ZYLSystemSdmFileFormat : public ZYLSystemFileFormat {
 public:
  explicit ZYLSystemSdmFileFormat(ZYLFormat* iFormat) : ZYLSystemFileFormat(iFormat) {}
  // Releases the object and deletes its model; 1 when it was a model.
  int ReleaseTempoObject(ZYLBaseUnknown*& ioObject) override;
  // Writes the container's model; 1 when written.
  int ObjectToTempoFile(ZYLBaseUnknown* iObject, ZYLUnicodeString& ioPath) override;
  // Reads the file; 1 and the model's ZYLIContainer (counted) when it held
  // exactly one model, else 0, a null object and no model left behind.
  int FileToTempoObject(const ZYLUnicodeString& iPath, ZYLBaseUnknown*& oObject) override;
};

// Trace of the utilities (the object modeler's "OMSdm" channel).
void SDMCCPTrace(const char* iFormat, ...) __attribute__((format(printf, 1, 2)));

#endif
