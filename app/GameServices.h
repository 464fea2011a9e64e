// Puts the advertising and analytics components with their local services on the node that
// lives for the whole run, and connects their hooks to the game screen, controller and music.
#pragma once

#include "engine/Engine.h"
#include "platform/services/LocalServices.h"

namespace unbroken {

LocalServices InstallGameServices(engine::Engine& engine, const LocalServiceOptions& options = {});

}  // namespace unbroken
