// The instances of the permanent views: both scopes, the four value kinds.
#include "storage/PermanentVariable.h"

QUENBOR_ALL_PERMANENT_VIEWS()
