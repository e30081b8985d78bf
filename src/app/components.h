#pragma once

/// Lets content name every component of the game, and plugs make every mediator.
void registerGameComponents();

// The lists that it is made of, one for each folder.
void registerFrameworkComponents();
void registerGameplayComponents();
void registerTargetComponents();
void registerScreenComponents();
void registerReplayComponents();
void registerMediators();
/// Connects the match to its heads-up display, its result screens and its recorder.
void connectMatchScreens();
