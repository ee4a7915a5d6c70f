/*
 * Holds the run's options in one process-wide instance, made on first use.
 */
#include "app/AppOptions.h"

AppOptions& appOptions()
{
    static AppOptions options;
    return options;
}
