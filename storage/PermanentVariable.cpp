// The instances of the permanent views: both scopes, the four value kinds.
#include "storage/PermanentVariable.h"

#define QUENBOR_PERMANENT_VIEWS(Kind, Scope) \
  template class Kind<Scope, bool>;          \
  template class Kind<Scope, int>;           \
  template class Kind<Scope, float>;         \
  template class Kind<Scope, std::string>;
QUENBOR_PERMANENT_VIEWS(CommonPermanentVariable, Global)
QUENBOR_PERMANENT_VIEWS(CommonPermanentVariable, Local)
QUENBOR_PERMANENT_VIEWS(PermanentVariable, Global)
QUENBOR_PERMANENT_VIEWS(PermanentVariable, Local)
QUENBOR_PERMANENT_VIEWS(PermanentVariableOrDef, Global)
QUENBOR_PERMANENT_VIEWS(PermanentVariableOrDef, Local)
