/*
 * Defines the program-wide evaluation-error switch, which starts out clear.
 */
#include "expr/globals.h"

bool ShowEvalErrors = false;
