// The everyday part of the platform layer, in one include for game code.
#pragma once

#include <fmt/format.h>

#include "platform/assets/bundle.h"
#include "platform/base/json.h"
#include "platform/base/strings.h"
#include "platform/io/preferences.h"
#include "platform/motion/animator.h"
#include "platform/motion/scope_guard.h"
#include "platform/run/environment.h"
#include "platform/run/run_state.h"
#include "platform/scene/component.h"
#include "platform/scene/stage.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
