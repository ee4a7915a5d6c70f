#pragma once
// The framework modules that have nothing to do in this game, in one include.
#include "platform/framework/DebuggerComponent.h"
#include "platform/framework/DownloadComponent.h"
#include "platform/framework/FileSystemComponent.h"
#include "platform/framework/NetworkComponent.h"
#include "platform/framework/WebRequestComponent.h"
