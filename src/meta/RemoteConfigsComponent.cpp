#include "meta/RemoteConfigsComponent.h"
