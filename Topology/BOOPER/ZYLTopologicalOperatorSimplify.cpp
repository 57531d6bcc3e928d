#include "ZYLBody.h"
#include "ZYLKRNOutput.h"
#include "ZYLSimplifyOperator.h"
#include "ZYLTopologicalOperator.h"

void ZYLTopologicalOperator::Simplify(ZYLBody* body) {
  if (ZYLGetSimplifySwitches().debug && body)
    ZYLKRNOutput::GetDebugOutput() << "Simplify body=" << body->GetPersistentTag() << "\n";
  ::Simplify(_Factory, body);
}
