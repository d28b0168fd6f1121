// The stack of contexts that the layers above give the failure reports.
#include "core/FailureContext.h"

const FailureContext* FailureContext::_innermost = nullptr;

FailureContext::~FailureContext() { _innermost = _outer; }

std::string FailureContext::Describe() {
  std::string text;
  for (const FailureContext* context = _innermost; context != nullptr; context = context->_outer) {
    text += (text.empty() ? "" : "\n") + context->_describe(context->_subject);
  }
  return text;
}

const void* FailureContext::InnermostSubject(Describer describe) {
  for (const FailureContext* context = _innermost; context != nullptr; context = context->_outer) {
    if (context->_describe == describe) {
      return context->_subject;
    }
  }
  return nullptr;
}

void FailureContext::KeepSubjects() {
  // A context that has kept its subject was pushed before every context it found then, and those kept
  // theirs with it: the walk ends there.
  for (const FailureContext* context = _innermost; context != nullptr && !context->_kept;
       context = context->_outer) {
    if (context->_keep != nullptr) {
      // Given as non-const to the constructor that takes a keeper.
      context->_keep(const_cast<void*>(context->_subject));
    }
    context->_kept = true;
  }
}
