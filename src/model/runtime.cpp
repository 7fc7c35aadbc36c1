/*
 * Holds the one settings object, built on the first call.
 */
#include "model/runtime.h"

RuntimeSettings& runtime() {
    static RuntimeSettings settings;
    return settings;
}
