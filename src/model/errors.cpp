/*
 * Each helper throws a ModelError that pairs its code with a fixed text, and never returns.
 */
#include "model/errors.h"

namespace model_error {

void throwSubscriptOutOfRange() {
    throw ModelError(kSubscriptOutOfRange, "Subscript out of range");
}

void throwMissingObject() {
    throw ModelError(kMissingObject, "Object variable not set");
}

void throwOutOfMemory() {
    throw ModelError(kOutOfMemory, "Out of memory");
}

}  // namespace model_error
