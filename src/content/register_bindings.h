#pragma once

namespace Game::Content {

// Binds every intent and passive logic of the combat content under its key. Called by the app
// beside the other registrations, before the key registry is initialised.
void RegisterBindings();

}  // namespace Game::Content
