// The instances of SimpleVariable: int, float and text.
#include "storage/SimpleVariable.h"

template class SimpleVariable<int>;
template class SimpleVariable<float>;
template class SimpleVariable<std::string>;
